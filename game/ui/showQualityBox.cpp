/*
 * Dresses a hero button for its quality, with a frame on the pad and a box behind the control.
 */
#include "game/ui/showQualityBox.h"

#include <string>

#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIHelpers.h"

void showQualityBox(CoverButton* button, CCSprite* pad, int32_t quality) {
    const std::string box = UIHelpers::qualityBoxPath(quality);
    // Returning before the pad is touched keeps pad and control at the same quality.
    if (box.empty()) return;
    UIHelpers::showFrame(pad, UIHelpers::itemFramePath2(quality));
    CCControlButton* control = button->getControl();
    // Each state needs a sprite of its own, since a node can have only one parent.
    for (CCControlState state : {CCControlStateNormal, CCControlStateHighlighted}) {
        if (CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrameName(box.c_str()))
            control->setBackgroundSpriteForState(sprite, state);
    }
    control->updateLayout();
}
