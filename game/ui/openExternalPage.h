#pragma once
#include <string>

// The pages the game hands to the desktop: a web address for the browser, and the account
// platform's forum. A page that nothing shows is never left to the log alone: the player reads
// why in the centre notice, in the game's language.

// Opens the address in the desktop's browser; when no browser takes it (none could be started,
// or the address is no web page), the notice "page_not_opened". True when a browser took it.
bool openExternalPage(const std::string& address);

// Asks the account platform to show its forum; when it has none (or no platform is installed),
// the notice "forum_not_available". True when the platform showed it.
bool openPlatformForum();
