#include "game/guidescreens/installGuideActions.h"

#include <cstdio>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCControl.h"
#include "game/account/openChangeNameLayer.h"
#include "game/battle/InstChapterNode.h"
#include "game/buildings/SoldierInfoLayer.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/guideGeometry.h"
#include "game/foundation/hashName.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroTip.h"
#include "game/sim/cc_unit.h"
#include "game/social/AchievementLayer.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/ZeroLayer.h"
#include "game/world/GuideLookups.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"

namespace {

// The star steps the hero table prices.
constexpr int32_t kFirstStarStep = 1;
constexpr int32_t kLastStarStep = 9;
// Where a star pointer points: the middle of the card's right edge.
const CCPoint kCardRightEdge(1.0f, 0.5f);

GameView* villageView() {
    auto* scene = dynamic_cast<GameScene*>(VillageScene::running());
    return scene ? scene->getView() : nullptr;
}

// The UI root's first child of the class that is visible; null without one.
template <class T>
T* shownOnUIRoot() {
    CCLayer* root = getUIRoot();
    if (!root || !root->getChildren()) return nullptr;
    for (CCObject* child : *root->getChildren()) {
        auto* found = dynamic_cast<T*>(child);
        if (found && found->isVisible()) return found;
    }
    return nullptr;
}

// A test runs while the village's battle mode is on; the village view traps on a second start
// or a close without one, which script data must never cause.
void startCombatTest(int32_t unitType, int32_t count, int32_t x, int32_t y) {
    GameView* view = villageView();
    if (!view) return;
    if (view->world().map().battle_active()) {
        CCLog("Guide: a combat test runs already; none started");
        return;
    }
    view->startCombatTest(unitType, count, cc_engine::cc_point<int32_t>{x, y});
}

void closeCombatTest() {
    GameView* view = villageView();
    if (!view) return;
    if (!view->world().map().battle_active()) {
        CCLog("Guide: no combat test runs; none closed");
        return;
    }
    view->endCombatTest();
}

std::vector<CCPoint> starUpgradePoints() {
    std::vector<CCPoint> points;
    HeroConsoleLayer* console = shownOnUIRoot<HeroConsoleLayer>();
    if (!console) return points;
    const int32_t meat = ResourceMgr::instance()->meat();
    const CCDirector* director = CCDirector::sharedDirector();
    const float left = director->getVisibleOrigin().x;
    const float right = left + director->getVisibleSize().width;
    for (const auto& [type, hero] : HeroManager::instance()->heroes()) {
        if (hero.starLevel < kFirstStarStep || hero.starLevel > kLastStarStep) continue;
        if (HeroData::instance()->upStarCost(type, hero.starLevel) > meat) continue;
        const CCPoint point = guide::nodeWorldPoint(console->cardFor(type), kCardRightEdge);
        if (point.x > left && point.x < right) points.push_back(point);
    }
    return points;
}

}  // namespace

void installGuideActions() {
    InstructionSystem* guide = InstructionSystem::instance();
    InstructionSystem::Screens screens = guide->screens();
    screens.openChangeName = [] {
        if (villageView()) openChangeNameLayer(getUIRoot());
    };
    screens.startCombatTest = &startCombatTest;
    screens.closeCombatTest = &closeCombatTest;
    screens.enterChapter = [](int32_t chapter) {
        char name[32];
        std::snprintf(name, sizeof name, "select-chapter-%d", chapter);
        if (auto* item = dynamic_cast<ChapterItem*>(InstructionSystem::instance()->uiNode(name)))
            item->onClickedEnter(item, CCControlEventTouchUpInside);
    };
    screens.centerAchievement = [](int32_t achievementId) {
        if (AchievementLayer* list = shownOnUIRoot<AchievementLayer>())
            list->centerAchievement(achievementId);
    };
    screens.starUpgradePoints = &starUpgradePoints;
    screens.soldierInfoShown = [] { return shownOnUIRoot<SoldierInfoLayer>() != nullptr; };
    screens.setHeroLeadPending = [](bool pending) {
        CCLayer* root = getUIRoot();
        auto* hud = dynamic_cast<ZeroLayer*>(
            root ? root->getChildByTag(static_cast<int>(hashName("ZeroLayer"))) : nullptr);
        if (hud) hud->setHeroLeadPending(pending ? 1 : 0);
    };
    guide->setScreens(std::move(screens));
}
