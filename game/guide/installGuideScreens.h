#pragma once

// Gives the guide what it asks of the screens: whether the village's UI root shows, whether a
// popup stands on it, and the lobby's level on the village's map. Called once at start-up,
// after the managers exist; the lucky-draw popup's opener is installed beside it.
void installGuideScreens();
