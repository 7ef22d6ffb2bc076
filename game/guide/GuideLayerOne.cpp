/*
 * Builds the popup and ties its two layout buttons to methods; accepting starts the hero hint
 * before the popup closes.
 */
#include "game/guide/GuideLayerOne.h"

#include "game/guide/startHeroHint.h"
#include "game/ui/UIFactory.h"

GuideLayerOne* GuideLayerOne::create() {
    return UIFactory::createInitialised<GuideLayerOne>();
}

const LayoutButton<GuideLayerOne> GuideLayerOne::kButtons[] = {
    {"ok", &GuideLayerOne::ok},
    {"close", &GuideLayerOne::onClose},
};

void GuideLayerOne::ok(CCObject* sender, CCControlEvent event) {
    startHeroHint();
    close();
}
