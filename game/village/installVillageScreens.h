#pragma once

// Installs the village library at start-up, once the managers exist: makes the visit scene the
// visit store's visit screen, and gives the guide the
// village's UI names (the HUD's buttons, the building menu's, the first hero's choice) and what
// its rules and steps ask of the village: the unit a step names, the selected unit, the
// buildings on the map, the combat test and the HUD's hero-lead flag.
void installVillageScreens();
