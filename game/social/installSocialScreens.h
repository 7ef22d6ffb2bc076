#pragma once

// Fills the opener table's entries of the social screens: the score ranking board. Called once
// at start-up.
void installSocialScreens();
