#include "game/data/languageText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/core/CCFileUtils.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/StringTable.h"
#include "game/data/reportDamagedData.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

// The game's table holds "notice" and nothing else of the boxes' texts.
class LanguageTexts : public ConfigSandbox {
protected:
    LanguageTexts() {
        write("config/string/ui.xml", "<s><string name=\"notice\" value=\"Heads up\"/></s>");
        StringTable::shared().load();
    }
    ~LanguageTexts() override { StringTable::shared().clear(); }
};

TEST_F(LanguageTexts, TheTablesTextElseTheBuiltInTextOfTheGamesLanguage) {
    struct Case {
        const char* languageDirectory;  // null: none set yet
        const char* key;
        std::string text;
    };
    const Case cases[] = {
        {nullptr, "notice_text", "与服务器的连接已断开，请重新登录。"},
        {languageDirectoryOf(1), "notice", "Heads up"},
        {languageDirectoryOf(1), "damaged_data", "游戏数据已损坏（%s 无法读取）。"},
        {languageDirectoryOf(2), "notice_text",
         "The connection to the server was lost. Please log in again."},
        {languageDirectoryOf(3), "notice_idle", "您已长时间未操作，请重新登录。"},
        {languageDirectoryOf(4), "damaged_data_texts", "请重新安装游戏，在此之前部分文字缺失。"},
        {languageDirectoryOf(2), "no_such_box", "no_such_box not found in string table"},
        // The words the HUD writes its figures with: the system's own in English.
        {nullptr, "protection_time_none", "无"},
        {languageDirectoryOf(2), "protection_time_none", "NONE"},
        {languageDirectoryOf(1), "storage_capacity", "上限"},
        {languageDirectoryOf(2), "storage_capacity", "Max"},
        {languageDirectoryOf(1), "level_short", "等级"},
        {languageDirectoryOf(2), "level_short", "Lv."},
    };
    for (const Case& c : cases) {
        setLanguageDirectory(c.languageDirectory ? std::optional<std::string>(c.languageDirectory)
                                                 : std::nullopt);
        EXPECT_EQ(languageText(c.key), c.text)
            << c.key << " in " << (c.languageDirectory ? c.languageDirectory : "no directory");
    }
}

// A file the file utilities cannot read is told in the game's language, its button too; the
// English game reads the utilities' own words.
TEST_F(LanguageTexts, AFileThatCannotBeReadIsToldInTheGamesLanguage) {
    struct Case {
        const char* languageDirectory;
        FileSandbox::Alert alert;
    };
    const Case cases[] = {
        {languageDirectoryOf(1), {"通知", "无法读取文件（a.png）。", "确定"}},
        {languageDirectoryOf(2), {"Notification", "Get data from file(a.png) failed!", "OK"}},
    };
    CCFileUtils::ReadFailureTeller previous = CCFileUtils::setReadFailureTeller(reportUnreadFile);
    for (const Case& c : cases) {
        setLanguageDirectory(std::string(c.languageDirectory));
        CCFileUtils::purgeFileUtils();  // each path is told once in the object's life
        unsigned long size = 0;
        EXPECT_EQ(CCFileUtils::sharedFileUtils()->getFileData("a.png", "rb", &size), nullptr);
        ASSERT_FALSE(sandbox.alerts().empty());
        const FileSandbox::Alert& told = sandbox.alerts().back();
        EXPECT_EQ(told.title, c.alert.title);
        EXPECT_EQ(told.message, c.alert.message);
        EXPECT_EQ(told.button, c.alert.button);
    }
    CCFileUtils::setReadFailureTeller(std::move(previous));
}

}  // namespace
