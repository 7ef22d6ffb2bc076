/*
 * Chooses between the string table's text of a key and a text compiled in here, so that the most
 * needed words can be read without any string file. languageText asks the table first but trusts
 * its answer only if the language's own files were read or no built-in text exists. The game's
 * language is derived from the language directory on each call, so nothing is cached here.
 */
#include "game/data/languageText.h"

#include <cstring>

#include "game/data/LanguageDirectory.h"
#include "game/data/StringTable.h"

namespace {
constexpr uint32_t kEnglishLanguage = 2;

// Both texts of a row must carry the same %s, if any, because the caller fills in whichever one is
// chosen.
struct BuiltInText {
    const char* key;
    const char* chinese;
    const char* english;
};

// The sample pack's own texts of these keys, for the boxes and words that must read while a
// string file is damaged.
constexpr BuiltInText kBuiltInTexts[] = {
    {"box_ok", "确定", "OK"},
    {"notification", "通知", "Notification"},
    {"file_read_failed", "无法读取文件（%s）。", "Get data from file(%s) failed!"},
    {"protection_time_none", "无", "NONE"},
    {"storage_capacity", "上限", "Max"},
    {"level_short", "等级", "Lv."},
    {"notice", "提示", "Notice"},
    {"notice_text", "与服务器的连接已断开，请重新登录。",
     "The connection to the server was lost. Please log in again."},
    {"notice_idle", "您已长时间未操作，请重新登录。",
     "You have been idle for too long. Please log in again."},
    {"damaged_data", "游戏数据已损坏（%s 无法读取）。",
     "The game's data is damaged (%s cannot be read)."},
    {"damaged_data_screens", "请重新安装游戏，在此之前部分界面不完整。",
     "Reinstall the game: until then some of its screens are incomplete."},
    {"damaged_data_figures", "请重新安装游戏，在此之前部分数值缺失。",
     "Reinstall the game: until then some of its figures are missing."},
    {"damaged_data_texts", "请重新安装游戏，在此之前部分文字缺失。",
     "Reinstall the game: until then some of its texts are missing."},
    {"damaged_data_server_list", "无法显示服务器列表。", "The list of servers cannot be shown."},
    {"damaged_data_server_choice", "无法显示服务器选择，游戏无法继续，即将结束。",
     "The server choice cannot be shown: the game cannot go on and ends."},
    {"damaged_data_login_screen", "无法显示登录界面，游戏无法继续，即将结束。",
     "The login screen cannot be shown: the game cannot go on and ends."},
    {"damaged_data_account_login", "无法显示账号登录。", "The account login cannot be shown."},
    {"storage_not_writable", "本设备无法保存任何内容。游戏可以继续，但设置只保留到游戏结束。",
     "Nothing can be saved on this device. The game goes on, but its settings last only until "
     "it ends."},
};

// Any directory but the English one, and no directory at all, counts as Chinese.
TextLanguage gameLanguage() {
    const std::optional<std::string>& directory = languageDirectory();
    return directory && *directory == languageDirectoryOf(kEnglishLanguage)
               ? TextLanguage::kEnglish
               : TextLanguage::kChinese;
}
}  // namespace

const char* builtInText(const char* key, TextLanguage language) {
    // Keys are compared by content, as the caller's pointer is seldom the table's own. The answer
    // is a string literal, which stays valid and must not be freed.
    for (const BuiltInText& text : kBuiltInTexts)
        if (std::strcmp(text.key, key) == 0)
            return language == TextLanguage::kEnglish ? text.english : text.chinese;
    return nullptr;
}

std::string languageText(const char* key) {
    StringTable& table = StringTable::shared();
    // Fetched before the table is asked, because whether it exists decides if the table's text may
    // be used. In an English game with a damaged English file, "level_short" may be found as the
    // base "等级"; the built-in "Lv." is answered instead.
    const char* builtIn = builtInText(key, gameLanguage());
    // While a string file of the language's own is damaged, the table may hold the base file's
    // text of the key, in another language: the built-in text speaks the game's.
    if (const char* text = table.find(key); text && (table.languageFilesRead() || !builtIn))
        return text;
    if (builtIn) return builtIn;
    // Reached only when both sources lack the key.
    return table.get(key);
}
