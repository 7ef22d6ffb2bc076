/*
 * Runs one TCP connection on three threads that exchange data with the game through two message
 * queues. openSocket makes the queues, the socket and a wake descriptor; connect starts the
 * connect thread, which on success starts a send thread and a receive thread. Requests go from
 * send through the send queue to the socket; frames are read, inflated into blocks of the receive
 * queue and taken with popReceived, then given back with freeReceived. close raises the stop
 * flags, wakes the threads and waits for them, and only then releases what they use.
 */
#include "game/foundation/TcpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/CCCommon.h"
#include "game/foundation/NetReader.h"

namespace {

// Bytes in front of every server frame: the compressed and the inflated length.
constexpr uint32_t kFrameHeaderBytes = 8;
// Scrap read while close waits for the server's end.
constexpr size_t kDrainChunkBytes = 256;

// The steady clock, since deadlines and rate windows must not jump when the wall clock is set.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// EINTR counts too: an interrupted call, like one that found nothing ready, is tried again.
bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// A refused option is logged and the connection goes on without it.
void setOption(int socket, int level, int name, int value) {
    if (setsockopt(socket, level, name, &value, sizeof value) != 0)
        CCLog("TcpClient: socket option %d could not be set: %s", name, std::strerror(errno));
}

}  // namespace

void TcpClient::ByteWindow::reset(int64_t nowMs) {
    m_startMs = nowMs;
    m_thisSecond = 0;
    m_lastSecond.store(0, std::memory_order_relaxed);
}

// Publishes the finished window once a second has passed, then counts into a new one. A call with
// 0 bytes only lets the window close. With a start at 5000 and 300 bytes added at 5400, a call at
// 6000 publishes 300 and starts the next window there.
void TcpClient::ByteWindow::add(int64_t nowMs, long bytes) {
    if (nowMs - m_startMs >= 1000) {
        m_startMs = nowMs;
        m_lastSecond.store(m_thisSecond, std::memory_order_relaxed);
        m_thisSecond = 0;
    }
    m_thisSecond += static_cast<int>(bytes);
}

TcpClient::TcpClient() = default;

TcpClient::~TcpClient() {
    close();
}

// Must run after close has ended the threads: clearing a stop flag earlier would let one of them
// run on.
void TcpClient::clearState() {
    m_host.clear();
    m_port = 0;
    m_cancelConnect = false;
    m_stopSend = false;
    m_stopReceive = false;
    m_connected = false;
    m_messagesSent = 0;
    m_framesReceived = 0;
    const int64_t now = nowMs();
    m_sentBytes.reset(now);
    m_receivedBytes.reset(now);
}

// Ends any earlier connection and builds fresh queues, socket and wake descriptor, ready for
// connect. On failure close releases whichever of them were made.
bool TcpClient::openSocket(int delayOption) {
    close();
    clearState();
    m_delayOption = delayOption;
    m_sendQueue = std::make_unique<MessageQueue>(true, true, m_maxUnsentBytes);
    m_receiveQueue = std::make_unique<MessageQueue>(false, false, m_maxReceivedBytes);
    // Non-blocking, so that a thread waits in poll, where the wake descriptor can reach it, and
    // not inside a socket call.
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_socket < 0 || m_wakeFd < 0) {
        CCLog("TcpClient: no socket: %s", std::strerror(errno));
        close();
        return false;
    }
    if (delayOption == 0) setOption(m_socket, IPPROTO_TCP, TCP_NODELAY, 1);
    // No zero linger: a normal close ends the connection in order, not with a reset.
    setOption(m_socket, SOL_SOCKET, SO_REUSEADDR, 1);
    return true;
}

// True means only that the attempt has started; whether it succeeded shows later in the connected
// flag.
bool TcpClient::connect(const std::string& host, int port) {
    if (!openSocket(m_delayOption)) return false;
    // Set after openSocket, whose clearState empties the host and port.
    m_host = host;
    m_port = port;
    // The receive thread works with these copies, so a limit changed during a connection does not
    // touch that connection.
    m_frameLimit = m_maxFrameBytes;
    m_deadlineMs = m_frameDeadlineMs;
    m_connectThread = ThreadHandle::start([this] { connectThread(); });
    if (!m_connectThread) CCLog("TcpClient: the connect thread could not start");
    return m_connectThread != nullptr;
}

void TcpClient::reopen() {
    openSocket(m_delayOption);
}

// Also drops the connect thread's handle once that thread has ended. False says that no attempt
// runs, not that the last one succeeded.
bool TcpClient::isConnecting() {
    if (!m_connectThread) return false;
    if (m_connectThread->wait(ThreadHandle::kPoll) == ThreadHandle::kStillRunning) return true;
    m_connectThread.reset();
    return false;
}

// Only queues the request: true means it was accepted for sending, not that the socket has taken
// it.
bool TcpClient::send(const void* message, uint32_t length) {
    if (!isConnected() || !m_sendQueue) return false;
    if (!m_sendQueue->push(message, length)) {
        CCLog(
            "TcpClient: a request of %u bytes cannot be queued (%llu bytes wait to be sent, "
            "the bound is %llu, or no memory); not sent",
            length, static_cast<unsigned long long>(m_sendQueue->heldBytes()),
            static_cast<unsigned long long>(m_maxUnsentBytes));
        return false;
    }
    m_messagesSent.fetch_add(1, std::memory_order_relaxed);
    return true;
}

const uint8_t* TcpClient::popReceived(uint32_t& length) {
    length = 0;
    return m_receiveQueue ? m_receiveQueue->pop(length) : nullptr;
}

// A popped block must come back before close, connect or reopen, which destroy the queue it came
// from.
void TcpClient::freeReceived(const uint8_t* block) {
    if (m_receiveQueue) m_receiveQueue->releaseBlock(const_cast<uint8_t*>(block));
}

// Also runs on a client with nothing open, as openSocket calls it first and the destructor last.
void TcpClient::close() {
    // Read before the threads end, because the send and receive threads clear the flag on their
    // way out.
    const bool wasConnected = isConnected();
    m_cancelConnect = true;
    m_stopSend = true;
    m_stopReceive = true;
    // Wake every thread out of its socket wait and the send thread out of its queue wait, so
    // that none of them holds the frame loop up until its wait would have ended.
    if (m_wakeFd >= 0) {
        const uint64_t one = 1;
        if (write(m_wakeFd, &one, sizeof one) < 0)
            CCLog("TcpClient: the network threads could not be woken: %s", std::strerror(errno));
    }
    if (m_sendQueue) m_sendQueue->event()->set();
    // The connect thread goes first: it may still be starting the other two, whose handles are
    // settled only once it has ended.
    ThreadHandle::close(m_connectThread, ThreadHandle::kForever);
    ThreadHandle::close(m_sendThread, ThreadHandle::kForever);
    ThreadHandle::close(m_receiveThread, ThreadHandle::kForever);
    closeSocket(wasConnected);
    m_connected = false;
    if (m_sendQueue && m_sendQueue->count() > 0)
        CCLog("TcpClient: %d requests to %s:%d were not sent and are dropped", m_sendQueue->count(),
              m_host.c_str(), m_port);
    m_sendQueue.reset();
    m_receiveQueue.reset();
    if (m_wakeFd >= 0) ::close(m_wakeFd);
    m_wakeFd = -1;
}

// A live connection ends in order: our side is shut for writing and the server's end is
// awaited for a short, bounded time, reading and dropping what it still sends, so that the
// socket closes without unread data (which would reset the connection).
void TcpClient::closeSocket(bool live) {
    if (m_socket < 0) return;
    shutdown(m_socket, SHUT_WR);
    if (live) {
        const int64_t deadline = nowMs() + kCloseDrainMs;
        char scrap[kDrainChunkBytes];
        // The time left is taken from the fixed deadline each round, so a server that keeps
        // sending cannot stretch the wait.
        for (int64_t left = kCloseDrainMs; left > 0; left = deadline - nowMs()) {
            // Polls the socket alone: the wake descriptor is already readable by now and would end
            // the wait at once.
            pollfd readable{m_socket, POLLIN, 0};
            if (poll(&readable, 1, static_cast<int>(left)) <= 0) break;
            const ssize_t n = recv(m_socket, scrap, sizeof scrap, 0);
            if (n == 0 || (n < 0 && !wouldBlock(errno))) break;
        }
    }
    ::close(m_socket);
    m_socket = -1;
}

// Waits for the socket or the wake descriptor. Nothing reads that descriptor, so one write by
// close keeps it readable and ends the waits of all the threads, later ones included. When both
// are ready, Woken wins. A poll error counts as TimedOut, and the callers' loops go on.
TcpClient::Wait TcpClient::waitSocket(short events, int milliseconds) {
    pollfd fds[2] = {{m_socket, events, 0}, {m_wakeFd, POLLIN, 0}};
    if (poll(fds, 2, milliseconds) <= 0) return Wait::TimedOut;
    if (fds[1].revents != 0) return Wait::Woken;
    return Wait::Ready;
}

// Shuts both directions but keeps the descriptor, which the other threads may still be using;
// closeSocket closes it after they have ended.
void TcpClient::hangUp() {
    shutdown(m_socket, SHUT_RDWR);
}

// Starts a non-blocking connect and waits for its end in at most kConnectWaits slices of
// kSocketWaitMs each. A cancelled attempt returns without being counted as a failure.
void TcpClient::connectThread() {
    const std::optional<uint32_t> address = parseAddress(m_host);
    // The port is checked before the cast to 16 bits, which would turn 65536 into 0.
    if (!address || m_port <= 0 || m_port > 0xFFFF) {
        connectFailed("not a dotted-quad address and a port");
        return;
    }
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<uint16_t>(m_port));
    server.sin_addr.s_addr = *address;
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0) {
        established();
        return;
    }
    // EINPROGRESS is the usual answer of a non-blocking socket, and after EINTR the attempt also
    // goes on by itself, so both are waited for below.
    if (errno != EINPROGRESS && errno != EINTR) {
        connectFailed(std::strerror(errno));
        return;
    }
    for (int i = 0; i < kConnectWaits; ++i) {
        if (waitSocket(POLLOUT, kSocketWaitMs) == Wait::Ready) {
            // Writable only says the attempt ended; the socket's pending error says how.
            int error = 0;
            socklen_t size = sizeof error;
            if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
            if (error == 0) {
                established();
                return;
            }
            connectFailed(std::strerror(error));
            return;
        }
        // close sets this flag before it writes the wake descriptor, so a woken wait leads
        // straight out.
        if (m_cancelConnect) return;
    }
    connectFailed("timed out");
}

// Logs the first failure of a run and then those at powers of two, so that endless retries do not
// fill the log: for 4, 4 & 3 is 0 and it is logged; for 6, 6 & 5 is 4 and it is not. Another
// target or reason starts a new run. clearState leaves the run alone, because every attempt passes
// through it.
void TcpClient::connectFailed(const char* reason) {
    const std::string target = m_host + ":" + std::to_string(m_port);
    if (target != m_failedTarget || reason != m_failedReason) {
        m_failedTarget = target;
        m_failedReason = reason;
        m_failedInARow = 0;
    }
    ++m_failedInARow;
    if (m_failedInARow == 1)
        CCLog("TcpClient: connecting to %s failed: %s", target.c_str(), reason);
    else if ((m_failedInARow & (m_failedInARow - 1)) == 0)
        CCLog("TcpClient: connecting to %s failed: %s (%d attempts in a row)", target.c_str(),
              reason, m_failedInARow);
}

// Connected is set before the threads start, so that a receive thread that fails at once
// leaves it cleared.
void TcpClient::established() {
    const std::string target = m_host + ":" + std::to_string(m_port);
    if (m_failedInARow > 0 && target == m_failedTarget)
        CCLog("TcpClient: connected to %s after %d failed attempts", target.c_str(),
              m_failedInARow);
    m_failedTarget.clear();
    m_failedReason.clear();
    m_failedInARow = 0;
    m_messagesSent = 0;
    m_framesReceived = 0;
    m_connected.store(true, std::memory_order_release);
    m_sendThread = ThreadHandle::start([this] { sendThread(); });
    if (m_sendThread) m_receiveThread = ThreadHandle::start([this] { receiveThread(); });
    if (!m_sendThread || !m_receiveThread) {
        CCLog("TcpClient: the network threads for %s:%d could not start", m_host.c_str(), m_port);
        // When only the send thread started, this ends it; its handle stays for close to wait on.
        m_stopSend = true;
        m_connected = false;
    }
}

void TcpClient::sendThread() {
    while (!m_stopSend) {
        // Zero bytes, to keep the rate window moving while nothing is sent.
        m_sentBytes.add(nowMs(), 0);
        uint32_t length = 0;
        uint8_t* block = m_sendQueue->pop(length);
        if (block == nullptr) {
            // The wait is bounded, so the stop flag is looked at again even when no request comes.
            m_sendQueue->event()->wait(kSendIdleWaitMs);
            continue;
        }
        const bool written = writeAll(block, length);
        // Given back after a failed write too, since the block belongs to the queue.
        m_sendQueue->releaseBlock(block);
        if (!written) break;
    }
    m_connected = false;
}

// The socket may take only part of the bytes, and the next round goes on from there. False means a
// stop or a socket error, possibly with half a message sent; the send thread then ends, so no
// other message follows the fragment.
bool TcpClient::writeAll(const uint8_t* bytes, uint32_t length) {
    uint32_t written = 0;
    while (written < length) {
        if (m_stopSend) return false;
        // With MSG_NOSIGNAL a connection closed by the server gives an error here and not a
        // SIGPIPE, which by default ends the process.
        const ssize_t n = ::send(m_socket, bytes + written, length - written, MSG_NOSIGNAL);
        if (n > 0) {
            written += static_cast<uint32_t>(n);
            m_sentBytes.add(nowMs(), n);
        } else if (n < 0 && (wouldBlock(errno) || errno == ENOBUFS)) {
            waitSocket(POLLOUT, kSocketWaitMs);
        } else {
            CCLog("TcpClient: sending to %s:%d failed: %s", m_host.c_str(), m_port,
                  std::strerror(errno));
            // The reading side stays open, so the receive thread can still take in what the server
            // has sent.
            shutdown(m_socket, SHUT_WR);
            return false;
        }
    }
    return true;
}

void TcpClient::receiveThread() {
    while (!m_stopReceive && receiveFrame()) {
    }
    // Clearing the flag is how the frame loop learns that the connection has ended.
    m_connected = false;
}

// Reads length bytes of a frame. frameStartMs is when the frame's first byte came, 0 while none
// has: before a frame begins the server may keep silent, but once it has begun the whole frame
// must be in within the deadline counted from that first byte, however the bytes trickle.
TcpClient::Read TcpClient::readAll(uint8_t* bytes, uint32_t length, int64_t& frameStartMs) {
    uint32_t got = 0;
    while (got < length) {
        if (m_stopReceive) return Read::Stopped;
        const ssize_t n = recv(m_socket, bytes + got, length - got, 0);
        if (n > 0) {
            got += static_cast<uint32_t>(n);
            const int64_t now = nowMs();
            // The caller passes the same variable for header and body, so both share one deadline.
            // With a deadline of 10000 ms and a first byte at 2000, a check at 9000 leaves 3000
            // ms.
            if (frameStartMs == 0) frameStartMs = now;
            m_receivedBytes.add(now, n);
        } else if (n == 0) {
            CCLog("TcpClient: %s:%d closed the connection", m_host.c_str(), m_port);
            return Read::PeerClosed;
        } else if (wouldBlock(errno)) {
            if (frameStartMs == 0) {
                // No deadline runs yet; the wait is sliced only so that the stop flag is checked
                // again.
                waitSocket(POLLIN, kSocketWaitMs);
                continue;
            }
            const int64_t left = m_deadlineMs - (nowMs() - frameStartMs);
            if (left <= 0) {
                CCLog(
                    "TcpClient: %s:%d did not complete a frame within %d ms of its start; "
                    "disconnecting",
                    m_host.c_str(), m_port, m_deadlineMs);
                hangUp();
                return Read::Failed;
            }
            // The shorter of the time left and one slice, so that the deadline is not overrun by a
            // whole slice.
            waitSocket(POLLIN, static_cast<int>(std::min<int64_t>(left, kSocketWaitMs)));
        } else {
            CCLog("TcpClient: receiving from %s:%d failed: %s", m_host.c_str(), m_port,
                  std::strerror(errno));
            shutdown(m_socket, SHUT_WR);
            return Read::Failed;
        }
    }
    return Read::Done;
}

// Reads, checks and inflates one frame and queues its messages as one block. False ends the
// connection: the server closed it, a read failed, or the frame broke the rules, in which case
// the frame is logged and the connection shut down. An empty frame is accepted and queues
// nothing.
bool TcpClient::receiveFrame() {
    m_receivedBytes.add(nowMs(), 0);
    uint8_t header[kFrameHeaderBytes];
    int64_t frameStartMs = 0;
    if (readAll(header, kFrameHeaderBytes, frameStartMs) != Read::Done) return false;
    const NetReader lengths(header, kFrameHeaderBytes);
    uint32_t compressed = 0;
    uint32_t inflated = 0;
    lengths.u32At(0, compressed);
    lengths.u32At(4, inflated);
    // Checked before any buffer is taken, because both lengths come from the server.
    if (compressed > m_frameLimit || inflated > m_frameLimit) {
        CCLog(
            "TcpClient: a frame of %u compressed and %u inflated bytes from %s:%d is over the "
            "limit of %u; disconnecting",
            compressed, inflated, m_host.c_str(), m_port, m_frameLimit);
        hangUp();
        return false;
    }
    // Both lengths must be 0 for an empty frame; when only one is, the frame goes on to the codec.
    if (compressed == 0 && inflated == 0) {
        m_framesReceived.fetch_add(1, std::memory_order_release);
        return true;
    }
    auto* input = static_cast<uint8_t*>(m_bufferPool.allocate(compressed));
    if (input == nullptr) {
        CCLog("TcpClient: no memory for a frame of %u bytes; disconnecting", compressed);
        hangUp();
        return false;
    }
    // The && keeps a body that was only partly read away from the codec.
    const bool accepted = readAll(input, compressed, frameStartMs) == Read::Done &&
                          inflateAndQueue(input, compressed, inflated);
    // The scratch buffer goes back on success and failure alike.
    m_bufferPool.release(input);
    return accepted;
}

// Inflates the frame straight into a block of the receive queue, so that its bytes are written
// once, and queues it.
bool TcpClient::inflateAndQueue(const uint8_t* input, uint32_t compressed, uint32_t inflated) {
    // Gives the codec a valid address even when the capacity is 0; such a frame counts as received
    // but queues no block.
    uint8_t nothing = 0;  // where an empty frame inflates to
    uint8_t* output = inflated != 0 ? m_receiveQueue->reserve(inflated) : &nothing;
    if (output == nullptr) {
        CCLog(
            "TcpClient: a frame of %u bytes from %s:%d cannot be queued (%llu bytes wait for "
            "the game, the bound is %llu, or no memory); disconnecting",
            inflated, m_host.c_str(), m_port,
            static_cast<unsigned long long>(m_receiveQueue->heldBytes()),
            static_cast<unsigned long long>(m_maxReceivedBytes));
        hangUp();
        return false;
    }
    CodecRequest request;
    request.input = input;
    request.inputLength = compressed;
    request.output = output;
    request.outputCapacity = inflated;
    m_codec.run(request);
    // A result shorter than announced is refused too, as the rest of the block would hold bytes
    // the codec never wrote.
    if (!request.ok || request.outputLength != inflated) {
        CCLog("TcpClient: a frame from %s:%d does not inflate to its %u bytes; disconnecting",
              m_host.c_str(), m_port, inflated);
        if (output != &nothing) m_receiveQueue->discard(output);
        hangUp();
        return false;
    }
    // A reserved block ends in exactly one of discard or commit.
    if (output != &nothing) m_receiveQueue->commit(output);
    m_framesReceived.fetch_add(1, std::memory_order_release);
    return true;
}

// Takes the address in network byte order, as parseAddress returns it, so neither of them swaps
// bytes.
std::string TcpClient::addressToString(uint32_t address) {
    in_addr value{};
    value.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &value, text, sizeof text);
    return text;
}

// inet_pton accepts only four decimal parts, so a host name or a shortened form gives nullopt.
std::optional<uint32_t> TcpClient::parseAddress(const std::string& text) {
    in_addr value{};
    if (inet_pton(AF_INET, text.c_str(), &value) != 1) return std::nullopt;
    return value.s_addr;
}
