#pragma once

// Leaves a login that cannot go on for the server choice, which shows the text of the key in a
// box. Logged with the key.
void returnToServerChoice(const char* why);
