#pragma once

// Fills the opener table's entries of the battle screens: the battle hub and the record list
// that it keeps for the run, the contest's prize, the heroes that go to battle and the defence
// hero. The battle hub's life is this library's: kept at the first main HUD, released here.
void installBattleScreens();
