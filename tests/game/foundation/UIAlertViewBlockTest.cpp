/*
 * Drives UIAlertViewBlock without a real dialog by replacing the alert hook, which receives the
 * button titles and returns the index pressed. The tests check how that index reaches the
 * completion, and that no call is made when there is no hook to answer.
 */
#include "game/foundation/UIAlertViewBlock.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/CCAlertBox.h"

namespace {

// Installs an alert hook that presses the given button and notes the buttons it was shown.
class PressButton {
public:
    // The hook captures this, so the object must stay in place while installed. The hook it
    // replaces is kept and put back by the destructor, which means nested instances have to end in
    // reverse order.
    explicit PressButton(int index)
        : m_previous(setAlertBoxHook([this, index](const std::string&, const std::string&,
                                                   const std::vector<std::string>& buttons) {
              shown = buttons;
              return index;
          })) {}
    ~PressButton() { setAlertBoxHook(std::move(m_previous)); }
    std::vector<std::string> shown;

private:
    CCAlertBoxHook m_previous;
};

struct Answer {
    bool cancelled;
    int index;
    bool operator==(const Answer& other) const {
        return cancelled == other.cancelled && index == other.index;
    }
};

TEST(UIAlertViewBlock, TheCancelButtonAnswersCancelledAndTheOthersDoNot) {
    struct Case {
        const char* cancel;
        int pressed;
        std::vector<std::string> shown;
        Answer answer;
    };
    // A cancel title takes index 0 and moves the others up by one. With a null title "Retry" is
    // index 0 itself, and pressing it must not count as cancelled.
    const Case cases[] = {
        {"Cancel", 0, {"Cancel", "Retry", "Quit"}, {true, 0}},
        {"Cancel", 1, {"Cancel", "Retry", "Quit"}, {false, 1}},
        {"Cancel", 2, {"Cancel", "Retry", "Quit"}, {false, 2}},
        {nullptr, 0, {"Retry", "Quit"}, {false, 0}},
    };
    for (const Case& c : cases) {
        PressButton press(c.pressed);
        std::vector<Answer> answers;
        UIAlertViewBlock alert("No network", "",
                               [&](bool cancelled, int index) {
                                   answers.push_back({cancelled, index});
                               },
                               c.cancel, {"Retry", "Quit"});
        alert.show();
        EXPECT_EQ(press.shown, c.shown);
        // Comparing the whole list also checks that the completion ran exactly once, and before
        // show() returned.
        EXPECT_EQ(answers, std::vector<Answer>{c.answer}) << c.pressed;
    }
}

TEST(UIAlertViewBlock, AnAlertNobodyAnswersNeverCallsItsCompletion) {
    CCAlertBoxHook previous = setAlertBoxHook(nullptr);  // offscreen and no hook
    bool called = false;
    UIAlertViewBlock alert("Check the network", "", [&](bool, int) { called = true; }, "Retry", {});
    alert.show();
    EXPECT_FALSE(called);
    setAlertBoxHook(std::move(previous));
}

}  // namespace
