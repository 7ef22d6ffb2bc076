// Playing the sample village by touch as a player does: the gold mine's harvest bubble, the HUD's
// plates over the buildings, and a building bought from the store and placed among the HUD's
// counters.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCProtocols.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/SynScene.h"
#include "game/data/ResourceMgr.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/hashName.h"
#include "game/sim/cc_game.h"
#include "game/social/AchievementLayer.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/StoreLayer.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"
#include "game/village/ZeroLayer.h"
#include "game/village/hudCovers.h"
#include "game/world/SceneView.h"
#include "tests/app/SampleRoad.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace sample_road {
namespace {

using controlFinder::centreOf;
using controlFinder::controlCalling;

constexpr int32_t kVillageGoldMine = 3;
constexpr uint32_t kVillageGoldStorage = 4;
// More gold than the storage's level takes, and what the mine holds from before the login.
constexpr uint32_t kOverfullGold = 100000;
constexpr uint32_t kMineGold = 400;
// The store's gold mine, on its gathering page.
constexpr int32_t kGoldMineGoods = 20002;
constexpr int kGatheringPage = 1;
// Frames for a popup to settle, and the mine's production before its bubble shows.
constexpr int kPlayFrames = 30;
constexpr int kProductionSeconds = 600;
// The points of the bubble looked at: a grid of this many steps a side.
constexpr int kBubbleSteps = 8;

class VillagePlayRoad : public SampleRoad {
protected:
    // A plate, a counter or a text of the HUD (a drawn part that is no button and lies on none),
    // and a point of it under which the map finds a building.
    struct HudPart {
        std::string name;
        CCPoint point;
    };
    std::vector<HudPart> hudPartsOverBuildings(CCNode* hud) const {
        std::vector<CCRect> buttons;
        std::vector<CCNode*> parts;
        collectParts(hud, buttons, parts);
        const CCRect window(director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                            director->getVisibleSize().width, director->getVisibleSize().height);
        std::vector<HudPart> found;
        for (CCNode* part : parts) {
            const CCRect box = nodeBoxes::worldBox(part);
            std::optional<CCPoint> over;
            for (int row = 1; row < kBubbleSteps && !over; ++row)
                for (int column = 1; column < kBubbleSteps && !over; ++column) {
                    const CCPoint point(box.getMinX() + box.size.width * column / kBubbleSteps,
                                        box.getMinY() + box.size.height * row / kBubbleSteps);
                    if (!window.containsPoint(point) ||
                        std::any_of(buttons.begin(), buttons.end(),
                                    [&](const CCRect& b) { return b.containsPoint(point); }))
                        continue;
                    if (village()->world().pick_building_at_cell(cc_engine::cc_game::world_to_cell(
                            village()->sceneView()->worldToMap(point))))
                        over = point;
                }
            if (!over) continue;
            auto* label = dynamic_cast<CCLabelProtocol*>(part);
            auto* sprite = dynamic_cast<CCSprite*>(part);
            std::string name = label ? std::string("text \"") + label->getString() + "\""
                                     : "picture " + std::string(sprite ? "sprite" : "node");
            found.push_back({name + " at " + std::to_string(static_cast<int>(over->x)) + "," +
                                 std::to_string(static_cast<int>(over->y)),
                             *over});
        }
        return found;
    }
    // The HUD's shown buttons' boxes, and its shown plates and texts outside them.
    static void collectParts(CCNode* node, std::vector<CCRect>& buttons,
                             std::vector<CCNode*>& parts) {
        if (!node->isVisible()) return;
        if (dynamic_cast<CCControl*>(node)) {
            buttons.push_back(nodeBoxes::worldBox(node));
            return;
        }
        auto* label = dynamic_cast<CCLabelProtocol*>(node);
        auto* sprite = dynamic_cast<CCSprite*>(node);
        if ((label && label->getString() && *label->getString()) ||
            (!label && sprite && sprite->getTexture()))
            parts.push_back(node);
        if (CCArray* children = node->getChildren())
            for (CCObject* child : *children)
                collectParts(static_cast<CCNode*>(child), buttons, parts);
    }
    VillagePlayRoad() = default;
    explicit VillagePlayRoad(const LoopbackPlayerFile& player) : SampleRoad(player) {}

    GameView* village() const {
        auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
        return scene ? scene->getView() : nullptr;
    }
    bool requested(const char* name) const {
        for (uint32_t id : world.requestIds())
            if (id == messageId(name)) return true;
        return false;
    }
};

// The sample village with its gold storage holding more than it takes and its mine holding
// gold since its last harvest: a harvest of the mine stores nothing.
LoopbackPlayerFile fullGoldStorage() {
    LoopbackPlayerFile player = samplePlayer();
    for (LoopbackPlayerFile::Building& building : player.buildings) {
        if (building.id == kVillageGoldStorage) building.held = kOverfullGold;
        if (building.id == kVillageGoldMine) building.held = kMineGold;
    }
    return player;
}

class FullStorageRoad : public VillagePlayRoad {
protected:
    FullStorageRoad() : VillagePlayRoad(fullGoldStorage()) {}
};

// Ten minutes after the village opens the gold mine's bubble floats over it and partly over
// the buildings behind it; a tap on the bubble where the map finds another building harvests
// the mine at the server and opens no menu. The storage full, the gold is lost on both sides:
// the server empties the mine as the client does, so that the next login does not show it
// full again. Then a tap on a plate or a text of the HUD where the map finds a building under it
// reaches no building.
TEST_F(FullStorageRoad, ATapOnTheMinesBubbleHarvestsItAndATapOnTheHudReachesNoBuilding) {
    playToTheVillage(false);
    const int32_t gold = ResourceMgr::instance()->gold();
    GameView* view = village();
    ASSERT_NE(view, nullptr);
    tagDWORDTime::addSeconds(localNow, localNow, kProductionSeconds);
    ASSERT_TRUE(frames->stepUntil(
        [view] { return view->tipsManager()->isHarvestBubbleShown(kVillageGoldMine); }));
    frames->step(kPlayFrames);
    // A point of the bubble under which the map finds another building than the mine.
    const CCRect bubble =
        nodeBoxes::worldBox(view->tipsManager()->harvestBubbles().at(kVillageGoldMine).node);
    cc_engine::cc_unit* mine = view->unitOfBuilding(kVillageGoldMine);
    std::optional<CCPoint> tap;
    for (int row = 1; row < kBubbleSteps && !tap; ++row)
        for (int column = 1; column < kBubbleSteps && !tap; ++column) {
            const CCPoint point(bubble.getMinX() + bubble.size.width * column / kBubbleSteps,
                                bubble.getMinY() + bubble.size.height * row / kBubbleSteps);
            cc_engine::cc_unit* under = view->world().pick_building_at_cell(
                cc_engine::cc_game::world_to_cell(view->sceneView()->worldToMap(point)));
            if (under && under != mine) tap = point;
        }
    ASSERT_TRUE(tap) << "the bubble is drawn over another building";

    TouchInjector touches(glView);
    touches.tap(1, *tap);
    ASSERT_TRUE(
        frames->stepUntil([this] { return requested("NET_SIC_collect_building_resource"); }));
    frames->step(kPlayFrames);
    EXPECT_EQ(view->selected(), nullptr);
    EXPECT_FALSE(view->tipsManager()->isHarvestBubbleShown(kVillageGoldMine));
    EXPECT_EQ(ResourceMgr::instance()->gold(), gold) << "no room: nothing stored";
    EXPECT_EQ(world.buildings().at(kVillageGoldMine).gold, 0u) << "the server's mine emptied";
    EXPECT_EQ(world.buildings().at(kVillageGoldStorage).gold, kOverfullGold);

    // The HUD's plates, counters and texts take a tap as its buttons do: the player's plate
    // over the sentry, the counters over the buildings behind them select nothing.
    CCNode* hud = findPopup("ZeroLayer", getUIRoot());
    ASSERT_NE(hud, nullptr);
    const std::vector<HudPart> parts = hudPartsOverBuildings(hud);
    EXPECT_GE(parts.size(), 3u) << "the HUD's plates lie over the village's buildings";
    for (const HudPart& part : parts) {
        touches.tap(2, part.point);
        frames->step(kPlayFrames);
        EXPECT_EQ(view->selected(), nullptr) << part.name << " let the tap through to the map";
        view->deselect();
    }
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// A gold mine bought from the store starts where its confirm and cancel buttons show inside
// the window and clear of every counter and button of the HUD, and its confirm builds it.
TEST_F(VillagePlayRoad, AGoldMineFromTheStoreStartsWithItsButtonsClearOfTheHud) {
    playToTheVillage(false);
    CCNode* hud = findPopup("ZeroLayer", getUIRoot());
    ASSERT_NE(hud, nullptr);
    TouchInjector touches(glView);
    touches.tap(1, centreOf(controlCalling(hud, hud, "mOnClickedStore")));
    frames->step(kPlayFrames);
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", getUIRoot()));
    ASSERT_NE(store, nullptr);
    touches.tap(2, centreOf(store->categoryButton(kGatheringPage)->getControl()));
    frames->step(kPlayFrames);
    auto* mine = dynamic_cast<ConsGoodsButton*>(store->cardOf(kGoldMineGoods));
    ASSERT_NE(mine, nullptr);
    touches.tap(3, centreOf(mine->getControl()));
    frames->step(kPlayFrames);
    ASSERT_EQ(findPopup("StoreLayer", getUIRoot()), nullptr);

    GameView* view = village();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->unitOfBuilding(-1), nullptr) << "the mine's preview";
    const CCRect window(director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                        director->getVisibleSize().width, director->getVisibleSize().height);
    for (CCControlButton* button :
         {view->sceneView()->confirmButton(), view->sceneView()->cancelButton()}) {
        ASSERT_TRUE(nodeBoxes::shown(button));
        const CCRect box = nodeBoxes::worldBox(button);
        EXPECT_TRUE(window.containsPoint(CCPoint(box.getMinX(), box.getMinY())) &&
                    window.containsPoint(CCPoint(box.getMaxX(), box.getMaxY())))
            << box.origin.x << "," << box.origin.y;
        EXPECT_FALSE(hudCovers(hud, box)) << box.origin.x << "," << box.origin.y;
    }
    touches.tap(4, centreOf(view->sceneView()->confirmButton()));
    ASSERT_TRUE(frames->stepUntil([this] { return requested("NET_SIC_create_building"); }));
    frames->step(kPlayFrames);
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

// The language's reload logs in again; the HUD's badges the player cleared by reading stay
// cleared: the friends' count, read down from 4 to 3 by the social panel (its notices seen),
// and the goals' "NEW", read by the achievements' list.
class VillagePlayRoadLanguages : public VillagePlayRoad {
protected:
    void TearDown() override {
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        VillagePlayRoad::TearDown();
    }
    ZeroLayer* hud() const { return dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot())); }
    // English chosen on the settings' language page, the village entered again.
    void reloadInEnglish(TouchInjector& touches) {
        chooseEnglishInTheSettings(touches, kPlayFrames);
        enterSeeded<GameScene>();
        frames->step(kPlayFrames);
    }
};

TEST_F(VillagePlayRoadLanguages, TheBadgesReadStayReadAfterTheLanguagesReload) {
    playToTheVillage(false);
    TouchInjector touches(glView);
    ZeroLayer* shown = hud();
    ASSERT_NE(shown, nullptr);
    frames->step(kPlayFrames);
    ASSERT_TRUE(nodeBoxes::shown(shown->mailBadge()));
    EXPECT_STREQ(shown->mailCountLabel()->getString(), "4");
    ASSERT_TRUE(nodeBoxes::shown(shown->achievementNoticeFront()));

    touches.tap(1, centreOf(controlCalling(shown, shown, "onClickedSocial")));
    auto* social = awaitPopup<SocialMainLayer>(*frames, "SocialMainLayer");
    ASSERT_NE(social, nullptr);
    frames->step(kPlayFrames);
    touches.tap(2, centreOf(controlCalling(social, social, "onClose")));
    frames->step(kPlayFrames);
    EXPECT_STREQ(shown->mailCountLabel()->getString(), "3");
    touches.tap(3, centreOf(controlCalling(shown, shown, "OnClickedAchievement")));
    auto* goals = awaitPopup<AchievementLayer>(*frames, "AchievementLayer");
    ASSERT_NE(goals, nullptr);
    frames->step(kPlayFrames);
    touches.tap(4, centreOf(controlCalling(goals, goals, "onClickedClose")));
    frames->step(kPlayFrames);
    EXPECT_FALSE(nodeBoxes::shown(shown->achievementNoticeFront()));

    reloadInEnglish(touches);
    shown = hud();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->mailCountLabel()->getString(), "3") << "the notices were seen";
    EXPECT_FALSE(nodeBoxes::shown(shown->achievementNoticeFront())) << "the goals were read";
    EXPECT_EQ(sampleRoadFaultLines(endLog()), std::vector<std::string>()) << endLog();
}

}  // namespace
}  // namespace sample_road
