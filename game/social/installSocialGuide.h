#pragma once

// Gives the guide the social screens' UI names (the achievement list, its rows and their
// buttons, the lucky draw), the achievement list scrolled to an achievement and the lucky-draw
// popup's opener. Called once at start-up, after the managers exist.
void installSocialGuide();
