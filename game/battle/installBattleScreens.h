#pragma once

// Installs the battle screens, once at start-up after the managers exist:
// - the opener table's entries: the battle hub and the record list that it keeps for the run,
//   the contest's prize, the heroes that go to battle and the defence hero. The battle hub's
//   life is this library's: kept at the first main HUD, released here;
// - the guide's names of the battle screens' nodes (the hub's buttons, chapters and instance
//   entries, the attack screen's deploy buttons and end button, the result, the hero choice and
//   slots) and the chapter it enters as a tap would, on the current guide.
void installBattleScreens();
