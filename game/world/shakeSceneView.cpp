#include "game/world/shakeSceneView.h"

#include "engine/extension/CCScrollView.h"
#include "game/world/CCShakeScrollView.h"

void shakeSceneView(CCScrollView* scroll) {
    if (!scroll) return;
    // Stopped by tag before the new one starts, so two shakes never run on the scroll view
    // together.
    scroll->stopActionByTag(kShakeActionTag);
    if (CCAction* shake = CCShakeScrollView::create("eff/eff_shake.ccbi")) {
        shake->setTag(kShakeActionTag);
        scroll->runAction(shake);
    }
}
