/*
 * Registers with the guide the lookups that turn a UI name into a node, and the function that
 * lists where star pointers go. The lookups search the UI root when they are called and answer
 * null when the screen is absent, so the screens need not exist at registration. heroCard serves
 * the card names, and starUpgradePoints reads the hero records, the star prices and the meat
 * afresh on each call.
 */
#include "game/heroes/installHeroesGuide.h"

#include <vector>

#include "engine/CCDirector.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/ResourceMgr.h"
#include "game/data/guideGeometry.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroInfoLayer.h"
#include "game/heroes/HeroTip.h"
#include "game/heroes/HeroUpStarLayer.h"
#include "game/heroes/HeroUpStarMainLayer.h"
#include "game/heroes/HeroUpgradeEffectNode.h"
#include "game/heroes/HeroUpgradeStarLayer.h"
#include "game/heroes/UpHeroBtn.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"

namespace {

// The star steps the hero table prices.
constexpr int32_t kFirstStarStep = 1;
constexpr int32_t kLastStarStep = 9;
// Where a star pointer points: the middle of the card's right edge.
const CCPoint kCardRightEdge(1.0f, 0.5f);

// Shared by the plain and the selected card names; null without a console.
HeroTip* heroCard(int32_t type) {
    auto* console = findChild<HeroConsoleLayer>(getUIRoot());
    return console ? console->cardFor(type) : nullptr;
}

// Points come out in the order of the hero records, and heroes that fail a test leave no gap, so a
// position in the list does not identify a hero.
std::vector<CCPoint> starUpgradePoints() {
    std::vector<CCPoint> points;
    auto* console = findShownChild<HeroConsoleLayer>(getUIRoot());
    if (!console) return points;
    const int32_t meat = ResourceMgr::instance()->meat();
    const CCDirector* director = CCDirector::sharedDirector();
    const float left = director->getVisibleOrigin().x;
    // With an origin of 10 and a width of 960, the right edge is 970.
    const float right = left + director->getVisibleSize().width;
    for (const auto& [type, hero] : HeroManager::instance()->heroes()) {
        if (hero.starLevel < kFirstStarStep || hero.starLevel > kLastStarStep) continue;
        // The hero is skipped only when the cost is above the meat, so an exact amount still earns
        // a pointer.
        if (HeroData::instance()->upStarCost(type, hero.starLevel) > meat) continue;
        const CCPoint point = guide::nodeWorldPoint(console->cardFor(type), kCardRightEdge);
        // A card scrolled out past the left or right side gets no pointer; height is not checked.
        if (point.x > left && point.x < right) points.push_back(point);
    }
    return points;
}

}  // namespace

void installHeroesGuide() {
    InstructionSystem* guide = InstructionSystem::instance();
    // yxsx_imme is registered too, but its lookup gives null in every case.
    guide->guideNames().add({
        {"yxsx_cost",
         []() -> CCNode* {
             auto* star = findChild<HeroUpgradeStarLayer>(getUIRoot());
             return star ? star->mCostBtn : nullptr;
         }},
        {"yxsx_imme", []() -> CCNode* { return nullptr; }},
        {"yxsx_close",
         []() -> CCNode* {
             auto* star = findChild<HeroUpgradeStarLayer>(getUIRoot());
             return star ? star->mCloseBtn : nullptr;
         }},
        {"yxsx_effect", []() -> CCNode* { return findChild<HeroUpgradeEffectNode>(getUIRoot()); }},
        {"yxxx_close",
         []() -> CCNode* {
             auto* info = findChild<HeroInfoLayer>(getUIRoot());
             return info ? info->mClose : nullptr;
         }},
        {"hero_console", []() -> CCNode* { return findChild<HeroConsoleLayer>(getUIRoot()); }},
        {"hero_upgrade_cost",
         []() -> CCNode* {
             auto* console = findChild<HeroConsoleLayer>(getUIRoot());
             return console ? console->mCostBtn : nullptr;
         }},
        {"hero_upgrade_close",
         []() -> CCNode* {
             auto* console = findChild<HeroConsoleLayer>(getUIRoot());
             return console ? console->mCloseBtn : nullptr;
         }},
        {"hero_upstar_cost",
         []() -> CCNode* {
             auto* star = findChild<HeroUpStarLayer>(getUIRoot());
             return star ? star->mCostBtn : nullptr;
         }},
    });
    guide->guideNames().addNumbered({
        {"sel-yxsx-",
         [](int32_t index) -> CCNode* {
             auto* list = findChild<HeroUpStarMainLayer>(getUIRoot());
             return list && list->mSV ? list->buttonAt(index) : nullptr;
         }},
        {"hero-slot-", [](int32_t type) -> CCNode* { return heroCard(type); }},
        {"sel-hero-slot-",
         [](int32_t type) -> CCNode* {
             HeroTip* card = heroCard(type);
             // A card that is found but not selected counts as absent for this name.
             return card && card->isSelected() ? card : nullptr;
         }},
    });

    // Starts from the guide's current set so that the other entries keep their values when it is
    // written back.
    InstructionSystem::Screens screens = guide->screens();
    screens.starUpgradePoints = &starUpgradePoints;
    guide->setScreens(std::move(screens));
}
