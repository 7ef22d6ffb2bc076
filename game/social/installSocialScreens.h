#pragma once

// Installs the social library at start-up, once the managers exist:
// - the treasure chests' popups of what they give (the gained item and the gained hero) and the
//   seven-day award's popup of its item, opened under the UI root; the village plays a chest's
//   opening on its own event, so the chests' opening hook stays empty;
// - the opener table's entries of the social screens: the score ranking, the achievements and
//   their reward, the seven-day award, the social panel, the gift bag, the achievement row, and
//   what the main HUD asks of the social store;
// - the guide's UI names of the social screens (the achievement list, its rows and their
//   buttons, the lucky draw), the achievement list scrolled to an achievement and the
//   lucky-draw popup's opener.
void installSocialScreens();
