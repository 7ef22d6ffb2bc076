#pragma once
#include "game/data/Config.h"

// The client options of "config/client.xml" (server list address parts, notice-board
// addresses, feature switches), keyed by the attribute "name": a row's "value" is read under
// its name alone, clientConfig().getString("client_version"). One store for the process;
// empty (every getter answers its default) until loadClientConfig has run.
Config& clientConfig();

// Empties the client store and reads "config/client.xml" into it through the default file
// system, with the language directory's copy winning. Start-up and every language change call
// it; a missing file leaves the store empty.
void loadClientConfig();
