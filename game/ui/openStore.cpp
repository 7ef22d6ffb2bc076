/*
 * Opens the store popup and starts the guide hints tied to certain goods.
 */
#include "game/ui/openStore.h"

#include "game/data/InstructionSystem.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"

StoreLayer* openStore(CCNode* parent) {
    // Looking first avoids asking for a loader that openPopup would not use for an open store.
    if (auto* open = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", parent))) return open;
    // The flags ask for the cover button and a full-screen fit with the screen fit's scale (noFit
    // 0), not turned.
    return dynamic_cast<StoreLayer*>(openPopup("layout/interface/sd.ccbi", "StoreLayer",
                                               StoreLayerLoader::loader(), parent, parent, 1, 1, 0,
                                               2, 0));
}

void startPromotedGoodsGuide(int goods) {
    switch (goods) {
        case -1: startGuideHint("shop_hero_vs"); break;
        case 10006: startGuideHint("shop_kgf"); break;
        case 10007: startGuideHint("shop_rou"); break;
        case 10008: startGuideHint("shop_hero_najiu"); break;
        default: break;
    }
}
