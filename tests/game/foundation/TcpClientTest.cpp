#include "game/foundation/TcpClient.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RefusingPort.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/ServerFrame.h"

namespace {

using Clock = std::chrono::steady_clock;

// A bound on a hang, not a speed goal: a close that waited out its threads' one-second socket
// waits and twenty one-second drain waits would take far longer.
constexpr int kCloseHangMs = 5000;

// The lines of a captured log.
std::vector<std::string> logLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int millisecondsSince(Clock::time_point start) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// A client connected to a fresh loopback server.
class TcpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << server.error();
        ASSERT_TRUE(client.openSocket(0));
    }

    void connect() {
        ASSERT_TRUE(client.connect("127.0.0.1", server.port()));
        ASSERT_TRUE(waitUntil([this] { return client.isConnected(); }));
        ASSERT_TRUE(server.waitForClient(5000));
    }

    // The next received block, waiting for it to arrive.
    Bytes nextBlock() {
        const uint8_t* block = nullptr;
        uint32_t length = 0;
        waitUntil([&] { return (block = client.popReceived(length)) != nullptr; });
        if (block == nullptr) return {};
        Bytes bytes(block, block + length);
        client.freeReceived(block);
        return bytes;
    }

    // The server's frame ended the connection: the client let go of it and queued nothing.
    void expectDisconnectedWithNothingQueued(const std::string& what) {
        EXPECT_TRUE(waitUntil([this] { return !client.isConnected(); })) << what;
        EXPECT_NE(server.waitForClientEnd(5000), LoopbackGameServer::ClientEnd::None) << what;
        uint32_t length = 0;
        EXPECT_EQ(client.popReceived(length), nullptr) << what;
        EXPECT_EQ(client.framesReceived(), 0) << what;
    }

    LoopbackGameServer server;
    TcpClient client;
};

TEST_F(TcpClientTest, RequestsArriveAsOneLengthPrefixedFrameEachInOrder) {
    connect();
    const Bytes requests[] = {ServerFrame::message("NET_SIC_join_game", 16, 1),
                              ServerFrame::message("NET_SIC_select_player", 12, 2),
                              ServerFrame::message("NET_SIC_building_up_level", 200, 3)};
    for (const Bytes& r : requests) EXPECT_TRUE(client.send(r.data(), r.size()));
    EXPECT_EQ(client.messagesSent(), 3);
    ASSERT_TRUE(server.waitForRequests(3, 5000));
    EXPECT_EQ(server.requests(), std::vector<Bytes>(std::begin(requests), std::end(requests)));
}

TEST_F(TcpClientTest, AFrameOfThreeMessagesArrivesAsOneBlockOfItsInflatedBytes) {
    connect();
    const std::vector<Bytes> messages = {ServerFrame::message("NET_SIS_a", 16, 1),
                                         ServerFrame::message("NET_SIS_b", 24, 2),
                                         ServerFrame::message("NET_SIS_c", 88, 3)};
    ASSERT_TRUE(server.sendFrame(messages));
    Bytes expected;
    for (const Bytes& m : messages) expected.insert(expected.end(), m.begin(), m.end());
    EXPECT_EQ(nextBlock(), expected);
    EXPECT_EQ(client.framesReceived(), 1);
}

// The exchange settles only once the server's handler has answered the request and the client
// holds the answer's frame: a test that steps frames waits on this before the game takes its
// messages in.
TEST_F(TcpClientTest, TheExchangeSettlesOnceTheRequestIsAnsweredAndItsFrameIsHeld) {
    std::atomic<bool> answer{false};
    server.onRequest([&](const Bytes&) {
        while (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.sendFrame({ServerFrame::message("NET_SIS_a", 16, 1)});
    });
    const auto settled = [this] {
        return server.exchangeSettled(static_cast<size_t>(client.messagesSent()),
                                      static_cast<size_t>(client.framesReceived()));
    };
    EXPECT_FALSE(settled()) << "no client yet";
    connect();
    EXPECT_TRUE(settled());
    const Bytes request = ServerFrame::message("NET_SIC_a", 16, 1);
    EXPECT_TRUE(client.send(request.data(), request.size()));
    EXPECT_TRUE(server.waitForRequests(1, 5000));
    EXPECT_FALSE(settled()) << "read, its handler still running";
    answer = true;
    EXPECT_TRUE(waitUntil(settled));
    EXPECT_EQ(client.framesReceived(), 1);
}

TEST_F(TcpClientTest, FramesCutAcrossSegmentsAreReassembled) {
    connect();
    const Bytes message = ServerFrame::message("NET_SIS_split", 400, 9);
    const Bytes frame = ServerFrame::of({message});
    // The compressed length two bytes and two, then the inflated length cut, then the data cut.
    ASSERT_TRUE(server.sendInPieces(frame, {2, 4, 6, 8, 11, frame.size() - 1}));
    EXPECT_EQ(nextBlock(), message);
}

TEST_F(TcpClientTest, AnAddressThatIsNotADottedQuadNeverConnects) {
    for (const char* host : {"localhost", "game.example", "127.0.0", "256.0.0.1", "", "1.2.3.4 "}) {
        ASSERT_TRUE(client.connect(host, server.port())) << host;
        EXPECT_TRUE(waitUntil([this] { return !client.isConnecting(); })) << host;
        EXPECT_FALSE(client.isConnected()) << host;
    }
    EXPECT_EQ(server.clientsAccepted(), 0);
    EXPECT_FALSE(TcpClient::parseAddress("localhost"));
    EXPECT_EQ(TcpClient::addressToString(*TcpClient::parseAddress("10.1.2.3")), "10.1.2.3");
}

TEST_F(TcpClientTest, ARefusedConnectionIsNeverReportedConnected) {
    RefusingPort refusing;
    ASSERT_TRUE(refusing.ok());
    testing::internal::CaptureStdout();
    ASSERT_TRUE(client.connect("127.0.0.1", refusing.port()));
    bool everConnected = false;
    waitUntil([&] {
        everConnected = everConnected || client.isConnected();
        return !client.isConnecting();
    });
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(client.isConnecting());
    EXPECT_FALSE(everConnected || client.isConnected());
    // The attempt itself failed; no network thread ever started on the dead socket.
    EXPECT_NE(log.find("connecting to 127.0.0.1"), std::string::npos) << log;
    EXPECT_EQ(log.find("receiving from"), std::string::npos) << log;
}

// A retry loop against a server that is down: the failure is logged once, then as a count
// each time the count doubles, and the count of the run once the server is reached.
TEST_F(TcpClientTest, TheSameFailedConnectAgainIsCountedNotLoggedAgain) {
    std::optional<RefusingPort> refusing(std::in_place);
    ASSERT_TRUE(refusing->ok());
    const uint16_t port = refusing->port();
    const std::string failed =
        "Engine: TcpClient: connecting to 127.0.0.1:" + std::to_string(port) +
        " failed: " + std::strerror(ECONNREFUSED);
    testing::internal::CaptureStdout();
    for (int attempt = 0; attempt < 5; ++attempt) {
        ASSERT_TRUE(client.connect("127.0.0.1", port));
        ASSERT_TRUE(waitUntil([this] { return !client.isConnecting(); }));
    }
    EXPECT_EQ(logLines(testing::internal::GetCapturedStdout()),
              (std::vector<std::string>{failed, failed + " (2 attempts in a row)",
                                        failed + " (4 attempts in a row)"}));

    // The server comes up on the port.
    refusing.reset();
    LoopbackGameServer up(port);
    ASSERT_TRUE(up.ok()) << up.error();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(client.connect("127.0.0.1", port));
    ASSERT_TRUE(waitUntil([this] { return client.isConnected(); }));
    EXPECT_EQ(logLines(testing::internal::GetCapturedStdout()),
              std::vector<std::string>{"Engine: TcpClient: connected to 127.0.0.1:" +
                                       std::to_string(port) + " after 5 failed attempts"});
    client.close();
}

TEST_F(TcpClientTest, ConnectingWhileConnectedFirstClosesTheOldConnectionInOrder) {
    connect();
    const Bytes before = ServerFrame::message("NET_SIC_one", 8);
    client.send(before.data(), before.size());
    ASSERT_TRUE(server.waitForRequests(1, 5000));
    connect();
    EXPECT_TRUE(waitUntil([this] { return server.clientsAccepted() == 2; }));
    const Bytes after = ServerFrame::message("NET_SIC_two", 8);
    EXPECT_TRUE(client.send(after.data(), after.size()));
    ASSERT_TRUE(server.waitForRequests(2, 5000));
    EXPECT_EQ(server.requests().back(), after);
}

TEST_F(TcpClientTest, SendWhileDisconnectedIsRefusedAndCountsNothing) {
    const Bytes request = ServerFrame::message("NET_SIC_join_game", 16);
    EXPECT_FALSE(client.send(request.data(), request.size()));
    EXPECT_EQ(client.messagesSent(), 0);

    connect();
    server.dropClient();
    ASSERT_TRUE(waitUntil([this] { return !client.isConnected(); }));
    EXPECT_FALSE(client.send(request.data(), request.size()));
    EXPECT_EQ(client.messagesSent(), 0);
}

TEST_F(TcpClientTest, ARequestThatCannotBeQueuedIsRefusedAndNotCounted) {
    connect();
    const uint8_t byte = 0;
    // Its length prefix would make a block longer than any block can be; nothing is read.
    EXPECT_FALSE(client.send(&byte, UINT32_MAX - 1));
    EXPECT_EQ(client.messagesSent(), 0);
}

TEST_F(TcpClientTest, TheServerClosingIsNoticedWithinAboutASecond) {
    connect();
    const auto dropped = Clock::now();
    server.dropClient();
    EXPECT_TRUE(waitUntil([this] { return !client.isConnected(); }, 1500));
    EXPECT_LT(millisecondsSince(dropped), 1500);
}

TEST_F(TcpClientTest, ANormalCloseEndsTheConnectionInOrderWithoutAReset) {
    connect();
    const Bytes request = ServerFrame::message("NET_SIC_bye", 8);
    client.send(request.data(), request.size());
    ASSERT_TRUE(server.waitForRequests(1, 5000));
    client.close();
    EXPECT_EQ(server.waitForClientEnd(5000), LoopbackGameServer::ClientEnd::Closed);
    EXPECT_FALSE(client.isConnected());
}

// The send thread is stuck on a server that reads nothing: close still returns at once, and
// the requests it never wrote are dropped with their count in the log.
TEST_F(TcpClientTest, CloseWithABackedUpConnectionIsPromptAndDropsTheQueuedRequests) {
    client.setMaxUnsentBytes(64u << 20);
    connect();
    server.pauseReading(true);
    // More than the kernel's socket buffers hold between the two ends.
    const Bytes big = ServerFrame::message("NET_SIC_big", 250000);
    for (int i = 0; i < 80; ++i) ASSERT_TRUE(client.send(big.data(), big.size()));
    testing::internal::CaptureStdout();
    const auto closing = Clock::now();
    client.close();
    const int took = millisecondsSince(closing);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_LT(took, kCloseHangMs);
    EXPECT_NE(log.find("were not sent and are dropped"), std::string::npos) << log;
    server.pauseReading(false);
}

TEST_F(TcpClientTest, CloseDoesNotWaitForTheRestOfATruncatedFrame) {
    connect();
    const Bytes frame = ServerFrame::of({ServerFrame::message("NET_SIS_cut", 300)});
    ASSERT_TRUE(server.sendRaw(Bytes(frame.begin(), frame.begin() + 12)));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the rest never comes
    const auto closing = Clock::now();
    client.close();
    EXPECT_LT(millisecondsSince(closing), kCloseHangMs);
}

TEST_F(TcpClientTest, AFrameCutShortByTheServerClosingQueuesNothing) {
    connect();
    const Bytes frame = ServerFrame::of({ServerFrame::message("NET_SIS_cut", 300)});
    ASSERT_TRUE(server.sendRaw(Bytes(frame.begin(), frame.begin() + 12)));
    server.dropClient();
    expectDisconnectedWithNothingQueued("truncated");
}

TEST_F(TcpClientTest, FramesThatBreakTheRulesCloseTheConnection) {
    const Bytes message = ServerFrame::message("NET_SIS_fine", 64, 5);
    const Bytes data = ServerFrame::compress(message);
    const uint32_t n = static_cast<uint32_t>(data.size());
    const uint32_t limit = TcpClient::kDefaultMaxFrameBytes;
    Bytes trailing = data;
    trailing.push_back(0);
    struct Case {
        std::string what;
        Bytes frame;
    };
    const Case cases[] = {
        {"compressed length over the limit", ServerFrame::withLengths(limit + 1, 64, data)},
        {"inflated length over the limit", ServerFrame::withLengths(n, limit + 1, data)},
        {"both lengths at their maximum", ServerFrame::withLengths(UINT32_MAX, UINT32_MAX, {})},
        {"inflates to less than announced", ServerFrame::withLengths(n, 65, data)},
        {"inflates to more than announced", ServerFrame::withLengths(n, 63, data)},
        {"bytes behind the compressed data", ServerFrame::withLengths(n + 1, 64, trailing)},
        {"data that is not LZO1X", ServerFrame::withLengths(32, 64, Bytes(32, 0xFF))},
        {"no data at all", ServerFrame::withLengths(0, 64, {})},
    };
    for (const Case& c : cases) {
        connect();
        ASSERT_TRUE(server.sendRaw(c.frame)) << c.what;
        expectDisconnectedWithNothingQueued(c.what);
    }
}

TEST_F(TcpClientTest, TheFrameLimitIsASetting) {
    client.setMaxFrameBytes(1024);
    connect();
    const Bytes small = ServerFrame::message("NET_SIS_small", 1024);
    ASSERT_TRUE(server.sendFrame({small}));
    EXPECT_EQ(nextBlock(), small);
    ASSERT_TRUE(server.sendFrame({ServerFrame::message("NET_SIS_large", 1025)}));
    EXPECT_TRUE(waitUntil([this] { return !client.isConnected(); }));
    EXPECT_EQ(client.framesReceived(), 1);
}

TEST_F(TcpClientTest, AnEmptyFrameIsAcceptedAndQueuesNothing) {
    connect();
    const Bytes message = ServerFrame::message("NET_SIS_after", 32);
    ASSERT_TRUE(server.sendRaw(ServerFrame::withLengths(0, 0, {})));
    ASSERT_TRUE(server.sendFrame({message}));
    EXPECT_EQ(nextBlock(), message);
    EXPECT_TRUE(client.isConnected());
    EXPECT_EQ(client.framesReceived(), 2);
}

TEST_F(TcpClientTest, FramesWaitingPastTheReceivedBoundCloseTheConnection) {
    // Frames arrive while the game takes none of them, as with its frame loop stalled.
    client.setMaxReceivedBytes(3000);
    connect();
    // The server's sends fail once the client has hung up.
    for (int i = 0; i < 10; ++i) server.sendFrame({ServerFrame::message("NET_SIS_big", 1000)});
    EXPECT_TRUE(waitUntil([this] { return !client.isConnected(); }));
    EXPECT_EQ(client.framesReceived(), 3);
    int64_t waiting = 0;
    uint32_t length = 0;
    while (const uint8_t* block = client.popReceived(length)) {
        waiting += length;
        client.freeReceived(block);
    }
    EXPECT_EQ(waiting, 3000);
}

TEST_F(TcpClientTest, RequestsPastTheUnsentBoundAreRefusedAndNotCounted) {
    client.setMaxUnsentBytes(64);
    connect();
    const Bytes large(61, 1);  // 65 bytes with its length prefix
    const Bytes small(60, 2);
    EXPECT_FALSE(client.send(large.data(), static_cast<uint32_t>(large.size())));
    EXPECT_TRUE(client.send(small.data(), static_cast<uint32_t>(small.size())));
    EXPECT_EQ(client.messagesSent(), 1);
    ASSERT_TRUE(server.waitForRequests(1, 5000));
}

TEST_F(TcpClientTest, AFrameStalledMidwayClosesTheConnectionButAnIdleOneStays) {
    client.setFrameDeadlineMs(300);
    connect();
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    EXPECT_TRUE(client.isConnected());

    const Bytes frame = ServerFrame::of({ServerFrame::message("NET_SIS_stall", 300)});
    ASSERT_TRUE(server.sendRaw(Bytes(frame.begin(), frame.begin() + 4)));  // inside the header
    expectDisconnectedWithNothingQueued("stalled in the header");

    connect();
    ASSERT_TRUE(server.sendRaw(Bytes(frame.begin(), frame.begin() + 12)));  // inside the data
    expectDisconnectedWithNothingQueued("stalled in the data");
}

// A server that sends a frame a byte at a time, each byte well within the deadline of the one
// before, is cut once the frame has taken the deadline from its first byte.
TEST_F(TcpClientTest, AFrameThatTricklesIsCutAtTheDeadlineFromItsStart) {
    constexpr int kDeadlineMs = 600;
    constexpr int kByteGapMs = 100;
    client.setFrameDeadlineMs(kDeadlineMs);
    connect();
    const Bytes frame = ServerFrame::of({ServerFrame::message("NET_SIS_trickle", 200)});
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        for (size_t i = 0; i < frame.size() && !stop; ++i) {
            if (!server.sendRaw(Bytes{frame[i]})) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(kByteGapMs));
        }
    });
    const Clock::time_point start = Clock::now();
    // The whole frame would take 20 s at this pace; the deadline ends it long before.
    const bool cut = waitUntil([this] { return !client.isConnected(); }, 10 * kDeadlineMs);
    const int tookMs = millisecondsSince(start);
    stop = true;
    trickle.join();
    EXPECT_TRUE(cut) << "still connected after " << tookMs << " ms of trickling";
    EXPECT_GE(tookMs, kDeadlineMs - kByteGapMs);
    expectDisconnectedWithNothingQueued("trickled");
}

TEST_F(TcpClientTest, ReopenDropsWhatWasReceivedAndLeavesTheClientReadyToConnect) {
    connect();
    ASSERT_TRUE(server.sendFrame({ServerFrame::message("NET_SIS_late", 16)}));
    ASSERT_TRUE(waitUntil([this] { return client.framesReceived() == 1; }));
    client.reopen();
    EXPECT_FALSE(client.isConnected());
    uint32_t length = 0;
    EXPECT_EQ(client.popReceived(length), nullptr);
    connect();
    EXPECT_EQ(client.framesReceived(), 0);
}

}  // namespace
