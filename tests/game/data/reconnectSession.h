#pragma once
#include "game/foundation/SimpleNetSession.h"
#include "tests/support/WaitUntil.h"

// Moves the process's game session over to a loopback server of the test: closes what it had
// and connects to the port. True once the connection stands.
inline bool reconnectSession(int port) {
    SimpleNetSession* session = SimpleNetSession::instance();
    session->close();
    session->connect("127.0.0.1", port);
    return waitUntil([session] { return session->client().isConnected(); });
}
