#include "game/data/Config.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include <tinyxml.h>

#include "engine/core/CCFileUtils.h"
#include "game/data/LanguageDirectory.h"
#include "game/foundation/f_xml_load.h"
#include "game/foundation/hashName.h"

namespace {

// Restores the file utilities' message switch when the override load ends.
class PopupNotifySuspension {
public:
    PopupNotifySuspension() : m_saved(CCFileUtils::isPopupNotify()) {
        CCFileUtils::setPopupNotify(false);
    }
    ~PopupNotifySuspension() { CCFileUtils::setPopupNotify(m_saved); }
    PopupNotifySuspension(const PopupNotifySuspension&) = delete;
    PopupNotifySuspension& operator=(const PopupNotifySuspension&) = delete;

private:
    bool m_saved;
};

// The base-10 value of the text as strtol reads it, bounded to 32 bits as a 32-bit long is.
int32_t toInt32(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

Config::Config() = default;
Config::~Config() = default;

bool Config::loadXml(const std::string& path, const char* keyAttribute,
                     std::vector<std::string>* keyList, IFS* fileSystem) {
    IFS& files = fileSystem ? *fileSystem : *defaultFileSystem();
    if (path.find(".xml") != std::string::npos &&
        !loadRows(path, keyAttribute, keyList, files))
        return false;
    loadOverride(path, keyAttribute, keyList, files);
    return true;
}

bool Config::loadRows(const std::string& path, const char* keyAttribute,
                      std::vector<std::string>* keyList, IFS& fileSystem) {
    TiXmlDocument document;
    if (!f_xml_load(document, fileSystem, path.c_str(), TIXML_ENCODING_UTF8)) return false;
    const TiXmlElement* root = f_xml_first_element(&document);
    const TiXmlElement* row = f_xml_first_element(root);
    if (!row) return false;

    std::string key;  // "<attribute> <row key>", reused for every attribute
    for (; row; row = row->NextSiblingElement()) {
        const char* rowKey = f_xml_attribute(row, keyAttribute);
        if (!rowKey) continue;
        if (keyList) keyList->emplace_back(rowKey);
        for (const TiXmlAttribute* attribute = row->FirstAttribute(); attribute;
             attribute = attribute->Next()) {
            const std::string& value = attribute->ValueStr();
            if (value.empty()) continue;
            key.assign(attribute->Name()).append(1, ' ').append(rowKey);
            set(value, key);
            if (std::strcmp(attribute->Name(), "value") == 0) set(value, rowKey);
        }
    }
    return true;
}

void Config::loadOverride(const std::string& path, const char* keyAttribute,
                          std::vector<std::string>* keyList, IFS& fileSystem) {
    const std::optional<std::string>& directory = languageDirectory();
    if (!directory) return;

    // The override is read one level deep: the language file has no override of its own (a
    // path without ".xml" would otherwise look for overrides of overrides without end).
    auto languageStore = std::make_unique<Config>();
    std::vector<std::string> languageKeys;
    const std::string languagePath = *directory + path;
    bool loaded;
    {
        PopupNotifySuspension quiet;
        loaded = languagePath.find(".xml") == std::string::npos ||
                 languageStore->loadRows(languagePath, keyAttribute, &languageKeys, fileSystem);
    }
    if (!loaded) return;
    m_override = std::move(languageStore);
    if (!keyList) return;
    std::unordered_set<std::string> known(keyList->begin(), keyList->end());
    for (std::string& key : languageKeys) {
        if (known.insert(key).second) keyList->push_back(std::move(key));
    }
}

const std::string* Config::find(const char* name, const char* sub) const {
    if (!sub) return find(hashName(name));
    std::string key(name);
    key.append(1, ' ').append(sub);
    return find(hashName(key.c_str()));
}

const std::string* Config::find(uint32_t hash) const {
    if (m_override) {
        if (const std::string* found = m_override->find(hash)) return found;
    }
    const auto found = m_values.find(hash);
    return found == m_values.end() ? nullptr : &found->second;
}

const char* Config::getString(const char* name, const char* sub, const char* defaultValue) const {
    const std::string* found = find(name, sub);
    return found ? found->c_str() : defaultValue;
}

int32_t Config::getInt(const char* name, const char* sub, int32_t defaultValue) const {
    const std::string* found = find(name, sub);
    return found ? toInt32(found->c_str()) : defaultValue;
}

float Config::getFloat(const char* name, const char* sub, float defaultValue) const {
    const std::string* found = find(name, sub);
    return found ? std::strtof(found->c_str(), nullptr) : defaultValue;
}

void Config::set(const std::string& value, const std::string& keyText) {
    m_values.try_emplace(hashName(keyText.c_str()), value);
}

void Config::clear() {
    m_values.clear();
    m_override.reset();
}
