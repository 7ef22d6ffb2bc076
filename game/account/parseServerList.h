#pragma once
#include "game/account/ServerListOwner.h"

class IFS;
class XMLDownloader;

// Default port of a login server whose entry names none.
constexpr int32_t kDefaultLoginPort = 4303;

// Reads the server list at path through the file system into the owner's table: each "login"
// child of the root becomes an entry (id, state, port, ip, name and zone, with their defaults),
// the first state-1 entry in file order becomes the current id when none is set yet, and the
// root's "params" children become the platform's named pages. Entries whose address is not
// dotted IPv4 or whose port is outside 1 to 65535 are left out (they would aim the login proof
// elsewhere), and only http and https pages (or empty ones) are stored. False, changing
// nothing, when the file does not load as XML.
bool readServerList(IFS& fileSystem, const char* path, ServerListOwner& owner);

// Makes the default server current through the owner's selectServer: the current id when the
// table has it, else every state-1 entry in ascending id in turn (the highest ends current).
// Nothing when neither exists.
void selectDefaultServer(ServerListOwner& owner);

// Reads the downloader's list and selects the default server: the written "login_list.xml" of
// the writable directory, or the answer the downloader kept in memory when the file could not
// be written. With records (the own channel's screen) the file is read a second time as
// configuration records keyed by "id": every root child with an "id" whose id the table lacks
// joins it (state 0, port 4303, address 127.0.0.1 and an empty name by default, no zone),
// under the same address and port rules. Nothing when the list does not load.
void parseServerList(ServerListOwner& owner, const XMLDownloader& downloader, bool records = false);
