#include "engine/platform/CCMessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MessageBox, HeadlessAlertsAreLoggedAndHandedToTheHook) {
    std::vector<std::string> seen;
    CCMessageBoxHook previous =
        setMessageBoxHook([&](const std::string& title, const std::string& message) {
            seen.push_back(title + "|" + message);
        });

    ::testing::internal::CaptureStdout();
    CCMessageBox("Get data from file(x.png) failed!", "Notification");
    CCMessageBox(nullptr, "Only a title");
    CCMessageBox("Only a message", nullptr);
    const std::string logged = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(seen, (std::vector<std::string>{"Notification|Get data from file(x.png) failed!",
                                              "Only a title|", "|Only a message"}));
    EXPECT_NE(logged.find("Engine: engine: message box: Notification: Get data from file(x.png) "
                          "failed!\n"),
              std::string::npos);

    CCMessageBoxHook mine = setMessageBoxHook(std::move(previous));
    EXPECT_TRUE(mine);
}

TEST(MessageBox, WithoutAHookAHeadlessAlertIsOnlyLogged) {
    CCMessageBoxHook previous = setMessageBoxHook(nullptr);
    ::testing::internal::CaptureStdout();
    CCMessageBox("text", "title");  // the tests run with the offscreen video driver
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Engine: engine: message box: title: text\n");
    setMessageBoxHook(std::move(previous));
}

}  // namespace
