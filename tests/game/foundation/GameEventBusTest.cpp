/*
 * Checks the event bus, which calls the member functions subscribed to an event's id, and above
 * all what happens when handlers change the subscriptions or post again while a post is running.
 * Subscriber writes its name and the event's value to a log shared by the test, so the log shows
 * the order of calls. Its action hook lets a test act from inside a handler.
 */
#include "game/foundation/GameEventBus.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Traps.h"

namespace {

// Two event types of the test, numbered by the game's counter as the game's own events are.
struct TestEvent : GameEvent {
    static const GameEventId kId;
    explicit TestEvent(int v) : GameEvent{kId}, value(v) {}
    int value;
};
// Taken from the counter during static initialisation; within one file this runs in the order of
// the definitions, so TestEvent gets its id before OtherEvent.
const GameEventId TestEvent::kId = nextGameEventId();

struct OtherEvent : GameEvent {
    static const GameEventId kId;
    OtherEvent() : GameEvent{kId} {}
};
const GameEventId OtherEvent::kId = nextGameEventId();

class Subscriber {
public:
    Subscriber(GameEventBus& bus, std::vector<std::string>& log, std::string name)
        : m_bus(bus), m_log(log), m_name(std::move(name)) {}

    void subscribe() { m_bus.subscribe(TestEvent::kId, this, &Subscriber::onTest); }
    void unsubscribe() { m_bus.unsubscribe(TestEvent::kId, this, &Subscriber::onTest); }

    void onTest(const GameEvent& event) {
        // The cast relies on the subscription: this function is registered under TestEvent's id
        // alone, so the event is a TestEvent.
        m_log.push_back(m_name + std::to_string(static_cast<const TestEvent&>(event).value));
        // Runs after the log entry, so whatever the action triggers is logged behind this call.
        if (action) action();
    }
    void onOther(const GameEvent&) { m_log.push_back(m_name + "-other"); }

    std::function<void()> action;

private:
    GameEventBus& m_bus;
    std::vector<std::string>& m_log;
    std::string m_name;
};

using Log = std::vector<std::string>;

// Each test gets a new bus and log, so no subscription carries over. Subscribers are locals of the
// test body and are gone before the bus they refer to.
class GameEventBusTest : public ::testing::Test {
protected:
    GameEventBus bus;
    Log log;
};

TEST(GameEventIds, AreDealtOutConsecutively) {
    EXPECT_EQ(OtherEvent::kId, TestEvent::kId + 1);
    // The game's own event types take their ids in the same static initialisation, before or
    // after this file's.
    const GameEventId next = nextGameEventId();
    // Other files may have drawn ids in between, so only "greater" can be expected here, while two
    // calls in a row must differ by one.
    EXPECT_GT(next, OtherEvent::kId);
    EXPECT_EQ(nextGameEventId(), next + 1);
}

TEST_F(GameEventBusTest, IsTheSingletonWhileItLives) {
    EXPECT_EQ(GameEventBus::instance(), &bus);
}

TEST_F(GameEventBusTest, PostCallsSubscribersInSubscriptionOrder) {
    Subscriber first(bus, log, "first"), second(bus, log, "second"), third(bus, log, "third");
    first.subscribe();
    second.subscribe();
    third.subscribe();
    bus.post(TestEvent(1));
    // Subscribing again puts the handler at the end, which makes the second round first, third,
    // second.
    second.unsubscribe();
    second.subscribe();
    bus.post(TestEvent(2));
    EXPECT_EQ(log, (Log{"first1", "second1", "third1", "first2", "third2", "second2"}));
}

// A handler is an object together with a function, so a and b are both called for one event, and a
// can have another function under another id.
TEST_F(GameEventBusTest, TheSameFunctionOfTwoObjectsIsTwoHandlers) {
    Subscriber a(bus, log, "a"), b(bus, log, "b");
    a.subscribe();
    b.subscribe();
    bus.subscribe(OtherEvent::kId, &a, &Subscriber::onOther);
    bus.post(TestEvent(0));
    bus.post(OtherEvent());
    EXPECT_EQ(log, (Log{"a0", "b0", "a-other"}));
}

TEST_F(GameEventBusTest, PostingWithoutSubscribersDoesNothing) {
    Subscriber a(bus, log, "a");
    bus.post(TestEvent(1));  // never subscribed
    a.subscribe();
    a.unsubscribe();
    bus.post(TestEvent(2));  // its list became empty
    EXPECT_TRUE(log.empty());
}

// The running post must notice handlers appended to its list: late joins while a is being called
// and still gets its turn after b.
TEST_F(GameEventBusTest, AHandlerSubscribedDuringAPostIsCalledInThatPost) {
    Subscriber a(bus, log, "a"), b(bus, log, "b"), late(bus, log, "late");
    a.subscribe();
    b.subscribe();
    bool once = true;
    a.action = [&] {
        // Subscribing late a second time would trap, hence the flag.
        if (once) late.subscribe();
        once = false;
    };
    bus.post(TestEvent(1));
    EXPECT_EQ(log, (Log{"a1", "b1", "late1"}));
}

TEST_F(GameEventBusTest, AHandlerUnsubscribedBeforeItIsReachedIsSkipped) {
    Subscriber a(bus, log, "a"), b(bus, log, "b"), c(bus, log, "c");
    a.subscribe();
    b.subscribe();
    c.subscribe();
    // Taking b out while a runs must not make the post lose its place: c moves up and still has to
    // be called.
    a.action = [&] { b.unsubscribe(); };
    bus.post(TestEvent(1));
    EXPECT_EQ(log, (Log{"a1", "c1"}));
}

TEST_F(GameEventBusTest, AHandlerMayUnsubscribeItselfOrTheLastHandler) {
    Subscriber a(bus, log, "a"), b(bus, log, "b"), c(bus, log, "c");
    a.subscribe();
    b.subscribe();
    c.subscribe();
    // Removes both the handler now running and the last one, so the post must end here without
    // reaching for an entry that is gone. The second post finds a alone.
    b.action = [&] {
        b.unsubscribe();
        c.unsubscribe();
    };
    bus.post(TestEvent(1));
    b.action = nullptr;
    bus.post(TestEvent(2));
    EXPECT_EQ(log, (Log{"a1", "b1", "a2"}));
}

// A subscriber that destroys itself when its event arrives; its destructor unsubscribes.
class SelfDestroying {
public:
    SelfDestroying(GameEventBus& bus, Log& log) : m_bus(bus), m_log(log) {
        m_bus.subscribe(TestEvent::kId, this, &SelfDestroying::onTest);
    }
    ~SelfDestroying() { m_bus.unsubscribe(TestEvent::kId, this, &SelfDestroying::onTest); }
    void onTest(const GameEvent&) {
        m_log.push_back("doomed");
        // The destructor unsubscribes while the bus is still inside this call, so neither this
        // function nor the bus may touch the object afterwards. The log entry has to come first
        // because it goes through a member.
        delete this;
    }

private:
    GameEventBus& m_bus;
    Log& m_log;
};

TEST_F(GameEventBusTest, AHandlerMayDestroyItsOwnObject) {
    // Not deleted by the test: the first post makes the object free itself, and the second must no
    // longer find it.
    new SelfDestroying(bus, log);
    Subscriber after(bus, log, "after");
    after.subscribe();
    bus.post(TestEvent(1));
    bus.post(TestEvent(2));
    EXPECT_EQ(log, (Log{"doomed", "after1", "after2"}));
}

TEST_F(GameEventBusTest, PostsNest) {
    Subscriber a(bus, log, "a"), b(bus, log, "b");
    a.subscribe();
    b.subscribe();
    bus.subscribe(OtherEvent::kId, &b, &Subscriber::onOther);
    bool nested = false;
    // A nested post runs to its end before the outer one goes on, so b gets 2 before 1. The inner
    // event calls a again, which logs a2 and returns at the flag.
    a.action = [&] {
        if (nested) return;  // the nested post must not recurse again
        nested = true;
        bus.post(OtherEvent());
        bus.post(TestEvent(2));
    };
    bus.post(TestEvent(1));
    EXPECT_EQ(log, (Log{"a1", "b-other", "a2", "b2", "b1"}));
}

// Subscribing a handler twice, or unsubscribing one that is not subscribed, traps instead of being
// ignored. Callers must therefore pair each unsubscribe with one earlier subscribe.
TEST_F(GameEventBusTest, MisuseTraps) {
    EXPECT_TRAPS({
        Subscriber a(bus, log, "a");
        a.subscribe();
        a.subscribe();
    });
    EXPECT_TRAPS({
        Subscriber a(bus, log, "a");
        a.unsubscribe();  // no list for the id
    });
    EXPECT_TRAPS({
        Subscriber a(bus, log, "a");
        Subscriber b(bus, log, "b");
        a.subscribe();
        b.unsubscribe();  // a list, but not this handler
    });
}

}  // namespace
