// The sample newcomer's guide on the offscreen road, followed as a player follows it: a tap
// wherever the guide points (the building on the map, the button) and a tap to go on after each
// thing its dialogue says, from its first step to its last; then the first stage of the campaign
// from the battle hub where the guide ends.
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/platform/CCEGLView.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "game/account/SynScene.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/InstChapterNode.h"
#include "game/battle/InstEntranceNode.h"
#include "game/buildings/BuildingPanel.h"
#include "game/data/InstanceManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/LanguageData.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/data/guideGeometry.h"
#include "game/data/i_instruction_action.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/IFS.h"
#include "game/foundation/f_std_fs.h"
#include "game/guide/InstructionOverlays.h"
#include "game/ui/BubbleLayer.h"
#include "game/ui/CenterNoticeLayer.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/ZeroLayer.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "tests/app/AccountCounters.h"
#include "tests/app/GuideAsks.h"
#include "tests/app/LiveLegibility.h"
#include "tests/app/MapNames.h"
#include "tests/app/PlateContent.h"
#include "tests/app/SampleRoad.h"
#include "tests/app/SampleRoadAttack.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"
#include "tests/support/ViewTest.h"
#include "tools/pack/ArtText.h"

namespace guide_road {

using namespace sample_road;

// The newcomer's lobby and gold storage (data/loopback/newcomer.txt), the gold the storage
// holds, and what the lobby's next level costs (config/table/BuildUpLevel.xml).
constexpr int32_t kNewcomerLobby = 1;
constexpr int32_t kNewcomerGoldStorage = 4;
constexpr uint32_t kNewcomerGold = 4500;
constexpr uint32_t kLobbyLevelThreePrice = 4000;
// The guide's marks of its three scripts, set once each has run.
constexpr uint8_t kMainScriptsDone = 0x04 | 0x08 | 0x10;
// More taps than the guide asks for: a guide that does not end by then holds the player.
constexpr int kMostTaps = 20;
// Frames for a pointed button to rise or a popup to open before the tap, and for the dark
// layer to fade in before a picture.
constexpr int kGuideSettleFrames = 30;
constexpr int kGuideFadeFrames = 70;
// Frames for the guide's last words to fade from over the battle hub.
constexpr int kHubFrames = 70;
// A building panel's price is white when the player has it, red when not: its green.
constexpr uint8_t kAffordableGreen = 255;
// Where a tap that only goes on lands: the middle of the screen, above the HUD's buttons.
const CCPoint kGoOnPoint(512, 600);
// The campaign's first chapter and its first stage, and what the stage holds before its first
// battle (config/table/instanceData.xml: gold, wood, meat).
constexpr int32_t kFirstChapter = 1;
constexpr int32_t kFirstStage = 1;
constexpr int32_t kFirstStageLoot[3] = {300, 300, 100};
// The language id of English.
constexpr int32_t kEnglish = 2;
// The workshop's goods in the store.
constexpr int32_t kWorkshopGoods = 20011;

// The text the shown speech bubble holds; empty when none shows.
std::string shownBubbleText(CCNode* node) {
    if (!nodeBoxes::shown(node)) return "";
    if (auto* bubble = dynamic_cast<BubbleLayer*>(node))
        if (bubble->messageLabel()) return bubble->messageLabel()->getString();
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            if (std::string text = shownBubbleText(static_cast<CCNode*>(child)); !text.empty())
                return text;
    return "";
}

// The marks laid on the shown buttons under the node: the pictures in a control other than its
// faces (the nine-part pictures of its states) and its titles.
void collectButtonMarks(CCNode* node, bool onButton, std::vector<CCSprite*>& marks) {
    if (!node->isVisible() || dynamic_cast<CCScale9Sprite*>(node) ||
        dynamic_cast<CCLabelProtocol*>(node))
        return;
    onButton = onButton || dynamic_cast<CCControlButton*>(node);
    if (auto* sprite = dynamic_cast<CCSprite*>(node); onButton && sprite && sprite->getTexture())
        marks.push_back(sprite);
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            collectButtonMarks(static_cast<CCNode*>(child), onButton, marks);
}

// What the walk through the guide met: each text its dialogue said (as the bubble showed it),
// each UI name and unit it pointed at, in order.
struct GuideWalk {
    std::vector<std::string> said;
    std::vector<std::string> pointedAt;
    // The prices the building panels it pointed into showed as more than the player has.
    std::vector<std::string> pricesShort;
    bool ended = false;  // every chain done
};

// The road of the newcomer in a language (1 Simplified Chinese, 2 English), and what the guide
// says in it.
struct GuideLanguage {
    int32_t id;
    const char* name;  // of the pictures
    std::vector<std::string> said;
    bool winsTheFirstStage;  // the road goes on into the campaign's first stage
};
void PrintTo(const GuideLanguage& language, std::ostream* out) {
    *out << language.name;
}

class SampleRoadGuide : public SampleRoadAttack, public testing::WithParamInterface<GuideLanguage> {
protected:
    SampleRoadGuide() : SampleRoadAttack(samplePlayer("newcomer")) {}
    void TearDown() override {
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        SampleRoad::TearDown();
        setLanguageDirectory(std::nullopt);
    }

    // How the pack paints the pictures that the textures show, for those painted on their own
    // (a frame of an atlas is not told apart). Only a picture of a texture's size is looked up:
    // the others are not loaded.
    std::map<const CCTexture2D*, art::Picture> paintingsOf(
        const std::set<const CCTexture2D*>& textures) {
        if (packPictures.empty())
            for (const auto& entry : fs::recursive_directory_iterator(DATA_SOURCE_DIR))
                if (entry.path().extension() == ".art")
                    for (const art::Picture& picture :
                         art::parse(legibility::fileText(entry.path().string())).pictures)
                        if (fs::path(picture.path).extension() == ".png")
                            packPictures.push_back(picture);
        std::set<std::pair<unsigned, unsigned>> sizes;
        for (const CCTexture2D* texture : textures)
            sizes.emplace(texture->getPixelsWide(), texture->getPixelsHigh());
        std::map<const CCTexture2D*, art::Picture> found;
        for (const art::Picture& picture : packPictures) {
            const auto size =
                pngSize(CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(picture.path));
            if (!size || !sizes.count(*size)) continue;
            const CCTexture2D* texture =
                CCTextureCache::sharedTextureCache()->addImage(picture.path.c_str());
            if (textures.count(texture)) found[texture] = picture;
        }
        return found;
    }

    // What the player takes for the guide's pointer while it points at a unit on the map: a
    // mark laid on a button, painted solid in the shape of the pointer shown (a see-through glow
    // lights its button and points at nothing). One line a mark.
    std::vector<std::string> pointerLookAlikesOnButtons() {
        auto& overlays =
            dynamic_cast<InstructionOverlays&>(InstructionSystem::instance()->overlays());
        std::set<const CCTexture2D*> pointers;
        for (int32_t index : {GuideOverlays::kPointer0, GuideOverlays::kPointer1})
            if (auto* pointer = dynamic_cast<CCSprite*>(overlays.overlay(index));
                pointer && nodeBoxes::shown(pointer) && pointer->getTexture())
                pointers.insert(pointer->getTexture());
        std::vector<CCSprite*> marks;
        collectButtonMarks(director->getRunningScene(), false, marks);
        std::set<const CCTexture2D*> textures = pointers;
        for (const CCSprite* mark : marks) textures.insert(mark->getTexture());
        const auto painted = paintingsOf(textures);
        std::set<art::Shape> shapes;
        for (const CCTexture2D* pointer : pointers)
            if (auto found = painted.find(pointer); found != painted.end())
                shapes.insert(found->second.shape);
        if (shapes.empty()) return {"the guide shows no pointer the pack paints"};
        if (seeThroughPictures.empty())
            seeThroughPictures = legibility::seeThroughPictures(DATA_SOURCE_DIR);
        std::vector<std::string> found;
        for (CCSprite* mark : marks) {
            const auto painting = painted.find(mark->getTexture());
            if (painting == painted.end() || !shapes.count(painting->second.shape) ||
                seeThroughPictures.count(painting->second.path))
                continue;
            const CCRect box = nodeBoxes::worldBox(mark);
            found.push_back(painting->second.path + " on a button at " +
                            std::to_string(static_cast<int>(box.getMidX())) + "," +
                            std::to_string(static_cast<int>(box.getMidY())));
        }
        return found;
    }

    // Taps as the guide asks until it ends or the taps run out, taking a picture of the screen
    // at each thing it says.
    GuideWalk followTheGuide(GameView* village) {
        InstructionSystem* guide = InstructionSystem::instance();
        TouchInjector touches(glView);
        GuideWalk walk;
        for (int tap = 1; tap <= kMostTaps; ++tap) {
            // The guide asks for a tap: its dialogue waits, or its pointer stands on something
            // shown.
            const bool asks = frames->stepUntil([&] { return guideEndedOrAsks(guide); });
            if (!asks || guide->state() == InstructionSystem::kAllDone) {
                walk.ended = asks;
                return walk;
            }
            if (guide->touchFlags().waitingForTap) {
                frames->step(kGuideFadeFrames);
                walk.said.push_back(shownBubbleText(director->getRunningScene()));
                expectScreen("guide_" + std::string(GetParam().name) + "_says_" +
                             std::to_string(walk.said.size()));
                // The dialogue is mirrored when its speaker stands on the other side; its
                // words still read the right way round.
                for (const std::string& fault : legibilityFaults())
                    EXPECT_EQ(fault.find("drawn mirrored"), std::string::npos)
                        << "says " << walk.said.size() << ": " << fault;
                touches.tap(tap, kGoOnPoint);
            } else if (auto* mask = dynamic_cast<UIMask*>(guide->currentAction())) {
                frames->step(kGuideSettleFrames);
                walk.pointedAt.push_back(mask->target);
                const auto* panel = findInTree<BuildingPanel>(getUIRoot());
                if (panel && nodeBoxes::shown(panel) && panel->costLabel() &&
                    panel->costLabel()->getColor().g != kAffordableGreen)
                    walk.pricesShort.push_back(panel->costLabel()->getString());
                const CCRect target = guide::nodeWorldRect(guide->uiNode(mask->target));
                touches.tap(tap, CCPoint(target.getMidX(), target.getMidY()));
            } else {
                auto* unitMask = static_cast<UnitMask*>(guide->currentAction());
                walk.pointedAt.push_back(unitMask->idType + " " +
                                         std::to_string(unitMask->targetId));
                UnitView* unit = village->sceneView()->findUnitView(
                    guide->screens().findGuideUnit(unitMask->targetId, unitMask->idType));
                if (!unit || !unit->body() || !unit->body()->getChildren()) {
                    ADD_FAILURE() << "the unit the guide points at shows no picture";
                    return walk;
                }
                const CCRect picture = nodeBoxes::worldBox(
                    static_cast<CCNode*>(unit->body()->getChildren()->objectAtIndex(0)));
                // The pointer stands on the unit the step waits for, wholly over its picture.
                CCNode* pointer = dynamic_cast<InstructionOverlays&>(guide->overlays())
                                      .overlay(GuideOverlays::kPointer0);
                if (!pointer || !nodeBoxes::shown(pointer)) {
                    ADD_FAILURE() << "the guide shows no pointer";
                    return walk;
                }
                const CCRect mark = nodeBoxes::worldBox(pointer);
                EXPECT_TRUE(picture.containsPoint(mark.origin) &&
                            picture.containsPoint(CCPoint(mark.getMaxX(), mark.getMaxY())))
                    << "the pointer at " << mark.origin.x << "," << mark.origin.y << " size "
                    << mark.size.width << "x" << mark.size.height << " beside the picture at "
                    << picture.origin.x << "," << picture.origin.y << " size " << picture.size.width
                    << "x" << picture.size.height;
                // Nothing else reads as the pointer: no button carries a mark like it.
                EXPECT_EQ(pointerLookAlikesOnButtons(), std::vector<std::string>())
                    << walk.pointedAt.back();
                touches.tap(tap, CCPoint(picture.getMidX(), picture.getMidY()));
            }
            frames->step(2);
        }
        return walk;
    }

    // From the battle hub: the first chapter's cell, its first stage's picture and the attack
    // button under it, tapped; the stage's battle, or null when it did not open.
    CombatView* attackTheFirstStage() {
        auto* hub = dynamic_cast<BattleSearchLayer*>(findPopup("BattleSearchLayer", getUIRoot()));
        if (!hub) return nullptr;
        TouchInjector touches(glView);
        ChapterItem* chapter = hub->chapterNode()->itemOf(kFirstChapter);
        if (!chapter) return nullptr;
        touches.tap(1, controlFinder::centreOf(chapter->getControl()));
        frames->step(kGuideSettleFrames);
        InstEnterItem* stage = hub->entranceNode()->item(0);
        if (!nodeBoxes::shown(stage) || stage->instanceId() != kFirstStage) return nullptr;
        touches.tap(1, controlFinder::centreOf(stage->selectButton()));
        frames->step(kGuideSettleFrames);
        touches.tap(1, controlFinder::centreOf(stage->enterButton()));
        enterSeeded<CombatScene>();
        return attackShown();
    }

    // The first stage, its attack open, won with its whole army: the result shows its loot
    // and no prestige, neither a figure nor its caption; the loot reaches the village, on the HUD
    // and in the server's account, and the stage holds what is left of it.
    void winTheFirstStage(CombatView* view) {
        ASSERT_TRUE(view->opponent().isInstance);
        ASSERT_NO_FATAL_FAILURE(deployTheArmy(view));
        ASSERT_NO_FATAL_FAILURE(fightToTheEnd(view));
        const int32_t stars = view->score().stars;
        ASSERT_GE(stars, 1) << "the stage was lost";
        int32_t taken[3] = {0, 0, 0};
        for (int r = 0; r < 3; ++r) taken[r] = static_cast<int32_t>(view->loot().lootedTotal(r));
        ASSERT_GT(taken[0] + taken[1] + taken[2], 0) << "the army took nothing";
        const Counters counters{static_cast<int32_t>(view->availableResource(0)),
                                static_cast<int32_t>(view->availableResource(1)),
                                static_cast<int32_t>(view->availableResource(2)),
                                PlayerState::instance()->record().diamonds()};
        std::vector<nodeBoxes::ShownText> shown;
        nodeBoxes::collectTexts(view->resultLayer(), shown);
        for (const nodeBoxes::ShownText& text : shown)
            EXPECT_TRUE(text.text != "声望" && text.text != "Prestige")
                << "a bare prestige caption";
        ASSERT_NO_FATAL_FAILURE(homeFromTheResult(view));
        frames->stepUntil([this] { return hudCounters() == serverCounters(world); });
        EXPECT_EQ(hudCounters(), counters);
        EXPECT_EQ(serverCounters(world), counters);
        const InstanceProgress* stage = InstanceManager::instance()->progressOf(kFirstStage);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(
            (std::vector<int32_t>{stage->stars, stage->gold, stage->wood, stage->meat}),
            (std::vector<int32_t>{stars, kFirstStageLoot[0] - taken[0],
                                  kFirstStageLoot[1] - taken[1], kFirstStageLoot[2] - taken[2]}));
    }

    // The pictures the pack paints on their own (PNG files), read once.
    std::vector<art::Picture> packPictures;
};

// From its first step to its last the guide asks only what the newcomer can do: it speaks in
// the player's language (the English texts read in place of the pack's), points at the lobby
// (while no button carries a mark like its pointer), its upgrade button and the upgrade panel's
// button, whose price the newcomer's gold storage pays, so that the upgrade starts on both sides;
// then at the battle button, and speaks once more over the battle hub from the right, its
// portraits' names reading the right way round. Every script has marked its step on the server and
// every chain is done.
TEST_P(SampleRoadGuide, TheNewcomerFollowsItByTapsFromItsFirstStepToItsLast) {
    CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey,
                                                         GetParam().id);
    playToTheVillage(false);
    auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(ResourceMgr::instance()->gold(), static_cast<int32_t>(kNewcomerGold));

    const GuideWalk walk = followTheGuide(scene->getView());
    EXPECT_TRUE(walk.ended) << "the guide still holds the player after " << kMostTaps << " taps";
    EXPECT_EQ(walk.said, GetParam().said);
    EXPECT_EQ(walk.pointedAt,
              (std::vector<std::string>{"building_type 1", "upgrade", "dtsj_ok", "fight"}));
    EXPECT_EQ(walk.pricesShort, std::vector<std::string>());

    // The upgrade the guide asked for was paid and runs, in the game and on the server.
    EXPECT_EQ(ResourceMgr::instance()->gold(),
              static_cast<int32_t>(kNewcomerGold - kLobbyLevelThreePrice));
    const auto buildings = world.buildings();
    EXPECT_TRUE(buildings.at(kNewcomerLobby).upgrading()) << "the lobby's upgrade was refused";
    EXPECT_EQ(buildings.at(kNewcomerGoldStorage).gold, kNewcomerGold - kLobbyLevelThreePrice);
    // The guide ends over the battle hub it led to, every step marked.
    EXPECT_NE(findPopup("BattleSearchLayer", getUIRoot()), nullptr);
    EXPECT_EQ(InstructionSystem::instance()->state(), InstructionSystem::kAllDone);
    EXPECT_EQ(PlayerState::instance()->guideFlags(), kMainScriptsDone);
    EXPECT_EQ(world.player().guide, kMainScriptsDone);

    // --- The newcomer's battle hub ---
    // The hub the guide left him on reads as a player reads it; the hunt, closed below its
    // lobby level, shows no countdown and no empty plate for one.
    auto* hub = dynamic_cast<BattleSearchLayer*>(findPopup("BattleSearchLayer", getUIRoot()));
    ASSERT_NE(hub, nullptr);
    frames->step(kHubFrames);
    expectLegible("the newcomer's battle hub");
    CCNode* countdown = hub->huntNotice()->getParent();
    std::vector<CCScale9Sprite*> plates;
    collectInTree(countdown, plates);
    for (CCScale9Sprite* plate : plates)
        EXPECT_TRUE(!nodeBoxes::shown(plate) || plate_content::showsOnPlate(hub, plate))
            << "the hunt's countdown plate stands empty";
    // --- end of the newcomer's battle hub ---

    // --- The newcomer's store ---
    // The hub closed, the store of workshops opened from the HUD's workshop button: he has
    // the workshops his lobby allows, and the line that says when more come reads clear of the
    // card's price and pictures. The hub opens again from the HUD.
    {
        TouchInjector touches(glView);
        hub->close();
        frames->step(kGuideSettleFrames);
        auto* shown = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
        ASSERT_NE(shown, nullptr);
        touches.tap(1, controlFinder::centreOf(
                           controlFinder::controlCalling(shown, shown, "mOnClickedWorkShop")));
        auto* store = awaitPopup<StoreLayer>(*frames, "StoreLayer");
        ASSERT_NE(store, nullptr);
        frames->step(kGuideSettleFrames);
        ASSERT_NE(store->cardOf(kWorkshopGoods), nullptr);
        expectLegible("the newcomer's store of workshops");
        store->close();
        frames->step(kGuideSettleFrames);
        touches.tap(1, controlFinder::centreOf(
                           controlFinder::controlCalling(shown, shown, "mOnClickedBattle")));
        hub = awaitPopup<BattleSearchLayer>(*frames, "BattleSearchLayer");
        ASSERT_NE(hub, nullptr);
        frames->step(kHubFrames);
    }
    // --- end of the newcomer's store ---

    // --- The newcomer's first stage ---
    // The first chapter's first stage, attacked from its button: the plate at the top of the
    // attack holds its countdown, and a stage's preparation, which has none, shows no plate.
    CombatView* view = attackTheFirstStage();
    ASSERT_NE(view, nullptr) << "the first stage's battle did not open";
    CCNode* attack = director->getRunningScene();
    const CCTexture2D* top =
        CCTextureCache::sharedTextureCache()->addImage("layout/layoutpic/c_hud_top.png");
    std::vector<CCSprite*> sprites;
    collectInTree(attack, sprites);
    int tops = 0;
    for (CCSprite* plate : sprites)
        if (plate->getTexture() == top) {
            ++tops;
            EXPECT_TRUE(!nodeBoxes::shown(plate) || plate_content::showsOnPlate(attack, plate))
                << "the attack's top plate stands empty";
        }
    EXPECT_EQ(tops, 1);
    // The HUD's hints for the hero places a low lobby keeps shut lie on plates of their own,
    // never bare on the opponent's painted names or the plates of its units, and cover none of
    // its names; no unit's tag stands on a name of the opponent's map, and none is drawn too
    // small to read.
    const legibility::Pictures pictures = picturesOf(director->getRunningScene());
    CCNode* map = view->sceneView()->mapLayer();
    EXPECT_EQ(mapNames::bareTextsOnNames(map, view->hud(), pictures), std::vector<std::string>());
    for (CCNode* hint : heroPlaceHints(view->hud()))
        EXPECT_EQ(mapNames::namesUnderLayer(map, hint, pictures), std::vector<std::string>());
    EXPECT_EQ(mapNames::coveredNames(map, pictures), std::vector<std::string>());
    EXPECT_EQ(mapNames::smallNames(map, pictures), std::vector<std::string>());
    // A hero on the field, then the second one the lobby keeps out: the notice that says so
    // stands clear of the HUD's plates.
    {
        TouchInjector touches(glView);
        const std::vector<CCPoint> cells = openCells(view);
        ASSERT_FALSE(cells.empty());
        ASSERT_GE(view->hud()->armyButtons().size(), 2u);
        touches.tap(1, controlFinder::centreOf(view->hud()->armyButtons()[0]->getControl()));
        frames->stepBy(kAttackFrameSeconds);
        touches.tap(1, cells.front());
        ASSERT_TRUE(frames->stepUntil([view] { return view->heroesDeployed() == 1; }));
        touches.tap(1, controlFinder::centreOf(view->hud()->armyButtons()[1]->getControl()));
        frames->stepBy(kAttackFrameSeconds);
        auto* notice = findInTree<CenterNoticeLayer>(attack);
        ASSERT_NE(notice, nullptr);
        EXPECT_STREQ(notice->noticeLabel()->getString(),
                     StringTable::shared().get("hero_max_in_battle1"));
        EXPECT_EQ(mapNames::textsAcrossPlates(notice, view->hud(), pictures),
                  std::vector<std::string>());
    }
    // --- end of the newcomer's first stage ---

    // From there, in the first language (the fight is the longest step of the road), the stage
    // is won; back home, the goals never read, their "NEW" shows after the language's reload as
    // it showed before it.
    if (GetParam().winsTheFirstStage) {
        ASSERT_NO_FATAL_FAILURE(winTheFirstStage(view));
        const auto newGoals = [] {
            auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
            return hud && nodeBoxes::shown(hud->achievementNoticeFront());
        };
        const bool shownBefore = newGoals();
        // The hint the village starts on the way home holds the settings' button: English is
        // chosen as their language page's confirmation chooses it.
        AccountPlatform::instance()->setChannelId(LanguageData::kAllLanguagesChannel);
        LanguageData::instance()->load();
        LanguageSetting::instance()->set(kEnglish);
        ASSERT_TRUE(frames->stepUntil([this] { return showing<SynScene>(); }));
        enterSeeded<GameScene>();
        EXPECT_EQ(newGoals(), shownBefore) << "the goals' NEW after the language's reload";
    }
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

INSTANTIATE_TEST_SUITE_P(
    , SampleRoadGuide,
    testing::Values(GuideLanguage{1,
                                  "zh",
                                  {"欢迎来到你的村庄！",
                                   "大厅是村庄的中心。升级大厅，村庄才能壮大。",
                                   "村庄交给你了！从这里出发，去挑战别的村庄吧。"},
                                  true},
                    GuideLanguage{2,
                                  "en",
                                  {"Welcome to your village!",
                                   "The lobby is the heart of the village. Upgrade it and your "
                                   "village grows.",
                                   "The village is yours now! From here, go and take on other "
                                   "villages."},
                                  false}),
    [](const testing::TestParamInfo<GuideLanguage>& info) { return std::string(info.param.name); });

// The guide's texts follow the language in force, back and forth: English reads its own
// scripts in place of the pack's, and the pack's come back with the first language.
class SamplePackGuideTexts : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        std::filesystem::copy(SAMPLE_PACK_DIR "/data",
                              std::filesystem::path(sandbox.bundle().path()) / "data",
                              std::filesystem::copy_options::recursive);
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
        setDefaultFileSystem(f_std_fs::instance());
    }
    void TearDown() override {
        setLanguageDirectory(std::nullopt);
        InstructionSystem::instance()->clear();  // the scripts of this test's pack
        ViewTest::TearDown();
    }
    FileSandbox sandbox;
};

TEST_F(SamplePackGuideTexts, TheWelcomeIsReadInTheLanguageInForce) {
    struct Case {
        int32_t language;
        const char* welcome;
    };
    const Case cases[] = {
        {1, "欢迎来到你的村庄！"},
        {2, "Welcome to your village!"},
        {1, "欢迎来到你的村庄！"},  // no English left over after a switch back
    };
    for (const Case& c : cases) {
        CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey,
                                                             c.language);
        ASSERT_EQ(LanguageSetting::load(), c.language);
        const InstructionScripts& scripts = InstructionSystem::instance()->scripts();
        ASSERT_EQ(scripts.count("main"), 1u) << "language " << c.language;
        const AsideAction* welcome = nullptr;
        for (const auto& action : scripts.at("main").actions)
            if (!welcome) welcome = dynamic_cast<const AsideAction*>(action.get());
        ASSERT_NE(welcome, nullptr);
        EXPECT_EQ(welcome->text, c.welcome) << "language " << c.language;
    }
}

}  // namespace guide_road
