#pragma once

// Closes the game session on purpose (a logout): the waits of the door end quietly with it, and
// the next login opens a new one.
void closeGameSession();
