/*
 * Flattens the rows of an XML file into a store from key hash to text and converts the text to a
 * number each time a typed getter is called. loadXml first reads the base file through loadRows,
 * then loadOverride reads the language's copy into a second Config that this one owns. Every
 * getter goes through find, which asks that second store before its own values. Loading and lookup
 * compose keys with the same hashOfKey, so a change to the key format reaches both.
 */
#include "game/data/Config.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include <tinyxml.h>

#include "game/data/LanguageDirectory.h"
#include "game/data/PopupNotifySuspension.h"
#include "game/data/toInt32.h"
#include "game/foundation/f_xml_load.h"
#include "game/foundation/hashName.h"

namespace {

// Composed lookup keys are at most 511 bytes and storage keys at most 1023 in every file the
// game ships; a key that fits is composed on the stack, a longer one on the heap.
constexpr size_t kKeyBufferBytes = 1024;

// hashName of the key text "<name> <sub>", composed without allocating.
uint32_t hashOfKey(const char* name, size_t nameLength, const char* sub, size_t subLength) {
    // Counts the separating space but not the terminating zero: "hp" and "12" give 5.
    const size_t length = nameLength + 1 + subLength;
    // Equality already goes to the heap, because the terminator needs a byte too: the longest key
    // for the stack has 1023 bytes. Both branches must build the same text, or a key's hash would
    // depend on its length.
    if (length >= kKeyBufferBytes) {
        std::string key;
        key.reserve(length);
        key.append(name, nameLength).append(1, ' ').append(sub, subLength);
        return hashName(key.c_str());
    }
    char key[kKeyBufferBytes];
    std::memcpy(key, name, nameLength);
    key[nameLength] = ' ';
    std::memcpy(key + nameLength + 1, sub, subLength);
    key[length] = '\0';
    return hashName(key);
}

}  // namespace

Config::Config() = default;
Config::~Config() = default;

bool Config::loadXml(const std::string& path, const char* keyAttribute,
                     std::vector<std::string>* keyList, IFS* fileSystem) {
    IFS& files = fileSystem ? *fileSystem : *defaultFileSystem();
    // Reset before anything can fail, so that a failed load does not leave the path of an earlier
    // file's damaged copy.
    m_damagedOverride.clear();
    if (path.find(".xml") != std::string::npos && !loadRows(path, keyAttribute, keyList, files))
        return false;
    // Reports no result: a language copy that fails to load does not make loadXml fail.
    loadOverride(path, keyAttribute, keyList, files);
    return true;
}

bool Config::loadRows(const std::string& path, const char* keyAttribute,
                      std::vector<std::string>* keyList, IFS& fileSystem) {
    TiXmlDocument document;
    if (!f_xml_load(document, fileSystem, path.c_str(), TIXML_ENCODING_UTF8)) return false;
    const TiXmlElement* root = f_xml_first_element(&document);
    const TiXmlElement* row = f_xml_first_element(root);
    // Comes before the first insert, so a file without rows leaves the values and the key list
    // untouched.
    if (!row) return false;

    // Room for every value first, so that the table is sized once.
    size_t values = 0;
    for (const TiXmlElement* counted = row; counted; counted = counted->NextSiblingElement()) {
        // A "value" attribute counts twice because it is stored under two keys. Empty attributes
        // and rows without a key are counted as well, so the total is an upper bound.
        for (const TiXmlAttribute* attribute = counted->FirstAttribute(); attribute;
             attribute = attribute->Next())
            values += attribute->NameTStr() == "value" ? 2 : 1;
    }
    m_values.reserve(values);

    for (; row; row = row->NextSiblingElement()) {
        const char* rowKey = f_xml_attribute(row, keyAttribute);
        // A row without the key attribute is skipped whole, as its values could not be addressed;
        // it does not enter the key list either.
        if (!rowKey) continue;
        const size_t rowKeyLength = std::strlen(rowKey);
        if (keyList) keyList->emplace_back(rowKey, rowKeyLength);
        for (const TiXmlAttribute* attribute = row->FirstAttribute(); attribute;
             attribute = attribute->Next()) {
            const std::string& value = attribute->ValueStr();
            // An empty attribute counts as absent: getters return their default for it, and an
            // empty one in the language copy lets the base value show through.
            if (value.empty()) continue;
            const std::string& name = attribute->NameTStr();
            // In the row with key "12", hp="300" is stored under "hp 12". The key attribute itself
            // is stored the same way, so it can be read back like any other.
            m_values.insert(hashOfKey(name.c_str(), name.size(), rowKey, rowKeyLength),
                            value.data(), value.size());
            if (name == "value") m_values.insert(hashName(rowKey), value.data(), value.size());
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
        // Most files have no copy of the language's own: a missing one is no news.
        PopupNotifySuspension quiet;
        loaded = languagePath.find(".xml") == std::string::npos ||
                 languageStore->loadRows(languagePath, keyAttribute, &languageKeys, fileSystem);
        // Only a negative size counts as missing, so a file emptied to 0 bytes is reported as
        // damaged.
        if (!loaded && fileSystem.size(languagePath.c_str()) >= 0) m_damagedOverride = languagePath;
    }
    if (!loaded) return;
    m_override = std::move(languageStore);
    if (!keyList) return;
    std::unordered_set<std::string> known(keyList->begin(), keyList->end());
    for (std::string& key : languageKeys) {
        // The set receives a copy before the key is moved into the list. Keys already known from
        // the base file, or repeated in the language copy, are not appended again.
        if (known.insert(key).second) keyList->push_back(std::move(key));
    }
}

const char* Config::find(const char* name, const char* sub) const {
    if (!sub) return find(hashName(name));
    return find(hashOfKey(name, std::strlen(name), sub, std::strlen(sub)));
}

const char* Config::find(uint32_t hash) const {
    if (m_override) {
        // The hash is computed once and serves both stores. The recursion ends after one level,
        // because loadRows, which filled the override, gives it no override of its own.
        if (const char* found = m_override->find(hash)) return found;
    }
    return m_values.find(hash);
}

const char* Config::getString(const char* name, const char* sub, const char* defaultValue) const {
    const char* found = find(name, sub);
    return found ? found : defaultValue;
}

int32_t Config::getInt(const char* name, const char* sub, int32_t defaultValue) const {
    const char* found = find(name, sub);
    return found ? toInt32(found) : defaultValue;
}

int64_t Config::getLong(const char* name, const char* sub, int64_t defaultValue) const {
    const char* found = find(name, sub);
    return found ? static_cast<int64_t>(std::strtoll(found, nullptr, 10)) : defaultValue;
}

float Config::getFloat(const char* name, const char* sub, float defaultValue) const {
    const char* found = find(name, sub);
    return found ? std::strtof(found, nullptr) : defaultValue;
}

// Writes to this store's own values, so an override's value under the same key still wins. To be
// found by name and sub, keyText must be the two joined by a single space.
void Config::set(const std::string& value, const std::string& keyText) {
    m_values.insert(hashName(keyText.c_str()), value.data(), value.size());
}

// Needed between unrelated files: the first value stored under a hash stays, so values of the
// earlier file would otherwise win over those of the next.
void Config::clear() {
    m_values.clear();
    m_override.reset();
    m_damagedOverride.clear();
}
