#pragma once

// Gives the guide the building panels' UI names (the lobby's, the gold storage's and the tower's
// upgrade buttons, the barracks' soldier heads) and whether a soldier's information popup
// shows. Called once at start-up, after the managers exist.
void installBuildingsGuide();
