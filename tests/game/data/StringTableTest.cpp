#include "game/data/StringTable.h"

#include <gtest/gtest.h>

#include <string>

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
