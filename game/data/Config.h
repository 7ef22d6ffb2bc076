#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/ConfigValues.h"
#include "game/foundation/IFS.h"

// The key/value store through which the game reads its XML configuration files. A file's rows
// are the child elements of its root; each row is identified by a key attribute, and every
// non-empty attribute is stored under hashName of "<attribute> <row key>" (a "value" attribute
// also under the row key alone). The first value stored under a hash stays. A store may own an
// override store, read from the same path under the language directory, whose values win.
// Keys and values have no length limit. Returned texts belong to the store and stay valid
// until it is cleared or destroyed.
class Config {
public:
    Config();
    ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    // Reads the rows of an XML file into the store (through the file system, else the default
    // one), appending the row keys to keyList in file order when one is given; then, when a
    // language directory is set, reads the same path under it into a new override store (no
    // message for a missing file; one that is there but does not load is damagedOverride()) and
    // appends the keys only it has. False, leaving the store as it was and looking for no
    // override, when the base file is missing, empty, unreadable, does not parse, or has no root
    // or no first row. A path without ".xml" reads nothing.
    bool loadXml(const std::string& path, const char* keyAttribute,
                 std::vector<std::string>* keyList = nullptr, IFS* fileSystem = nullptr);

    // The text under "<name> <sub>" (or name alone when sub is null), the override's first;
    // defaultValue when neither has it.
    const char* getString(const char* name, const char* sub = nullptr,
                          const char* defaultValue = nullptr) const;
    // The text found converted as base-10 strtol does (leading digits, none gives 0), bounded
    // to 32 bits; defaultValue when nothing is found.
    int32_t getInt(const char* name, const char* sub = nullptr, int32_t defaultValue = 0) const;
    // The text found converted as base-10 strtoll does (saturating at the 64-bit bounds);
    // defaultValue when nothing is found.
    int64_t getLong(const char* name, const char* sub = nullptr, int64_t defaultValue = 0) const;
    // The text found converted as strtof does; defaultValue when nothing is found.
    float getFloat(const char* name, const char* sub = nullptr, float defaultValue = 0.0f) const;
    // getInt for attributes every row carries (the row key above all): 0 when missing.
    int32_t getIntOf(const char* name, const char* sub) const { return getInt(name, sub, 0); }

    // The language's copy of the file the last loadXml read, when it is there but could not be
    // read (cut, emptied, garbled): the base file's values stand in for it, and its reader tells
    // it as it tells a damaged base file. Empty when it was read, is missing, or no language
    // directory is set.
    const std::string& damagedOverride() const { return m_damagedOverride; }

    // Stores value under hashName(keyText) unless that hash already has a value.
    void set(const std::string& value, const std::string& keyText);
    // Empties the values and releases the override, so that another file can be read.
    void clear();

private:
    bool loadRows(const std::string& path, const char* keyAttribute,
                  std::vector<std::string>* keyList, IFS& fileSystem);
    void loadOverride(const std::string& path, const char* keyAttribute,
                      std::vector<std::string>* keyList, IFS& fileSystem);
    // The value under the key text "<name> <sub>" (name alone for a null sub), the override's
    // first; null when neither has one.
    const char* find(const char* name, const char* sub) const;
    const char* find(uint32_t hash) const;
    ConfigValues m_values;
    std::unique_ptr<Config> m_override;
    std::string m_damagedOverride;
};
