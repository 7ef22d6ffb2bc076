/*
 * Checks the order in which a box text is looked up: the loaded string table wins, then comes a
 * built-in text in the language of the current directory, and a key known to neither gives the
 * table's not-found placeholder. The language directory is shared state that each case sets before
 * its lookup.
 */
#include "game/data/nativeBoxText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/data/LanguageDirectory.h"
#include "game/data/StringTable.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

// The game's table holds "notice" and nothing else of the boxes' texts.
class NativeBoxTexts : public ConfigSandbox {
protected:
    // The file must be written before the load for its text to be in the table.
    NativeBoxTexts() {
        write("config/string/ui.xml", "<s><string name=\"notice\" value=\"Heads up\"/></s>");
        StringTable::shared().load();
    }
    ~NativeBoxTexts() override { StringTable::shared().clear(); }
};

TEST_F(NativeBoxTexts, TheTablesTextElseTheBuiltInTextOfTheGamesLanguage) {
    struct Case {
        const char* languageDirectory;  // null: none set yet
        const char* key;
        std::string text;
    };
    // Without a directory the built-in text is Chinese; the "%s" of damaged_data comes back
    // unfilled.
    const Case cases[] = {
        {nullptr, "notice_text", "与服务器的连接已断开，请重新登录。"},
        {languageDirectoryOf(1), "notice", "Heads up"},
        {languageDirectoryOf(1), "damaged_data", "游戏数据已损坏（%s 无法读取）。"},
        {languageDirectoryOf(2), "notice_text",
         "The connection to the server was lost. Please log in again."},
        {languageDirectoryOf(3), "notice_idle", "您已长时间未操作，请重新登录。"},
        {languageDirectoryOf(4), "damaged_data_texts", "请重新安装游戏，在此之前部分文字缺失。"},
        {languageDirectoryOf(2), "no_such_box", "no_such_box not found in string table"},
    };
    for (const Case& c : cases) {
        // Null has to become nullopt here, as building a std::string from a null pointer is
        // undefined.
        setLanguageDirectory(c.languageDirectory ? std::optional<std::string>(c.languageDirectory)
                                                 : std::nullopt);
        EXPECT_EQ(nativeBoxText(c.key), c.text)
            << c.key << " in " << (c.languageDirectory ? c.languageDirectory : "no directory");
    }
}

}  // namespace
