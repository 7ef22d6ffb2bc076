#pragma once

// Gives the guide's steps what they do on the village, battle, heroes and social screens: the
// unit a step names, the change-name popup, the combat test, the chapter and achievement calls,
// the star-upgrade pointers' places, the soldier information check and the HUD's hero-lead
// flag. Called once at start-up, after the managers exist.
void installGuideActions();
