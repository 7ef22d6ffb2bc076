#pragma once
#include <cstdint>
#include <string>

#include "engine/core/CCObject.h"
#include "game/foundation/TcpClient.h"

// Binds one TcpClient to the frame loop: the object through which the game connects to a
// server, sends requests and learns whether it is connected. Its per-frame update, scheduled
// by the constructor on the director's scheduler at priority 0, is the one place where received
// messages enter the game: every block the receive thread queued is split into messages by
// their size fields and each is handed to NetDispatcher, in arrival order.
// A handler may close or reconnect the very session that is dispatching it: that takes effect
// as soon as the handler returns, and the rest of its block is dropped. A block whose size
// fields are wrong is logged and closes the connection.
// Owns its client. The scheduler retains the session while its update is scheduled; a session
// made with new is unscheduled by its owner before its last release.
class SimpleNetSession : public CCObject {
public:
    // The game-server session, made on first use and destroyed at exit.
    static SimpleNetSession* instance();

    SimpleNetSession();
    ~SimpleNetSession() override;

    void update(float dt) override;

    // Starts connecting to a dotted-quad IPv4 host, closing any earlier connection.
    void connect(const std::string& host, int port);
    // Stops the connection and makes the client ready for the next connect.
    void close();
    // Queues one whole message; false when not connected (the message is dropped).
    bool send(const void* message, uint32_t length);
    // The largest server frame accepted from the next connect on (TcpClient::setMaxFrameBytes).
    void setMaxFrameBytes(uint32_t bytes) { m_client.setMaxFrameBytes(bytes); }
    // The bound of the requests waiting to be sent from the next connect on
    // (TcpClient::setMaxUnsentBytes).
    void setMaxUnsentBytes(uint64_t bytes) { m_client.setMaxUnsentBytes(bytes); }

    // True while a connection attempt runs.
    bool isConnecting();
    // The connection as of the last update.
    bool isConnected() const { return m_connected; }
    // The transport: its connected flag as of the network threads, and its statistics.
    const TcpClient& client() const { return m_client; }
    const std::string& host() const { return m_host; }

private:
    enum class Pending { None, Close, Connect };

    bool dispatchBlock(const uint8_t* block, uint32_t length);
    void runPending();

    TcpClient m_client;
    std::string m_host;
    bool m_connected = false;
    bool m_dispatching = false;  // set while a block's messages are handed out
    // What a handler asked of this session while it was dispatching, done once it returns.
    Pending m_pending = Pending::None;
    int m_pendingPort = 0;  // the port of a connect that waits; its host is m_host
};
