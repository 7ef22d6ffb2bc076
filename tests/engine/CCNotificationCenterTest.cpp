/*
 * Listeners append to one shared log, so an expected vector checks at once who was called, in what
 * order and with or without an object. The tests register listeners with the shared centre, post a
 * name, and in the last test change the registry from within a callback. The centre outlives a
 * single test, which is why the fixture purges it afterwards.
 */
#include "engine/CCNotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CCAutoreleasePool.h"

namespace {

// Writes what it hears into a shared log; may act on the centre while it is called.
class Listener : public CCObject {
public:
    Listener(std::string name, std::vector<std::string>& log)
        : m_name(std::move(name)), m_log(log) {}

    void heard(CCObject* object) {
        m_log.push_back(m_name + (object ? "+object" : ""));
        // The entry is written before the hook runs, so the log shows the call even when the hook
        // removes this listener or purges the centre.
        if (m_onHeard) m_onHeard();
    }
    void heardOther(CCObject*) { m_log.push_back(m_name + " other"); }

    std::function<void()> m_onHeard;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class NotificationCenter : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    // The centre does not retain its targets, and the listeners are members that die after this
    // call, so their registrations have to go here.
    void TearDown() override {
        CCNotificationCenter::purgeNotificationCenter();
        CCPoolManager::purgePoolManager();
    }

    CCNotificationCenter* centre() { return CCNotificationCenter::sharedNotificationCenter(); }

    void observe(Listener& listener, const char* name, CCObject* object = nullptr) {
        centre()->addObserver(&listener, callfuncO_selector(Listener::heard), name, object);
    }

    // Declared before the listeners because they bind a reference to it when they are constructed.
    std::vector<std::string> log;
    Listener a{"a", log}, b{"b", log}, c{"c", log};
};

TEST_F(NotificationCenter, ATargetObservesANameOnce) {
    observe(a, "event_come_to_foreground");
    centre()->addObserver(&a, callfuncO_selector(Listener::heardOther), "event_come_to_foreground",
                          &b);  // the same target and name: ignored, whatever the object
    observe(a, "other");
    observe(b, "event_come_to_foreground");
    centre()->postNotification("event_come_to_foreground");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.retainCount(), 1u);  // targets are not retained
}

TEST_F(NotificationCenter, RemovalIsByTargetAndExactName) {
    observe(a, "event_come_to_foreground");
    observe(b, "event_come_to_foreground");
    // Three near misses: the wrong case, a target that never registered, and the name one letter
    // short. None may remove a's registration.
    centre()->removeObserver(&a, "EVENT_COME_TO_FOREGROUND");
    centre()->removeObserver(&c, "event_come_to_foreground");
    centre()->removeObserver(&a, "event_come_to_foregroun");
    centre()->postNotification("event_come_to_foreground");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    log.clear();
    centre()->removeObserver(&a, "event_come_to_foreground");
    centre()->postNotification("event_come_to_foreground");
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
}

TEST_F(NotificationCenter, ThePostedObjectFiltersObserversThatNamedOne) {
    CCObject sender, stranger;
    observe(a, "n", &sender);
    observe(b, "n");
    observe(c, "n", &stranger);
    centre()->postNotification("n", &sender);
    EXPECT_EQ(log, (std::vector<std::string>{"a+object", "b+object"}));
    log.clear();
    // A post without an object reaches even a and c, which had named one.
    centre()->postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(NotificationCenter, ObserversMayChangeTheRegistryWhileTheyAreCalled) {
    observe(a, "n");
    observe(b, "n");
    observe(c, "n");
    a.m_onHeard = [&] { centre()->removeObserver(&a, "n"); };  // itself
    b.m_onHeard = [&] {
        centre()->removeObserver(&c, "n");  // a later one: not called
        observe(a, "n");                    // heard from the next post on
    };
    centre()->postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    log.clear();
    a.m_onHeard = nullptr;
    // Re-adding put a behind b, hence the order "b", "a". The post under way must still reach a
    // after b has purged the centre.
    b.m_onHeard = [&] { CCNotificationCenter::purgeNotificationCenter(); };
    centre()->postNotification("n");
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
}

}  // namespace
