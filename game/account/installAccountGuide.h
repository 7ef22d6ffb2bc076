#pragma once

// Gives the guide the name dialog's UI name and its step that opens the dialog for the first
// naming over the village. Called once at start-up, after the managers exist.
void installAccountGuide();
