/*
 * Fires lazy signals whose slots append to a local string or vector, then compares that record
 * with the calls expected, so both who was called and in what order is checked.
 */
#include "game/sim/cc_lazy_signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cc_engine;

TEST(LazySignal, ASlotConnectedLaterSeesOnlyLaterFirings) {
    cc_lazy_signal<void(int32_t tick, const std::string& what)> changed;
    std::vector<std::string> seen;
    // No slot is connected yet, and the firing is not stored: connecting afterwards replays
    // nothing.
    changed(1, "before");
    changed.connect([&](int32_t tick, const std::string& what) { seen.push_back(std::to_string(tick) + " " + what); });
    changed(2, "after");
    changed(3, "again");
    EXPECT_EQ(seen, (std::vector<std::string>{"2 after", "3 again"}));
}

TEST(LazySignal, SlotsRunInConnectionOrderAndPositionsAndGroupsAreKept) {
    cc_lazy_signal<void()> fired;
    std::string order;
    fired.connect([&] { order += 'a'; });
    fired.connect([&] { order += 'b'; });
    fired.connect([&] { order += 'f'; }, boost::signals2::at_front);
    // Group 1 is connected before group 0 but runs after it: the group key decides, not the time
    // of connecting.
    fired.connect(1, [&] { order += '1'; });
    fired.connect(0, [&] { order += '0'; });
    fired();
    EXPECT_EQ(order, "f01ab");  // front, the groups in order, then the back in connection order
}

TEST(LazySignal, ADisconnectedSlotIsNoLongerCalledAndTheOthersStay) {
    cc_lazy_signal<void(int32_t)> hit;
    std::vector<std::string> calls;
    boost::signals2::connection first = hit.connect([&](int32_t n) { calls.push_back("first " + std::to_string(n)); });
    {
        boost::signals2::scoped_connection second =
            hit.connect([&](int32_t n) { calls.push_back("second " + std::to_string(n)); });
        hit(1);
    }  // the scoped connection ends here
    hit(2);
    first.disconnect();
    // Both slots are gone by now, so this firing leaves no entry, and the signal still accepts the
    // third slot afterwards.
    hit(3);
    hit.connect([&](int32_t n) { calls.push_back("third " + std::to_string(n)); });
    hit(4);
    EXPECT_FALSE(first.connected());
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "first 2", "third 4"}));
}
