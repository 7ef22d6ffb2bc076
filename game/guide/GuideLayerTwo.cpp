#include "game/guide/GuideLayerTwo.h"

#include <cstring>

#include "game/guide/startHeroHint.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"

GuideLayerTwo* GuideLayerTwo::create() {
    return UIFactory::createInitialised<GuideLayerTwo>();
}

SEL_CCControlHandler GuideLayerTwo::onResolveCCBCCControlSelector(CCObject* target,
                                                                  const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "ok_one") == 0)
        return static_cast<SEL_CCControlHandler>(&GuideLayerTwo::okOne);
    if (std::strcmp(selectorName, "ok_two") == 0)
        return static_cast<SEL_CCControlHandler>(&GuideLayerTwo::okTwo);
    if (std::strcmp(selectorName, "close") == 0)
        return static_cast<SEL_CCControlHandler>(&GuideLayerTwo::onClose);
    return nullptr;
}

void GuideLayerTwo::okOne(CCObject* sender, CCControlEvent event) {
    startHeroHint();
    close();
}

void GuideLayerTwo::okTwo(CCObject* sender, CCControlEvent event) {
    // The store's first page: the categories.
    if (StoreLayer* store = openStore(getUIRoot())) store->showPage(0);
    close();
}
