/*
 * Runs a small HTTP server on a thread of its own: the constructor loads the pages and opens the
 * listening socket, run() takes one client after another, and answer() reads the request head,
 * picks a reply by method and target and sends it. The texts are const once built, so the thread
 * reads them without a lock, while the drop counts, the request count and the stop flag are
 * atomics shared with the caller's thread. Returning from answer() without sending is how a
 * request is dropped, since run() closes the socket either way.
 */
#include "tools/loopback/LoopbackListServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "tools/loopback/listenOnLoopback.h"

namespace {

constexpr char kListPrefix[] = "/vuzodi/login_list_";
constexpr char kListSuffix[] = ".xml";

bool isListTarget(const std::string& target) {
    const size_t prefix = std::strlen(kListPrefix), suffix = std::strlen(kListSuffix);
    // The size must exceed the 19 prefix and 4 suffix characters together, so at least one
    // character names the channel: "/vuzodi/login_list_1.xml" has 24 and matches,
    // "/vuzodi/login_list_.xml" has 23 and does not.
    return target.size() > prefix + suffix && target.compare(0, prefix, kListPrefix) == 0 &&
           target.compare(target.size() - suffix, suffix, kListSuffix) == 0;
}

// A page of the sample data, whole; empty, and said on the error output, when it cannot be read.
std::string readPage(const char* what, const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "loopback server: cannot read the %s page %s\n", what, path);
        return std::string();
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

LoopbackListServer::LoopbackListServer(uint16_t loginPort, uint16_t port)
    : m_list(listText(loginPort)),
      m_notice(readPage("notice", LOOPBACK_NOTICE_FILE)),
      m_manual(readPage("game information", LOOPBACK_MANUAL_FILE)),
      m_englishNotice(readPage("English notice", LOOPBACK_ENGLISH_NOTICE_FILE)),
      m_englishManual(readPage("English game information", LOOPBACK_ENGLISH_MANUAL_FILE)) {
    m_listen = listenOnLoopback(port, SOMAXCONN, m_port, m_error);
    // Without a socket no thread starts, and the negative m_listen makes the destructor skip both
    // the join and the close.
    if (m_listen < 0) return;
    m_thread = std::thread([this] { run(); });
}

LoopbackListServer::~LoopbackListServer() {
    // The flag is set before the wake so that the woken thread finds it set. The socket is closed
    // only after the join, because run() uses it until then.
    m_stop = true;
    m_wake.notify();
    if (m_thread.joinable()) m_thread.join();
    if (m_listen >= 0) close(m_listen);
}

std::string LoopbackListServer::listText(uint16_t loginPort) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<list>\n"
           "  <login id=\"1\" state=\"1\" name=\"Loopback\" ip=\"127.0.0.1\" port=\"" +
           std::to_string(loginPort) + "\" zone=\"1\"/>\n</list>\n";
}

void LoopbackListServer::run() {
    while (!m_stop) {
        if (!m_wake.waitFor(m_listen)) continue;
        const int client = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        answer(client);
        close(client);
    }
}

void LoopbackListServer::answer(int client) {
    std::string head;
    char chunk[1024];
    size_t headEnd = std::string::npos;
    // The whole head is searched again after each read, so a blank line split between two chunks
    // is still found. The size is tested before a read, not after it, so head can grow to 8192 +
    // 1024 = 9216 bytes. Bytes behind the blank line are the start of a body and stay in head for
    // readBody().
    while ((headEnd = head.find("\r\n\r\n")) == std::string::npos) {
        if (head.size() > kMaxHeadBytes || m_stop || !m_wake.waitFor(client, kClientWaitMs)) return;
        const ssize_t n = recv(client, chunk, sizeof chunk, 0);
        if (n <= 0) return;
        head.append(chunk, static_cast<size_t>(n));
    }
    // "<METHOD> <target> HTTP/1.1"
    const size_t start = head.find(' ') + 1, end = head.find(' ', start);
    // If nothing read holds a space, start wraps from npos to 0: method becomes the whole text,
    // target stays empty and the request ends in the 404 branch.
    const std::string method = head.substr(0, start - 1);
    const std::string target =
        end != std::string::npos && end < headEnd ? head.substr(start, end - start) : std::string();
    std::string status = "200 OK";
    std::string body;
    std::string type = "text/plain";
    if (method == "GET" && isListTarget(target)) {
        // Counted before the drop test, so that dropped requests show in listRequests() too.
        ++m_listRequests;
        if (m_listsToDrop > 0) {
            --m_listsToDrop;
            return;
        }
        body = m_list;
        type = "text/xml";
    } else if (const std::string* page = method == "GET" ? pageAt(target) : nullptr) {
        if (m_pagesToDrop > 0) {
            --m_pagesToDrop;
            return;
        }
        body = *page;
        type = "text/html; charset=utf-8";
    } else if (method == "POST" && target == kOrderTarget) {
        std::string request;
        // A body that does not come whole closes the connection without a reply, so the order desk
        // sees only bodies of the announced length.
        if (!readBody(client, head, headEnd, request)) return;
        body = m_orders.answer(request);
        type = "application/json";
    } else {
        status = "404 Not Found";
    }
    const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                              "\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body;
    size_t sent = 0;
    // send() may take only part of the reply, so the loop goes on from the first unsent byte.
    // MSG_NOSIGNAL turns a client that has gone into an error return instead of a SIGPIPE that
    // would end the process.
    while (sent < reply.size()) {
        const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

const std::string* LoopbackListServer::pageAt(const std::string& target) const {
    const std::pair<const char*, const std::string*> pages[] = {
        {kNoticeTarget, &m_notice},
        {kManualTarget, &m_manual},
        {kEnglishNoticeTarget, &m_englishNotice},
        {kEnglishManualTarget, &m_englishManual},
    };
    // An unread page is an empty string and counts as absent, which gives the 404. The pointer
    // returned is to a member, so it outlives this local table.
    for (const auto& [where, page] : pages)
        if (target == where && !page->empty()) return page;
    return nullptr;
}

bool LoopbackListServer::readBody(int client, const std::string& head, size_t headEnd,
                                  std::string& body) const {
    // The length header, its name in any case.
    std::string lower = head.substr(0, headEnd);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The leading line break ties the match to the start of a header line, and lower stops at
    // headEnd, so the same words inside the body are not taken for the header.
    const size_t field = lower.find("\r\ncontent-length:");
    if (field == std::string::npos) return false;
    char* numberEnd = nullptr;
    // strtoull skips the blanks after the colon and stops at the line's end; a value without
    // digits gives 0 and so an empty body.
    const unsigned long long length =
        std::strtoull(lower.c_str() + field + std::strlen("\r\ncontent-length:"), &numberEnd, 10);
    if (length > kMaxBodyBytes) return false;
    // The 4 skips the blank line's "\r\n\r\n"; what came behind it was already received and will
    // not come again.
    body = head.substr(headEnd + 4);
    char chunk[1024];
    while (body.size() < length) {
        if (m_stop || !m_wake.waitFor(client, kClientWaitMs)) return false;
        const ssize_t n = recv(client, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        body.append(chunk, static_cast<size_t>(n));
    }
    // The last chunk may bring more than was announced; the surplus is cut off.
    body.resize(static_cast<size_t>(length));
    return true;
}
