/*
 * Looks up the channel's picture name and puts a sprite of it on the button for each of two
 * states.
 */
#include "game/battle/setBattleButtonBackground.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "game/ui/UIHelpers.h"

void setBattleButtonBackground(CCControlButton* button) {
    if (!button) return;
    const std::string picture = UIHelpers::channelConfig("battle_fb_battle_btn");
    if (picture.empty()) return;
    for (const CCControlState state : {CCControlStateNormal, CCControlStateHighlighted}) {
        // Each state gets a sprite of its own, because a node can have only one parent. Both use
        // the same name, so the first miss ends the loop.
        CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrameName(picture.c_str());
        if (!sprite) {
            CCLog("setBattleButtonBackground: no picture \"%s\"", picture.c_str());
            return;
        }
        button->setBackgroundSpriteForState(sprite, state);
    }
}
