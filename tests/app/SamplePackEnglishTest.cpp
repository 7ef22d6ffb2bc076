// English as the sample pack gives it: every text a screen can be given while English is chosen
// has its English stand-in where the game looks for it (the same key's row in the file of the
// same name under local/enus/, read through the game's own readers with that language
// directory), and no English text carries Chinese words. Walked are every key of the string
// tables, every key the code names, and every text of every table the screens read. The
// layouts' labels and the pictures with words are walked by SamplePackLabelTexts.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/Config.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/StringTable.h"
#include "game/foundation/IFS.h"
#include "tests/support/ChineseText.h"

namespace {

namespace english_texts {

namespace fs = std::filesystem;

const fs::path kData = DATA_SOURCE_DIR;
const fs::path kSources = fs::path(DATA_SOURCE_DIR).parent_path();
constexpr char kEnglish[] = "local/enus/";

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The pack's sources as the game's file system: paths from the pack's root.
class SourceFileSystem : public IFS {
public:
    int64_t read(void* buffer, const char* path) override {
        const fs::path file = kData / path;
        if (!fs::is_regular_file(file)) return -1;
        const std::string bytes = fileText(file);
        if (buffer) std::memcpy(buffer, bytes.data(), bytes.size());
        return static_cast<int64_t>(bytes.size());
    }
};

// Reads the pack's sources in English for a test, into a string table emptied first (a road test
// of the same program may have filled it), and leaves the language and the string table empty,
// without a language directory.
class SamplePackEnglish : public testing::Test {
protected:
    void SetUp() override {
        StringTable::shared().clear();
        setLanguageDirectory(std::string(kEnglish));
    }
    void TearDown() override {
        StringTable::shared().clear();
        setLanguageDirectory(std::nullopt);
    }

    // The row keys of a file, its own and the language's.
    std::vector<std::string> rowKeys(const std::string& path, const char* key, Config& store) {
        std::vector<std::string> keys;
        EXPECT_TRUE(store.loadXml(path, key, &keys, &files)) << path;
        return keys;
    }

    SourceFileSystem files;
};

// Each row of an XML file: its attributes by name.
std::vector<std::map<std::string, std::string>> rowsOf(const std::string& xml) {
    std::vector<std::map<std::string, std::string>> rows;
    const std::string text = std::regex_replace(xml, std::regex("<!--[\\s\\S]*?-->"), "");
    const std::regex element("<\\w+((?:\\s+\\w+=\"[^\"]*\")+)\\s*/?>");
    const std::regex attribute("(\\w+)=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), element);
         it != std::sregex_iterator(); ++it) {
        const std::string attributes = (*it)[1];
        std::map<std::string, std::string> row;
        for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
             a != std::sregex_iterator(); ++a)
            row[(*a)[1]] = (*a)[2];
        rows.push_back(std::move(row));
    }
    return rows;
}

// The key attribute by which the game reads each table that holds texts.
const std::map<std::string, std::string> kTableKeys = {
    {"config/AchievementData.xml", "id"},
    {"config/AnimalClient.xml", "id"},
    {"config/BuffData.xml", "id"},
    {"config/BuildClientInfo.xml", "type"},
    {"config/EnterPrize.xml", "id"},
    {"config/HeroClient.xml", "id"},
    {"config/ItemData.xml", "id"},
    {"config/Loadingtip.xml", "name"},
    {"config/LobbyUpgradeSuccessData.xml", "id"},
    {"config/OrnamentClient.xml", "unit_type_id"},
    {"config/PrivatesClientInfo.xml", "type"},
    {"config/RewardData.xml", "id"},
    {"config/ShopDataClient.xml", "id"},
    {"config/ccb_i18n.xml", "index"},
    {"config/table/Plant.xml", "id"},
    {"config/table/RandPlayer.xml", "id"},
    {"config/table/instanceData.xml", "id"},
};
// Files whose Chinese no player of English reads: each language's own name, which the language
// page lists in its own script, and the words the chat refuses.
const std::set<std::string> kNotShown = {"config/LanguageListClient.xml", "config/ChatBan.xml"};

// Every key of every string file reads in English, and without Chinese.
TEST_F(SamplePackEnglish, EveryStringKeyReadsInEnglish) {
    ASSERT_TRUE(StringTable::shared().load(&files));
    int walked = 0;
    for (const auto& entry : fs::directory_iterator(kData / "config/string")) {
        if (entry.path().filename() == "_index.xml") continue;
        for (const auto& row : rowsOf(fileText(entry.path()))) {
            const auto name = row.find("name");
            if (name == row.end()) continue;
            ++walked;
            const char* text = StringTable::shared().find(name->second.c_str());
            ASSERT_NE(text, nullptr) << name->second;
            EXPECT_FALSE(hasChinese(text)) << name->second << ": " << text;
        }
    }
    EXPECT_GT(walked, 0);
}

// The literal keys the code hands to its text look-ups: the string table's own, and the first
// argument of a function of a source file that is given a key of the string tables somewhere
// in that file (its text helper); a key may be the prefix that a number completes
// ("cannot_sell_text" + 1). Member calls other than the string table's are a table row's
// attribute names.
TEST_F(SamplePackEnglish, EveryKeyTheCodeNamesReadsInEnglish) {
    ASSERT_TRUE(StringTable::shared().load(&files));
    std::set<std::string> keys;
    for (const auto& entry : fs::directory_iterator(kData / "config/string"))
        for (const auto& row : rowsOf(fileText(entry.path())))
            if (row.count("name")) keys.insert(row.at("name"));
    // The literals given to each function of each file, by "file: function".
    std::map<std::string, std::set<std::string>> literalsOf;
    const std::string key = "\"([a-z][a-z0-9]*(?:_[a-z0-9]+)+_?)\"";
    const std::regex freeCall("(?:^|[^.>\\w])(\\w+)\\(\\s*" + key);
    const std::regex tableCall("StringTable::shared\\(\\)\\.(?:get|find)\\(\\s*" + key);
    for (const char* folder : {"game", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(kSources / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            const std::string file = fs::relative(entry.path(), kSources).generic_string();
            const std::string text = fileText(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), freeCall);
                 it != std::sregex_iterator(); ++it)
                literalsOf[file + ": " + (*it)[1].str()].insert((*it)[2]);
            for (auto it = std::sregex_iterator(text.begin(), text.end(), tableCall);
                 it != std::sregex_iterator(); ++it)
                literalsOf[file + ": StringTable"].insert((*it)[1]);
        }
    int walked = 0;
    for (const auto& [function, literals] : literalsOf) {
        bool looksUpTexts = false;
        for (const std::string& literal : literals) looksUpTexts |= keys.count(literal) > 0;
        if (!looksUpTexts) continue;
        for (const std::string& literal : literals) {
            ++walked;
            if (keys.count(literal)) {
                const char* text = StringTable::shared().find(literal.c_str());
                ASSERT_NE(text, nullptr) << literal;
                EXPECT_FALSE(hasChinese(text)) << function << "(\"" << literal << "\"): " << text;
                continue;
            }
            const auto next = keys.lower_bound(literal);
            EXPECT_TRUE(next != keys.end() && next->rfind(literal, 0) == 0)
                << function << "(\"" << literal << "\") names no key of the string tables";
        }
    }
    EXPECT_GT(walked, 0);
}

// Every text of every table, read by the key the game reads it by, is English; a table with
// Chinese texts that this test does not know fails, so that a new one is walked too. The guide's
// script is read whole: its English file, which the English file aliases name, has no Chinese.
TEST_F(SamplePackEnglish, EveryTableTextReadsInEnglish) {
    for (const auto& entry : fs::recursive_directory_iterator(kData / "config")) {
        if (entry.path().extension() != ".xml") continue;
        const std::string path = fs::relative(entry.path(), kData).generic_string();
        if (path.rfind("config/string/", 0) == 0 || kNotShown.count(path)) continue;
        const auto rows = rowsOf(fileText(entry.path()));
        bool chinese = false;
        for (const auto& row : rows)
            for (const auto& [name, value] : row) chinese |= hasChinese(value);
        if (!chinese) continue;
        if (path == "config/instructions.xml") {
            Config aliases;
            rowKeys("config/file_mapping.xml", "name", aliases);
            const char* english = aliases.getString(path.c_str());
            ASSERT_NE(english, nullptr) << "no English stand-in for " << path;
            EXPECT_FALSE(hasChinese(fileText(kData / english))) << english;
            continue;
        }
        const auto key = kTableKeys.find(path);
        ASSERT_NE(key, kTableKeys.end()) << path << " holds Chinese texts read by an unknown key";
        Config table;
        rowKeys(path, key->second.c_str(), table);
        for (const auto& row : rows) {
            const auto rowKey = row.find(key->second);
            if (rowKey == row.end()) continue;
            for (const auto& [name, value] : row) {
                if (!hasChinese(value)) continue;
                const char* english = table.getString(name.c_str(), rowKey->second.c_str());
                ASSERT_NE(english, nullptr);
                EXPECT_FALSE(hasChinese(english))
                    << path << " " << key->second << "=" << rowKey->second << " " << name << ": "
                    << english;
            }
        }
    }
}

// Each day of the login award says in English the item and the count the award gives: its
// text is the item's English name, then the count after an "x" on the next line.
TEST_F(SamplePackEnglish, TheLoginAwardsTextsNameWhatEachDayGives) {
    constexpr char kItemReward[] = "2";
    Config days, items;
    rowKeys("config/EnterPrize.xml", "id", days);
    rowKeys("config/ItemData.xml", "id", items);
    const auto rewards = rowsOf(fileText(kData / "config/table/award_seven_days.xml"));
    ASSERT_FALSE(rewards.empty());
    for (const auto& reward : rewards) {
        const std::string& day = reward.at("id");
        ASSERT_EQ(reward.at("reward_type_1"), kItemReward) << "day " << day;
        const char* text = days.getString("desc2", day.c_str());
        const char* item = items.getString("name", reward.at("reward_type_id_1").c_str());
        ASSERT_NE(text, nullptr) << "day " << day;
        ASSERT_NE(item, nullptr) << "day " << day;
        EXPECT_EQ(std::string(text), std::string(item) + "\nx" + reward.at("reward_type_num_1"))
            << "day " << day;
    }
}

}  // namespace english_texts

}  // namespace
