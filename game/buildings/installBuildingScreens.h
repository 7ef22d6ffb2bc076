#pragma once

// Fills the opener table's entries of the building screens: the information and upgrade
// panels, the lobby's pages, the animal information, the soldier research, the ornament choice
// and sale, and the upgrade cancellation box.
void installBuildingScreens();
