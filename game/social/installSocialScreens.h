#pragma once

// Fills the opener table's entries of the social screens: the score ranking, the achievements
// and their reward, the seven-day award, the social panel, the gift bag, the achievement row, and
// what the main HUD asks of the social store.
void installSocialScreens();
