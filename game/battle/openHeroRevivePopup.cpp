/*
 * Chooses a popup class and a parent from the kind, then opens the popup there and hands it the
 * hero. The two revive kinds differ only in their parent, the village's UI root or the battle's,
 * so one template serves them and the energy popup alike.
 */
#include "game/battle/openHeroRevivePopup.h"

#include "engine/core/CCCommon.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/ui/HeroReviveLayer.h"
#include "game/ui/hero_revive_energy.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupAs.h"

namespace {

// Where the popups stand among their parent's children.
constexpr int kOpenHeroRevivePopupPopupZ = 2;

// The popup class must offer kLayout, the path it is read from, and setHero(int32_t); a further
// popup with both needs only a new case in the switch below.
template <class Popup, class Loader>
void openFilled(CCNode* parent, const char* className, int32_t heroId) {
    if (!parent) {
        CCLog("openHeroRevivePopup: no screen to open %s over", className);
        return;
    }
    auto* popup =
        openPopupAs<Popup, Loader>(Popup::kLayout, className, parent, kOpenHeroRevivePopupPopupZ);
    if (!popup) {
        CCLog("openHeroRevivePopup: %s cannot be opened from %s", className, Popup::kLayout);
        return;
    }
    // The hero is set after opening, since the popup does not exist until its layout has been
    // read; on either failure above there is nothing to fill.
    popup->setHero(heroId);
}

}  // namespace

void openHeroRevivePopup(int32_t heroId, int32_t kind) {
    switch (kind) {
        case 1:
            openFilled<HeroReviveLayer, HeroReviveLayerLoader>(getUIRoot(), "HeroReviveLayer",
                                                               heroId);
            break;
        case 2:
            openFilled<HeroReviveLayer, HeroReviveLayerLoader>(getCombatUIRoot(), "HeroReviveLayer",
                                                               heroId);
            break;
        case 3:
            openFilled<hero_revive_energy, hero_revive_energy_loader>(getCombatUIRoot(),
                                                                      "hero_revive_energy", heroId);
            break;
        default: break;
    }
}
