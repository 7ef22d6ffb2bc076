/*
 * Runs a SimpleNetSession against a loopback server and checks which messages it hands out, and
 * when. Frames from the server reach the session's client in the background, but nothing is
 * dispatched until the test steps a frame; that step walks the received blocks and passes their
 * messages through the NetDispatcher to a Recorder, whose log of names and sizes the tests
 * compare. So a test connects, sends from the server, waits until the client holds the frames and
 * then steps; stepping before that wait would leave the outcome to timing.
 */
#include "game/foundation/SimpleNetSession.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/hashName.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/ServerFrame.h"

namespace {

using Log = std::vector<std::string>;

// Subscribes to messages by name and writes "name:size" into a log for each one dispatched,
// then runs the action set for that name.
class Recorder {
public:
    explicit Recorder(Log& log) : m_log(log) {}
    ~Recorder() {
        // The dispatcher is a shared instance that was given this object's address, so every name
        // is taken back before the Recorder is gone.
        for (const auto& entry : m_names)
            NetDispatcher::instance()->unsubscribe(entry.second.c_str(), this,
                                                   &Recorder::onMessage);
    }

    // Both maps are keyed by the hash of the name, because onMessage has just the message's id to
    // look them up with. The size rule accepts a bare header, so tests can send 8-byte messages
    // without a body. With no action given, the stored function is empty and onMessage skips it.
    void subscribe(const char* name, std::function<void()> action = nullptr) {
        NetDispatcher::instance()->subscribe(name, this, &Recorder::onMessage,
                                             NetMsgSize::atLeast(NetMsgHeader::kBytes));
        m_names[hashName(name)] = name;
        m_actions[hashName(name)] = std::move(action);
    }

    void onMessage(const NetMsg& msg, int) {
        // Logged before the action runs, so a message whose handler closes or reconnects the
        // session is already on record.
        m_log.push_back(m_names[msg.id()] + ":" + std::to_string(msg.size()));
        if (m_actions[msg.id()]) m_actions[msg.id()]();
    }

private:
    Log& m_log;
    std::map<uint32_t, std::string> m_names;
    std::map<uint32_t, std::function<void()>> m_actions;
};

// A session made with new and driven by the director's frames, and a loopback server.
class SimpleNetSessionTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error();
        session = new SimpleNetSession();
        frames.emplace();
        recorder.subscribe("NET_SIS_a");
        recorder.subscribe("NET_SIS_b");
    }
    void TearDown() override {
        // The order matters: the frame stepper goes first, then the scheduler drops its update for
        // the session before the session is released, and the base class comes last because the
        // director is still used here.
        frames.reset();
        director->getScheduler()->unscheduleUpdateForTarget(session);
        session->release();
        ViewTest::TearDown();
    }

    // Returns once both ends agree that the new connection exists. The accepted count is read
    // beforehand, so this also works for a second or replacing connection. No frame is stepped, so
    // session->isConnected() still shows the state from before.
    void connect() {
        const int accepted = server.clientsAccepted();
        session->connect("127.0.0.1", server.port());
        ASSERT_TRUE(waitUntil([this] { return session->client().isConnected(); }));
        ASSERT_TRUE(waitUntil([&] { return server.clientsAccepted() == accepted + 1; }));
    }
    // The client counts from zero on each connection, so count means frames since the latest
    // connect. The match is exact: a count that has already gone past it times out.
    void waitForFrames(int count) {
        ASSERT_TRUE(waitUntil([&] { return session->client().framesReceived() == count; }));
    }

    LoopbackGameServer server;
    SimpleNetSession* session = nullptr;  // unscheduled and released by TearDown
    std::optional<FrameStepper> frames;   // goes before the director
    // Declared before recorder, which keeps a reference to it: members are destroyed in reverse
    // order, so the log outlives its writer.
    Log log;
    Recorder recorder{log};
};

Bytes concat(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(SimpleNetSessionTest, TheMessagesOfOneFrameAreDispatchedInOrderInOneFrame) {
    recorder.subscribe("NET_SIS_c");
    connect();
    ASSERT_TRUE(server.sendFrame({ServerFrame::message("NET_SIS_a", 16),
                                  ServerFrame::message("NET_SIS_b", 24),
                                  ServerFrame::message("NET_SIS_c", 88)}));
    waitForFrames(1);
    frames->step();
    EXPECT_EQ(log, (Log{"NET_SIS_a:16", "NET_SIS_b:24", "NET_SIS_c:88"}));
    frames->step();
    EXPECT_EQ(log.size(), 3u) << "the block was dispatched once";
}

TEST_F(SimpleNetSessionTest, EveryFrameReceivedBeforeAFrameIsDispatchedInIt) {
    connect();
    ASSERT_TRUE(server.sendFrame({ServerFrame::message("NET_SIS_a", 8)}));
    // The middle message has no subscriber. It is passed over without a log entry, and the walk
    // goes on to the message behind it.
    ASSERT_TRUE(server.sendFrame({ServerFrame::message("NET_SIS_b", 12),
                                  ServerFrame::message("NET_SIS_unknown", 8),
                                  ServerFrame::message("NET_SIS_a", 20)}));
    waitForFrames(2);
    // The first frame since the connect: one step both notices the connection and dispatches all
    // that has arrived.
    frames->step();
    EXPECT_EQ(log, (Log{"NET_SIS_a:8", "NET_SIS_b:12", "NET_SIS_a:20"}));
}

TEST_F(SimpleNetSessionTest, ConnectedFollowsTheClientAndNothingIsDispatchedWhileDown) {
    frames->step();
    EXPECT_FALSE(session->isConnected());
    connect();
    EXPECT_FALSE(session->isConnected()) << "as of the last frame";
    frames->step();
    EXPECT_TRUE(session->isConnected());

    // A frame that arrived before the connection dropped is never dispatched.
    ASSERT_TRUE(server.sendFrame({ServerFrame::message("NET_SIS_a", 8)}));
    waitForFrames(1);
    server.dropClient();
    // The client has to notice the drop before the step; otherwise the frame could still find the
    // connection up and dispatch the message.
    ASSERT_TRUE(waitUntil([this] { return !session->client().isConnected(); }));
    frames->step();
    EXPECT_FALSE(session->isConnected());
    EXPECT_TRUE(log.empty());

    connect();
    frames->step();
    EXPECT_TRUE(session->isConnected());

    // A connect that replaces a live connection: down from the connect on, and up only once a
    // frame sees the new connection, so that no request goes into the gap between the two.
    connect();
    EXPECT_FALSE(session->isConnected()) << "the replaced connection is not the new one";
    frames->step();
    EXPECT_TRUE(session->isConnected());
}

TEST_F(SimpleNetSessionTest, ARequestThroughADisconnectedSessionIsNotQueued) {
    const Bytes early = ServerFrame::message("NET_SIC_join_game", 16, 1);
    EXPECT_FALSE(session->send(early.data(), early.size()));
    connect();
    const Bytes request = ServerFrame::message("NET_SIC_select_player", 12, 2);
    // No frame has run since the connect, so sending does not depend on the per-frame
    // isConnected().
    EXPECT_TRUE(session->send(request.data(), request.size()));
    ASSERT_TRUE(server.waitForRequests(1, 5000));
    EXPECT_EQ(server.requests(), std::vector<Bytes>{request});
}

TEST_F(SimpleNetSessionTest, AWrongSizeFieldStopsTheWalkAndClosesTheConnection) {
    const Bytes good = ServerFrame::message("NET_SIS_a", 16);
    Bytes sizeZero = ServerFrame::message("NET_SIS_b", 16);
    // The size field starts at byte 4, low byte first, so this one write turns 16 into 0. A walk
    // that trusted it would never move forward.
    sizeZero[4] = 0;
    Bytes sizeSeven = ServerFrame::message("NET_SIS_b", 16);
    sizeSeven[4] = 7;
    Bytes pastTheEnd = ServerFrame::message("NET_SIS_b", 16);
    // Claims 17 bytes where 16 are left. It has to be the last message of its block: with another
    // 16 bytes behind it, 17 would still fit.
    pastTheEnd[4] = 17;
    struct Case {
        std::string what;
        Bytes inflated;
    };
    const Case cases[] = {
        {"size 0", concat({good, sizeZero, good})},
        {"size below the header", concat({good, sizeSeven, good})},
        {"size past the end of the block", concat({good, pastTheEnd})},
        {"header cut short", concat({good, Bytes(5, 0)})},
    };
    for (const Case& c : cases) {
        log.clear();
        connect();
        // The session sees the connection up first, so the isConnected() check below proves that
        // the bad block took it down.
        frames->step();
        ASSERT_TRUE(server.sendRaw(ServerFrame::ofBytes(c.inflated))) << c.what;
        waitForFrames(1);
        frames->step();
        EXPECT_EQ(log, Log{"NET_SIS_a:16"}) << c.what;
        EXPECT_FALSE(session->isConnected()) << c.what;
        EXPECT_FALSE(session->client().isConnected()) << c.what;
        EXPECT_EQ(server.waitForClientEnd(5000), LoopbackGameServer::ClientEnd::Closed) << c.what;
    }
}

TEST_F(SimpleNetSessionTest, AHandlerClosingItsOwnSessionEndsTheWalkOnceItReturns) {
    // Starts as true so that the check below fails if the handler never ran.
    bool sentWhileClosing = true;
    recorder.subscribe("NET_SIS_c", [&] {
        session->close();
        const Bytes request = ServerFrame::message("NET_SIC_after_close", 8);
        sentWhileClosing = session->send(request.data(), request.size());
    });
    connect();
    frames->step();
    ASSERT_TRUE(server.sendFrame({ServerFrame::message("NET_SIS_a", 8),
                                  ServerFrame::message("NET_SIS_c", 8),
                                  ServerFrame::message("NET_SIS_b", 8)}));
    // A second block waits behind the one being walked; the close must discard it as well as the
    // rest of the first.
    ASSERT_TRUE(server.sendFrame({ServerFrame::message("NET_SIS_a", 12)}));
    waitForFrames(2);
    frames->step();
    EXPECT_EQ(log, (Log{"NET_SIS_a:8", "NET_SIS_c:8"}));
    EXPECT_FALSE(sentWhileClosing);
    EXPECT_FALSE(session->isConnected());
    EXPECT_FALSE(session->client().isConnected());
    EXPECT_EQ(server.waitForClientEnd(5000), LoopbackGameServer::ClientEnd::Closed);
    frames->step();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(SimpleNetSessionTest, AHandlerReconnectingItsOwnSessionConnectsOnceItReturns) {
    bool connectingInHandler = false;
    recorder.subscribe("NET_SIS_c", [&] {
        session->connect("127.0.0.1", server.port());
        connectingInHandler = session->isConnecting();
    });
    connect();
    frames->step();
    // NET_SIS_b has a subscriber since SetUp, so its absence from the log means that the walk
    // stopped, not that nobody listened.
    ASSERT_TRUE(server.sendFrame(
        {ServerFrame::message("NET_SIS_c", 8), ServerFrame::message("NET_SIS_b", 8)}));
    waitForFrames(1);
    frames->step();
    EXPECT_TRUE(connectingInHandler);
    EXPECT_EQ(log, Log{"NET_SIS_c:8"});
    ASSERT_TRUE(waitUntil([this] { return server.clientsAccepted() == 2; }));
    ASSERT_TRUE(waitUntil([this] { return session->client().isConnected(); }));
    ASSERT_TRUE(server.sendFrame({ServerFrame::message("NET_SIS_a", 8)}));
    // One again, not two: this is the first frame on the new connection.
    waitForFrames(1);
    frames->step();
    EXPECT_EQ(log, (Log{"NET_SIS_c:8", "NET_SIS_a:8"}));
    EXPECT_EQ(session->host(), "127.0.0.1");
}

// A flood is handed out a budget per frame, in arrival order: a block left halfway goes on
// where it stopped, and the block behind it waits its turn.
TEST_F(SimpleNetSessionTest, AFloodIsHandedOutABudgetPerFrameInOrder) {
    constexpr size_t kBudget = SimpleNetSession::kMaxMessagesPerFrame;
    connect();
    frames->step();
    // The whole flood travels as one frame, hence the wait for two frames in all.
    ASSERT_TRUE(
        server.sendFlood(ServerFrame::message("NET_SIS_a", 12), 2 * kBudget + 5, 2 * kBudget + 5));
    ASSERT_TRUE(server.sendFrame({ServerFrame::message("NET_SIS_b", 8)}));
    waitForFrames(2);
    // The third step hands out the 5 messages left of the flood and then the one in the next
    // block, 6 in total and within one budget. The fourth finds nothing left.
    const size_t expected[] = {kBudget, 2 * kBudget, 2 * kBudget + 6, 2 * kBudget + 6};
    for (size_t total : expected) {
        frames->step();
        EXPECT_EQ(log.size(), total);
    }
    Log all(2 * kBudget + 5, "NET_SIS_a:12");
    all.push_back("NET_SIS_b:8");
    EXPECT_EQ(log, all);
}

// A block left halfway is given back with its connection, whoever ends it, and nothing of it
// is handed out later; the next connection starts afresh.
TEST_F(SimpleNetSessionTest, ABlockLeftHalfwayGoesWithItsConnection) {
    constexpr size_t kBudget = SimpleNetSession::kMaxMessagesPerFrame;
    struct Case {
        std::string what;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"the owner closes the session", [this] { session->close(); }},
        {"the server drops the connection",
         [this] {
             server.dropClient();
             ASSERT_TRUE(waitUntil([this] { return !session->client().isConnected(); }));
         }},
    };
    for (const Case& c : cases) {
        log.clear();
        connect();
        frames->step();
        // One message more than the budget, so a single step leaves exactly one behind in the
        // block.
        ASSERT_TRUE(
            server.sendFlood(ServerFrame::message("NET_SIS_a", 8), kBudget + 1, kBudget + 1));
        waitForFrames(1);
        frames->step();
        ASSERT_EQ(log.size(), kBudget) << c.what;
        c.end();
        // The first step lets the session see the end of the connection; the second would expose a
        // leftover handed out late.
        frames->step(2);
        EXPECT_EQ(log.size(), kBudget) << c.what;
        EXPECT_FALSE(session->isConnected()) << c.what;
    }
    connect();
    ASSERT_TRUE(server.sendFrame({ServerFrame::message("NET_SIS_b", 8)}));
    waitForFrames(1);
    frames->step();
    EXPECT_EQ(log.back(), "NET_SIS_b:8");
    // The log still holds the last case's flood, so one more entry means that the new message came
    // alone.
    EXPECT_EQ(log.size(), kBudget + 1);
}

}  // namespace
