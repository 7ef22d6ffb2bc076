/*
 * Checks how NetDispatcher routes a message to the handlers subscribed under its name. Names are
 * hashed to ids, each id has an entry holding its handlers and a received count, and dispatch
 * finds the entry from the message header, checks sizes and calls the handlers in order. Most
 * tests use Listener objects that append to a shared log, so the log's content proves who ran and
 * in what order. Much of the rest concerns handlers that change the subscriptions, or destroy
 * themselves, while a dispatch is still walking the list.
 */
#include "game/foundation/NetDispatcher.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/support/Traps.h"

namespace {

const char* const kJoin = "NET_SIS_join_game";
// Eight bytes of header, id and size, and eight of zero-filled body.
constexpr uint32_t kJoinBytes = 16;
const NetMsgSize kJoinSize = NetMsgSize::exactly(kJoinBytes);

// A subscriber that writes its name into a shared log when called, then runs an optional
// action; its destructor unsubscribes, as the game's managers do.
class Listener {
public:
    // Both references are kept, so the dispatcher and the log must outlive the listener. Nothing
    // is subscribed until subscribe is called, which lets a test choose the order.
    Listener(NetDispatcher& dispatcher, std::vector<std::string>& log, std::string name)
        : m_dispatcher(dispatcher), m_log(log), m_name(std::move(name)) {}
    ~Listener() {
        // Only a live onJoin subscription is undone here; one made for onJoinAgain is not tracked
        // by this flag.
        if (m_subscribed) m_dispatcher.unsubscribe(kJoin, this, &Listener::onJoin);
    }

    void subscribe(NetMsgSize size = kJoinSize) {
        m_dispatcher.subscribe(kJoin, this, &Listener::onJoin, size);
        m_subscribed = true;
    }
    bool unsubscribe() {
        // Cleared before the call so the destructor does not unsubscribe a second time. The answer
        // is the dispatcher's own, true only if the handler was found.
        m_subscribed = false;
        return m_dispatcher.unsubscribe(kJoin, this, &Listener::onJoin);
    }

    void onJoin(const NetMsg& msg, int argument) {
        m_log.push_back(m_name);
        lastArgument = argument;
        lastSize = msg.size();
        // Runs last, after the call is logged, so an action that unsubscribes this listener still
        // leaves its name in the log.
        if (action) action();
    }
    void onJoinAgain(const NetMsg&, int) { m_log.push_back(m_name + "-again"); }

    std::function<void()> action;
    int lastArgument = -1;
    uint32_t lastSize = 0;

private:
    NetDispatcher& m_dispatcher;
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_subscribed = false;
};

class NetDispatcherTest : public ::testing::Test {
protected:
    // Builds a fresh, correctly sized message each time and answers what dispatch answers. The
    // argument travels beside the message to the handlers.
    bool dispatchJoin(int argument = 0) {
        NetWriter w(kJoin, kJoinBytes);
        return dispatcher.dispatch(w.bytes().data(), w.size(), argument);
    }
    // -1 means there is no entry, as distinct from 0 for an entry that has accepted nothing yet.
    int received() const {
        const NetHandlerEntry* entry = dispatcher.findEntry(hashName(kJoin));
        return entry != nullptr ? entry->received : -1;
    }

    NetDispatcher dispatcher;
    std::vector<std::string> log;
};

TEST_F(NetDispatcherTest, IsTheSingletonWhileItLives) {
    EXPECT_EQ(NetDispatcher::instance(), &dispatcher);
}

TEST_F(NetDispatcherTest, CallsHandlersInSubscriptionOrder) {
    Listener a(dispatcher, log, "a"), b(dispatcher, log, "b");
    a.subscribe();
    b.subscribe();
    // A handler is identified by object and function together, so the same object may subscribe
    // twice with different functions. It takes its place at the end, behind b.
    dispatcher.subscribe(kJoin, &a, &Listener::onJoinAgain, kJoinSize);  // another function of a
    EXPECT_TRUE(dispatchJoin(7));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a-again"}));
    EXPECT_EQ(a.lastArgument, 7);
    EXPECT_EQ(b.lastSize, kJoinBytes);
    const NetHandlerEntry* entry = dispatcher.findEntry(hashName(kJoin));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->name, kJoin);
    EXPECT_EQ(entry->received, 1);
    EXPECT_EQ(entry->handlers.liveCount(), 3u);
}

TEST_F(NetDispatcherTest, DropsMessagesThatDoNotMatchTheirHeaderOrHaveNoHandlers) {
    Listener a(dispatcher, log, "a");
    a.subscribe();
    NetWriter join(kJoin, kJoinBytes);
    // The header says 16 but 15 bytes are given; in the next call 4 bytes cannot even hold the
    // 8-byte header. Neither raises the received count, which is still 0 at the end.
    EXPECT_FALSE(dispatcher.dispatch(join.bytes().data(), kJoinBytes - 1, 0));  // length differs
    EXPECT_FALSE(dispatcher.dispatch(join.bytes().data(), 4, 0));               // no whole header
    NetWriter other("NET_SIS_other", kJoinBytes);
    EXPECT_FALSE(dispatcher.dispatch(other.bytes().data(), other.size(), 0));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(received(), 0);
}

TEST_F(NetDispatcherTest, DropsAMessageOfTheWrongSizeBeforeAnyHandlerReadsIt) {
    struct Case {
        NetMsgSize required;
        uint32_t size;
        bool accepted;
    };
    const Case cases[] = {
        {NetMsgSize::exactly(16), 16, true},  {NetMsgSize::exactly(16), 12, false},
        {NetMsgSize::exactly(16), 20, false}, {NetMsgSize::atLeast(16), 16, true},
        {NetMsgSize::atLeast(16), 40, true},  {NetMsgSize::atLeast(16), 15, false},
    };
    for (const auto& c : cases) {
        // A new dispatcher for each case starts the received count from zero.
        NetDispatcher local;
        std::vector<std::string> calls;
        Listener permissive(local, calls, "permissive"), strict(local, calls, "strict");
        // Subscribed first and content with every size in the table, so the second handler alone
        // decides. At 12 bytes `permissive` would accept, but `strict` wants exactly 16, so
        // neither runs and the message is not counted.
        permissive.subscribe(NetMsgSize::atLeast(8));
        strict.subscribe(c.required);
        NetWriter w(kJoin, c.size);
        EXPECT_EQ(local.dispatch(w.bytes().data(), w.size(), 0), c.accepted) << c.size;
        // All or nothing: the first handler never sees a message the second one refuses.
        EXPECT_EQ(calls.size(), c.accepted ? 2u : 0u) << c.size;
        EXPECT_EQ(local.findEntry(hashName(kJoin))->received, c.accepted ? 1 : 0);
    }
}

TEST_F(NetDispatcherTest, AHandlerMayUnsubscribeItself) {
    Listener a(dispatcher, log, "a"), b(dispatcher, log, "b"), c(dispatcher, log, "c");
    a.subscribe();
    b.subscribe();
    c.subscribe();
    // The removal happens while b is being called; c must still get this message, and the second
    // dispatch must pass over b.
    b.action = [&] { EXPECT_TRUE(b.unsubscribe()); };
    EXPECT_TRUE(dispatchJoin());
    EXPECT_TRUE(dispatchJoin());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "c"}));
}

TEST_F(NetDispatcherTest, AHandlerMayUnsubscribeTheNextInLine) {
    Listener a(dispatcher, log, "a"), b(dispatcher, log, "b"), c(dispatcher, log, "c");
    a.subscribe();
    b.subscribe();
    c.subscribe();
    // b is still waiting its turn in the running dispatch when it is removed, so it must not be
    // called even for this message.
    a.action = [&] { b.unsubscribe(); };
    EXPECT_TRUE(dispatchJoin());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NetDispatcherTest, RemovingEveryHandlerDuringADispatchFreesTheEntryAfterIt) {
    Listener a(dispatcher, log, "a"), b(dispatcher, log, "b");
    a.subscribe();
    b.subscribe();
    // With the last handler gone, the look-up answers null at once, although the dispatch that
    // called a is still running. That dispatch still answers true, since a did receive the
    // message.
    a.action = [&] {
        a.unsubscribe();
        b.unsubscribe();
        EXPECT_EQ(dispatcher.findEntry(hashName(kJoin)), nullptr);
    };
    EXPECT_TRUE(dispatchJoin());
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(dispatcher.findEntry(hashName(kJoin)), nullptr);
    EXPECT_FALSE(dispatchJoin());
    // A later subscription makes a fresh entry.
    b.subscribe();
    EXPECT_TRUE(dispatchJoin());
    // The count is 1, not 2, because the earlier message was counted on the entry that has gone.
    EXPECT_EQ(received(), 1);
}

// A subscriber that destroys itself when its message arrives; its destructor unsubscribes.
class NetDispatcherSelfDestroying {
public:
    NetDispatcherSelfDestroying(NetDispatcher& dispatcher, std::vector<std::string>& log)
        : m_dispatcher(dispatcher), m_log(log) {
        m_dispatcher.subscribe(kJoin, this, &NetDispatcherSelfDestroying::onJoin, kJoinSize);
    }
    ~NetDispatcherSelfDestroying() {
        m_dispatcher.unsubscribe(kJoin, this, &NetDispatcherSelfDestroying::onJoin);
    }
    void onJoin(const NetMsg&, int) {
        m_log.push_back("doomed");
        // Must be the last statement, since no member may be touched afterwards, and the object
        // must come from new. The destructor unsubscribes while the dispatcher is still inside
        // this call, so the dispatcher must not use the object again.
        delete this;
    }

private:
    NetDispatcher& m_dispatcher;
    std::vector<std::string>& m_log;
};

TEST_F(NetDispatcherTest, AHandlerMayDestroyItsOwnObject) {
    // The pointer is not kept because the first dispatch deletes the object. The second dispatch
    // then shows that only `after` is left.
    new NetDispatcherSelfDestroying(dispatcher, log);
    Listener after(dispatcher, log, "after");
    after.subscribe();
    EXPECT_TRUE(dispatchJoin());
    EXPECT_TRUE(dispatchJoin());
    EXPECT_EQ(log, (std::vector<std::string>{"doomed", "after", "after"}));
}

TEST_F(NetDispatcherTest, AHandlerSubscribedDuringADispatchRunsOnlyWhenItsSubscriberWasNotLast) {
    Listener a(dispatcher, log, "a"), b(dispatcher, log, "b"), late(dispatcher, log, "late");
    a.subscribe();
    b.subscribe();
    bool first = true;
    // While a runs, b is still ahead, so the dispatch goes on along the list and reaches the newly
    // added `late` in the same pass.
    a.action = [&] {
        if (first) late.subscribe();
        first = false;
    };
    EXPECT_TRUE(dispatchJoin());
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "late"}));

    NetDispatcher other;
    std::vector<std::string> calls;
    Listener only(other, calls, "only"), later(other, calls, "later");
    only.subscribe();
    // The second message runs this action again, and subscribing `later` twice would trap.
    bool once = true;
    only.action = [&] {
        if (once) later.subscribe();
        once = false;
    };
    NetWriter w(kJoin, kJoinBytes);
    EXPECT_TRUE(other.dispatch(w.bytes().data(), w.size(), 0));
    // `only` was the last handler when it added `later`, so the pass ends there and `later` has to
    // wait for the next message.
    EXPECT_EQ(calls, (std::vector<std::string>{"only"}));
    EXPECT_TRUE(other.dispatch(w.bytes().data(), w.size(), 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"only", "only", "later"}));
}

TEST_F(NetDispatcherTest, UnsubscribingWhatWasNeverSubscribedAnswersFalse) {
    Listener a(dispatcher, log, "a"), b(dispatcher, log, "b");
    // Three ways to miss: no entry for the name, an entry without this object, and the right
    // object with another function. None may disturb a's real subscription, which the dispatch
    // below confirms.
    EXPECT_FALSE(a.unsubscribe());  // no entry
    a.subscribe();
    EXPECT_FALSE(b.unsubscribe());  // an entry, but not this handler
    EXPECT_FALSE(dispatcher.unsubscribe(kJoin, &a, &Listener::onJoinAgain));
    EXPECT_TRUE(dispatchJoin());
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(NetDispatcherTest, SubscribingTheSameHandlerTwiceTraps) {
    // Adding the same object and function again is refused by a trap and not quietly ignored, so a
    // caller has to track its own subscriptions.
    EXPECT_TRAPS({
        Listener a(dispatcher, log, "a");
        a.subscribe();
        a.subscribe();
    });
}

TEST_F(NetDispatcherTest, TwoNamesWithOneIdTrap) {
    // Four bytes are their own id, so the id of a longer name spelt as four bytes collides.
    const char collision[] = "\xC3\xF3\x69\xCE";
    // The trap below means something only if the ids really are equal; otherwise these would be
    // two ordinary names.
    ASSERT_EQ(hashName("ABCDE"), hashName(collision));
    EXPECT_TRAPS({
        Listener a(dispatcher, log, "a");
        dispatcher.subscribe("ABCDE", &a, &Listener::onJoin, kJoinSize);
        dispatcher.subscribe(collision, &a, &Listener::onJoinAgain, kJoinSize);
    });
}

// Ids that share the low bits by which recent look-ups are remembered, and an id whose entry
// went and came back, each reach their own handlers.
TEST_F(NetDispatcherTest, IdsSharingALookUpSlotAndAnEntryThatCameBackReachTheirOwnHandlers) {
    // The slot is the id modulo 64, its low six bits.
    const uint32_t joinSlot = hashName(kJoin) % 64;
    std::string other;
    for (int i = 0; other.empty(); ++i) {
        const std::string name = "NET_SIS_other_" + std::to_string(i);
        // Numbers are tried until a name lands in the same slot. An equal id is skipped, as it
        // would trap at subscription.
        if (hashName(name.c_str()) % 64 == joinSlot && hashName(name.c_str()) != hashName(kJoin))
            other = name;
    }
    Listener a(dispatcher, log, "a");
    a.subscribe();
    dispatcher.subscribe(other.c_str(), &a, &Listener::onJoinAgain, NetMsgSize::atLeast(8));
    NetWriter w(other.c_str(), 8);
    // Alternating the two ids makes each look-up follow one for the other id in the shared slot.
    // Comparing the slot alone, and not the whole id, would reach the wrong handler.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(dispatchJoin());
        EXPECT_TRUE(dispatcher.dispatch(w.bytes().data(), w.size(), 0));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a-again", "a", "a-again"}));

    log.clear();
    EXPECT_TRUE(a.unsubscribe());
    // A remembered look-up must not outlive its entry: the message finds nothing now, and once b
    // subscribes it must reach the new entry, whose count starts over.
    EXPECT_FALSE(dispatchJoin());
    Listener b(dispatcher, log, "b");
    b.subscribe();
    EXPECT_TRUE(dispatchJoin());
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    EXPECT_EQ(received(), 1);
    // Removed by hand because Listener's destructor only takes care of onJoin.
    EXPECT_TRUE(dispatcher.unsubscribe(other.c_str(), &a, &Listener::onJoinAgain));
}

}  // namespace
