#include "game/data/StringTable.h"

#include <utility>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/data/Config.h"
#include "game/data/reportDamagedData.h"
#include "game/foundation/hashName.h"

namespace {
constexpr char kIndexPath[] = "config/string/_index.xml";
constexpr char kFileDirectory[] = "config/string/";
constexpr char kFileSuffix[] = ".xml";
constexpr char kRowKey[] = "name";
constexpr char kMissingSuffix[] = " not found in string table";
}  // namespace

StringTable& StringTable::shared() {
    static StringTable table;
    return table;
}

bool StringTable::load(IFS* fileSystem) {
    Config index;
    std::vector<std::string> names;
    if (!index.loadXml(kIndexPath, kRowKey, &names, fileSystem)) {
        reportUnloadedData(kIndexPath, kDamagedTexts, fileSystem);
        return false;
    }
    std::vector<std::string> unread;
    // The language's own copies that are there but could not be read.
    std::vector<std::string> damaged;
    if (!index.damagedOverride().empty()) damaged.push_back(index.damagedOverride());
    for (const std::string& name : names) {
        const std::string path = kFileDirectory + name + kFileSuffix;
        if (!loadFile(path, fileSystem, damaged)) unread.push_back(path);
    }
    m_languageFilesRead = damaged.empty();
    readDurationUnits();
    // Told once every file is read, so that the box speaks with all the texts there are.
    for (const std::string& path : unread) reportUnloadedData(path, kDamagedTexts, fileSystem);
    for (const std::string& path : damaged) reportDamagedData(path, kDamagedTexts);
    return true;
}

void StringTable::clear() {
    m_texts.clear();
    m_durationUnits = DurationUnits();
    m_languageFilesRead = true;
}

void StringTable::readDurationUnits() {
    m_durationUnits = DurationUnits();
    for (auto [key, unit] : {std::make_pair("time_unit_day", &m_durationUnits.day),
                             std::make_pair("time_unit_hour", &m_durationUnits.hour),
                             std::make_pair("time_unit_minute", &m_durationUnits.minute),
                             std::make_pair("time_unit_second", &m_durationUnits.second)})
        if (const char* word = find(key)) *unit = word;
}

bool StringTable::loadFile(const std::string& path, IFS* fileSystem,
                           std::vector<std::string>& damaged) {
    Config file;
    std::vector<std::string> keys;
    if (!file.loadXml(path, kRowKey, &keys, fileSystem)) return false;
    if (!file.damagedOverride().empty()) damaged.push_back(file.damagedOverride());
    for (const std::string& key : keys) {
        const uint32_t hash = hashName(key.c_str());
        if (m_texts.count(hash)) {
            // The shipped string files are part of the program: a key given twice (or two keys
            // with one hash) is a defect that a test finds, not a condition to run with.
            CCLog("duplicate string-table key %s in %s", key.c_str(), path.c_str());
            CC_TRAP("duplicate string-table key");
        }
        if (const char* text = file.getString(key.c_str())) m_texts.emplace(hash, text);
    }
    return true;
}

const char* StringTable::get(const char* key) {
    if (const char* text = find(key)) return text;
    m_missing.assign(key).append(kMissingSuffix);
    return m_missing.c_str();
}

const char* StringTable::find(const char* key) const {
    const auto found = m_texts.find(hashName(key));
    return found == m_texts.end() ? nullptr : found->second.c_str();
}
