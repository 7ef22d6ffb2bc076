#pragma once

// Fills the opener table's entries of the building screens: the information and upgrade
// panels, the lobby's pages, the animal information, the soldier research, the ornament choice
// and sale, and the upgrade cancellation box. Gives the guide the panels' UI names (the
// lobby's, the gold storage's and the tower's upgrade buttons, the barracks' soldier heads) and
// whether a soldier's information popup shows. Called once at start-up, after the managers
// exist.
void installBuildingScreens();
