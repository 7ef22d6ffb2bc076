#include "game/data/StringTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/LanguageDirectory.h"
#include "tests/game/data/ConfigSandbox.h"
#include "tests/support/Traps.h"

namespace {

class StringTables : public ConfigSandbox {
protected:
    StringTable table;
};

TEST_F(StringTables, TextsComeFromEveryFileTheIndexNames) {
    ASSERT_TRUE(table.load());
    EXPECT_STREQ(table.get("gold_not_enough"), "Not enough gold");
    EXPECT_STREQ(table.get("match_not_open"), "The contest is closed");  // after a missing file
    // A row without a text stores nothing, so a later file's row of the key is no duplicate.
    EXPECT_STREQ(table.get("no_text"), "Filled later");
    EXPECT_EQ(table.find("event_text"), nullptr);  // its file is named by no index in force
}

TEST_F(StringTables, TheLanguageFilesWinAndAddKeysAndFiles) {
    setLanguageDirectory(languageDirectoryOf(2));
    ASSERT_TRUE(table.load());
    EXPECT_STREQ(table.get("gold_not_enough"), "Gold is short");
    EXPECT_STREQ(table.get("tips_func_full"), "Stores resources");
    EXPECT_STREQ(table.get("language_only"), "Only in English");
    // A file that only the language's index names is read (from the base directory here).
    EXPECT_STREQ(table.get("event_text"), "Read through the English index");
}

TEST_F(StringTables, AMissingKeyAnswersThePlaceholderAndFindAnswersNull) {
    ASSERT_TRUE(table.load());
    const char* first = table.get("abc");
    EXPECT_STREQ(first, "abc not found in string table");
    EXPECT_EQ(table.find("abc"), nullptr);
    EXPECT_STREQ(first, "abc not found in string table");  // find leaves the placeholder alone
    EXPECT_STREQ(table.get("xyz"), "xyz not found in string table");
    EXPECT_STREQ(table.find("gold_not_enough"), "Not enough gold");
}

TEST_F(StringTables, AMissingIndexLoadsNothingAndLeavesTheTable) {
    ASSERT_TRUE(table.load());
    remove("config/string/_index.xml");
    EXPECT_FALSE(table.load());
    EXPECT_STREQ(table.get("gold_not_enough"), "Not enough gold");
    table.clear();
    EXPECT_EQ(table.find("gold_not_enough"), nullptr);
}

TEST_F(StringTables, BrokenStringFilesArePassedOver) {
    write("config/string/ui.xml", "<strings><string name=\"gold_not_enough\" value=\"Not");
    ASSERT_TRUE(table.load());
    EXPECT_EQ(table.find("gold_not_enough"), nullptr);
    EXPECT_STREQ(table.get("match_not_open"), "The contest is closed");
}

// A string file or index that is there but cannot be read is told once, in the game's language
// (its button too) though the table lacks the box's texts; a missing file has only its read
// failure's box.
TEST_F(StringTables, ADamagedStringFileIsToldOnceInTheGamesLanguage) {
    struct Case {
        const char* file;
        const char* cut;
        uint32_t language;
        bool loads;
        FileSandbox::Alert box;
    };
    const Case cases[] = {
        {"config/string/ui.xml",
         "<strings><string name=\"gold_not_enough\" value=\"Not",
         1,
         true,
         {"提示",
          "游戏数据已损坏（config/string/ui.xml 无法读取）。 "
          "请重新安装游戏，在此之前部分文字缺失。",
          "确定"}},
        {"config/string/_index.xml",
         "<files><file name=\"ui\"/><fi",
         2,
         false,
         {"Notice",
          "The game's data is damaged (config/string/_index.xml cannot be read). Reinstall the "
          "game: until then some of its texts are missing.",
          "OK"}},
    };
    const auto boxesNaming = [this](const std::string& file) {
        std::vector<FileSandbox::Alert> found;
        for (const FileSandbox::Alert& alert : sandbox.alerts())
            if (alert.message.find(file) != std::string::npos) found.push_back(alert);
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        setLanguageDirectory(languageDirectoryOf(c.language));
        write(c.file, c.cut);
        for (int load = 0; load < 2; ++load) {
            table.clear();
            EXPECT_EQ(table.load(), c.loads);
        }
        const std::vector<FileSandbox::Alert> boxes = boxesNaming(c.file);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, c.box.title);
        EXPECT_EQ(boxes[0].message, c.box.message);
        EXPECT_EQ(boxes[0].button, c.box.button);
    }
    EXPECT_EQ(boxesNaming("config/string/missing.xml").size(), 1u);  // its read failure
}

// A string file or index of the language's own that is there but cannot be read is told once,
// as a damaged base file is, and in the game's language though the base files that stand in for
// it hold the box's texts in another; the base texts still fill the table. A language file that
// is missing is no news.
TEST_F(StringTables, ADamagedLanguageFileIsToldInTheGamesLanguage) {
    write("config/string/ui.xml",
          "<strings><string name=\"gold_not_enough\" value=\"Not enough gold\"/>"
          "<string name=\"notice\" value=\"提示\"/>"
          "<string name=\"damaged_data\" value=\"游戏数据已损坏（%s 无法读取）。\"/></strings>");
    remove("local/enus/config/string/_index.xml");
    setLanguageDirectory(languageDirectoryOf(2));
    ASSERT_TRUE(table.load());
    for (const FileSandbox::Alert& alert : sandbox.alerts())
        EXPECT_EQ(alert.message.find("local/enus"), std::string::npos) << "a missing one is none";
    EXPECT_TRUE(table.languageFilesRead());

    const char* const damaged[] = {"local/enus/config/string/ui.xml",
                                   "local/enus/config/string/_index.xml"};
    for (const char* file : damaged) write(file, "<strings><string name=\"gold_not_enou");
    for (int load = 0; load < 2; ++load) {
        table.clear();
        ASSERT_TRUE(table.load());
    }
    EXPECT_STREQ(table.get("gold_not_enough"), "Not enough gold") << "the base file's";
    EXPECT_FALSE(table.languageFilesRead());
    for (const char* file : damaged) {
        std::vector<FileSandbox::Alert> boxes;
        for (const FileSandbox::Alert& alert : sandbox.alerts())
            if (alert.message.find(file) != std::string::npos) boxes.push_back(alert);
        ASSERT_EQ(boxes.size(), 1u) << file;
        EXPECT_EQ(boxes[0].title, "Notice");
        EXPECT_EQ(boxes[0].message, std::string("The game's data is damaged (") + file +
                                        " cannot be read). Reinstall the game: until then some "
                                        "of its texts are missing.");
    }
}

// The duration words are read with the files and follow the language of the last load; a
// table cleared, or one without them, gives the letters.
TEST_F(StringTables, TheDurationWordsFollowTheLanguageOfTheLoad) {
    const auto words = [](const char* day, const char* hour, const char* minute,
                          const char* second) {
        return std::string("<strings><string name=\"time_unit_day\" value=\"") + day +
               "\"/><string name=\"time_unit_hour\" value=\"" + hour +
               "\"/><string name=\"time_unit_minute\" value=\"" + minute +
               "\"/><string name=\"time_unit_second\" value=\"" + second + "\"/></strings>";
    };
    write("config/string/battle.xml", words("天", "小时", "分", "秒"));
    write("local/enus/config/string/battle.xml", words(" days", " hours", " min", " sec"));
    const auto shown = [this] {
        const DurationUnits& units = table.durationUnits();
        return units.day + units.hour + units.minute + units.second;
    };
    EXPECT_EQ(shown(), "dhms") << "before a load";
    ASSERT_TRUE(table.load());
    EXPECT_EQ(shown(), "天小时分秒");
    table.clear();
    EXPECT_EQ(shown(), "dhms");
    setLanguageDirectory(languageDirectoryOf(2));
    ASSERT_TRUE(table.load());
    EXPECT_EQ(shown(), " days hours min sec");
    write("config/string/battle.xml", "<strings><string name=\"match_not_open\" value=\"x\"/>");
    table.clear();
    setLanguageDirectory(languageDirectoryOf(1));
    ASSERT_TRUE(table.load());
    EXPECT_EQ(shown(), "dhms") << "the words' file unreadable";
}

TEST_F(StringTables, KeysOfAnyLengthWork) {
    const std::string key(4000, 'k');
    const std::string text(50000, 't');
    write("config/string/ui.xml", "<s><string name=\"" + key + "\" value=\"" + text + "\"/></s>");
    ASSERT_TRUE(table.load());
    EXPECT_EQ(table.get(key.c_str()), text);
    const std::string missing(4000, 'm');
    EXPECT_EQ(table.get(missing.c_str()), missing + " not found in string table");
}

using StringTablesDeathTest = StringTables;

TEST_F(StringTablesDeathTest, TheSameKeyInTwoFilesStopsTheProgram) {
    write("config/string/_index.xml",
          "<files><file name=\"ui\"/><file name=\"duplicate\"/></files>");
    EXPECT_TRAPS(table.load());
}

TEST_F(StringTablesDeathTest, TheSameKeyTwiceInOneFileStopsTheProgram) {
    write("config/string/ui.xml",
          "<s><string name=\"a_key\" value=\"one\"/><string name=\"a_key\" value=\"two\"/></s>");
    EXPECT_TRAPS(table.load());
}

}  // namespace
