#include "game/ui/RefusalBattle.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/ServerClock.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/ui/CardFliper.h"
#include "tests/game/ui/StoreCardsTest.h"

namespace {

// The shield cards on page 8, the server clock at a fixed time.
class ShieldCards : public StoreCardsTest {
protected:
    void SetUp() override {
        StoreCardsTest::SetUp();
        ServerClock::instance()->setLocalClock([this] { return now; });
        // Whatever an earlier session synchronised, the server's time is the local one.
        ServerClock::instance()->set(now);
        RefusalBattle::setNoticeOpener([this](int32_t goods) { opened.push_back(goods); });
    }
    void TearDown() override {
        RefusalBattle::setNoticeOpener(nullptr);
        DefenceTimeManager::instance()->reset();
        ServerClock::instance()->setLocalClock(nullptr);
        StoreCardsTest::TearDown();
    }
    // A shield of the seconds bought the seconds ago.
    void boughtShield(uint32_t seconds, uint32_t ago) {
        state->record().setTimeAt(DefenceTimeManager::kShieldBoughtAt, now);
        state->record().setU32At(DefenceTimeManager::kShieldCooldown, seconds);
        advance(ago);
    }
    void advance(uint32_t seconds) {
        const tagDWORDTime from = now;
        tagDWORDTime::addSeconds(now, from, seconds);
    }
    static std::string time(RefusalBattle* card) { return card->costTimeLabel()->getString(); }

    tagDWORDTime now{2026, 5, 1, 12, 0, 0};
    std::vector<int32_t> opened;
    Posted<NoticeTextEvent> notices;
};

// The offer shows its duration by the two largest units, bright while no protection runs.
TEST_F(ShieldCards, TheOfferShowsItsDurationByItsTwoLargestUnits) {
    const struct {
        int32_t seconds;
        const char* shown;
    } cases[] = {{259200, " 3d "}, {90000, "1d 1h"}, {59, " 59s "}, {61, "1m 1s"}, {120, " 2m "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        resources.write("config/table/ShopData.xml",
                        R"(<ShopData><row id="50001" type="3" param1="60" param2=")" +
                            std::to_string(c.seconds) + R"(" cost="1" cost_type="3"/></ShopData>)");
        StoreData::instance()->clear();
        StoreData::instance()->load();
        StoreLayer* store = open(8);
        ASSERT_NE(store, nullptr);
        auto* shield = card<RefusalBattle>(store, 50001);
        ASSERT_NE(shield, nullptr);
        EXPECT_EQ(time(shield), c.shown);
        EXPECT_FALSE(shield->isGray());
    }
}

// The shield bought last shows its time left, grey, and is rewritten only when the text
// changes; once it ran out the offer is back. Another protection greys the offer, and a press
// then answers "in_defence_time".
TEST_F(ShieldCards, TheRunningShieldCountsDownAndAnyProtectionGreysTheCard) {
    boughtShield(86400, 3600);
    StoreLayer* store = open(8);
    ASSERT_NE(store, nullptr);
    auto* shield = card<RefusalBattle>(store, 50001);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(time(shield), " 23h ");
    EXPECT_TRUE(shield->isGray());
    const int writes = shield->timeWrites();
    frames->step();
    EXPECT_EQ(shield->timeWrites(), writes);
    press(shield);
    EXPECT_TRUE(opened.empty());

    advance(82800);
    frames->step();
    EXPECT_EQ(time(shield), " 3d ");
    EXPECT_FALSE(shield->isGray());
    EXPECT_EQ(shield->timeWrites(), writes + 1);

    DefenceTimeManager::instance()->set(now, 600);
    frames->step();
    EXPECT_TRUE(shield->isGray());
    EXPECT_EQ(time(shield), " 3d ");
    press(shield);
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(notices.list.size(), 1u);
    EXPECT_EQ(notices.list[0].key, text("in_defence_time"));
}

// Without protection the front opens the confirmation of its goods; the back only turns the
// card back.
TEST_F(ShieldCards, TheFrontOpensTheConfirmationAndTheBackTurnsBack) {
    StoreLayer* store = open(8);
    ASSERT_NE(store, nullptr);
    auto* shield = card<RefusalBattle>(store, 50001);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(std::string(shield->backLabel()->getString()), "three days");
    shield->fliper()->flip();
    frames->stepUntil([&] { return !shield->fliper()->isFlipping(); });
    ASSERT_FALSE(shield->fliper()->isFrontShown());
    press(shield);
    EXPECT_TRUE(opened.empty());
    frames->stepUntil([&] { return !shield->fliper()->isFlipping(); });
    ASSERT_TRUE(shield->fliper()->isFrontShown());
    press(shield);
    EXPECT_EQ(opened, std::vector<int32_t>{50001});
}

}  // namespace
