/*
 * Drives the popup that buys a hero's next yellow point, from the tap on the info page to the
 * request on the wire and the event that closes it. The fixture writes the strings and layouts,
 * adds hero 101 and opens the page. Tests then change the hero, the items or the player record
 * before opening the popup, and close and reopen it to check new values. The last test also
 * connects a session to a loopback server to read the bytes sent.
 */
#include "game/heroes/YellowPointLayer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/HeroEvents.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/heroes/ConvertOneLayer.h"
#include "game/ui/ConfirmLayer.h"
#include "game/ui/ItemNoticeLayer.h"
#include "game/ui/SoulTip.h"
#include "tests/game/heroes/HeroConsoleTest.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// Reads four bytes, lowest first: 65 00 00 00 in hex gives 101. Each byte is widened before its
// shift, so a high top byte cannot run into a sign bit. The caller must know that at + 3 lies
// inside the message.
uint32_t yellowPointLayerU32(const Bytes& message, size_t at) {
    return static_cast<uint32_t>(message[at]) | static_cast<uint32_t>(message[at + 1]) << 8 |
           static_cast<uint32_t>(message[at + 2]) << 16 |
           static_cast<uint32_t>(message[at + 3]) << 24;
}

// The popup's normal and diamond add buttons (HeroPanelLayouts.h), and the page's buttons that
// open it for damage and hit points.
const CCPoint kNormalAdd(80, 10);
const CCPoint kDiamondAdd(40, 10);
const CCPoint kPageDamage(10, 10);
const CCPoint kPageHitPoints(30, 10);

// Hero 101 at star level 7 with no yellow points; its next points take 2 of the spirit 5301
// (3 of the soul 5302, which 5303 composes into, past 3 points). Levels (of
// tests/game/heroes/HeroConsoleTest.cpp): damage 1 and hit points 1001 cost 100 wood or 7 and 8
// diamonds, chances 2500 and 5000; damage 5 and hit points 1005 come with their own wood cost;
// no other level has a row.
class YellowPointLayerTest : public HeroConsoleTest {
protected:
    void SetUp() override {
        HeroConsoleTest::SetUp();
        // The table finds its files through this index, so yellow.xml needs its entry here.
        resources.write("config/string/_index.xml",
                        "<files><file name='console'/><file name='yellow'/></files>");
        // The hit-point title has %s ahead of %d on purpose, for the test of unusable formats. A
        // doubled percent sign prints as one, so 25 through add_yp_pro_0 reads 25%.
        resources.write("config/string/yellow.xml",
                        "<strings><string name='add_yp_title_0' value='Damage %d'/>"
                        "<string name='add_yp_title_1' value='Hit points %s %d'/>"
                        "<string name='add_yp_desc_0' value='Hits harder'/>"
                        "<string name='add_yp_up_0' value='Point %d: +1%%'/>"
                        "<string name='add_yp_pro_0' value='%d%%'/></strings>");
        // The table is shared by the whole process: it is emptied and loaded again once the files
        // above exist.
        StringTable::shared().clear();
        ASSERT_TRUE(StringTable::shared().load());
        writeLayout(YellowPointLayer::kNoticeLayout, heroPanelLayouts::itemNotice());
        writeLayout(YellowPointLayer::kConfirmLayout, heroPanelLayouts::diamondConfirmation());
        heroes->addHeroWith(101, 3, 7, false);
        page = openInfoPage();
        ASSERT_NE(page, nullptr);
        page->setHero(101);
    }

    // Returns null when the tap opened no popup, which the test of the missing level row relies
    // on.
    YellowPointLayer* open(const CCPoint& button) {
        touches->tap(1, button);
        frames->step(20);  // past the pop-in
        return shownPopup();
    }
    // The popup belongs to the UI root. Fetch it again after a close instead of keeping the old
    // pointer.
    YellowPointLayer* shownPopup() const {
        for (CCObject* child : *village->uiRoot()->getChildren())
            if (auto* found = dynamic_cast<YellowPointLayer*>(child)) return found;
        return nullptr;
    }
    // Knows the two class names below; another name gives 0. Each matching child adds one, as the
    // comparison converts to 0 or 1.
    int countOnRoot(const char* className) const {
        int n = 0;
        for (CCObject* child : *village->uiRoot()->getChildren()) {
            const std::string name = className;
            if (name == "ItemNoticeLayer") n += dynamic_cast<ItemNoticeLayer*>(child) != nullptr;
            if (name == "ConfirmLayer") n += dynamic_cast<ConfirmLayer*>(child) != nullptr;
        }
        return n;
    }
    // Sets the stock to exactly count, whatever was held: with 4 held, hold(5301, 1) removes 4 and
    // adds 1. A count of 0 leaves none.
    void hold(int32_t itemId, int32_t count) {
        if (const int32_t held = items->itemCount(itemId)) items->removeItem(itemId, held);
        if (count > 0) items->addItem(itemId, count);
    }

    // Set in SetUp; if the page is missing, the failed assertion there keeps the test body from
    // running.
    HeroInfoPanel* page = nullptr;
};

TEST_F(YellowPointLayerTest, ChancesGrowWithTheBonusCountsUpToAHundred) {
    struct Case {
        uint32_t normalBonus, diamondBonus;
        const char* normal;
        const char* diamond;
    };
    // Chances are in ten-thousandths, so 2500 shows as 25%. Each option follows its own bonus: 20
    // normal bonuses leave the diamond chance at 50%. In the last row, 32-bit arithmetic would
    // wrap 2500 + 500 * 0xFFFFFFFF to 2000 and show 20% instead of 100%.
    const Case cases[] = {
        {0, 0, "25%", "50%"},
        {3, 1, "40%", "65%"},                        // 2500 + 500 * 3; 5000 + 1000 + 500
        {20, 0, "100%", "50%"},                      // 12500 is past certain
        {0xFFFFFFFFu, 0xFFFFFFFFu, "100%", "100%"},  // a server count never wraps the chance
    };
    for (const Case& c : cases) {
        PlayerRecord& record = player->record();
        record.setU32At(PlayerRecord::kYellowNormalBonus, c.normalBonus);
        record.setU32At(PlayerRecord::kYellowDiamondBonus, c.diamondBonus);
        YellowPointLayer* yellow = open(kPageDamage);
        ASSERT_NE(yellow, nullptr);
        EXPECT_STREQ(yellow->normalChanceLabel()->getString(), c.normal) << c.normalBonus;
        EXPECT_STREQ(yellow->diamondChanceLabel()->getString(), c.diamond) << c.diamondBonus;
        // Closed before the next case, as shownPopup() returns the first popup it finds.
        yellow->close();
    }
}

TEST_F(YellowPointLayerTest, TheTextsCostsAndItemFollowTheNextPointOfTheAttribute) {
    hold(5301, 1);
    YellowPointLayer* yellow = open(kPageDamage);
    ASSERT_NE(yellow, nullptr);
    EXPECT_STREQ(yellow->titleLabel()->getString(), "Damage 1");
    EXPECT_STREQ(yellow->descLabel()->getString(), "Hits harder");
    EXPECT_STREQ(yellow->effectDescLabel()->getString(), "Point 1: +1%");
    // Held over needed: one spirit in stock, two asked for.
    EXPECT_STREQ(yellow->itemCountLabel()->getString(), "1/2");
    const ccColor3B red = yellow->itemCountLabel()->getColor();
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(yellow->soulTip()->itemId(), 5301);
    // The tile's own info button is hidden inside this popup.
    EXPECT_FALSE(yellow->soulTip()->infoControl()->isVisible());
    EXPECT_STREQ(yellow->resourceCostLabel()->getString(), "100");
    EXPECT_STREQ(yellow->diamondCostLabel()->getString(), "7");
    yellow->close();

    // A title with another directive is shown as it stands, never used as a format.
    yellow = open(kPageHitPoints);
    ASSERT_NE(yellow, nullptr);
    EXPECT_STREQ(yellow->titleLabel()->getString(), "Hit points %s %d");
    EXPECT_STREQ(yellow->diamondCostLabel()->getString(), "8");
    yellow->close();

    // The next level's row: 4 damage points read row 5, 4 hit-point points row 1005.
    heroes->findHero(101)->yellowDamage = 4;
    // Hit-point rows start above 1000, so the fifth point is 1000 + 4 + 1 = 1005.
    heroes->findHero(101)->yellowHitPoints = 4;
    // The first pair spells out its type, and the second takes it from there.
    for (const auto& [button, cost] :
         {std::pair<CCPoint, const char*>{kPageDamage, "555"}, {kPageHitPoints, "1555"}}) {
        yellow = open(button);
        ASSERT_NE(yellow, nullptr);
        EXPECT_STREQ(yellow->resourceCostLabel()->getString(), cost);
        yellow->close();
    }
}

TEST_F(YellowPointLayerTest, ANextPointWithoutALevelRowOpensNothingAndTakesNothing) {
    heroes->findHero(101)->yellowDamage = 5;  // row 6: none
    // Enough souls for the point, so the missing row is the one thing that stops it.
    hold(5302, 3);
    EXPECT_EQ(open(kPageDamage), nullptr);
    // Asked of the heroes directly as well, since the refusal must not depend on the popup staying
    // shut.
    heroes->addYellowPoint(101, 0, 0);
    EXPECT_EQ(items->itemCount(5302), 3);
    EXPECT_FALSE(heroes->yellowPointPending());
}

TEST_F(YellowPointLayerTest, ShortItemsOpenOneNoticeWhoseWayLeadsToTheSoulsCompose) {
    YellowPointLayer* yellow = open(kPageDamage);
    ASSERT_NE(yellow, nullptr);
    // Repeated taps must not stack notices.
    for (int i = 0; i < 3; ++i) {
        touches->tap(1, kNormalAdd);
        frames->step();
    }
    ASSERT_NE(yellow->itemNotice(), nullptr);
    EXPECT_EQ(countOnRoot("ItemNoticeLayer"), 1);
    EXPECT_EQ(yellow->itemNotice()->getOpacity(), 0) << "no dim";
    EXPECT_EQ(shownPopup(), yellow) << "the popup stays";

    yellow->onGotoItem(nullptr, 0);  // the spirit 5301: the notice stays
    EXPECT_NE(yellow->itemNotice(), nullptr);
    yellow->onCloseNotice(nullptr, 0);
    EXPECT_EQ(countOnRoot("ItemNoticeLayer"), 0);

    heroes->findHero(101)->yellowDamage = 4;  // the next point asks for 3 of the soul 5302
    // Reopened so that the popup takes up the new point and its item.
    yellow->close();
    yellow = open(kPageDamage);
    ASSERT_NE(yellow, nullptr);
    // The diamond option needs the items too: short of them, it shows the notice.
    yellow->onDiamAdd(nullptr, 0);
    ASSERT_NE(yellow->itemNotice(), nullptr);
    yellow->onGotoItem(nullptr, 0);
    EXPECT_EQ(yellow->itemNotice(), nullptr);
    auto* compose = popup<ConvertOneLayer>("ConvertOneLayer");
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->itemId(), 5303) << "the compose of the soul's source";
}

TEST_F(YellowPointLayerTest, TheDiamondOptionConfirmsOnceSendsTheDiamondFormAndAnswersClose) {
    LoopbackGameServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    connectGameSession(server.port());
    ASSERT_TRUE(server.waitForClient(5000));
    // One point takes 2 of the 4, and the 2 left would pay for another. The unchanged count at the
    // end is therefore not a shortage of spirits.
    hold(5301, 4);
    // Exactly the price of the first damage point, the least that suffices.
    player->record().setI32At(PlayerRecord::kDiamonds, 7);
    YellowPointLayer* yellow = open(kPageDamage);
    ASSERT_NE(yellow, nullptr);
    yellow->onDiamAdd(nullptr, 0);
    // A second press while the confirmation is open must not add another.
    yellow->onDiamAdd(nullptr, 0);
    ASSERT_NE(yellow->confirmation(), nullptr);
    EXPECT_EQ(countOnRoot("ConfirmLayer"), 1);
    ASSERT_NE(yellow->diamondCountLabel(), nullptr);
    EXPECT_STREQ(yellow->diamondCountLabel()->getString(), "7");
    yellow->onCloseConfirm(nullptr, 0);
    EXPECT_EQ(countOnRoot("ConfirmLayer"), 0);

    // Cancelling removed the confirmation but left the popup usable, so the same pointer still
    // serves.
    yellow->onDiamAdd(nullptr, 0);
    // Confirming closes the popup as well; yellow must not be used again until it is reassigned.
    yellow->onConfirm(nullptr, 0);
    frames->step();
    EXPECT_EQ(shownPopup(), nullptr);
    EXPECT_EQ(countOnRoot("ConfirmLayer"), 0);
    // The request crosses a socket, so the test waits for it before reading.
    ASSERT_TRUE(server.waitForRequests(1, 5000));
    const Bytes request = server.requests().back();
    // Checked before the fields are read, as the reads do not check bounds. The last pair fills
    // bytes 14 to 21, which makes 22.
    ASSERT_EQ(request.size(), 22u);
    EXPECT_EQ(yellowPointLayerU32(request, 0), hashName("NET_SIC_hero_up_yellow"));
    EXPECT_EQ(yellowPointLayerU32(request, 8), 101u);
    EXPECT_EQ(request[12], 1) << "the diamond option";
    EXPECT_EQ(request[13], 0) << "damage";
    EXPECT_EQ(yellowPointLayerU32(request, 14), 0u) << "one zero pair";
    EXPECT_EQ(yellowPointLayerU32(request, 18), 0u);
    // The spirits are paid when the request goes out, before an answer: 4 - 2 = 2.
    EXPECT_EQ(items->itemCount(5301), 2);

    // While the point waits for its answer the add buttons do nothing; the answer closes.
    yellow = open(kPageHitPoints);
    // The popup may still be opened while a point is pending; it is the add buttons that refuse.
    ASSERT_NE(yellow, nullptr);
    yellow->onDiamAdd(nullptr, 0);
    EXPECT_EQ(yellow->confirmation(), nullptr);
    touches->tap(1, kNormalAdd);
    frames->step();
    EXPECT_EQ(items->itemCount(5301), 2) << "nothing paid again";
    // Posted by hand in place of a server answer. The popup is gone right after the post, with no
    // frame step between.
    GameEventBus::instance()->post(YellowPointAddedEvent(101));
    EXPECT_EQ(shownPopup(), nullptr);
    // The session is a shared instance, so it is closed before the server goes out of scope.
    SimpleNetSession::instance()->close();
}

}  // namespace
