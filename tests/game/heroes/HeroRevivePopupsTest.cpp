// The revive layer (diamonds or gold) and the in-battle energy purchase with its recharge band.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/HeroReviveLayer.h"
#include "game/ui/hero_revive_energy.h"
#include "game/ui/openPopupAs.h"
#include "tests/game/heroes/HeroScreensTest.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// The buttons' tags in the layouts below.
constexpr int kDiamondTag = 11;
constexpr int kGoldTag = 12;
// Both layouts give their close button this tag; press() looks only inside the panel of the layer
// it is given, so the two do not clash.
constexpr int kCloseTag = 13;
constexpr int kChargeTag = 21;

// A message starts with its id, a 32-bit number at byte 0, which the tests compare with
// messageId() of the name.
uint32_t idOf(const Bytes& message) {
    uint32_t id = 0;
    NetReader(message.data(), message.size()).u32At(0, id);
    return id;
}

std::string bitmap(const char* name) {
    return std::string("node CCLabelBMFont root ") + name +
           " { fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n";
}

std::string ttf(const char* name) {
    return std::string("node CCLabelTTF root ") + name +
           " { fontName fontName \"DejaVu Sans\" scaledFloat fontSize 6 0 text string \"\" }\n";
}

// The tag is how press() finds the button; the selector names the layer's handler that the press
// ends in.
std::string button(int tag, const char* selector) {
    return "node CCControlButton { integer tag " + std::to_string(tag) +
           " size preferedSize 8 8 0 controlCallback ccControl \"" + selector + "\" 1 32 }\n";
}

// Wraps the members in a child tagged 9999, the panel that press() reaches through
// PopLayer::kPanelTag. Buttons placed outside it would not be found.
std::string panel(const char* cls, const std::string& members) {
    return std::string("node ") + cls +
           " {\n size contentSize 100 100 1\n node CCNode { integer tag 9999 size contentSize "
           "48 32 0\n" +
           members + "}\n}\n";
}

// Hero 101 held; 1000 diamonds; the texts of the hints and cues; the game session connected
// to a loopback server that keeps the requests.
class HeroRevivePopups : public HeroScreensTest {
protected:
    void SetUp() override {
        HeroScreensTest::SetUp();
        writeLayout(HeroReviveLayer::kLayout,
                    panel("HeroReviveLayer", bitmap("mCost") + bitmap("mCostGold") +
                                                 bitmap("mNum1") + bitmap("mNum2") +
                                                 button(kDiamondTag, "mOnClickeddiamond") +
                                                 button(kGoldTag, "mOnClickedyellowboy") +
                                                 button(kCloseTag, "mOnClickedClose")));
        writeLayout(
            hero_revive_energy::kLayout,
            panel("hero_revive_energy",
                  bitmap("mCost") + bitmap("mOk") + ttf("num") + ttf("mLimitNum") + ttf("mNotice") +
                      ttf("show_cue") + "node CCSprite root mCostType { }\n" +
                      button(kChargeTag, "onClickedcharge") + button(kCloseTag, "onClickedClose")));
        // Gives each of the ten cue keys a value that tells it apart: hero_energy_cue_two_3 reads
        // two3, so the label shows which kind and band were chosen.
        std::string texts = "<strings>";
        for (const char* kind : {"one", "two"})
            for (int band = 1; band <= 5; ++band)
                texts += std::string("<string name='hero_energy_cue_") + kind + "_" +
                         std::to_string(band) + "' value='" + kind + std::to_string(band) + "'/>";
        texts +=
            "<string name='notice_charge_hero1' value='Top band'/>"
            "<string name='notice_charge_hero21' value='Recharge '/>"
            "<string name='notice_charge_hero22' value=' more'/></strings>";
        resources.write("config/string/_index.xml", "<files><file name='revive'/></files>");
        resources.write("config/string/revive.xml", texts);
        StringTable::shared().clear();
        ASSERT_TRUE(StringTable::shared().load());
        stock.emplace();
        heroes->addHero(101);
        // Starts without energy, so that a revive shows as a rise to kFullEnergy and a refused one
        // as 0.
        heroes->findHero(101)->energy = 0;
        player->record().setI32At(PlayerRecord::kDiamonds, 1000);
        ASSERT_TRUE(server.ok()) << server.error();
        connectGameSession(server.port());
        ASSERT_TRUE(server.waitForClient(5000));
    }
    // The session closes first, while the server member still stands. The string table is shared,
    // so its texts are cleared or they would carry over into later tests.
    void TearDown() override {
        SimpleNetSession::instance()->close();
        StringTable::shared().clear();
        stock.reset();
        HeroScreensTest::TearDown();
    }

    // Sets the counts the popups work from. Purchases left are the band, plus one while a month
    // card runs, less the revives made: a total of 299 is band 2, so 2 revives leave 0 without a
    // card and 1 with it.
    void setCounts(int32_t total, int32_t monthDays, int32_t relives, int32_t goldRelives = 0) {
        player->record().setI32At(PlayerRecord::kRechargeTotalA, total);
        player->setMonthCardDays(monthDays);
        player->record().setI32At(PlayerRecord::kAllRelives, relives);
        player->record().setI32At(PlayerRecord::kGoldRelives, goldRelives);
    }
    // Opens the layer from its own layout and hands it hero 101; null is passed on for the caller
    // to assert. Counts must be set before this, as the tests read the labels straight after.
    template <class Popup, class Loader>
    Popup* open(const char* className) {
        auto* layer = openPopupAs<Popup, Loader>(Popup::kLayout, className, village->uiRoot(), 2);
        if (layer) layer->setHero(101);
        return layer;
    }
    // Goes to the control directly instead of tapping at a position, so the popup need not have
    // finished popping in.
    static void press(CCNode* layer, int tag) {
        auto* control = dynamic_cast<CCControlButton*>(
            layer->getChildByTag(PopLayer::kPanelTag)->getChildByTag(tag));
        ASSERT_NE(control, nullptr) << tag;
        control->sendActionsForControlEvents(CCControlEventTouchUpInside);
    }
    static std::string text(const CCLabelProtocol* label) { return label->getString(); }

    std::optional<ResourceMgr> stock;
    // Lives as long as the fixture: it is up before SetUp() connects and goes only after
    // TearDown() has closed the session.
    LoopbackGameServer server;
};

TEST_F(HeroRevivePopups, TheRechargeBandFollowsTheTotalsEdges) {
    // Bands are tried at the last total of one and the first of the next: 59 and 60, 299 and 300,
    // 1999 and 2000, 9998 and 9999. A negative total lies in no band and gives 0; the top band has
    // no upper end.
    const std::pair<int32_t, int32_t> cases[] = {{59, 1},   {60, 2},   {299, 2},      {300, 3},
                                                 {1999, 3}, {2000, 4}, {9998, 4},     {9999, 5},
                                                 {0, 1},    {-1, 0},   {INT32_MAX, 5}};
    for (const auto& [total, band] : cases) {
        player->record().setI32At(PlayerRecord::kRechargeTotalA, total);
        EXPECT_EQ(rechargeBand(), band) << total;
    }
}

TEST_F(HeroRevivePopups, TheCueTakesTheTwoKeyWhileAMonthCardRunsAndNothingOutsideTheBands) {
    struct Case {
        int32_t total, monthDays;
        const char* cue;
    };
    // One day left on the card is enough for the two key. A total of -5 gives band 0, which has no
    // cue, so the label stays empty though a card runs.
    const Case cases[] = {{300, 0, "one3"}, {300, 12, "two3"}, {9999, 1, "two5"}, {-5, 3, ""}};
    for (const Case& c : cases) {
        setCounts(c.total, c.monthDays, 0);
        auto* layer = open<hero_revive_energy, hero_revive_energy_loader>("hero_revive_energy");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(text(layer->cueLabel()), c.cue) << c.total << " " << c.monthDays;
        layer->close();
    }
}

TEST_F(HeroRevivePopups, WithNoPurchaseLeftTheHintAsksForTheNextBandAndTheChargeOnlyNotices) {
    // Band 2 allows two purchases and both are used. Band 3 starts at 300, so the hint asks for
    // 300 - 299 = 1.
    setCounts(299, 0, 2);
    auto* layer = open<hero_revive_energy, hero_revive_energy_loader>("hero_revive_energy");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->purchasesLeft(), 0);
    EXPECT_EQ(text(layer->countLabel()), "0");
    EXPECT_EQ(text(layer->noticeLabel()), "Recharge 1 more");
    EXPECT_TRUE(layer->okLabel()->isVisible());
    EXPECT_FALSE(layer->costLabel()->isVisible());
    EXPECT_FALSE(layer->costTypeIcon()->isVisible());
    const size_t before = server.requests().size();
    press(layer, kChargeTag);
    // The fixture has no text under this name, so the notice is expected as the bare name.
    EXPECT_EQ(notices->texts, std::vector<std::string>{"Refresh_Num_Charge_Time"});
    EXPECT_EQ(popup<hero_revive_energy>("hero_revive_energy"), nullptr) << "closed";
    EXPECT_EQ(heroes->findHero(101)->energy, 0);
    EXPECT_EQ(player->record().i32At(PlayerRecord::kDiamonds), 1000);
    // A few frames give a request time to go out, or the check that nothing was sent would come
    // too early.
    frames->step(5);
    EXPECT_EQ(server.requests().size(), before) << "nothing sent";

    // A total of 10000 is in band 5, with all five purchases used. No higher band is left to ask
    // for, hence the other text.
    setCounts(10000, 0, 5);
    layer = open<hero_revive_energy, hero_revive_energy_loader>("hero_revive_energy");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(text(layer->noticeLabel()), "Top band");
}

TEST_F(HeroRevivePopups, APurchaseLeftShowsItsPriceAndTheChargeRevivesWithDiamonds) {
    setCounts(299, 4, 2);  // band 2 and the month card: one left, the third revive's price
    auto* layer = open<hero_revive_energy, hero_revive_energy_loader>("hero_revive_energy");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(text(layer->countLabel()), "1");
    EXPECT_EQ(text(layer->costLabel()), "100");
    EXPECT_TRUE(layer->costLabel()->isVisible());
    EXPECT_FALSE(layer->okLabel()->isVisible());
    EXPECT_EQ(text(layer->noticeLabel()), "");
    press(layer, kChargeTag);
    ASSERT_TRUE(server.waitForRequests(1, 5000));
    const Bytes sent = server.requests().back();
    EXPECT_EQ(idOf(sent), messageId("NET_SIC_hero_relive_all"));
    // Starts at 9 so that a read which fails cannot pass for the 0 of diamonds.
    uint8_t paidWith = 9;
    NetReader(sent.data(), sent.size()).u8At(8, paidWith);
    EXPECT_EQ(paidWith, 0) << "diamonds";
    EXPECT_EQ(heroes->findHero(101)->energy, tagHero::kFullEnergy);
    EXPECT_EQ(player->record().i32At(PlayerRecord::kDiamonds), 900);
    EXPECT_EQ(popup<hero_revive_energy>("hero_revive_energy"), nullptr);
}

// The diamond figure is the price the diamond button charges, which doubles every two revives;
// the gold figure comes with the gold revives it counted.
TEST_F(HeroRevivePopups, TheRevivePopupShowsThePricesItsButtonsCharge) {
    // Five revives make 5 / 2 = 2 doublings in whole numbers, where two revives make one, so the
    // diamond price is 200 and not 100. Gold goes by its own count of 4.
    setCounts(0, 0, 5, 4);
    auto* layer = open<HeroReviveLayer, HeroReviveLayerLoader>("HeroReviveLayer");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->heroId(), 101);
    EXPECT_EQ(text(layer->costLabel()), "200");
    EXPECT_EQ(text(layer->goldCostLabel()), "1000") << "no lobby: (4 / 3 + 1) x 500";
    EXPECT_EQ(text(layer->diamondRevivesLabel()), "0");
    EXPECT_EQ(text(layer->goldRevivesLabel()), "4");
    press(layer, kDiamondTag);
    ASSERT_TRUE(server.waitForRequests(1, 5000));
    EXPECT_EQ(idOf(server.requests().back()), messageId("NET_SIC_hero_relive_all"));
    EXPECT_EQ(player->record().i32At(PlayerRecord::kDiamonds), 800) << "the 200 shown";
    EXPECT_EQ(popup<HeroReviveLayer>("HeroReviveLayer"), nullptr);

    // Opened again to show that closing charges nothing: the server still has only the request of
    // the diamond revive.
    layer = open<HeroReviveLayer, HeroReviveLayerLoader>("HeroReviveLayer");
    ASSERT_NE(layer, nullptr);
    press(layer, kCloseTag);
    EXPECT_EQ(popup<HeroReviveLayer>("HeroReviveLayer"), nullptr);
    EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
