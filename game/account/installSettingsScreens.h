#pragma once

// Gives the main HUD its settings panel and the language switch its scene change and the
// layers it drops. Called once at start-up.
void installSettingsScreens();
