/*
 * Checks the holder of an action that waits for a resource exchange. Opening stores the action's
 * event and passes the request to the box opener; an exchange result posted on the shared bus then
 * posts the stored event or drops it. One action is held at a time, and Poster listens on the same
 * bus to record what was fired.
 */
#include "game/foundation/ExchangeWaiter.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"

namespace {

// Records the upgrades posted and, once, keeps a new action from inside the handler.
class Poster {
public:
    // The bus keeps a handler bound to this object, so the destructor has to unsubscribe it.
    explicit Poster(ExchangeWaiter& waiter) : m_waiter(waiter) {
        GameEventBus::instance()->subscribe(DoUpgradeEvent::kId, this, &Poster::onUpgrade);
    }
    ~Poster() {
        GameEventBus::instance()->unsubscribe(DoUpgradeEvent::kId, this, &Poster::onUpgrade);
    }
    void onUpgrade(const GameEvent& e) {
        posted.push_back(static_cast<const DoUpgradeEvent&>(e).buildingId);
        if (keepAnother) {
            // Cleared before the open, so that event 99 does not keep yet another action when it
            // arrives here.
            keepAnother = false;
            m_waiter.open(DoUpgradeEvent(99), ExchangeRequest{"notice", 0, 1, 1});
        }
    }
    std::vector<int32_t> posted;
    bool keepAnother = false;

private:
    ExchangeWaiter& m_waiter;
};

TEST(ExchangeWaiter, KeepsTheLatestActionAndFiresItWithTheBoxsAnswer) {
    ExchangeWaiter waiter;
    Poster poster(waiter);
    std::vector<ExchangeRequest> opened;
    waiter.setBoxOpener([&](const ExchangeRequest& r) { opened.push_back(r); });

    waiter.open(DoUpgradeEvent(1), ExchangeRequest{"notice", 0, 12, 300});
    waiter.open(DoUpgradeEvent(2), ExchangeRequest{"notice", 2, 3, 40});
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].resourceType, 2);
    EXPECT_EQ(opened[1].price, 3);
    EXPECT_EQ(opened[1].shortfall, 40);

    GameEventBus::instance()->post(ExchangeResultEvent(1));
    EXPECT_EQ(poster.posted, std::vector<int32_t>{2}) << "the earlier action was dropped";
    GameEventBus::instance()->post(ExchangeResultEvent(1));
    EXPECT_EQ(poster.posted.size(), 1u) << "an action fires once";

    waiter.open(DoUpgradeEvent(3), ExchangeRequest{});
    GameEventBus::instance()->post(ExchangeResultEvent(0));
    EXPECT_EQ(poster.posted.size(), 1u) << "a failed exchange drops the action";
    EXPECT_FALSE(waiter.holdsAction());
}

// The waiter must let go of action 5 before posting it: the handler opens 99 while that post still
// runs, and clearing afterwards would lose it. No box opener is set here, so opening must work
// without one.
TEST(ExchangeWaiter, AnActionKeptWhileTheLastOneFiresSurvives) {
    ExchangeWaiter waiter;
    Poster poster(waiter);
    poster.keepAnother = true;
    waiter.open(DoUpgradeEvent(5), ExchangeRequest{});
    GameEventBus::instance()->post(ExchangeResultEvent(1));
    EXPECT_TRUE(waiter.holdsAction());
    GameEventBus::instance()->post(ExchangeResultEvent(1));
    EXPECT_EQ(poster.posted, (std::vector<int32_t>{5, 99}));
}

}  // namespace
