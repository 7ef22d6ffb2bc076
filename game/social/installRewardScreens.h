#pragma once

// Gives the treasure chests the popups of what they give, the gained item and the gained hero,
// and the seven-day award the popup of the item it gives, opened under the UI root. The village
// plays a chest's opening on its own event, so the chests' opening hook stays empty. Called once at
// start-up, after the managers exist.
void installRewardScreens();
