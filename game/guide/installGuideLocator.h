#pragma once

// Gives the guide the UI names of the widgets every screen shares (the store's holders and
// cards, the finish-now and exchange boxes, the scene view's confirm button, the big bubble's
// button) and whether the current scene view's world has a unit; the screen libraries register
// the names of their own screens. Called once at start-up, after the managers exist.
void installGuideLocator();
