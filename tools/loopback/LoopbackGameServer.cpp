/*
 * Runs a one-client TCP server on a thread of its own, which accepts, reads, cuts the byte stream
 * into requests and hands them to the handler, while callers on other threads send, wait and
 * inspect. m_mutex guards the shared state and m_changed announces new clients, requests and ends.
 * m_reading is held around each read and its handler calls, which lets pauseReading wait them out.
 * Only the server's thread replaces or closes the client socket while it runs; other threads ask
 * for an end through dropClient.
 */
#include "tools/loopback/LoopbackGameServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "game/foundation/NetReader.h"
#include "game/foundation/hashName.h"
#include "tools/loopback/listenOnLoopback.h"

namespace {

// Width of a request's length field.
constexpr size_t kLengthBytes = 4;
// Bytes read from the client at a time.
constexpr size_t kReadChunkBytes = 64 * 1024;
// Connections waiting to be accepted.
constexpr int kBacklog = 8;

uint32_t readU32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
}

}  // namespace

// The thread starts in the body because m_mutex and the state below it are declared after m_thread
// and must exist before run uses them. A failed listen starts no thread.
LoopbackGameServer::LoopbackGameServer(uint16_t port) {
    m_listen = listenOnLoopback(port, kBacklog, m_port, m_error);
    if (m_listen < 0) return;
    m_thread = std::thread([this] { run(); });
}

LoopbackGameServer::~LoopbackGameServer() {
    // The flag goes up before the wake, so the woken thread sees it; the sockets are closed only
    // after the join, when nothing waits on them any more.
    m_stop = true;
    m_wake.notify();
    if (m_thread.joinable()) m_thread.join();
    if (m_client >= 0) close(m_client);
    if (m_listen >= 0) close(m_listen);
}

void LoopbackGameServer::onRequest(std::function<void(const Bytes&)> handler) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_handler = std::move(handler);
}

void LoopbackGameServer::run() {
    while (!m_stop) {
        int client = -1;
        {
            std::lock_guard<std::mutex> hold(m_mutex);
            // Only this thread changes m_client while it runs, so the copy stays good after the
            // lock is released.
            client = m_client;
        }
        if (client < 0)
            acceptClient();
        else if (m_paused)
            std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        else if (m_wake.waitFor(client)) {
            // The wait is outside the reading lock, which a pause takes to wait out a read.
            std::lock_guard<std::mutex> reading(m_reading);
            // Looked at again because a pause may have come between the wait and the taking of
            // m_reading.
            if (!m_paused) readClient();
        }
    }
}

// Must not be called from the request handler: it runs while its own thread holds m_reading, which
// this takes too.
void LoopbackGameServer::pauseReading(bool paused) {
    m_paused = paused;
    m_wake.notify();
    // Waits out a read that began before the pause.
    std::lock_guard<std::mutex> reading(m_reading);
}

void LoopbackGameServer::acceptClient() {
    if (!m_wake.waitFor(m_listen)) return;
    const int client = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    const int on = 1;
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // Split into seconds and microseconds: 5000 ms gives 5 and 0. Sends hold m_mutex, so a client
    // that does not read would otherwise block every other call.
    const timeval limit{kSendTimeoutMs / 1000, (kSendTimeoutMs % 1000) * 1000};
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    std::lock_guard<std::mutex> hold(m_mutex);
    m_client = client;
    ++m_accepted;
    // Everything kept per connection starts again; m_requests stays, as waitForRequests counts
    // over all clients.
    m_end = ClientEnd::None;
    m_dropping = false;
    m_unread.clear();
    m_handled = 0;
    m_framesSent = 0;
    m_changed.notify_all();
}

void LoopbackGameServer::readClient() {
    uint8_t chunk[kReadChunkBytes];
    const ssize_t n = recv(m_client, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) {
        // The shutdown in dropClient also ends the read, much as a client's own close does;
        // m_dropping tells the two apart.
        const bool dropping = [this] {
            std::lock_guard<std::mutex> hold(m_mutex);
            return m_dropping;
        }();
        if (dropping)
            endClient(ClientEnd::Dropped);
        else
            endClient(n == 0                ? ClientEnd::Closed
                      : errno == ECONNRESET ? ClientEnd::Reset
                                            : ClientEnd::Dropped);
        return;
    }
    std::vector<Bytes> arrived;
    bool overLimit = false;
    std::function<void(const Bytes&)> handler;
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_unread.insert(m_unread.end(), chunk, chunk + n);
        size_t at = 0;
        // Takes out every whole request and keeps the rest: of 17 bytes holding a length of 10,
        // its body and 3 bytes more, one request leaves and 3 bytes wait. A length of 0 is a
        // whole, empty request.
        while (m_unread.size() - at >= kLengthBytes) {
            const uint32_t length = readU32(m_unread.data() + at);
            if (length > kMaxRequestBytes) {
                // The whole requests ahead of the oversized one are still recorded and handled
                // before the client is dropped.
                overLimit = true;
                break;
            }
            if (m_unread.size() - at - kLengthBytes < length) break;
            const auto body = m_unread.begin() + static_cast<ptrdiff_t>(at + kLengthBytes);
            arrived.emplace_back(body, body + length);
            at += kLengthBytes + length;
        }
        m_unread.erase(m_unread.begin(), m_unread.begin() + static_cast<ptrdiff_t>(at));
        m_requests.insert(m_requests.end(), arrived.begin(), arrived.end());
        // Copied here and called after the lock is released, since a handler that sends takes
        // m_mutex itself.
        if (!m_ignoring) handler = m_handler;
        m_changed.notify_all();
    }
    if (handler)
        for (const Bytes& request : arrived) handler(request);
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        // Counted only once the handlers have returned, so that exchangeSettled cannot hold while
        // an answer is still being made.
        m_handled += arrived.size();
    }
    if (overLimit) {
        std::fprintf(stderr, "loopback server: a request over %u bytes; dropping the client\n",
                     kMaxRequestBytes);
        endClient(ClientEnd::Dropped);
    }
}

// Closing and clearing m_client under one lock keeps a sender from using a descriptor that is
// already closed.
void LoopbackGameServer::endClient(ClientEnd end) {
    std::lock_guard<std::mutex> hold(m_mutex);
    close(m_client);
    m_client = -1;
    m_end = end;
    m_changed.notify_all();
}

bool LoopbackGameServer::waitForClient(int timeoutMs) {
    std::unique_lock<std::mutex> hold(m_mutex);
    return m_changed.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                              [this] { return m_client >= 0; });
}

bool LoopbackGameServer::waitForRequests(size_t count, int timeoutMs) {
    std::unique_lock<std::mutex> hold(m_mutex);
    return m_changed.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_requests.size() >= count; });
}

// A new client sets m_end back to None, so an end not waited for before the next accept is no
// longer seen.
LoopbackGameServer::ClientEnd LoopbackGameServer::waitForClientEnd(int timeoutMs) {
    std::unique_lock<std::mutex> hold(m_mutex);
    m_changed.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                       [this] { return m_end != ClientEnd::None; });
    return m_end;
}

std::vector<Bytes> LoopbackGameServer::requests() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_requests;
}

std::vector<Bytes> LoopbackGameServer::requestsNamed(const char* name) const {
    const uint32_t wanted = messageId(name);
    std::lock_guard<std::mutex> hold(m_mutex);
    std::vector<Bytes> named;
    for (const Bytes& request : m_requests) {
        uint32_t id = 0;
        // Requests shorter than four bytes have no id and are passed over.
        if (NetReader(request.data(), request.size()).u32At(0, id) && id == wanted)
            named.push_back(request);
    }
    return named;
}

int LoopbackGameServer::clientsAccepted() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_accepted;
}

bool LoopbackGameServer::exchangeSettled(size_t clientRequests, size_t clientFrames) const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_client >= 0 && m_handled == clientRequests && m_framesSent == clientFrames;
}

// The caller holds m_mutex. A send may take only part of the bytes, so it goes on from there;
// MSG_NOSIGNAL turns a closed connection into an error instead of a SIGPIPE. On false, part of the
// bytes may have left.
bool LoopbackGameServer::sendLocked(const uint8_t* bytes, size_t length) {
    if (m_client < 0) return false;
    size_t sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(m_client, bytes + sent, length - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool LoopbackGameServer::sendRaw(const Bytes& bytes) {
    std::lock_guard<std::mutex> hold(m_mutex);
    return sendLocked(bytes.data(), bytes.size());
}

bool LoopbackGameServer::sendFrameBytes(const Bytes& frame) {
    std::lock_guard<std::mutex> hold(m_mutex);
    if (!sendLocked(frame.data(), frame.size())) return false;
    ++m_framesSent;
    return true;
}

// Ten copies at four to a frame make two full frames, built once and sent twice, and a last one of
// two.
bool LoopbackGameServer::sendFlood(const Bytes& message, size_t count, size_t perFrame) {
    if (perFrame == 0) return count == 0;
    const auto frameOf = [&message](size_t copies) {
        Bytes inflated;
        inflated.reserve(copies * message.size());
        for (size_t i = 0; i < copies; ++i)
            inflated.insert(inflated.end(), message.begin(), message.end());
        return ServerFrame::ofBytes(inflated);
    };
    const Bytes full = frameOf(perFrame);
    for (size_t frames = count / perFrame; frames > 0; --frames)
        if (!sendFrameBytes(full)) return false;
    return count % perFrame == 0 || sendFrameBytes(frameOf(count % perFrame));
}

// Cuts are rising offsets: 3 and 7 in 10 bytes give pieces of 3, 4 and 3. A bad cut is found only
// when reached, after the earlier pieces have left. The lock is released between pieces, so
// another send can fall in between.
bool LoopbackGameServer::sendInPieces(const Bytes& bytes, const std::vector<size_t>& cuts) {
    size_t from = 0;
    for (size_t i = 0; i <= cuts.size(); ++i) {
        const size_t to = i < cuts.size() ? cuts[i] : bytes.size();
        if (to < from || to > bytes.size()) return false;
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kPieceGapMs));
        std::lock_guard<std::mutex> hold(m_mutex);
        if (!sendLocked(bytes.data() + from, to - from)) return false;
        from = to;
    }
    return true;
}

void LoopbackGameServer::dropClient() {
    std::lock_guard<std::mutex> hold(m_mutex);
    if (m_client < 0) return;
    m_dropping = true;
    // Only shut down, not closed: this ends the server thread's read, and that thread then closes
    // the socket in endClient.
    shutdown(m_client, SHUT_RDWR);
}
