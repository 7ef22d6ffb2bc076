#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/loopback/LoopbackWake.h"
#include "tools/loopback/ServerFrame.h"

// A game server on 127.0.0.1 for tests and the loopback server program. A thread of its own
// accepts one client at a time and reads its requests (u32 little-endian length L, then L bytes
// of message); the caller answers with frames (ServerFrame) or with any bytes it crafts, whole
// or in pieces that leave as separate TCP segments. Owns its sockets and its thread.
class LoopbackGameServer {
public:
    // Largest request accepted; a longer length field drops the client.
    static constexpr uint32_t kMaxRequestBytes = 1u << 20;
    // How long the server's thread sleeps between looks at a pause's end.
    static constexpr int kPollMs = 20;
    // How long send waits on a client that does not read before giving up.
    static constexpr int kSendTimeoutMs = 5000;
    // Pause between the pieces of sendInPieces, so that each leaves as a segment of its own.
    static constexpr int kPieceGapMs = 30;

    // How the last client's connection ended.
    enum class ClientEnd {
        None,     // no client yet, or the client is still connected
        Closed,   // the client closed its side in order
        Reset,    // the client reset the connection
        Dropped,  // the server dropped it (dropClient, or a request over the limit)
    };

    // Listens on 127.0.0.1 and the port (0: an ephemeral one).
    explicit LoopbackGameServer(uint16_t port = 0);
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    uint16_t port() const { return m_port; }

    // Called on the server's thread with every request as it arrives.
    void onRequest(std::function<void(const Bytes&)> handler);

    // Waits until a client is connected; false when none came in time.
    bool waitForClient(int timeoutMs);
    // Waits until count requests arrived since the server started.
    bool waitForRequests(size_t count, int timeoutMs);
    // Waits until the current client's connection ended and says how (None on time-out).
    ClientEnd waitForClientEnd(int timeoutMs);
    std::vector<Bytes> requests() const;
    // The requests read so far whose message has the name (its hashName in the first four
    // bytes), in the order they came.
    std::vector<Bytes> requestsNamed(const char* name) const;
    int clientsAccepted() const;
    // Whether every request the current client sent was handled and every frame sent it was
    // received: the client's counts of queued requests and received frames, since its
    // connection was made, against the server's since it accepted the client (the handler's
    // frames, through sendFrame or sendFlood; the bytes of sendRaw and sendInPieces are not
    // counted as frames). False while no client is connected. A test that steps frames waits
    // on this, so that an answer reaches the game at the same frame however late its threads
    // run.
    bool exchangeSettled(size_t clientRequests, size_t clientFrames) const;

    // Sends one frame holding the messages.
    bool sendFrame(const std::vector<Bytes>& messages) {
        return sendFrameBytes(ServerFrame::of(messages));
    }
    // A flooding server: count copies of one message, perFrame of them to a frame (the last
    // frame holds what is left). False when a send fails.
    bool sendFlood(const Bytes& message, size_t count, size_t perFrame);
    // Sends the bytes as they are.
    bool sendRaw(const Bytes& bytes);
    // Sends the bytes cut at the given offsets, pausing between the pieces.
    bool sendInPieces(const Bytes& bytes, const std::vector<size_t>& cuts);
    // Ends the client's connection from the server's side.
    void dropClient();
    // Stops or resumes reading the client's requests, so that its sending backs up. A read
    // under way when it stops is over when this returns: no request sent after it is read
    // until reading resumes.
    void pauseReading(bool paused);
    // While on, the server takes every request (recorded and counted as handled) and answers
    // none and acts on none: a server that went silent. Requests read from then on only.
    void ignoreRequests(bool on) { m_ignoring = on; }

private:
    void run();
    void acceptClient();
    void readClient();
    void endClient(ClientEnd end);  // server thread only
    bool sendLocked(const uint8_t* bytes, size_t length);
    // Sends one whole frame and counts it.
    bool sendFrameBytes(const Bytes& frame);

    std::string m_error;
    uint16_t m_port = 0;
    int m_listen = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_paused{false};
    LoopbackWake m_wake;
    std::atomic<bool> m_ignoring{false};
    std::mutex m_reading;  // held by the server thread while it reads what the client sent
    std::thread m_thread;

    mutable std::mutex m_mutex;  // guards everything below
    std::condition_variable m_changed;
    int m_client = -1;  // closed only by the server's thread
    int m_accepted = 0;
    ClientEnd m_end = ClientEnd::None;
    bool m_dropping = false;  // dropClient shut the client's connection
    Bytes m_unread;           // bytes of a request not yet whole
    std::vector<Bytes> m_requests;
    // Of the current client: the requests whose handler has returned, the frames sent.
    size_t m_handled = 0;
    size_t m_framesSent = 0;
    std::function<void(const Bytes&)> m_handler;
};
