/*
 * Runs an HTTP server on a background thread: the constructor binds the sockets and starts
 * serve(), which polls the listener together with a stop pipe and passes each accepted connection
 * to handle(). That reads one request, records it, looks up its answer and replies. The test's
 * thread and the server's share the answers and the requests under one mutex; the ports and
 * descriptors need no lock, being set before the thread starts and kept until it has been joined.
 */
#include "tests/support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// Longest request head (request line and headers) read; a longer one is dropped.
constexpr size_t kMaxHeadBytes = 64 * 1024;
// Largest request body read.
constexpr size_t kMaxBodyBytes = 32u << 20;
constexpr const char* kHeadEnd = "\r\n\r\n";

const char* reasonPhrase(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

bool sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a connection the client has closed into an error;
        // otherwise SIGPIPE could end the whole test process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // One send may take only part of the bytes, so the next starts where it stopped.
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Appends what arrives to the buffer; false on end of stream or error.
bool receiveMore(int fd, std::string& buffer) {
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }
}

// A socket bound to 127.0.0.1 and an ephemeral port; -1 on failure.
int boundSocket(uint16_t& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still zero here, which makes bind pick a free one; getsockname then writes the
    // chosen port into the address.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}
}  // namespace

LoopbackHttpServer::Answer LoopbackHttpServer::ok(const std::string& body) {
    return Answer{200, body, {}, false, true};
}

LoopbackHttpServer::Answer LoopbackHttpServer::status(int code, const std::string& body) {
    return Answer{code, body, {}, false, true};
}

LoopbackHttpServer::Answer LoopbackHttpServer::redirect(const std::string& location, int code) {
    return Answer{code, "", {"Location: " + location}, false, true};
}

LoopbackHttpServer::Answer LoopbackHttpServer::stall() {
    // The status and body are not sent, because handle() returns before it builds a reply for a
    // stalled answer.
    return Answer{200, "", {}, true, true};
}

std::string LoopbackHttpServer::Request::header(const std::string& name) const {
    for (const std::string& line : headers) {
        // The colon must follow the name directly, so "Content" does not match "Content-Length:
        // 5".
        if (line.size() > name.size() && line[name.size()] == ':' &&
            strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
            const size_t start = line.find_first_not_of(' ', name.size() + 1);
            return start == std::string::npos ? "" : line.substr(start);
        }
    }
    return "";
}

LoopbackHttpServer::LoopbackHttpServer() {
    m_listener = boundSocket(m_port);
    m_refuser = boundSocket(m_refusedPort);
    // After a failure no thread is started, and the descriptors opened so far are left for the
    // destructor to close.
    if (m_listener < 0 || m_refuser < 0 || ::listen(m_listener, SOMAXCONN) != 0) {
        m_error = std::string("loopback sockets: ") + std::strerror(errno);
        return;
    }
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        m_error = std::string("stop pipe: ") + std::strerror(errno);
        return;
    }
    // Started last, since serve() uses the listener and the pipe at once.
    m_thread = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    if (m_thread.joinable()) {
        // Nobody reads this byte, so the pipe stays readable: it ends a wait in waitForClose() and
        // then the loop in serve() as well.
        const char stop = 1;
        while (::write(m_stopPipe[1], &stop, 1) < 0 && errno == EINTR) {
        }
        m_thread.join();
    }
    for (int fd : {m_listener, m_refuser, m_stopPipe[0], m_stopPipe[1]})
        if (fd >= 0) ::close(fd);
}

void LoopbackHttpServer::answer(const std::string& target, const Answer& answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces an earlier answer for the target. handle() works on its own copy, so a request
    // already looked up keeps the old one.
    m_answers[target] = answer;
}

std::string LoopbackHttpServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + target;
}

std::string LoopbackHttpServer::refusedUrl(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(m_refusedPort) + target;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The copy is made under the lock, so the caller can go through it while the server records
    // more.
    return m_requests;
}

void LoopbackHttpServer::serve() {
    for (;;) {
        pollfd fds[2] = {{m_listener, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before accepting, so that a stop goes ahead of a client that is waiting.
        if (fds[1].revents) return;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Runs on the accepting thread, so a stalled answer holds up later clients until its own
        // client leaves or the server stops.
        handle(connection);
        ::close(connection);
    }
}

void LoopbackHttpServer::handle(int connection) {
    std::string buffer;
    size_t headEnd;
    // A read may bring part of a head, or a head with some of the body behind it. The search
    // therefore repeats over the whole buffer, and what follows the blank line is kept for the
    // body.
    while ((headEnd = buffer.find(kHeadEnd)) == std::string::npos) {
        if (buffer.size() > kMaxHeadBytes || !receiveMore(connection, buffer)) return;
    }

    Request request;
    size_t lineStart = 0;
    size_t lineEnd = buffer.find("\r\n");
    const std::string requestLine = buffer.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    // Without a first space, npos + 1 wraps to 0 and this search finds nothing either. For "GET /a
    // HTTP/1.1" the spaces are at 3 and 6, so the target is 2 characters long.
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos) return;
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    // The last header's line end is where the blank-line mark begins, so the loop stops at
    // headEnd. With "GET / HTTP/1.1" and "Host: a", lineEnd goes from 14 to 23, which equals
    // headEnd; without headers the two are equal from the start.
    while (lineEnd < headEnd) {
        lineStart = lineEnd + 2;
        lineEnd = buffer.find("\r\n", lineStart);
        request.headers.push_back(buffer.substr(lineStart, lineEnd - lineStart));
    }

    const std::string lengthText = request.header("Content-Length");
    // A missing or non-numeric length parses as 0, and the request then counts as having no body.
    const size_t bodyLength = std::strtoull(lengthText.c_str(), nullptr, 10);
    if (bodyLength > kMaxBodyBytes) return;
    // Such a client may hold its body back until it gets this interim reply, while the loop below
    // waits for that body. The size check comes first, so a body over the limit is not asked for.
    if (strcasecmp(request.header("Expect").c_str(), "100-continue") == 0 &&
        !sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n"))
        return;
    // With the head gone, the buffer's size counts body bytes alone and can be compared with
    // bodyLength.
    buffer.erase(0, headEnd + std::strlen(kHeadEnd));
    while (buffer.size() < bodyLength) {
        if (!receiveMore(connection, buffer)) return;
    }
    request.body = buffer.substr(0, bodyLength);

    Answer answer = status(404);
    {
        // The request is recorded before the reply goes out, so a test that has its reply finds
        // the request in requests(). The lock ends with this block, so a slow or stalled client
        // does not block answer() or requests().
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
        const auto scripted = m_answers.find(request.target);
        if (scripted != m_answers.end()) answer = scripted->second;
    }
    if (answer.stall) {
        waitForClose(connection);
        return;
    }
    std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                        reasonPhrase(answer.status) + "\r\nConnection: close\r\n";
    if (answer.withLength)
        reply += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    for (const std::string& line : answer.headers) reply += line + "\r\n";
    reply += "\r\n" + answer.body;
    sendAll(connection, reply);
}

void LoopbackHttpServer::waitForClose(int connection) {
    for (;;) {
        pollfd fds[2] = {{connection, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        std::string ignored;
        // Whatever the client still sends is read and dropped, so that poll can report its close.
        if (!receiveMore(connection, ignored)) return;
    }
}
