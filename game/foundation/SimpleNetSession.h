#pragma once
#include <cstdint>
#include <string>

#include "engine/core/CCObject.h"
#include "game/foundation/BlockList.h"
#include "game/foundation/TcpClient.h"

// Binds one TcpClient to the frame loop: the object through which the game connects to a
// server, sends requests and learns whether it is connected. Its per-frame update, scheduled
// by the constructor on the director's scheduler at priority 0, is the one place where received
// messages enter the game: the blocks the receive thread queued are split into messages by
// their size fields and each is handed to NetDispatcher, in arrival order, up to a budget per
// frame; what is beyond it waits for the next frames, where a block left halfway goes on.
// A handler may close or reconnect the very session that is dispatching it: that takes effect
// as soon as the handler returns, and the rest of its block is dropped. A block whose size
// fields are wrong is logged and closes the connection.
// Owns its client and a block list. The scheduler retains the session while its update is
// scheduled; a session made with new is unscheduled by its owner before its last release.
class SimpleNetSession : public CCObject {
public:
    // Messages one frame hands out at most. A frame of the real game brings a few dozen at the
    // most (the login's nine kinds of initial data, a battle's answers, the village's syncs);
    // more is a broken or flooding server. Every message may start work that lives on (a
    // handler's actions, notices and autoreleased objects), so an unbounded frame could
    // take any time and memory; past the budget the rest waits, and a server that keeps
    // flooding fills the client's received-bytes bound and is disconnected. A count, not a
    // time, so that what a frame takes does not hang on the machine's speed.
    static constexpr int kMaxMessagesPerFrame = 1000;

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
    // The connection as of the last update; false from a connect or close on, until an update
    // sees the new connection up.
    bool isConnected() const { return m_connected; }
    // The transport: its connected flag as of the network threads, and its statistics.
    const TcpClient& client() const { return m_client; }
    const std::string& host() const { return m_host; }

private:
    enum class Pending { None, Close, Connect };

    enum class Walk { Done, Paused, Malformed };

    Walk dispatchHeld(int& budget);
    void dropHeld();
    void runPending();

    // Declared in the order they are made; the client goes first, then the list, then the host.
    std::string m_host;
    // Made and released with the session; nothing here puts a block into it.
    BlockList m_blocks;
    TcpClient m_client;
    bool m_connected = false;
    bool m_dispatching = false;  // set while a block's messages are handed out
    // What a handler asked of this session while it was dispatching, done once it returns.
    Pending m_pending = Pending::None;
    int m_pendingPort = 0;  // the port of a connect that waits; its host is m_host
    // A popped block whose messages are handed out over frames, given back before the client
    // closes its queues.
    const uint8_t* m_held = nullptr;
    uint32_t m_heldLength = 0;
    uint32_t m_heldOffset = 0;  // where its next message starts
};
