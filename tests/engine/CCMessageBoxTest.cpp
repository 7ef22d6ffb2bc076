/*
 * Checks message boxes where no window can be shown, and the wrapping of their text. An alert is
 * written to standard output and then offered to a replaceable hook, which the tests use to see
 * the title, message and button. The hook is global, so each test that sets one puts the previous
 * one back. The wrapping tests compare whole strings, since each break and each dropped space
 * matters.
 */
#include "engine/platform/CCMessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MessageBox, HeadlessAlertsAreLoggedAndHandedToTheHookWithTheirButton) {
    std::vector<std::string> seen;
    // The hook refers to the local list, so it must be taken out again before the list goes out of
    // scope.
    CCMessageBoxHook previous = setMessageBoxHook(
        [&](const std::string& title, const std::string& message, const std::string& button) {
            seen.push_back(title + "|" + message + "|" + button);
        });

    ::testing::internal::CaptureStdout();
    // The message comes first in the call, but the hook gets the title first. A null text arrives
    // as an empty string, and the button is "OK" unless one is given.
    CCMessageBox("Get data from file(x.png) failed!", "Notification");
    CCMessageBox(nullptr, "Only a title");
    CCMessageBox("Only a message", nullptr);
    CCMessageBox("无法读取文件（x.png）。", "通知", "确定");
    const std::string logged = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(seen, (std::vector<std::string>{"Notification|Get data from file(x.png) failed!|OK",
                                              "Only a title||OK", "|Only a message|OK",
                                              "通知|无法读取文件（x.png）。|确定"}));
    EXPECT_NE(logged.find("Engine: engine: message box: Notification: Get data from file(x.png) "
                          "failed!\n"),
              std::string::npos);

    // Setting a hook returns the one it replaces, so this both restores the old hook and shows
    // that the test's own was still in place.
    CCMessageBoxHook mine = setMessageBoxHook(std::move(previous));
    EXPECT_TRUE(mine);
}

TEST(MessageBox, WithoutAHookAHeadlessAlertIsOnlyLogged) {
    CCMessageBoxHook previous = setMessageBoxHook(nullptr);
    ::testing::internal::CaptureStdout();
    CCMessageBox("text", "title");  // the tests run with the offscreen video driver
    // The whole output is compared, so a second line would fail the test too.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Engine: engine: message box: title: text\n");
    setMessageBoxHook(std::move(previous));
}

TEST(MessageBox, TextIsWrappedToTheColumnsAtSpacesWithoutSplittingACharacter) {
    struct Case {
        const char* what;
        std::string text;
        // Counted in display columns, not bytes: "été été" takes 11 bytes in UTF-8 but only 7
        // columns, and a Chinese character takes 2.
        size_t columns;
        std::string wrapped;
    };
    // A closing mark should not start a line. "文件。" at 4 columns has room for two characters but
    // not the mark, so the second goes down with it. In "文。" at 2 columns that would leave an
    // empty line, so there the mark does start one. Bytes that form no valid character count one
    // column each: a, b and two stray bytes fill the first 4. A character too wide for the line is
    // still placed, or wrapping would never get past it.
    const Case cases[] = {
        {"short text stays", "Notification", 12, "Notification"},
        {"empty text stays", "", 5, ""},
        {"breaks at the last space that fits", "one two three four", 9, "one two\nthree\nfour"},
        {"a line of exactly the columns fits", "abcd efgh", 9, "abcd efgh"},
        {"the spaces at a break are dropped", "abcd  efgh   ij", 4, "abcd\nefgh\nij"},
        {"spaces inside a line and before it stay", "  a  b", 9, "  a  b"},
        {"a word longer than a line is cut", "abcdefghijk", 4, "abcd\nefgh\nijk"},
        {"a long word starts a line of its own", "ab cdefghij", 4, "ab\ncdef\nghij"},
        {"newlines stay, each line wrapped alone", "aaa bbb\n\nccc ddd\n", 5,
         "aaa\nbbb\n\nccc\nddd\n"},
        {"accented letters are one column", "été été", 7, "été été"},
        {"a Chinese character takes two columns", "文件不存在", 4, "文件\n不存\n在"},
        {"a wide character that would overhang goes on", "abc文", 4, "abc\n文"},
        {"a full-width colon is wide, a path is cut", "错误：/a/b.png", 8, "错误：/a\n/b.png"},
        {"a wide character wider than a line still shows", "文件", 1, "文\n件"},
        {"stray bytes are characters of their own", "ab\xe6\x96z\x80 c", 4, "ab\xe6\x96\nz\x80 c"},
        {"a closing mark goes down with what it closes", "文件。", 4, "文\n件。"},
        {"and the marks between them", "文件。」", 6, "文\n件。」"},
        {"a mark after a line's only character starts the next", "文。", 2, "文\n。"},
        {"an ASCII mark after a word cut at the line's end", "abcd,", 4, "abc\nd,"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCWrapMessageBoxText(c.text, c.columns), c.wrapped) << c.what;
}

TEST(MessageBox, TheDamagedDataBoxFitsSixtyColumns) {
    const std::string message =
        "The game's data is damaged (config/table/Achievement.xml cannot be read). Reinstall "
        "the game: until then some of its figures are missing.";
    // Without a column count the default of 60 applies. The first line has 56 columns and "cannot"
    // would make it 63; the second has 59.
    EXPECT_EQ(CCWrapMessageBoxText(message),
              "The game's data is damaged (config/table/Achievement.xml\n"
              "cannot be read). Reinstall the game: until then some of its\n"
              "figures are missing.");
}

// The read-only folder's box: its full stop stays on the line of the text it ends.
TEST(MessageBox, TheReadOnlyFolderBoxEndsItsLastLineWithItsFullStop) {
    const std::string message = "本设备无法保存任何内容。游戏可以继续，但设置只保留到游戏结束。";
    // Thirty wide characters fill the 60 columns exactly and leave no room for the full stop. The
    // last of them moves down with it, so the first line ends at 58.
    EXPECT_EQ(CCWrapMessageBoxText(message),
              "本设备无法保存任何内容。游戏可以继续，但设置只保留到游戏结\n束。");
}

}  // namespace
