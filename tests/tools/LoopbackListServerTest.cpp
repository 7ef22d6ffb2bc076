/*
 * Runs the list server in the test process and talks to it over plain TCP sockets, so status
 * lines, headers and bodies are checked as they arrive on the wire. The get and post helpers build
 * a request text, request() opens one connection for it and collects the answer, and body() cuts
 * off the head. Pages are compared with the sample files under DATA_SOURCE_DIR, read anew by each
 * test. Orders are signed here with the same suffix setting the program holds, and a callback
 * records what reaches the credit.
 */
#include "tools/loopback/LoopbackListServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/CipherSettings.h"
#include "game/foundation/CryptUtil.h"

namespace {

// Sends the request head to the server on 127.0.0.1 and reads the whole answer, which ends
// with the connection; empty when the connection fails.
std::string request(uint16_t port, const std::string& head) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::string();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // A partial send counts as a failure and leaves the answer empty. MSG_NOSIGNAL turns a write
    // to a closed connection into an error instead of a SIGPIPE that would end the test run.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size())) {
        char chunk[4096];
        ssize_t n = 0;
        while ((n = recv(fd, chunk, sizeof chunk, 0)) > 0) answer.append(chunk, n);
    }
    close(fd);
    return answer;
}

std::string get(uint16_t port, const std::string& target) {
    return request(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

std::string body(const std::string& answer) {
    // Cuts at the first blank line, so later ones stay in the body. An empty result means either
    // an empty body or no complete head, which is why most callers check the status line as well.
    const size_t end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

TEST(LoopbackListServer, ServesTheSampleNoticeAtTheBoardsAddress) {
    std::ifstream file(DATA_SOURCE_DIR "/loopback/notice.html", std::ios::binary);
    const std::string notice((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
    // A file that could not be opened reads as empty text; this stops the test before two empty
    // pages could pass as equal.
    ASSERT_NE(notice.find("<title>"), std::string::npos);

    // 4400 is the value that listText() gets in the last check; the requests themselves go to
    // lists.port().
    LoopbackListServer lists(4400);
    ASSERT_TRUE(lists.ok()) << lists.error();
    EXPECT_EQ(lists.noticePage(), notice);
    const std::string answer = get(lists.port(), LoopbackListServer::kNoticeTarget);
    EXPECT_EQ(answer.compare(0, 15, "HTTP/1.1 200 OK"), 0) << answer;
    EXPECT_NE(answer.find("Content-Type: text/html; charset=utf-8\r\n"), std::string::npos);
    EXPECT_NE(answer.find("Content-Length: " + std::to_string(notice.size()) + "\r\n"),
              std::string::npos);
    EXPECT_EQ(body(answer), notice);

    // Only that address, and only a GET.
    for (const std::string& head :
         {"GET /vuzodi/notice.htm HTTP/1.1\r\n\r\n", "POST /vuzodi/notice.html HTTP/1.1\r\n\r\n"}) {
        // The first head is one letter short of the page's address, the second has the right
        // address but the wrong method.
        const std::string refused = request(lists.port(), head);
        EXPECT_EQ(refused.compare(0, 22, "HTTP/1.1 404 Not Found"), 0) << head;
        EXPECT_EQ(body(refused), "") << head;
    }
    // The server lists are served beside it.
    EXPECT_EQ(body(get(lists.port(), "/vuzodi/login_list_yq.xml")),
              LoopbackListServer::listText(4400));
}

// The settings' help opens the game information page, and English client options name the
// English notice and game information: the sample's pages, each served as the notice is.
TEST(LoopbackListServer, ServesTheSampleGameInformationAndTheEnglishPages) {
    LoopbackListServer lists(4400);
    ASSERT_TRUE(lists.ok()) << lists.error();
    struct Page {
        const char* file;
        const char* target;
        const std::string& served;
    };
    const Page pages[] = {
        {"manual.html", LoopbackListServer::kManualTarget, lists.manualPage()},
        {"notice_en.html", LoopbackListServer::kEnglishNoticeTarget, lists.englishNoticePage()},
        {"manual_en.html", LoopbackListServer::kEnglishManualTarget, lists.englishManualPage()},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        std::ifstream file(std::string(DATA_SOURCE_DIR "/loopback/") + page.file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        // Proves the sample was read and has content before it serves as the expected text.
        ASSERT_NE(text.find("<p>"), std::string::npos);
        EXPECT_EQ(page.served, text);
        const std::string answer = get(lists.port(), page.target);
        EXPECT_EQ(answer.compare(0, 15, "HTTP/1.1 200 OK"), 0) << answer;
        EXPECT_NE(answer.find("Content-Type: text/html; charset=utf-8\r\n"), std::string::npos);
        EXPECT_EQ(body(answer), text);
    }
}

std::string post(uint16_t port, const std::string& target, const std::string& body) {
    return request(port, "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body);
}

// Product "pack" and server "7" are fixed here and repeated in signOf(), so the two must change
// together. Values go in unescaped and must hold no quotes or backslashes.
std::string order(const std::string& account, const std::string& type, const std::string& sign) {
    return "{\"account_id\": \"" + account + "\", \"type\": \"" + type +
           "\", \"product_id\": \"pack\", \"server_id\": \"7\", \"sign\": \"" + sign + "\"}";
}

// The MD5 covers account, type, product, server and suffix joined without separators: for 1001 and
// 10002 that is "100110002pack7" followed by the suffix.
std::string signOf(const std::string& account, const std::string& type) {
    return CryptUtil::md5(account + type + "pack7" + CipherSettings::instance()->orderSignSuffix());
}

// An order request is answered with an order number only when its sign holds and the credit
// takes the account's goods; the credit sees the account and goods of the request.
TEST(LoopbackListServer, AnOrderIsNumberedOnlyWhenSignedAndCredited) {
    LoopbackListServer lists(4400);
    ASSERT_TRUE(lists.ok()) << lists.error();
    std::vector<std::pair<int32_t, int32_t>> credited;
    // Records the call before deciding, so the refused goods 10009 still show up in the list. The
    // vector is captured by reference and must outlive the orders posted below.
    lists.orders().onOrder([&credited](int32_t account, int32_t goods) {
        credited.emplace_back(account, goods);
        return goods != 10009;
    });
    // Order matters, as the numbers run on through one server: the four refusals after LB-1 use up
    // none, so the last order gets LB-2. The second case carries a sign made for other goods, and
    // the fourth is signed correctly but its account is not a number.
    const struct {
        std::string body;
        std::string answer;
    } cases[] = {
        {order("1001", "10002", signOf("1001", "10002")), R"({"ecode": "0", "order": "LB-1"})"},
        {order("1001", "10002", signOf("1001", "10003")), R"({"ecode": "1"})"},
        {order("1001", "10009", signOf("1001", "10009")), R"({"ecode": "1"})"},
        {order("x", "10002", signOf("x", "10002")), R"({"ecode": "1"})"},
        {"not json", R"({"ecode": "1"})"},
        {order("1001", "10003", signOf("1001", "10003")), R"({"ecode": "0", "order": "LB-2"})"},
    };
    for (const auto& c : cases) {
        const std::string answer = post(lists.port(), LoopbackListServer::kOrderTarget, c.body);
        EXPECT_EQ(answer.compare(0, 15, "HTTP/1.1 200 OK"), 0) << answer;
        EXPECT_EQ(body(answer), c.answer) << c.body;
    }
    // Three of the six requests reach the credit. The wrong sign, the account "x" and the
    // unreadable body are turned down before it.
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {1001, 10002}, {1001, 10009}, {1001, 10003}};
    EXPECT_EQ(credited, expected);
    EXPECT_EQ(lists.orders().issued(), 2);

    // A body over the limit is not read and the order not answered; a GET of the desk is not
    // an order.
    const std::string large = order("1001", "10002", signOf("1001", "10002")) +
                              std::string(LoopbackListServer::kMaxBodyBytes, ' ');
    EXPECT_EQ(body(post(lists.port(), LoopbackListServer::kOrderTarget, large)), "");
    EXPECT_EQ(get(lists.port(), LoopbackListServer::kOrderTarget).compare(0, 12, "HTTP/1.1 404"),
              0);
    // Still three entries, so neither of the last two requests reached the credit.
    EXPECT_EQ(credited.size(), expected.size());
}

}  // namespace
