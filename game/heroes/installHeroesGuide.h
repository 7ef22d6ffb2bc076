#pragma once

// Gives the guide the hero screens' UI names (the hero console, its cards and buttons, the star
// list's rows, the star steps' buttons and effect, the information panel's close button) and
// the points of the console's cards whose next star the meat pays. Called once at start-up,
// after the managers exist.
void installHeroesGuide();
