/*
 * Checks the award box for instance groups and hunts, from the chest that asks for it to the claim
 * sent to the server. The fixture writes the layouts and pictures, loads the campaign and item
 * tables, adds groups and a hunt stage of its own and runs an empty scene; a test then opens a box
 * by id and looks at its nodes by their place in the layout. A claim goes through onClickedOK or a
 * tap on the button and is judged by the requests the loopback server received. Boxes belong to
 * their parent, so a test retains one it wants to inspect after closing.
 */
#include "game/battle/InstGroupAward.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCTextureCache.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/StoreHouseLayer.h"
#include "game/data/InstanceEvents.h"
#include "game/data/ItemData.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/VillageScene.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/battle/CombatViewFixture.h"
#include "tests/game/battle/HubLayouts.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/TouchInjector.h"
#include "tools/ccb_writer/LayoutText.h"
#include "tools/loopback/LoopbackInstances.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The order of the nodes is part of the tests, because part() finds them by index: a node put in
// between shifts all those after it. The icon's x of 10 and the button's place at (48, 8) are also
// repeated as numbers in the tests.
const char kBox[] = R"(node InstGroupAward {
  size contentSize 100 100 1
  node CCNode {
    integer tag 9999
    size contentSize 96 64 0
    node CCSprite root mResType { position position 10 30 0 spriteFrame displayFrame "" "layout/layoutpic/c_roupai1.png" }
    node CCLabelBMFont root mResNum { fntFile fntFile "fonts/box.fnt" text string "" }
    node CCLabelBMFont root mItemNum { fntFile fntFile "fonts/box.fnt" text string "" }
    node CCNode root mItemNode {
      node CCSprite root mItemBG { }
      node CCSprite root mItemIcon { }
      node CCSprite root mItemCover { }
    }
    node CCLayerColor root mRootNode { size contentSize 20 10 0 }
    node CCControlButton root mBtn2 { position position 48 8 0 size preferedSize 8 8 0 controlCallback ccControl "onClickedOK" 1 32 }
  }
}
)";

// Within the cover the icon comes first and the effect second, which is how the chest test picks
// them by index.
const char kChest[] = R"(node StoreHouseLayer {
  size contentSize 8 8 0
  node CCControlButton root get_button { integer tag 1000 position position 4 4 0 size preferedSize 8 8 0 controlCallback ccControl "onClicked" 1 32 }
  node CCNode {
    integer tag 2000
    node CCSprite root mIcon { }
    node CCNode root mSfx { }
  }
}
)";

// A village scene of the test's own: a full-screen popup root.
class PopupRootScene : public CCScene, public VillageScene {
public:
    // The layer is autoreleased and m_root does not retain it; addChild makes the scene its owner,
    // which keeps the pointer valid as long as the layer stays in the scene.
    static PopupRootScene* create() {
        auto* scene = new PopupRootScene();
        scene->init();
        scene->autorelease();
        scene->m_root = CCLayer::create();
        scene->m_root->setContentSize(CCDirector::sharedDirector()->getVisibleSize());
        scene->addChild(scene->m_root);
        return scene;
    }
    CCLayer* uiRoot() const override { return m_root; }

private:
    CCLayer* m_root = nullptr;
};

// Hunt stage and groups of the tests beside the fixture table's: group 6 shares its number with
// the fixture's hunt stage 6, group 100 has no stage of its number, 60 is a hunt stage only.
constexpr int32_t kHuntNumberedGroup = 6;
constexpr int32_t kGroupWithoutStage = 100;
constexpr int32_t kHuntStage = 60;
// The side of the box's meat icon, in points.
constexpr int kMeatIconSize = 96;

// The award box and the chest over the hub's client state: the campaign table of
// tests/fixtures/config with the groups and stage above, its item tables, the lobby at 5.
class GroupAwardTest : public CombatViewTest {
protected:
    // The bundle is filled in the constructor, so the layouts and pictures are in place before
    // SetUp runs. The paths handed over are relative to the resource directory, hence the "data/"
    // put before each.
    GroupAwardTest() {
        const TempDir& bundle = sandbox.bundle();
        hub_layouts::writeHubLayouts([&bundle](const std::string& path, const std::string& bytes) {
            bundle.write("data/" + path, bytes);
        });
        bundle.write(std::string("data/") + InstGroupAward::kLayout,
                     ccbwriter::compileLayoutText(kBox));
        bundle.write(std::string("data/") + StoreHouseLayer::kLayout,
                     ccbwriter::compileLayoutText(kChest));
        bundle.write(std::string("data/") + InstGroupAward::kEffectLayout,
                     ccbwriter::compileLayoutText("node CCNode { size contentSize 4 4 0 }\n"));
        // Opaque white, 4 by 4 pixels of four bytes. The tests tell pictures apart by their path
        // in the texture cache and not by their content.
        const std::vector<uint8_t> white(4 * 4 * 4, 255);
        for (const char* picture :
             {"ruby_s.png", "layout/layoutpic/c_lh_lanzhao.png",
              "layout/layoutpic/cj_wenhaoban1.png", "layout/layoutpic/c_mutou2.png",
              "layout/layoutpic/c_zuan2.png"})
            bundle.write(std::string("data/") + picture, RgbaImage(4, 4, white).pngBytes());
        // The hunt's meat icon as wide as the pack's: an amount placed from its middle alone
        // would lie over it.
        bundle.write("data/layout/layoutpic/c_roupai1.png",
                     RgbaImage(kMeatIconSize, kMeatIconSize,
                               std::vector<uint8_t>(4 * kMeatIconSize * kMeatIconSize, 255))
                         .pngBytes());
    }
    // The base class comes first, since the lines below use the client state, the director and the
    // frames it provides. The tables must be copied before the load calls that read them.
    void SetUp() override {
        CombatViewTest::SetUp();
        // Without overwrite_existing the copy would fail on a table that already stands in the
        // bundle.
        for (const char* file :
             {"InstanceGroupData.xml", "instanceData.xml", "meat_hill.xml", "open_meat_hill.xml",
              "open_yinglingdian.xml", "RandPlayer.xml", "ItemInfo.xml"})
            fs::copy_file(fs::path(CONFIG_FIXTURE_DIR) / "config/table" / file,
                          sandbox.bundle().file("data/config/table") + "/" + file,
                          fs::copy_options::overwrite_existing);
        fs::copy_file(fs::path(CONFIG_FIXTURE_DIR) / "config/ItemData.xml",
                      sandbox.bundle().file("data/config") + "/ItemData.xml",
                      fs::copy_options::overwrite_existing);
        instanceData->load();
        // The triples hold a kind, an item id and an amount. The box shows {1, 0, 20} as wood with
        // "x 20" and {4, 12, 3} as item 12 with "x 3".
        instanceData->addGroup(
            {kHuntNumberedGroup, 0, 0, 0, 0, false, {{0, 0, 10}, {1, 0, 20}, {4, 12, 3}}});
        instanceData->addGroup({kGroupWithoutStage, 0, 0, 0, 0, false, {{3, 0, 7}}});
        InstanceRow hunt;
        hunt.id = kHuntStage;
        hunt.isMeatHill = true;
        instanceData->addRow(hunt);
        // Built here and not with the fixture, so that it comes to life after the base class's
        // set-up and can be reset before its tear-down.
        itemData.emplace();
        itemData->load();
        armPlayer(5, {});
        deliver({instanceDataMessage({})});
        scene = CCScene::create();
        director->runWithScene(scene);
        frames->step();
    }
    void TearDown() override {
        // The director changes scenes on a following frame, so two frames are run to let the old
        // scene and its boxes go before the item table they may read is destroyed.
        director->replaceScene(CCScene::create());
        frames->step(2);
        itemData.reset();
        CombatViewTest::TearDown();
    }

    // The box is owned by the scene and the pointer is only borrowed. The frame lets the new box
    // be laid out and drawn once before a test looks at it.
    InstGroupAward* open(int32_t group) {
        InstGroupAward* box = InstGroupAward::open(scene, group);
        frames->step();
        return box;
    }
    // The panel's children in the layout's order: 0 "mResType", 1 "mResNum", 2 "mItemNum",
    // 3 "mItemNode" (its "mItemBG", "mItemIcon", "mItemCover"), 4 "mRootNode", 5 "mBtn2".
    template <class T = CCNode>
    static T* part(InstGroupAward* box, int index, int inner = -1) {
        // A negative inner index means the panel's own child; otherwise it picks a child of that
        // one, so part(box, 3, 2) is "mItemCover". A node of another type than T gives null.
        CCNode* node = childAt(box->getChildByTag(PopLayer::kPanelTag), index);
        return dynamic_cast<T*>(inner < 0 ? node : childAt(node, inner));
    }
    // The cast is unchecked and so is the index: the parent must have children and the index must
    // lie among them.
    static CCNode* childAt(CCNode* parent, int index) {
        return static_cast<CCNode*>(parent->getChildren()->objectAtIndex(index));
    }
    // Only for bitmap font labels; the result of the cast is used without a test for null.
    static std::string text(CCNode* label) {
        return dynamic_cast<CCLabelBMFont*>(label)->getString();
    }
    // The texture cache returns the same texture for the same path, so comparing pointers is
    // enough. A picture that was not in use yet gets loaded here and compares unequal.
    static bool shows(CCSprite* sprite, const char* picture) {
        return sprite->getTexture() == CCTextureCache::sharedTextureCache()->addImage(picture);
    }

    std::optional<ItemData> itemData;
    CCScene* scene = nullptr;
};

}  // namespace

TEST_F(GroupAwardTest, OnePressOnTheChestAsksForTheBoxAndOpensTheChest) {
    auto* chest = dynamic_cast<StoreHouseLayer*>(
        readWithLoaders({{"StoreHouseLayer", StoreHouseLayerLoader::loader()}},
                        StoreHouseLayer::kLayout, nullptr, 0));
    ASSERT_NE(chest, nullptr);
    chest->setGroup(2);
    chest->setPosition(CCPoint(40, 30));
    scene->addChild(chest);
    frames->step();
    TouchInjector touches(director->getOpenGLView());
    // The first tap opens the chest and disables its control, so the second must add no event; the
    // list compared below has just one entry.
    for (int press = 0; press < 2; ++press) {
        touches.tap(0, CCPoint(40, 30));
        frames->step();
    }
    EXPECT_EQ(events.named("GroupAward"), Lines{"GroupAward 2"})
        << "the second tap meets no control";
    EXPECT_TRUE(
        shows(static_cast<CCSprite*>(childAt(chest->getCover(), 0)), StoreHouseLayer::kOpenChest));
    EXPECT_FALSE(childAt(chest->getCover(), 1)->isVisible());
    EXPECT_FALSE(chest->getControl()->isEnabled());
}

// The group lists 10 gold, 20 wood and 3 of item 12. There is one place for a resource, and the
// later one takes it, so the gold is not seen.
TEST_F(GroupAwardTest, TheBoxShowsTheLastResourceAndTheItemWithItsColour) {
    InstGroupAward* box = open(kHuntNumberedGroup);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(shows(part<CCSprite>(box, 0), "layout/layoutpic/c_mutou2.png"))
        << "gold, then wood: only wood";
    EXPECT_EQ(text(part(box, 1)), "x 20");
    EXPECT_TRUE(part(box, 3)->isVisible());
    EXPECT_EQ(text(part(box, 2)), "x 3");
    EXPECT_TRUE(shows(part<CCSprite>(box, 3, 0), "layout/layoutpic/cj_wenhaoban1.png"));
    EXPECT_TRUE(shows(part<CCSprite>(box, 3, 2), "layout/layoutpic/c_lh_lanzhao.png"));
    EXPECT_TRUE(part(box, 3, 2)->isVisible()) << "item type 2 wears its cover";
    // Refills the item part alone on the open box, to see that the cover left by item 12 is taken
    // away again.
    box->setItem(11, 1);
    EXPECT_FALSE(part(box, 3, 2)->isVisible()) << "item type 1 goes without";
    EXPECT_TRUE(shows(part<CCSprite>(box, 3, 1), "ruby_s.png"));
    EXPECT_EQ(text(part(box, 2)), "x 1");
}

TEST_F(GroupAwardTest, ATakenAwardShowsZeroAndAnItemWithoutRowStaysHidden) {
    // The server's number is one past the last group taken, so 101 counts group 6 as taken
    // although its amounts are 20 and 3.
    deliver({wordMessage("NET_SIS_set_inst_group_award_id", kGroupWithoutStage + 1)});
    InstGroupAward* box = open(kHuntNumberedGroup);
    EXPECT_EQ(text(part(box, 1)), "x 0");
    EXPECT_EQ(text(part(box, 2)), "x 0");
    // Closed before the next box opens; the old pointer is not used again.
    box->close();

    box = open(1);  // gold, diamonds and item 6102, which the item table lacks
    EXPECT_TRUE(shows(part<CCSprite>(box, 0), "layout/layoutpic/c_zuan2.png"));
    EXPECT_FALSE(part(box, 3)->isVisible());
    EXPECT_FALSE(part(box, 2)->isVisible());
}

TEST_F(GroupAwardTest, AHuntShowsTheMeatOfTheLobbyLevelMovedRightAndClearOfItsIcon) {
    InstGroupAward* box = open(kHuntStage);
    // The 10 is the icon's x in kBox, to which a hunt adds its shift.
    const float iconX = 10 + InstGroupAward::kHuntShift;
    EXPECT_TRUE(part(box, 0)->isVisible());
    EXPECT_FLOAT_EQ(part(box, 0)->getPositionX(), iconX);
    EXPECT_GE(part(box, 1)->getPositionX(), iconX + InstGroupAward::kHuntShift);
    // The icon is 96 wide and anchored in its middle, so its right edge lies at iconX + 48. The
    // label's left edge is compared, since its position alone says nothing about where its figures
    // begin.
    EXPECT_FLOAT_EQ(part(box, 1)->boundingBox().getMinX(),
                    part(box, 0)->boundingBox().getMaxX() + InstGroupAward::kFigureGap)
        << "the amount stands a gap past its icon, which is wider than the shift";
    EXPECT_EQ(text(part(box, 1)), "x 3") << "the hunt of lobby level 5";
    EXPECT_FALSE(part(box, 3)->isVisible());
    box->close();

    // The fixture set the lobby to 5; with no row for level 4 the box still opens, but with
    // neither icon nor amount.
    PlayerState::instance()->lobby()->level = 4;  // a level the hunt table lacks
    box = open(kHuntStage);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(part(box, 0)->isVisible());
    EXPECT_FALSE(part(box, 1)->isVisible());
}

TEST_F(GroupAwardTest, TheOpeningEffectPulsesUntilTheClaim) {
    InstGroupAward* box = open(kGroupWithoutStage);
    auto* root = part<CCLayerColor>(box, 4);
    ASSERT_NE(root->getChildByTag(InstGroupAward::kEffectTag), nullptr);
    // Half the width of "mRootNode", which is 20: the effect stands in the middle.
    EXPECT_FLOAT_EQ(root->getChildByTag(InstGroupAward::kEffectTag)->getPositionX(), 10);
    frames->stepBy(InstGroupAward::kGlowSeconds);
    // A frame of no length adds no time to the pulse, so the opacity is read after exactly one
    // kGlowSeconds here and after exactly two below, when it is back at 255.
    frames->stepBy(0);
    EXPECT_EQ(root->getOpacity(), InstGroupAward::kGlowLow);
    frames->stepBy(InstGroupAward::kGlowSeconds);
    frames->stepBy(0);
    EXPECT_EQ(root->getOpacity(), 255);
    // The claim takes the box out of the scene, which may hold the last reference. Retaining it
    // keeps both the box and its child root readable until the release.
    box->retain();
    box->onClickedOK(nullptr, 0);
    EXPECT_EQ(root->getChildByTag(InstGroupAward::kEffectTag), nullptr);
    EXPECT_EQ(box->getParent(), nullptr);
    box->release();
}

// Groups are claimed as groups whatever stage shares their number; only a hunt stage that
// names no group claims the hunt, and another id claims nothing. A claim waits for its answer,
// which comes here before the next box opens.
TEST_F(GroupAwardTest, TheClaimSendsTheRequestOfTheIdsKind) {
    constexpr char kAnswer[] = "NET_SIS_set_inst_group_award_id";
    // The order matters. The answer to group 6 is 7, which leaves 100 untaken, whereas answering
    // 100 first with 101 would count 6 as taken too. The id 999 belongs to no group and no hunt
    // stage.
    for (int32_t id : {999, kHuntNumberedGroup, kGroupWithoutStage, kHuntStage}) {
        InstGroupAward* box = open(id);
        box->retain();
        box->onClickedOK(nullptr, 0);
        EXPECT_EQ(box->getParent(), nullptr) << id << " closes";
        box->release();
        // An id that sent nothing leaves nothing to answer, so the message is delivered only while
        // the state waits for it.
        if (state->awaiting(kAnswer)) deliver({wordMessage(kAnswer, id + 1)});
    }
    // The hunt is claimed last, so both groups' requests were made before the one looked for here.
    const std::vector<Bytes> hunts = sent("NET_SIC_get_meat_hill_reward", 1);
    ASSERT_EQ(hunts.size(), 1u);
    EXPECT_EQ(hunts[0].size(), 8u);
    const std::vector<Bytes> groups = server.requestsNamed("NET_SIC_get_instance_group_award");
    ASSERT_EQ(groups.size(), 2u) << "nothing for 999, which names neither";
    for (const Bytes& request : groups) EXPECT_EQ(request.size(), 12u);
    // A group's claim is 12 bytes long with the id in the last four, from offset 8; the hunt's 8
    // bytes carry no id.
    EXPECT_EQ(i32(groups[0], 8), kHuntNumberedGroup);
    EXPECT_EQ(i32(groups[1], 8), kGroupWithoutStage);
}

// The hub opens the box asked for on the village's popup root, drawn over the hub that stands
// there and taking the touches; outside a village there is no root and nothing opens.
TEST_F(GroupAwardTest, TheHubOpensTheGroupsBoxOverItselfOnThePopupRoot) {
    BattleSearchLayer* hub = hub_layouts::readHub();
    ASSERT_NE(hub, nullptr);
    // The hub is autoreleased and gets a parent only after the next frame, so without this
    // reference it could be gone by then.
    hub->retain();
    GameEventBus::instance()->post(ShowGroupAwardEvent(kGroupWithoutStage));
    EXPECT_EQ(scene->getChildrenCount(), 0u) << "no village, no box";

    PopupRootScene* village = PopupRootScene::create();
    // From here on the member scene is no longer the running one, and the checks go through the
    // village's root instead.
    director->replaceScene(village);
    frames->step();
    CCLayer* root = village->uiRoot();
    // The hub is added with order 2, so the box needs at least the same order to be drawn after
    // it. The frame run after the event lets the children be sorted before their places are
    // compared.
    root->addChild(hub, 2);
    frames->step();
    GameEventBus::instance()->post(ShowGroupAwardEvent(kGroupWithoutStage));
    frames->step();
    ASSERT_EQ(root->getChildrenCount(), 2u);
    auto* box = dynamic_cast<InstGroupAward*>(root->getChildren()->objectAtIndex(1));
    ASSERT_NE(box, nullptr) << "drawn after the hub";
    EXPECT_EQ(box->group(), kGroupWithoutStage);
    EXPECT_TRUE(box->isVisible());
    box->retain();

    TouchInjector touches(director->getOpenGLView());
    // The place of "mBtn2" in kBox.
    touches.tap(0, CCPoint(48, 8));
    frames->step();
    const std::vector<Bytes> claims = sent("NET_SIC_get_instance_group_award", 1);
    ASSERT_EQ(claims.size(), 1u) << "the box's button, not the hub, took the tap";
    EXPECT_EQ(i32(claims[0], 8), kGroupWithoutStage);
    EXPECT_EQ(box->getParent(), nullptr);
    box->release();
    // Taken off the root first and released after, which gives back the reference held since the
    // hub was read.
    hub->removeFromParentAndCleanup(true);
    hub->release();
}

// The chest that opened the box is spent: a tap beside the box leaves it open, and only its
// button claims the award and closes it.
TEST_F(GroupAwardTest, ATapOutsideTheBoxKeepsItOpenUntilTheClaim) {
    InstGroupAward* box = open(kGroupWithoutStage);
    ASSERT_NE(box, nullptr);
    box->retain();
    // The layout's panel covers the whole window and leaves no point outside. At 40 by 20 the
    // point (2, 60) lies beyond it, while the button keeps its own position and is still met at
    // (48, 8).
    box->getChildByTag(PopLayer::kPanelTag)->setContentSize(CCSize(40, 20));
    TouchInjector touches(director->getOpenGLView());
    touches.tap(0, CCPoint(2, 60));
    frames->step();
    EXPECT_EQ(box->getParent(), scene);
    EXPECT_TRUE(box->isVisible());
    touches.tap(0, CCPoint(48, 8));
    frames->step();
    // One claim in all: the tap outside sent nothing, and the tap on the button sent this one.
    const std::vector<Bytes> claims = sent("NET_SIC_get_instance_group_award", 1);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(i32(claims[0], 8), kGroupWithoutStage);
    EXPECT_EQ(box->getParent(), nullptr);
    box->release();
}
