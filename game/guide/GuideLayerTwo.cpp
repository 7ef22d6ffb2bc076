/*
 * Builds the popup and ties three button names of its layout to methods. The two offers start
 * their action first and then close the popup.
 */
#include "game/guide/GuideLayerTwo.h"

#include "game/guide/startHeroHint.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"

GuideLayerTwo* GuideLayerTwo::create() {
    return UIFactory::createInitialised<GuideLayerTwo>();
}

const LayoutButton<GuideLayerTwo> GuideLayerTwo::kButtons[] = {
    {"ok_one", &GuideLayerTwo::okOne},
    {"ok_two", &GuideLayerTwo::okTwo},
    {"close", &GuideLayerTwo::onClose},
};

void GuideLayerTwo::okOne(CCObject* sender, CCControlEvent event) {
    startHeroHint();
    close();
}

// When openStore gives null no page is chosen, and the popup closes all the same.
void GuideLayerTwo::okTwo(CCObject* sender, CCControlEvent event) {
    // The store's first page: the categories.
    if (StoreLayer* store = openStore(getUIRoot())) store->showPage(0);
    close();
}
