#pragma once

// Gives the guide what it asks of the screens: whether the village's UI root shows, whether a
// popup stands on it, the lobby's level on the village's map, the map's units, points and scroll
// for the guide's steps, and the guide's overlays; the UI names of the widgets every screen
// shares (the store's holders and cards, the finish-now and exchange boxes, the scene view's
// confirm button, the big bubble's button), while the screen libraries register the names of
// their own screens; and gives the village the backfill guide's opener. Called once at
// start-up, after the managers exist; the lucky-draw popup's opener is installed beside it.
void installGuideScreens();
