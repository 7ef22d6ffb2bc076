// The sample road's attacks on the neighbour, played by taps as a player plays them: the
// fixture whose server settles attacks by the game's own rules, and the steps its tests share
// (the search from the village, the deployments of the army and of dispatched soldiers, the
// fight to its end, the surrender).
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCGeometry.h"
#include "game/battle/BattleResultLayer.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/battle/DispatchBtn.h"
#include "game/battle/HeroShortcut.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopup.h"
#include "game/village/ZeroLayer.h"
#include "game/world/SceneView.h"
#include "tests/app/SampleRoad.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"
#include "tools/loopback/LoopbackAttackRun.h"

namespace sample_road {

// Frames of 30 ms: one fight tick each; the fight itself in frames of 300 ms, ten ticks each
// (the attack catches up with the time as it does after slow frames).
inline constexpr float kAttackFrameSeconds = 0.03f;
inline constexpr float kFightFrameSeconds = 0.3f;
// More frames than the 180 s of the fight and the 2 s before the result take.
inline constexpr int kFightFrames = 700;
inline constexpr int kResultFrames = 100;
inline constexpr int kQuietFrames = 30;
// Taps of a soldier entry: its soldiers, one a tap.
inline constexpr int kSoldierTaps = 10;

inline CombatView* attackShown() {
    auto* scene = dynamic_cast<CombatScene*>(CCDirector::sharedDirector()->getRunningScene());
    return scene ? scene->getView() : nullptr;
}

// The attack HUD's hints for its hero places (the places a low lobby keeps shut): its nodes,
// other than the portraits, that stand in the portraits' column.
inline std::vector<CCNode*> heroPlaceHints(BattleZeroLayer* hud) {
    float left = 0, right = 0, low = 0, high = 0;
    for (int32_t i = 0; i < BattleZeroLayer::kMaxHeroPortraits; ++i) {
        const CCRect place = nodeBoxes::worldBox(hud->portrait(i));
        left = i == 0 ? place.getMinX() : std::min(left, place.getMinX());
        right = i == 0 ? place.getMaxX() : std::max(right, place.getMaxX());
        low = i == 0 ? place.getMinY() : std::min(low, place.getMinY());
        high = i == 0 ? place.getMaxY() : std::max(high, place.getMaxY());
    }
    const CCRect column(left, low, right - left, high - low);
    std::vector<CCNode*> hints;
    for (CCObject* child : *hud->getChildren()) {
        auto* node = static_cast<CCNode*>(child);
        if (dynamic_cast<HeroShortcut*>(node)) continue;
        if (column.containsPoint(node->convertToWorldSpace(CCPointZero))) hints.push_back(node);
    }
    return hints;
}

// The road with the server settling attacks by the game's own rules.
class SampleRoadAttack : public SampleRoad {
protected:
    explicit SampleRoadAttack(const LoopbackPlayerFile& player = samplePlayer())
        : SampleRoad(player) {
        world.setAttackRules(loopbackGameAttackRules());
    }

    // The battle hub, opened by the village's battle button; null when it did not open.
    BattleSearchLayer* openTheHub() {
        auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
        if (!hud) return nullptr;
        TouchInjector touches(glView);
        touches.tap(1, controlFinder::centreOf(
                           controlFinder::controlCalling(hud, hud, "mOnClickedBattle")));
        BattleSearchLayer* hub = nullptr;
        const bool opened = frames->stepUntil(
            [&] { return (hub = findInTree<BattleSearchLayer>(getUIRoot())) != nullptr; });
        if (!opened) return nullptr;
        frames->step(kQuietFrames);
        return hub;
    }

    // From the village's battle button through the hub's search into the attack; null when
    // the hub or the attack did not open.
    CombatView* searchAndAttack() {
        BattleSearchLayer* hub = openTheHub();
        if (!hub) return nullptr;
        TouchInjector touches(glView);
        touches.tap(
            1, controlFinder::centreOf(controlFinder::controlCalling(hub, hub, "onClickedSearch")));
        enterSeeded<CombatScene>();
        return attackShown();
    }

    // From the village's battle button through the hub's door to the meat hill and its hunt
    // button into the hunt; null when the hub, its door or the hunt did not open.
    CombatView* huntTheMeatHill() {
        BattleSearchLayer* hub = openTheHub();
        if (!hub) return nullptr;
        TouchInjector touches(glView);
        touches.tap(
            1, controlFinder::centreOf(controlFinder::controlCalling(hub, hub, "onClickedOpen")));
        if (!frames->stepUntil([hub] { return hub->doorState() == BattleSearchLayer::kDoorOpen; }))
            return nullptr;
        frames->step(kQuietFrames);
        touches.tap(
            1, controlFinder::centreOf(controlFinder::controlCalling(hub, hub, "onClickedRoshan")));
        // A hunt waits for its first deployment: the village's life before it need not run
        // long. Its moves are drawn from the generator, seeded until the scene is there.
        const bool shown = frames->stepUntil([this] {
            if (showing<CombatScene>()) return true;
            std::srand(kVillageSeed);
            return false;
        });
        if (!shown) return nullptr;
        frames->step(kQuietFrames);
        return attackShown();
    }

    // Open cells whose middles show between the HUD's band and the top of the screen, nearest
    // the screen's middle first.
    std::vector<CCPoint> openCells(CombatView* view) {
        std::vector<std::pair<float, CCPoint>> found;
        const int32_t half = cc_engine::kBuildingCellSize / 2;
        for (int32_t y = 0; y < cc_engine::kBuildingGridSize; ++y)
            for (int32_t x = 0; x < cc_engine::kBuildingGridSize; ++x) {
                const CCPoint at =
                    view->sceneView()->mapToWorld({x * cc_engine::kBuildingCellSize + half,
                                                   y * cc_engine::kBuildingCellSize + half});
                if (at.x < 100 || at.x > 900 || at.y < 220 || at.y > 700) continue;
                if (!view->isDeployable(
                        cc_engine::cc_game::world_to_cell(view->sceneView()->worldToMap(at))))
                    continue;
                const float dx = at.x - 512, dy = at.y - 420;
                found.push_back({dx * dx + dy * dy, at});
            }
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CCPoint> cells;
        for (const auto& [distance, at] : found) cells.push_back(at);
        return cells;
    }

    // Every entry of the HUD's army (its heroes and its soldiers) onto the field by taps: its
    // button, then open cells.
    void deployTheArmy(CombatView* view) {
        TouchInjector touches(glView);
        const std::vector<CCPoint> cells = openCells(view);
        ASSERT_FALSE(cells.empty()) << "no open cell on the screen";
        size_t next = 0;
        const auto buttons = view->hud()->armyButtons();
        for (size_t entry = 0; entry < buttons.size(); ++entry) {
            touches.tap(1, controlFinder::centreOf(buttons[entry]->getControl()));
            frames->stepBy(kAttackFrameSeconds);
            for (int tap = 0; tap < kSoldierTaps && view->army()[entry].count > 0; ++tap) {
                touches.tap(1, cells[next++ % cells.size()]);
                frames->stepBy(kAttackFrameSeconds);
            }
        }
    }

    // Soldiers of one of the HUD's dispatch buttons (the first by default), paid for in gold,
    // onto the first open cells.
    void dispatchSoldiers(CombatView* view, size_t soldiers, size_t button = 0) {
        TouchInjector touches(glView);
        ASSERT_LT(button, view->hud()->dispatchButtons().size());
        touches.tap(1,
                    controlFinder::centreOf(view->hud()->dispatchButtons()[button]->getControl()));
        frames->stepBy(kAttackFrameSeconds);
        ASSERT_EQ(view->selectedDispatch, view->hud()->dispatchButtons()[button]->soldierType());
        const std::vector<CCPoint> cells = openCells(view);
        ASSERT_GE(cells.size(), soldiers);
        for (size_t i = 0; i < soldiers; ++i) {
            touches.tap(1, cells[i]);
            frames->stepBy(kAttackFrameSeconds);
        }
    }

    // The fight run to its end and its result.
    void fightToTheEnd(CombatView* view) {
        ASSERT_EQ(view->phase(), CombatView::kFighting);
        for (int i = 0; i < kFightFrames && view->phase() == CombatView::kFighting; ++i)
            frames->stepBy(kFightFrameSeconds);
        for (int i = 0; i < kResultFrames && view->phase() != CombatView::kEnded; ++i)
            frames->stepBy(kAttackFrameSeconds);
        ASSERT_EQ(view->phase(), CombatView::kEnded);
        ASSERT_NE(view->resultLayer(), nullptr);
    }

    // The HUD's end button and the surrender question's OK: the fight ends.
    void surrender(CombatView* view) {
        TouchInjector touches(glView);
        BattleZeroLayer* hud = view->hud();
        touches.tap(1, controlFinder::centreOf(controlFinder::controlCalling(hud, hud, "mOnEnd")));
        frames->step();
        auto* box = dynamic_cast<CCNode*>(hud->surrenderBox());
        ASSERT_NE(box, nullptr);
        touches.tap(
            1, controlFinder::centreOf(controlFinder::controlCalling(box, box, "onClickedOK")));
        ASSERT_TRUE(frames->stepUntil([&] { return view->phase() == CombatView::kEnded; }));
    }

    // The result's way home, once the server has settled the attack.
    void homeFromTheResult(CombatView* view) {
        ASSERT_TRUE(frames->stepUntil([] { return PlayerState::instance()->settled != 0; }));
        BattleResultLayer* result = view->resultLayer();
        ASSERT_NE(result, nullptr);
        TouchInjector touches(glView);
        touches.tap(1, controlFinder::centreOf(
                           controlFinder::controlCalling(result, result, "c_Btn_xinglvse1")));
        ASSERT_TRUE(frames->stepUntil([this] { return showing<GameScene>(); }));
        frames->step(kQuietFrames);
    }
};

}  // namespace sample_road
