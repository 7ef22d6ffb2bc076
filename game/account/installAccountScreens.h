#pragma once

// Installs the account library at start-up, once the managers exist: gives the text-input
// popup the loaders of the account forms (change password, bind, switch); the main HUD its
// settings panel and the language switch its scene change and the layers it drops; and the
// guide the name dialog's UI name and its step that opens the dialog for the first naming over
// the village. The synchronisation screen is installed apart (installSynchronization), before
// the program launches.
void installAccountScreens();
