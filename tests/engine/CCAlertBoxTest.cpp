/*
 * Checks what CCAlertBox returns and prints, once with a hook answering in place of a user and
 * once with none. The hook is global state, so both tests keep the previous one and put it back at
 * the end.
 */
#include "engine/platform/CCAlertBox.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(AlertBox, TheHookAnswersWithAButtonIndexAndTheAlertIsLogged) {
    std::vector<std::string> seen;
    int answer = 0;
    CCAlertBoxHook previous =
        setAlertBoxHook([&](const std::string& title, const std::string& message,
                            const std::vector<std::string>& buttons) {
            seen.push_back(title + "|" + message + "|" + std::to_string(buttons.size()));
            return answer;
        });

    ::testing::internal::CaptureStdout();
    const std::vector<std::string> buttons = {"Cancel", "Retry"};
    answer = 1;
    EXPECT_EQ(CCAlertBox("No network", "Check the connection", buttons, 0), 1);
    // With two buttons the valid indexes are 0 and 1, so 2 is the first one past the end.
    answer = 2;  // no such button
    EXPECT_EQ(CCAlertBox("No network", "", buttons, 0), kCCAlertNoAnswer);
    answer = -5;
    EXPECT_EQ(CCAlertBox("No network", "", buttons, 0), kCCAlertNoAnswer);
    const std::string logged = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "No network|Check the connection|2");
    EXPECT_NE(logged.find("engine: alert: No network: Check the connection [Cancel | Retry]"),
              std::string::npos);
    setAlertBoxHook(std::move(previous));
}

TEST(AlertBox, WithoutAHookAHeadlessAlertIsLoggedAndUnanswered) {
    CCAlertBoxHook previous = setAlertBoxHook(nullptr);
    ::testing::internal::CaptureStdout();
    // The tests run with the offscreen video driver.
    EXPECT_EQ(CCAlertBox("title", "text", {"OK"}, 0), kCCAlertNoAnswer);
    // Compares the whole output, so an extra line or a missing newline fails too.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Engine: engine: alert: title: text [OK]\n");
    setAlertBoxHook(std::move(previous));
}

}  // namespace
