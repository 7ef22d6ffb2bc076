/*
 * Chooses the popup class for an upgrade kind, opens it and gives it the hero.
 */
#include "game/heroes/openHeroUpgradePopup.h"

#include "game/data/HeroManager.h"
#include "game/heroes/BeyondGodLayer.h"
#include "game/heroes/HeroUpgradeStarLayer.h"
#include "game/heroes/PromoteLayer.h"
#include "game/heroes/openHeroStepPopup.h"

namespace {

template <class Popup, class Loader>
void openAndFill(int32_t heroType, const char* className) {
    // The popup is read without an owner. setHero also runs on one that was already open, so a
    // second call switches it to the new hero.
    if (auto* popup = openHeroStepPopupAs<Popup, Loader>(Popup::kLayout, className, nullptr))
        popup->setHero(heroType);
}

}  // namespace

void openHeroUpgradePopup(int32_t heroType, int32_t kind) {
    switch (kind) {
        case HeroManager::kStar:
            openAndFill<HeroUpgradeStarLayer, HeroUpgradeStarLayerLoader>(heroType,
                                                                          "HeroUpgradeStarLayer");
            break;
        case HeroManager::kBeyondGod:
            openAndFill<BeyondGodLayer, BeyondGodLayerLoader>(heroType, "BeyondGodLayer");
            break;
        case HeroManager::kPromote:
            openAndFill<PromoteLayer, PromoteLayerLoader>(heroType, "PromoteLayer");
            break;
        // An unknown kind opens nothing and logs nothing.
        default: break;
    }
}
