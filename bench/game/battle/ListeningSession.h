#pragma once
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "game/foundation/SimpleNetSession.h"
#include "tools/loopback/listenOnLoopback.h"

// The game session connected to a socket on 127.0.0.1 that listens and never accepts: the
// system completes the connection and keeps what is sent, so that the attack screen's requests
// go out as to a server that is up (its clock stops once the connection is gone) while no
// server's thread runs beside the benchmark. The session is closed when this goes.
class ListeningSession {
public:
    ListeningSession() {
        uint16_t port = 0;
        std::string error;
        m_listen = listenOnLoopback(0, 1, port, error);
        if (m_listen < 0) return;
        SimpleNetSession* session = SimpleNetSession::instance();
        session->connect("127.0.0.1", port);
        for (int i = 0; i < kConnectPolls && !session->client().isConnected(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    ~ListeningSession() {
        SimpleNetSession::instance()->close();
        if (m_listen >= 0) ::close(m_listen);
    }
    ListeningSession(const ListeningSession&) = delete;
    ListeningSession& operator=(const ListeningSession&) = delete;

    bool ok() const { return SimpleNetSession::instance()->client().isConnected(); }

private:
    static constexpr int kConnectPolls = 500;
    static constexpr int kPollMs = 10;
    int m_listen = -1;
};
