#pragma once
#include <cstdint>

#include "game/account/ServerListEntry.h"

// What a login screen holds of the server list: the table read from the downloaded file, the
// chosen server's id (-1 for none) and the operation that makes a server current.
class ServerListOwner {
public:
    virtual ~ServerListOwner() = default;
    virtual void selectServer(const ServerListEntry& entry) = 0;
    // Whether the chosen server is one the table holds: a server to enter.
    bool hasCurrentServer() const { return serverTable.count(currentServerId) != 0; }

    ServerTable serverTable;
    int32_t currentServerId = -1;
};
