#pragma once

// Gives the guide the UI locator and what its rules ask of the village and the battle: the
// current scene view's units, the unit a step names, the village's selected unit and its
// buildings. Called once at start-up, after the managers exist.
void installGuideLocator();
