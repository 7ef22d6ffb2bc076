#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/foundation/LzoCodec.h"
#include "game/foundation/MessageQueue.h"
#include "game/foundation/SizeClassPool.h"
#include "game/foundation/ThreadHandle.h"

// The game's messages over one IPv4 TCP connection to the login server or the game server.
// Each connection runs three threads: a connect thread that opens it without blocking the game,
// a send thread that writes queued requests as frames of a u32 little-endian length and the
// message, and a receive thread that reads the server's frames (u32 compressed length N, u32
// inflated length U, N bytes of LZO1X data), inflates them and queues each as one block of
// messages. The main thread only queues requests, polls received blocks and closes; nothing it
// calls waits on the network but close, which wakes the threads and drains briefly.
// Every length from the server is checked against the frame limit and the bytes actually
// inflated; a peer that breaks the framing is logged and disconnected. A failed connection
// attempt is logged once; the same failure again (a retry loop against a server that is down)
// is counted, and the count logged as it doubles and when a connection is made at last.
// Owns its threads, socket, queues and pools; one TcpClient serves any number of successive
// connections.
class TcpClient {
public:
    // Largest compressed or inflated frame accepted unless set otherwise: anything larger is a
    // broken or hostile server, and the connection is closed.
    static constexpr uint32_t kDefaultMaxFrameBytes = 4u << 20;
    // Bytes of received frames that may wait for the main thread unless set otherwise. The
    // game takes them once per frame; with its frame loop stalled (a minimised window) a server
    // could otherwise fill memory. Past it the connection is closed.
    static constexpr uint64_t kDefaultMaxReceivedBytes = 4 * uint64_t{kDefaultMaxFrameBytes};
    // Bytes of requests that may wait for the send thread unless set otherwise; past it send
    // answers false.
    static constexpr uint64_t kDefaultMaxUnsentBytes = 1u << 20;
    // How long a frame may take from its first byte to its last, unless set otherwise; then the
    // connection is closed. Counted from the frame's start, not from its last byte, so that a
    // server that trickles a byte now and then cannot hold a frame open for ever. The largest
    // frame needs only 70 KB a second to arrive in time. A connection idle between frames is
    // left alone.
    static constexpr int kDefaultFrameDeadlineMs = 60000;
    // Bytes the receive thread's buffer pool keeps cached.
    static constexpr uint32_t kBufferPoolBudget = 0x80000;
    // How long a socket wait lasts before the thread looks at its stop flag again.
    static constexpr int kSocketWaitMs = 999;
    // Socket waits a connection attempt may take before it is given up (about a minute).
    static constexpr int kConnectWaits = 64;
    // How long the send thread sleeps on an empty queue before looking at its stop flag.
    static constexpr int kSendIdleWaitMs = 120;
    // How long close waits for the server's end of a live connection before closing the socket.
    static constexpr int kCloseDrainMs = 200;

    TcpClient();
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Nothing to set up or tear down for BSD sockets; the application delegate calls these as
    // it is made and destroyed.
    static bool startUp() { return true; }
    static void shutDown() {}

    // Closes any connection, then makes fresh queues and a non-blocking IPv4 stream socket;
    // delayOption 0 turns Nagle's delay off (TCP_NODELAY). Clears the flags and statistics.
    // False when the socket cannot be made.
    bool openSocket(int delayOption);
    // Closes any previous connection, opens a socket with the stored delay option and starts
    // connecting to a dotted-quad IPv4 host; the outcome arrives later in isConnected(). False
    // when the connect thread could not start.
    bool connect(const std::string& host, int port);
    // Closes the connection and opens a fresh socket with the same delay option, unconnected.
    void reopen();
    // Stops the threads, closes the socket and drops whatever the queues still hold.
    void close();

    // True while the connect thread runs.
    bool isConnecting();
    // The port of the last connect.
    int port() const { return m_port; }
    // True from the moment the connection is established until a network thread fails or the
    // connection is closed.
    bool isConnected() const { return m_connected.load(std::memory_order_acquire); }

    // Queues a copy of one message for the send thread. False, counting nothing, when not
    // connected, when the requests waiting would hold more than the unsent bound, or when no
    // block can be had for the copy. The caller keeps its buffer.
    bool send(const void* message, uint32_t length);
    // The next inflated block of whole messages and its length, or null when none waits. The
    // block goes back with freeReceived before the next close.
    const uint8_t* popReceived(uint32_t& length);
    void freeReceived(const uint8_t* block);

    // Frames longer than this, compressed or inflated, close the connection. Takes effect at
    // the next connect.
    void setMaxFrameBytes(uint32_t bytes) { m_maxFrameBytes = bytes; }
    // Bounds of the bytes waiting in the receive and the send queue. Take effect at the next
    // socket.
    void setMaxReceivedBytes(uint64_t bytes) { m_maxReceivedBytes = bytes; }
    void setMaxUnsentBytes(uint64_t bytes) { m_maxUnsentBytes = bytes; }
    // How long a frame may take from its first byte to its last. Takes effect at the next
    // connect.
    void setFrameDeadlineMs(int milliseconds) { m_frameDeadlineMs = milliseconds; }

    // Dotted-quad text of an IPv4 address in network byte order, and back (no name lookup;
    // nothing for a text that is not four decimal numbers of 0..255).
    static std::string addressToString(uint32_t address);
    static std::optional<uint32_t> parseAddress(const std::string& text);

    // Statistics since the connection was established.
    int messagesSent() const { return m_messagesSent.load(std::memory_order_relaxed); }
    int framesReceived() const { return m_framesReceived.load(std::memory_order_acquire); }
    int bytesSentLastSecond() const { return m_sentBytes.lastSecond(); }
    int bytesReceivedLastSecond() const { return m_receivedBytes.lastSecond(); }

private:
    // Bytes moved in the current and the previous second; rolled and raised by one thread.
    class ByteWindow {
    public:
        void reset(int64_t nowMs);
        void add(int64_t nowMs, long bytes);
        int lastSecond() const { return m_lastSecond.load(std::memory_order_relaxed); }

    private:
        int64_t m_startMs = 0;
        int m_thisSecond = 0;
        std::atomic<int> m_lastSecond{0};
    };

    enum class Wait { Ready, TimedOut, Woken };
    enum class Read { Done, PeerClosed, Failed, Stopped };

    void connectThread();
    void sendThread();
    void receiveThread();
    void established();
    void connectFailed(const char* reason);
    bool writeAll(const uint8_t* bytes, uint32_t length);
    Read readAll(uint8_t* bytes, uint32_t length, int64_t& frameStartMs);
    bool receiveFrame();
    bool inflateAndQueue(const uint8_t* input, uint32_t compressed, uint32_t inflated);
    Wait waitSocket(short events, int milliseconds);
    void hangUp();
    void closeSocket(bool live);
    void clearState();

    LzoCodec m_codec;                               // receive thread only
    SizeClassPool m_bufferPool{kBufferPoolBudget};  // receive thread only
    std::unique_ptr<MessageQueue> m_sendQueue;
    std::unique_ptr<MessageQueue> m_receiveQueue;
    std::string m_host;
    int m_port = 0;
    int m_socket = -1;
    int m_wakeFd = -1;  // readable once close wants the threads to stop waiting
    int m_delayOption = 1;
    uint32_t m_maxFrameBytes = kDefaultMaxFrameBytes;
    uint32_t m_frameLimit = kDefaultMaxFrameBytes;  // the limit of the running connection
    uint64_t m_maxReceivedBytes = kDefaultMaxReceivedBytes;
    uint64_t m_maxUnsentBytes = kDefaultMaxUnsentBytes;
    int m_frameDeadlineMs = kDefaultFrameDeadlineMs;
    int m_deadlineMs = kDefaultFrameDeadlineMs;  // the frame deadline of the running connection
    std::unique_ptr<ThreadHandle> m_connectThread;
    // Started by the connect thread; the main thread touches them only after joining it.
    std::unique_ptr<ThreadHandle> m_sendThread;
    std::unique_ptr<ThreadHandle> m_receiveThread;
    std::atomic<bool> m_cancelConnect{false};
    std::atomic<bool> m_stopSend{false};
    std::atomic<bool> m_stopReceive{false};
    std::atomic<bool> m_connected{false};
    std::atomic<int> m_messagesSent{0};
    std::atomic<int> m_framesReceived{0};
    ByteWindow m_sentBytes;      // send thread
    ByteWindow m_receivedBytes;  // receive thread
    // The last failed connection attempt ("host:port" and why) and how many failed so in a row;
    // kept across connects by the connect threads alone, each joined before the next starts.
    std::string m_failedTarget;
    std::string m_failedReason;
    int m_failedInARow = 0;
};
