#include "game/guidescreens/installGuideActions.h"

#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "game/account/openChangeNameLayer.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/guideGeometry.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroTip.h"
#include "game/sim/cc_unit.h"
#include "game/social/AchievementLayer.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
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
    screens.centerAchievement = [](int32_t achievementId) {
        if (AchievementLayer* list = shownOnUIRoot<AchievementLayer>())
            list->centerAchievement(achievementId);
    };
    screens.starUpgradePoints = &starUpgradePoints;
    guide->setScreens(std::move(screens));
}
