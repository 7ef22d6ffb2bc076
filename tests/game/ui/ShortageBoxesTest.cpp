/*
 * Drives the boxes shown when resources, diamonds or workers run short, from the shortage through
 * a tapped button to the outcome. shortage() gives the waiter a building action to hold and a
 * price; the waiter opens a box, and the box's answer either runs the action or drops it.
 * BoxEvents records what is posted as lines, so the tests compare content and order at once. The
 * layouts are written as text here and compiled into the bundle in SetUp, so the x values the
 * tests tap must match those given to the buttons.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/InstructionSystem.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/ExchangeEvents.h"
#include "game/ui/ExchangeMeatMsgBox.h"
#include "game/ui/ExchangeMsgbox.h"
#include "game/ui/FinishNowLayer.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openExchangeBox.h"
#include "game/ui/openPopup.h"
#include "tests/game/data/GuideScripts.h"
#include "tests/game/data/WorkshopVillage.h"
#include "tests/game/ui/GuideOverUIRoot.h"
#include "tests/game/ui/StoreLayouts.h"
#include "tests/game/ui/UIRootScene.h"
#include "tests/support/RgbaImage.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

using Lines = std::vector<std::string>;

// Every glyph of the printable ASCII range, each a white 4 x 8 cell.
std::string bitmapFont() {
    std::string fnt =
        "common lineHeight=8 base=8 scaleW=4 scaleH=8 pages=1\n"
        "page id=0 file=\"box.png\"\n";
    // Characters 32 to 126 all map to the same cell at the origin of the page, so the image needs
    // to be no larger than one glyph.
    for (int c = 32; c < 127; ++c)
        fnt += "char id=" + std::to_string(c) +
               " x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n";
    return fnt;
}

// A 10 x 10 button of the box at (x, 10) whose control calls the handler.
std::string button(const char* member, int x, const char* handler) {
    // The member text goes in unchanged after the node's type: "root mOKBtn" names the node, while
    // an empty text leaves it unnamed. The buttons share y 10, the height press() taps, so only x
    // tells them apart.
    return std::string("node CoverButton ") + member + " {\n" +
           "  node CCControlButton {\n"
           "    integer tag 1000\n"
           "    position position " +
           std::to_string(x) +
           " 10 0\n"
           "    size preferedSize 10 10 0\n"
           "    controlCallback ccControl \"" +
           handler +
           "\" 1 32\n"
           "  }\n"
           "  node CCLayerColor { integer tag 2000 size contentSize 10 10 0 }\n"
           "}\n";
}

// The box's panel fills the surface, so no tap of the tests lands outside it.
constexpr const char* kPanel = "node CCLayerColor { integer tag 9999 size contentSize 96 64 0 }\n";
// The label starts at "0", so a price a test reads back, such as "60", must have been set by the
// box.
constexpr const char* kCost =
    "node CCLabelBMFont root mCost { fntFile fntFile \"fonts/box.fnt\" text string \"0\" }\n";

// OK sits at x 20 and cancel at x 60; the tests tap these numbers.
const std::string kExchangeLayout =
    std::string("node ExchangeMsgbox {\n size contentSize 96 64 0\n") + kPanel +
    "node CCLabelTTF root nNeed { }\n" + kCost + "node CCSprite root mCostType { }\n" +
    button("root mOKBtn", 20, "onClickedOK") + button("", 60, "onClickedCancel") + "}\n";

// The search button is at x 20 and the hill button at x 40 inside a node 80 wide, with cancel
// outside it at x 85. The width matters: the box centres the search group in it when the hill is
// hidden.
const std::string kMeatLayout =
    std::string("node ExchangeMeatMsgBox {\n size contentSize 96 64 0\n") + kPanel +
    "node CCLabelTTF root nNeed { }\n"
    "node CCLabelTTF root mBottomNotice { }\n"
    "node CCNode {\n size contentSize 80 20 0\n"
    "  node CCNode root mBattleSearch {\n" +
    button("", 20, "onClickedSearch") +
    "    node CCLabelBMFont root mBattleSearchBMFont { fntFile fntFile \"fonts/box.fnt\" }\n"
    "  }\n"
    "  node CCNode root mBattleRouShan {\n" +
    button("", 40, "onClickedRouShan") +
    "    node CCLabelBMFont root mRoushanBtnFont { fntFile fntFile \"fonts/box.fnt\" }\n"
    "  }\n"
    "}\n" +
    button("", 85, "onClickedCancel") + "}\n";

// One layout serves two classes, the class name being that of its root node. OK is at x 20, cancel
// at x 50 and the store button, onClickedOK1, at x 80.
std::string finishNowLayout(const char* className) {
    return std::string("node ") + className + " {\n size contentSize 96 64 0\n" + kPanel + kCost +
           "node CCNode root bt { }\n" +
           "node CCControlButton root mBtn { position position 20 10 0 size preferedSize 10 10 0 "
           "controlCallback ccControl \"onClickedOK\" 1 32 }\n" +
           button("", 50, "onClickedCancel") + button("", 80, "onClickedOK1") + "}\n";
}

// The events of the boxes, as lines.
class BoxEvents {
public:
    // Subscribing by the same list as the destructor keeps the two in step: no handler is left on
    // the shared bus pointing at a destroyed recorder.
    BoxEvents() {
        for (GameEventId id : ids()) GameEventBus::instance()->subscribe(id, this, &BoxEvents::on);
    }
    ~BoxEvents() {
        for (GameEventId id : ids())
            GameEventBus::instance()->unsubscribe(id, this, &BoxEvents::on);
    }
    // Lines are kept in the order the events are posted. The id is tested before each cast, as the
    // cast itself checks nothing.
    void on(const GameEvent& e) {
        if (e.id == ExchangeResultEvent::kId)
            lines.push_back("Exchange " +
                            std::to_string(static_cast<const ExchangeResultEvent&>(e).ok));
        else if (e.id == DoCreateBuildingEvent::kId)
            lines.push_back(
                "Create " +
                std::to_string(static_cast<const DoCreateBuildingEvent&>(e).buildingId));
        else if (e.id == BuildingMenuRefreshEvent::kId)
            lines.push_back(
                "MenuRefresh " +
                std::to_string(static_cast<const BuildingMenuRefreshEvent&>(e).buildingId));
        else if (e.id == HudRefreshEvent::kId)
            lines.push_back("Hud");
        else if (e.id == ExchangeHudEvent::kId)
            lines.push_back("ExchangeHud");
        else if (e.id == OpenStoreEvent::kId)
            lines.push_back("OpenStore");
        else if (e.id == NoticeTextEvent::kId)
            lines.push_back("Notice " + static_cast<const NoticeTextEvent&>(e).key);
        else if (e.id == FinishNowResultEvent::kId) {
            // The order is object, paid, job kind: "FinishNow 20 0 1" is object 20, not paid, job
            // kind 1.
            const auto& f = static_cast<const FinishNowResultEvent&>(e);
            lines.push_back("FinishNow " + std::to_string(f.objectId) + " " +
                            std::to_string(f.paid) + " " + std::to_string(f.jobKind));
        }
    }
    Lines lines;

private:
    // An event added here also needs a branch in on(), or it is received without leaving a line.
    static std::vector<GameEventId> ids() {
        return {ExchangeResultEvent::kId, DoCreateBuildingEvent::kId, BuildingMenuRefreshEvent::kId,
                HudRefreshEvent::kId,     ExchangeHudEvent::kId,      OpenStoreEvent::kId,
                NoticeTextEvent::kId,     FinishNowResultEvent::kId};
    }
};

// A popup that stands for one of the hero screens.
class HeroScreen : public PopLayer {
public:
    static HeroScreen* create() { return UIFactory::createInitialised<HeroScreen>(); }
};

// The village of two workshops under a plain UI root holding the boxes, read from their real
// layouts; the exchange waiter, the research manager and the tutorial are the test's own.
class ShortageBoxes : public WorkshopVillage {
protected:
    // Files come first, since the string table reads them at load and the boxes need their layouts
    // when they open. The waiter, the research and the guide exist before the scene runs, and the
    // "main" script starts only once it does.
    void SetUp() override {
        WorkshopVillage::SetUp();
        write("fonts/box.fnt", bitmapFont());
        // The font's only page: 4 x 8 opaque white pixels at 4 bytes each, 128 bytes in all.
        ASSERT_TRUE(RgbaImage(4, 8, std::vector<uint8_t>(4 * 8 * 4, 255))
                        .writePng(sandbox.bundle().file("data/fonts/box.png")));
        writeLayout(ExchangeMsgbox::kLayout, kExchangeLayout);
        writeLayout(ExchangeMeatMsgBox::kLayout, kMeatLayout);
        // Two layout paths hold a FinishNowLayer and the third a cooly_not_enough, so a test can
        // tell from the class of the open popup which kind of box was chosen.
        writeLayout("layout/interface/ljwc.ccbi", finishNowLayout("FinishNowLayer"));
        writeLayout("layout/interface/klbz.ccbi", finishNowLayout("FinishNowLayer"));
        writeLayout("layout/interface/klbz_01.ccbi", finishNowLayout("cooly_not_enough"));
        writeLayout("layout/interface/sd.ccbi", kStoreLayout);
        // The index must name "boxes" for the strings below to be loaded along with the notices.
        write("config/string/_index.xml",
              "<files><file name=\"notices\"/><file name=\"boxes\"/></files>");
        write("config/string/boxes.xml",
              "<strings>"
              "<string name=\"battle_search_battle_btn_yq\" value=\"Raid\"/>"
              "<string name=\"zero_diamond_btn_name\" value=\"Free\"/>"
              "<string name=\"roushan_btn_name\" value=\"Hill\"/>"
              "<string name=\"bottom_notice_change_meat_min\" value=\"Hunt or raid\"/>"
              "<string name=\"bottom_notice_change_meat_max\" value=\"Raid\"/>"
              "<string name=\"bottom_notice_change_meat_min_replace\" value=\"Try %s\"/>"
              "<string name=\"bottom_notice_change_meat_max_replace\" value=\"%d%% off %s\"/>"
              "</strings>");
        // The table is shared by the whole process, so strings of an earlier test are cleared
        // before the load; TearDown clears these in turn.
        StringTable::shared().clear();
        ASSERT_TRUE(StringTable::shared().load());
        // The platform object is shared too, and a channel set by another test could otherwise
        // carry over into this one.
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);

        waiter.emplace();
        // The waiter opens its boxes through this function; it is set before any test raises a
        // shortage.
        waiter->setBoxOpener(openExchangeBox);
        research.emplace();
        // The guide waits on "main", started as the village starts it on entering, so that
        // hints may start.
        tutorial.emplace();
        answerGuideFromUIRoot(*tutorial);
        // "main" stays waiting for the whole test, while "shop_kgf" is the hint that the store
        // button may start beside it. The tests tell the two apart by the names of the running
        // chains.
        guide_scripts::load(*tutorial,
                            guide_scripts::waiting("main") + guide_scripts::passing("shop_kgf"));
        village = UIRootScene::create();
        director->runWithScene(village);
        tutorial->startScript("main", 1);
        frames->step();
    }
    void TearDown() override {
        // The guide first: it looks at the running scene every frame.
        tutorial.reset();
        // The boxes are removed while the research manager and the waiter still exist, because a
        // closing box ends the research's wait.
        director->getRunningScene()->removeAllChildrenWithCleanup(true);
        frames->step();
        research.reset();
        waiter.reset();
        StringTable::shared().clear();
        WorkshopVillage::TearDown();
    }

    void write(const std::string& path, const std::string& bytes) {
        sandbox.bundle().write("data/" + path, bytes);
    }
    void writeLayout(const std::string& path, const std::string& text) {
        write(path, ccbwriter::compileLayoutText(text));
    }
    void setDiamonds(int32_t diamonds) {
        state->record().setI32At(PlayerRecord::kDiamonds, diamonds);
    }
    int32_t diamonds() const { return state->record().diamonds(); }
    // Lets the box pop in, then taps (x, 10).
    void press(float x) {
        frames->step(20);
        touches->tap(1, CCPoint(x, 10));
        frames->step();
    }
    // Null means either that no popup of this name is open or that the one found is of another
    // class, so callers check the result before using it.
    template <class Box>
    Box* open(const char* className) {
        return dynamic_cast<Box*>(findPopup(className, nullptr));
    }
    // The held action is the creation of the given building. It shows up as "Create 77" when it
    // runs, and the absence of that line shows that it was dropped or is still held.
    void shortage(int32_t building, int32_t type, int32_t price, int32_t need) {
        waiter->open(DoCreateBuildingEvent(building, 0, 999, 5, 0),
                     ExchangeRequest{"notice", type, price, need});
    }

    BoxEvents boxEvents;
    // These are optional so that TearDown can destroy them in its own order, before the base class
    // takes the village down.
    std::optional<ExchangeWaiter> waiter;
    std::optional<SoldierUpManager> research;
    std::optional<InstructionSystem> tutorial;
    UIRootScene* village = nullptr;
};

TEST(ExchangePrice, FollowsTheTwoPowersTruncatedAndNeverBelowOne) {
    struct Case {
        int32_t type, need, price;
    };
    // Types 0 to 2 have a price, and a need of zero or less still costs 1; types outside that
    // range give -1. The last row takes a need close to the 32-bit limit. The 60 and 502 for a
    // need of 10000 are the prices the box tests pass in.
    const Case cases[] = {
        {0, 1, 1}, {0, 10000, 60}, {1, 10000, 60}, {2, 10000, 502}, {2, 1, 1},
        {0, 0, 1}, {0, -5, 1},     {3, 10000, -1}, {-1, 100, -1},   {0, 2000000000, 567444},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exchangePrice(c.type, c.need), c.price) << c.type << " " << c.need;
}

TEST_F(ShortageBoxes, BuyingTheGoldSendsTheStoragesSpendsTheDiamondsAndRunsTheHeldActionOnce) {
    // Exactly the price: 60 diamonds must be enough and leave 0.
    setDiamonds(60);
    // With a refresh pending, the research's building menu is refreshed after the purchase, which
    // adds the third line expected below.
    research->menuRefreshPending = 1;
    shortage(77, 0, 60, 10000);
    auto* box = open<ExchangeMsgbox>("ExchangeMsgbox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), getUIRoot());
    EXPECT_EQ(box->getZOrder(), ExchangeMsgbox::kBoxZOrder);
    EXPECT_STREQ(box->costLabel()->getString(), "60");
    EXPECT_STREQ(box->needLabel()->getString(), "10000");
    EXPECT_TRUE(box->isVisible());

    mark();
    press(20);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    // Twenty bytes are five 32-bit words: the message id, the size and the three fields compared
    // next.
    EXPECT_EQ(requests[0].size(), 12u + 8u);
    // Gold storage 3 held 800 of 2000: it takes 1200.
    EXPECT_EQ(fields(requests[0]),
              std::make_pair(idOf("NET_SIC_buy_resource"), std::vector<uint32_t>{0, 3, 1200}));
    // The full 60 is charged although the storage had room for only 1200 of the 10000: gold goes
    // from 800 to its limit of 2000.
    EXPECT_EQ(diamonds(), 0);
    EXPECT_EQ(resources->gold(), 2000);
    const std::string refresh = "MenuRefresh " + std::to_string(research->menuBuildingId());
    // The result is posted before the held action runs, and the menu refresh follows both.
    EXPECT_EQ(boxEvents.lines, (Lines{"Exchange 1", "Create 77", refresh}));
    EXPECT_FALSE(waiter->holdsAction());
    EXPECT_EQ(open<ExchangeMsgbox>("ExchangeMsgbox"), nullptr);
    EXPECT_EQ(research->menuRefreshPending, 0) << "closing ends the research's wait";
}

TEST_F(ShortageBoxes, TooFewDiamondsShowTheNoticeSendNothingAndDropTheAction) {
    // One diamond short of the price.
    setDiamonds(59);
    shortage(77, 0, 60, 10000);
    press(20);
    // The refusal comes after the notice and the store request. No "Create 77" follows it, so the
    // held action did not run.
    EXPECT_EQ(boxEvents.lines, (Lines{"Notice diam_not_enough", "OpenStore", "Exchange 0"}));
    EXPECT_EQ(diamonds(), 59);
    EXPECT_EQ(resources->gold(), 800);
    EXPECT_FALSE(waiter->holdsAction());
    mark();
    expectNothingSent();
}

TEST_F(ShortageBoxes, StoragesThatTakeNothingFailThePurchaseWithoutSpending) {
    // Storage 3 is filled to its limit of 2000. Its gold is written directly, so the total has to
    // be recomputed to agree with it.
    state->findBuilding(3)->gold = 2000;
    resources->recomputeGold();
    setDiamonds(100);
    shortage(77, 0, 60, 10000);
    press(20);
    // There is no notice and no store here: the 100 diamonds would cover the price, and the
    // purchase fails only because nothing can be stored.
    EXPECT_EQ(boxEvents.lines, Lines{"Exchange 0"});
    EXPECT_EQ(diamonds(), 100);
    mark();
    expectNothingSent();
}

TEST_F(ShortageBoxes, ASecondShortageRefillsTheOpenBoxAndDropsTheFirstAction) {
    setDiamonds(100);
    shortage(77, 0, 60, 10000);
    // This shortage differs from the first in building, type, price and need, so whatever the box
    // shows can be traced to one of the two.
    shortage(78, 1, 3, 100);
    auto* box = open<ExchangeMsgbox>("ExchangeMsgbox");
    ASSERT_NE(box, nullptr);
    int boxes = 0;
    // A lookup by name would not reveal a second box, so the root's children are counted by the
    // tag a box carries, the hash of its class name.
    for (CCObject* child : *getUIRoot()->getChildren())
        if (static_cast<CCNode*>(child)->getTag() == static_cast<int>(hashName("ExchangeMsgbox")))
            ++boxes;
    EXPECT_EQ(boxes, 1);
    EXPECT_STREQ(box->needLabel()->getString(), "100");
    EXPECT_EQ(box->resourceType(), 1);
    press(20);
    // Building 77 leaves no line at all: replacing the first action posts no refusal for it.
    EXPECT_EQ(boxEvents.lines, (Lines{"Exchange 1", "Create 78"}));
    // The charge is that of the second shortage, type 1 and need 100. Buying the first one for 60
    // would leave 40.
    EXPECT_EQ(diamonds(), 100 - exchangePrice(1, 100));
}

TEST_F(ShortageBoxes, WithoutItsLayoutNoBoxOpensAndTheActionWaitsForTheNextShortage) {
    ASSERT_TRUE(std::filesystem::remove(
        sandbox.bundle().file("data/" + std::string(ExchangeMsgbox::kLayout))));
    shortage(77, 0, 60, 10000);
    EXPECT_EQ(open<ExchangeMsgbox>("ExchangeMsgbox"), nullptr);
    // No box means no answer, so the waiter goes on holding building 77 until something replaces
    // it.
    EXPECT_TRUE(waiter->holdsAction());

    writeLayout(ExchangeMsgbox::kLayout, kExchangeLayout);
    setDiamonds(60);
    shortage(78, 0, 60, 10000);
    press(20);
    // Only 78 is created: the new shortage took the place of the action that was still held.
    EXPECT_EQ(boxEvents.lines, (Lines{"Exchange 1", "Create 78"}));
}

TEST_F(ShortageBoxes, CancelAnswersNoAndDropsTheAction) {
    shortage(77, 0, 60, 10000);
    // The cancel button of the exchange layout.
    press(60);
    EXPECT_EQ(boxEvents.lines, Lines{"Exchange 0"});
    EXPECT_FALSE(waiter->holdsAction());
    EXPECT_EQ(open<ExchangeMsgbox>("ExchangeMsgbox"), nullptr);
}

TEST_F(ShortageBoxes, TheMeatBoxSuitsThePlayerAndNeverBuys) {
    struct Case {
        // At lobby 3 a player counts as paid with a recharge total of 600 or with shop id 10008.
        // The first and third rows differ only in the total, 600 against 599; the second has no
        // recharge and passes by its shop id. The last row raises the lobby to 4, where the hill
        // button leads to the hill instead of the store.
        int32_t lobby, recharge, shopId;
        bool hill, searchCentred;
        // Empty where the hill button is hidden; its caption is then not checked.
        const char* caption;
        const char* notice;
        int pressed;  // x of the button pressed
        Lines events;
    };
    const std::vector<Case> cases = {
        // Paid: no hill; the search, centred (its button moves from 20 to 60), opens the hub.
        {3, 600, 10007, false, true, "", "Try Raid", 60, {"Hud", "Exchange 0"}},
        {3, 0, 10008, false, true, "", "Try Raid", 85, {"Exchange 0"}},
        // A new player goes to the store.
        {3, 599, 10007, true, false, "Free", "Try Raid", 40, {"OpenStore", "Exchange 0"}},
        // A veteran goes to the meat hill; a text that is no format of one text shows as it is.
        {4, 0, 0, true, false, "Hill", "%d%% off %s", 40, {"ExchangeHud", "Exchange 0"}},
    };
    for (const Case& c : cases) {
        // The number names the failing case: 300599 is lobby 3 with a recharge total of 599.
        SCOPED_TRACE(c.lobby * 100000 + c.recharge);
        boxEvents.lines.clear();
        // Building 1 is the one whose level counts as the lobby level.
        state->findBuilding(1)->level = static_cast<int16_t>(c.lobby);
        state->record().setI32At(PlayerRecord::kRechargeTotalA, c.recharge);
        state->record().setI32At(PlayerRecord::kShopId, c.shopId);
        // The mark outlives the box, so it is reset for each case; otherwise the 1 set by the
        // store case would still be there in the next.
        state->storeOfferMark = 0;
        CCNode* hero = HeroScreen::create();
        // The tag is the hash of the name under which findPopup looks for the screen at the end of
        // the case.
        getUIRoot()->addChild(hero, 2, static_cast<int>(hashName("HeroUpStarLayer")));
        shortage(77, 2, 502, 10000);
        auto* box = open<ExchangeMeatMsgBox>("ExchangeMeatMsgBox");
        ASSERT_NE(box, nullptr);
        // Type 2 opens the meat box in place of the exchange box, not on top of it.
        EXPECT_EQ(open<ExchangeMsgbox>("ExchangeMsgbox"), nullptr);
        EXPECT_STREQ(box->needLabel()->getString(), "10000");
        EXPECT_EQ(box->hillButton()->isVisible(), c.hill);
        EXPECT_TRUE(box->searchButton()->isVisible());
        // Half of the 80 wide parent is 40. The search button lies 20 into its group, so it is now
        // tapped at 40 + 20 = 60.
        if (c.searchCentred) EXPECT_FLOAT_EQ(box->searchButton()->getPositionX(), 40);
        if (*c.caption) EXPECT_STREQ(box->hillCaption()->getString(), c.caption);
        EXPECT_STREQ(box->bottomNoticeLabel()->getString(), c.notice);
        EXPECT_STREQ(box->searchCaption()->getString(), "Raid");

        press(static_cast<float>(c.pressed));
        // The last line is "Exchange 0" whichever button is pressed: this box leads elsewhere or
        // closes, and the held action is dropped without running.
        EXPECT_EQ(boxEvents.lines, c.events);
        EXPECT_FALSE(waiter->holdsAction());
        EXPECT_EQ(open<ExchangeMeatMsgBox>("ExchangeMeatMsgBox"), nullptr);
        // Going to the store is the only way out that sets the offer mark and closes the hero
        // screen; the other cases leave both as they were.
        const bool toStore = c.events.front() == "OpenStore";
        EXPECT_EQ(state->storeOfferMark, toStore ? 1 : 0);
        EXPECT_EQ(findPopup("HeroUpStarLayer", nullptr) == nullptr, toStore);
        // In the cases that keep the hero screen it is removed here, so that the next case finds
        // just its own. After the store case there is none left.
        if (CCNode* left = findPopup("HeroUpStarLayer", nullptr))
            left->removeFromParentAndCleanup(true);
    }
}

TEST_F(ShortageBoxes, FinishNowBoxesAnswerWithTheJobAndLeadToTheStore) {
    FinishNowLayer* fresh = FinishNowLayer::create();
    EXPECT_EQ(fresh->jobKind(), -1) << "no job until set up";
    EXPECT_EQ(fresh->objectId(), -1);
    setDiamonds(30);
    struct Case {
        int32_t cost;
        int pressed;
        Lines events;
    };
    // With 30 diamonds held, a cost of 30 is just enough and 31 is one short. The third row could
    // pay but presses cancel at x 50, which reports the job as unpaid.
    const Case cases[] = {
        {30, 20, {"FinishNow 20 1 1"}},
        {31, 20, {"Notice diam_not_enough", "OpenStore", "FinishNow 20 0 1"}},
        {30, 50, {"FinishNow 20 0 1"}},
    };
    for (const Case& c : cases) {
        boxEvents.lines.clear();
        // The arguments are the cost, the job kind and the object, while the recorded line has the
        // object first: kind 1 and object 20 give "FinishNow 20 1 1".
        openFinishNowBox(c.cost, 1, 20);
        auto* box = open<FinishNowLayer>("FinishNowLayer");
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->costLabel()->getString(), std::to_string(c.cost).c_str());
        EXPECT_NE(box->btNode(), nullptr);
        press(static_cast<float>(c.pressed));
        EXPECT_EQ(boxEvents.lines, c.events) << c.cost << " " << c.pressed;
        EXPECT_EQ(open<FinishNowLayer>("FinishNowLayer"), nullptr);
        EXPECT_EQ(diamonds(), 30) << "the job's owner spends them";
    }

    // Two workshops: more can be bought, so the store button also starts the guide hint.
    openWorkerShortageBox(12, 1, 20);
    ASSERT_NE(open<cooly_not_enough>("cooly_not_enough"), nullptr);
    boxEvents.lines.clear();
    press(80);
    // The store button opens the store directly: neither an OpenStore event nor a result for the
    // job is posted.
    EXPECT_TRUE(boxEvents.lines.empty());
    auto* store = open<StoreLayer>("StoreLayer");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->currentPage(), 0);
    EXPECT_TRUE(store->isVisible());
    // The hint waits on a chain of its own while the store shows.
    EXPECT_EQ(guide_scripts::chainNames(*tutorial), (Lines{"main", "shop_kgf"}));
    EXPECT_EQ(open<cooly_not_enough>("cooly_not_enough"), nullptr);
}

TEST_F(ShortageBoxes, WithMoreThanThreeWorkshopsNoWorkerCanBeBoughtAndTheStoreStartsNoHint) {
    // Together with the two workshops of the base village these make four, which is past the point
    // where another can be bought.
    for (uint32_t id : {13u, 14u})
        state->buildings().emplace(id, building(id, PlayerState::kWorkshop, 1));
    openWorkerShortageBox(12, 2, 5);
    // The shortage falls back to the plain finish-now box, still carrying job kind 2 and object 5.
    auto* box = open<FinishNowLayer>("FinishNowLayer");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->jobKind(), 2);
    EXPECT_EQ(box->objectId(), 5);
    EXPECT_EQ(open<cooly_not_enough>("cooly_not_enough"), nullptr);
    press(80);
    EXPECT_NE(open<StoreLayer>("StoreLayer"), nullptr);
    // The store opens as before, but no "shop_kgf" chain joins "main".
    EXPECT_EQ(guide_scripts::chainNames(*tutorial), Lines{"main"});
}

}  // namespace
