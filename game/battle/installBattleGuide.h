#pragma once

// Gives the guide the battle screens' UI names (the hub's buttons, chapters and instance
// entries, the attack screen's deploy buttons and end button, the result, the hero choice and
// slots) and the chapter entered as its tap would. Called once at start-up, after the managers
// exist.
void installBattleGuide();
