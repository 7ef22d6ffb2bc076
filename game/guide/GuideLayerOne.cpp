#include "game/guide/GuideLayerOne.h"

#include <cstring>

#include "game/guide/startHeroHint.h"
#include "game/ui/UIFactory.h"

GuideLayerOne* GuideLayerOne::create() {
    return UIFactory::createInitialised<GuideLayerOne>();
}

SEL_CCControlHandler GuideLayerOne::onResolveCCBCCControlSelector(CCObject* target,
                                                                  const char* selectorName) {
    if (target != this) return nullptr;
    if (std::strcmp(selectorName, "ok") == 0)
        return static_cast<SEL_CCControlHandler>(&GuideLayerOne::ok);
    if (std::strcmp(selectorName, "close") == 0)
        return static_cast<SEL_CCControlHandler>(&GuideLayerOne::onClose);
    return nullptr;
}

void GuideLayerOne::ok(CCObject* sender, CCControlEvent event) {
    startHeroHint();
    close();
}
