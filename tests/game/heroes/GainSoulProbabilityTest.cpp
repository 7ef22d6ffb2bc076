/*
 * Tests the offer that sells a better chance of souls: what it shows, when it lets a purchase
 * through and what a purchase changes. A test opens the popup, keeps the blue choice (kind 1) or
 * takes the purple one (kind 2), and taps the buy button. The outcome is read from the player's
 * soul fields, the notices, the count of announced purchases and the requests at the loopback
 * server. The wait runs from the player's last purchase time to the fixture's clock, so both are
 * set before the offer opens.
 */
#include "game/ui/GainSoulProbability.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/HeroEvents.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"
#include "tests/game/heroes/HeroConsoleTest.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// The lowest byte comes first, so 01 00 00 00 reads as 1. It reads up to at + 3 without a bounds
// check; the tests assert the request's 12 bytes before they call it.
uint32_t gainSoulProbabilityU32(const Bytes& message, size_t at) {
    return static_cast<uint32_t>(message[at]) | static_cast<uint32_t>(message[at + 1]) << 8 |
           static_cast<uint32_t>(message[at + 2]) << 16 |
           static_cast<uint32_t>(message[at + 3]) << 24;
}

// How often a purchase was announced while it lives.
class BoughtLog {
public:
    BoughtLog() {
        GameEventBus::instance()->subscribe(SoulProbabilityBoughtEvent::kId, this, &BoughtLog::on);
    }
    // The bus is a shared instance that outlives this object. The same id, object and method are
    // given back, or a later event would be delivered to a dead log.
    ~BoughtLog() {
        GameEventBus::instance()->unsubscribe(SoulProbabilityBoughtEvent::kId, this,
                                              &BoughtLog::on);
    }
    // A copy would have an address of its own that was never subscribed, while its destructor
    // would still try to unsubscribe it.
    BoughtLog(const BoughtLog&) = delete;
    BoughtLog& operator=(const BoughtLog&) = delete;
    void on(const GameEvent&) { ++count; }
    int count = 0;
};

const CCPoint kBuy(80, 10);
const tagDWORDTime kBought(2013, 5, 1, 8, 0, 0);

// The offer as the hub opens it, over a loopback server; a blue chance costs 20 diamonds and a
// purple one 50; the lobby stands at level 6.
class GainSoulProbabilityTest : public HeroConsoleTest {
protected:
    void SetUp() override {
        HeroConsoleTest::SetUp();
        writeLayout("layout/interface/psychebargain.ccbi", heroPanelLayouts::soulDropOffer());
        // Level 6 is the lowest at which the purple choice shows, so both kinds can be bought
        // unless a test lowers it.
        player->buildings()[1].level = 6;
        PlayerRecord& record = player->record();
        record.setI32At(PlayerRecord::kBlueSoulDropPrice, 20);
        record.setI32At(PlayerRecord::kPurpleSoulDropPrice, 50);
        // Exactly the price of the purple chance, and more than the blue one needs.
        record.setI32At(PlayerRecord::kDiamonds, 50);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without a
        // server and a connected session.
        ASSERT_TRUE(server.ok()) << server.error();
        connectGameSession(server.port());
        ASSERT_TRUE(server.waitForClient(5000));
    }
    void TearDown() override {
        // The server is a member and still lives here, so the shared session is closed before its
        // peer goes.
        SimpleNetSession::instance()->close();
        player->soulDropKind = 0;
        HeroConsoleTest::TearDown();
    }

    // Gives null when the popup cannot be made. showFor() comes before the frames, so the offer is
    // filled by the time it has popped in.
    GainSoulProbability* open() {
        auto* offer = dynamic_cast<GainSoulProbability*>(openPopup(
            "layout/interface/psychebargain.ccbi", "GainSoulProbability",
            GainSoulProbabilityLoader::loader(), nullptr, village->uiRoot(), 1, 1, 1, 2, 0));
        if (offer == nullptr) return nullptr;
        offer->showFor();
        frames->step(20);  // past the pop-in
        return offer;
    }
    GainSoulProbability* shown() const { return popup<GainSoulProbability>("GainSoulProbability"); }
    // A freshly opened offer has blue chosen, so only purple needs a choice first. The choice
    // calls the handler directly, while the purchase is a real tap on the button.
    void buy(GainSoulProbability* offer, int32_t kind) {
        if (kind == 2) offer->onPurpleSoul(nullptr, 0);
        touches->tap(1, kBuy);
        frames->step();
    }
    // The server clock seconds after the purchase time.
    void secondsAfterPurchase(uint32_t seconds) {
        tagDWORDTime now;
        // The result goes into the first argument: 43200 seconds after 08:00 gives 20:00 of the
        // same day.
        tagDWORDTime::addSeconds(now, kBought, seconds);
        clock->set(now);
    }
    std::string text(const char* key) const { return StringTable::shared().get(key); }

    LoopbackGameServer server;
    // gtest makes a new fixture object for each test, so the count starts at 0 every time.
    BoughtLog bought;
};

TEST_F(GainSoulProbabilityTest, AFirstPurchaseGoesThroughAtOnceWithExactlyThePrice) {
    player->record().setI32At(PlayerRecord::kDiamonds, 19);
    GainSoulProbability* offer = open();
    ASSERT_NE(offer, nullptr);
    EXPECT_STREQ(offer->costLabel()->getString(), "20");
    // The chosen kind is the one enlarged to 1.1.
    EXPECT_FLOAT_EQ(offer->blueSoulNode()->getScale(), 1.1f);
    EXPECT_FALSE(offer->blueTimeNode()->isVisible()) << "nothing bought yet";
    buy(offer, 1);
    EXPECT_EQ(notices->texts, std::vector<std::string>{text("diam_not_enough")});
    EXPECT_EQ(shown(), offer) << "one short: it stays";

    // The offer is still the one opened with 19 diamonds, so the tap has to read the diamonds anew
    // and not use what it found on opening.
    player->record().setI32At(PlayerRecord::kDiamonds, 20);
    buy(offer, 1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(player->soulDropKind, 1);
    EXPECT_EQ(bought.count, 1);
    EXPECT_EQ(player->soulDropBoughtTime, clock->now());
    EXPECT_EQ(player->record().diamonds(), 20) << "the client takes none";
    ASSERT_TRUE(server.waitForRequests(1, 5000));
    const Bytes request = server.requests().back();
    ASSERT_EQ(request.size(), 12u);
    EXPECT_EQ(gainSoulProbabilityU32(request, 0), hashName("NET_SIC_buy_drop_pro"));
    EXPECT_EQ(gainSoulProbabilityU32(request, 8), 1u);
}

// A purchase whose request cannot go out buys nothing: no soul is wanted, no boost announced,
// and the offer stays for another try.
TEST_F(GainSoulProbabilityTest, APurchaseThatCannotBeSentLeavesNoSoulWanted) {
    GainSoulProbability* offer = open();
    ASSERT_NE(offer, nullptr);
    // The fixture's 50 diamonds cover the purple price and nothing was bought before, so the
    // closed session is the only thing in the way.
    SimpleNetSession::instance()->close();
    frames->step();
    buy(offer, 2);
    EXPECT_EQ(player->soulDropKind, 0);
    EXPECT_EQ(bought.count, 0);
    EXPECT_EQ(player->soulDropBoughtTime.value(), 0u);
    EXPECT_EQ(shown(), offer);
}

TEST_F(GainSoulProbabilityTest, EachKindWaitsItsOwnTimeAfterTheLastPurchase) {
    struct Case {
        int32_t kind;
        uint32_t after;
        bool allowed;
    };
    // The waits are 43200 seconds (12 hours) for blue and 259200 (72 hours) for purple, and the
    // last second itself is already free: 43199 is refused, 43200 allowed. The row {2, 43200}
    // shows that the end of the blue wait does not release the purple one.
    const Case cases[] = {
        {1, 43199, false}, {1, 43200, true},   {1, 43201, true},
        {2, 43200, false}, {2, 259199, false}, {2, 259200, true},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        // Both are set again for each row, because an allowed purchase in an earlier row changed
        // them.
        player->soulDropKind = 0;
        player->soulDropBoughtTime = kBought;
        secondsAfterPurchase(c.after);
        notices->texts.clear();
        GainSoulProbability* offer = open();
        ASSERT_NE(offer, nullptr);
        // The numbers are unsigned, so the comparison comes first: at 43199 one second is left,
        // while at 43201 a plain subtraction would wrap to a huge wait.
        const uint32_t blueLeft = c.after < 43200 ? 43200 - c.after : 0;
        const uint32_t purpleLeft = c.after < 259200 ? 259200 - c.after : 0;
        EXPECT_EQ(offer->blueTimeNode()->isVisible(), blueLeft > 0) << c.after;
        if (blueLeft > 0)
            EXPECT_EQ(offer->blueCooldownLabel()->getString(),
                      UIHelpers::formatDuration(static_cast<int>(blueLeft)));
        EXPECT_EQ(offer->purpleTimeNode()->isVisible(), purpleLeft > 0) << c.after;
        if (purpleLeft > 0)
            EXPECT_EQ(offer->purpleCooldownLabel()->getString(),
                      UIHelpers::formatDuration(static_cast<int>(purpleLeft)));
        // The button is grey exactly while a blue purchase is refused.
        EXPECT_EQ(offer->buyButton()->isGrayScale(), blueLeft > 0) << c.after;
        // Holds for blue rows only. In the purple row at 43200 the button is not grey, yet the
        // purchase is refused.
        if (c.kind == 1) EXPECT_EQ(offer->buyButton()->isGrayScale(), !c.allowed) << c.after;
        buy(offer, c.kind);
        const std::string name = std::to_string(c.kind) + " after " + std::to_string(c.after);
        EXPECT_EQ(shown() == nullptr, c.allowed) << name;
        if (c.allowed) {
            ++sent;
            EXPECT_EQ(player->soulDropKind, c.kind) << name;
            // The purchase closed the offer, so the pointer must not be used any more; the checks
            // below are for refused rows.
            continue;
        }
        const char* limit = c.kind == 1 ? "blue_soul_buy_time_limit" : "purple_soul_buy_time_limit";
        EXPECT_EQ(notices->texts, std::vector<std::string>{text(limit)}) << name;
        EXPECT_TRUE((c.kind == 1 ? offer->blueTimeNode() : offer->purpleTimeNode())->isVisible());
        // A refused offer stays open and would still be there when the next row opens its own.
        offer->close();
    }
    // Three rows are allowed, so three requests and three announcements are expected over the
    // whole loop.
    ASSERT_TRUE(server.waitForRequests(sent, 5000));
    EXPECT_EQ(bought.count, static_cast<int>(sent));

    // A purchase time after the server's now (its clock was changed) waits for nothing.
    player->soulDropKind = 0;
    player->soulDropBoughtTime = kBought;
    // This is 32 hours before kBought. The test takes the purple kind, whose wait is the longer
    // one, and the purchase still goes through.
    clock->set(tagDWORDTime(2013, 4, 30, 0, 0, 0));
    GainSoulProbability* offer = open();
    ASSERT_NE(offer, nullptr);
    buy(offer, 2);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(GainSoulProbabilityTest, ThePurpleChoiceShowsAboveLobbyFive) {
    // The two levels on either side of the limit: at 5 the choice is hidden, at 6 it shows.
    for (const auto& [level, shownPurple] : {std::pair<int16_t, bool>{5, false}, {6, true}}) {
        player->buildings()[1].level = level;
        GainSoulProbability* offer = open();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(offer->purpleSoulNode()->isVisible(), shownPurple) << level;
        // Called directly, so the choice changes at level 5 too, where its node is hidden; the
        // cost and the scales are therefore the same in both rounds.
        offer->onPurpleSoul(nullptr, 0);
        EXPECT_STREQ(offer->costLabel()->getString(), "50");
        EXPECT_FLOAT_EQ(offer->purpleSoulNode()->getScale(), 1.1f);
        EXPECT_FLOAT_EQ(offer->blueSoulNode()->getScale(), 1.0f);
        offer->close();
    }
}

}  // namespace
