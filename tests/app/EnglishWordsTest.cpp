// The English-word reading of the Chinese game: which texts it takes for English.
#include "tests/app/EnglishWords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/FileSandbox.h"

namespace {

const std::set<std::string> kServerWords = {"Sigrid", "Halvard"};

// A word beside a figure is a word: the capacity, the short level and the countdown's units
// are read as English; the times sign of a count, the per-hour of a rate and the server's names
// are not.
TEST(EnglishWords, AWordBesideAFigureIsAWordAndASignIsNot) {
    struct Case {
        const char* text;
        const char* english;  // the first word found, "" for none
    };
    const Case cases[] = {
        {"Max:3000", "Max"}, {"上限:3000", ""},    {"Lv.3", "Lv"},     {"等级3", ""},
        {"22 s", "s"},       {"2 m 59 s", "m"},    {"2 分 59 秒", ""}, {"NONE", "NONE"},
        {"x3", ""},          {"X 2", ""},          {"500 X", ""},      {"12/h", ""},
        {"Sigrid", ""},      {"Sigrid 等级9", ""}, {"OK", "OK"},       {"Shal\u2026", "Shal"},
        {"Hal\u2026", ""},  // the start of a server's name a label cut short
    };
    for (const Case& c : cases) {
        const std::string fault = english_words::faultOf(c.text, "it", kServerWords);
        const std::string expected =
            *c.english ? "English \"" + std::string(c.english) + "\" in it" : "";
        EXPECT_EQ(fault, expected) << c.text;
    }
}

// A native box is read whole, its button too; the file it names is the pack's, not English.
TEST(EnglishWords, ABoxIsReadByItsTitleTextAndButtonButNotTheFileItNames) {
    const std::vector<FileSandbox::Alert> boxes = {
        {"通知", "无法读取文件（layout/layoutpic/c_mcdj.png）。", "确定"},
        {"Notification", "Get data from file(a.png) failed!", "OK"},
        {"账号中心", "当前账号：Sigrid", "OK"},
    };
    const std::vector<std::string> faults = english_words::alertFaults(boxes, kServerWords);
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_NE(faults[0].find("\"Notification\" in the title"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("\"Get\" in the message"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("\"OK\" in the button"), std::string::npos) << faults[2];
    EXPECT_NE(faults[3].find("\"OK\" in the button of the box \"账号中心\""), std::string::npos)
        << faults[3];
}

}  // namespace
