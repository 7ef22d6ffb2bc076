#pragma once

class CCControlButton;

// Gives a battle button the nine-slice picture that the build's channel configures under
// "battle_fb_battle_btn" as its normal and highlighted background. Nothing changes when the
// channel configures none; a picture that cannot be read is logged and skipped.
void setBattleButtonBackground(CCControlButton* button);
