#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "tools/loopback/LoopbackOrders.h"
#include "tools/loopback/LoopbackWake.h"

// The update server's pages for the loopback server program, over HTTP on 127.0.0.1: a GET of
// any channel's server list ("/vuzodi/login_list_<…>.xml") is answered with a list of one open
// server, the loopback login server, a GET of kNoticeTarget with the notice board's page, a GET
// of kManualTarget with the game information page (the settings' help), the same of their
// English targets with the English pages, and a POST of
// kOrderTarget (the purchase flow's order request) by its order desk; anything else with
// 404. One connection at a time, each closed after its answer.
class LoopbackListServer {
public:
    // Where the notice board's page is served. The page is the sample's notice,
    // data/loopback/notice.html, read as the server starts; without the file the address
    // answers 404, and the server says so on its error output.
    static constexpr char kNoticeTarget[] = "/vuzodi/notice.html";
    // Where the game information page is served: the sample's data/loopback/manual.html, read
    // and answered as the notice is.
    static constexpr char kManualTarget[] = "/vuzodi/manual.html";
    // Where the two pages are served in English (data/loopback/notice_en.html and
    // manual_en.html), which the English client options name.
    static constexpr char kEnglishNoticeTarget[] = "/vuzodi/notice_en.html";
    static constexpr char kEnglishManualTarget[] = "/vuzodi/manual_en.html";
    // Where the order requests go.
    static constexpr char kOrderTarget[] = "/vuzodi/order";

    // Longest request head read; a longer one is dropped unanswered.
    static constexpr size_t kMaxHeadBytes = 8 * 1024;
    // Longest request body read; a longer one is dropped unanswered.
    static constexpr size_t kMaxBodyBytes = 4 * 1024;
    // How long the server's thread waits on a client that sends nothing.
    static constexpr int kClientWaitMs = 2000;

    // Listens on the port (0: an ephemeral one); the list names the login server's port.
    LoopbackListServer(uint16_t loginPort, uint16_t port = 0);
    ~LoopbackListServer();
    LoopbackListServer(const LoopbackListServer&) = delete;
    LoopbackListServer& operator=(const LoopbackListServer&) = delete;

    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }
    uint16_t port() const { return m_port; }

    // The list served: one open server "Loopback" (id 1, zone 1) at 127.0.0.1 and the port.
    static std::string listText(uint16_t loginPort);
    // The notice page served; empty when it could not be read.
    const std::string& noticePage() const { return m_notice; }
    // The game information page served; empty when it could not be read.
    const std::string& manualPage() const { return m_manual; }
    const std::string& englishNoticePage() const { return m_englishNotice; }
    const std::string& englishManualPage() const { return m_englishManual; }
    // The desk that answers the order requests.
    LoopbackOrders& orders() { return m_orders; }
    // The next count requests for a server list are closed unanswered, as by an update server
    // that is down; the ones after them are served again.
    void dropLists(int count) { m_listsToDrop = count; }
    // The next count requests for a page are closed unanswered in the same way.
    void dropPages(int count) { m_pagesToDrop = count; }
    // The requests for a server list read so far, dropped ones included.
    int listRequests() const { return m_listRequests; }

private:
    void run();
    void answer(int client);
    // The page served at the target, or null when none is (or it could not be read).
    const std::string* pageAt(const std::string& target) const;
    // The body of a POST whose head (and perhaps the body's start) was read; false when it
    // has no length, is over the limit or did not come whole.
    bool readBody(int client, const std::string& head, size_t headEnd, std::string& body) const;

    int m_listen = -1;
    uint16_t m_port = 0;
    std::string m_error;
    const std::string m_list;
    const std::string m_notice;
    const std::string m_manual;
    const std::string m_englishNotice;
    const std::string m_englishManual;
    LoopbackOrders m_orders;
    std::atomic<int> m_listsToDrop{0};
    std::atomic<int> m_pagesToDrop{0};
    std::atomic<int> m_listRequests{0};
    std::atomic<bool> m_stop{false};
    LoopbackWake m_wake;
    std::thread m_thread;
};
