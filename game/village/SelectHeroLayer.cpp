/*
 * Lets the player pick one of two heroes, each button standing for a hero type paired with its
 * first instance. Both handlers lead to chooseHero, which does the lasting work and takes the
 * layer down. Touch handling is set up when the layout is bound.
 */
#include "game/village/SelectHeroLayer.h"

#include "engine/core/CCUserDefault.h"
#include "game/data/createHero.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/UIFactory.h"

namespace {

// The two choices: the hero type and its first instance.
constexpr int16_t kFirstHero = 1, kSecondHero = 2;
constexpr int32_t kFirstHeroInstance = 1001, kSecondHeroInstance = 1002;
// Above the village and the HUD, so that nothing under the layer takes a touch.
constexpr int kSelectHeroLayerTouchPriority = 1;

}  // namespace

SelectHeroLayer* SelectHeroLayer::create() {
    return UIFactory::createInitialised<SelectHeroLayer>();
}

const LayoutButton<SelectHeroLayer> SelectHeroLayer::kButtons[] = {
    {"onSM", &SelectHeroLayer::onSM},
    {"onDK", &SelectHeroLayer::onDK},
};

void SelectHeroLayer::onLayoutBound() {
    setTouchEnabled(true);
    setTouchMode(1);
    setTouchPriority(kSelectHeroLayerTouchPriority);
}

bool SelectHeroLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    // A hidden ancestor hides this layer too, so the whole parent chain is checked; otherwise an
    // unseen layer would keep claiming touches.
    for (CCNode* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void SelectHeroLayer::onSM(CCObject*, CCControlEvent) {
    chooseHero(kFirstHero, kFirstHeroInstance);
}

void SelectHeroLayer::onDK(CCObject*, CCControlEvent) {
    chooseHero(kSecondHero, kSecondHeroInstance);
}

void SelectHeroLayer::chooseHero(int16_t type, int32_t instanceId) {
    createHero(type);
    CCUserDefault::sharedUserDefault()->setIntegerForKey("selected-hero", type);
    CCUserDefault::sharedUserDefault()->flush();
    // Removal may drop the last reference while this method still runs; the extra one keeps the
    // layer alive until release, after which no member may be touched.
    retain();
    removeFromParentAndCleanup(true);
    openScreen(screenOpeners().startInstance, "instance start", instanceId);
    release();
}
