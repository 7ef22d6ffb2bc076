#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "game/data/Config.h"

// One row of a table file, as the tables read it while they load: the row's attributes by name
// through the short-lived store that holds the file, with the language file's values winning.
// Valid only during the visit of readTableRows that hands it out.
class TableRow {
public:
    TableRow(const Config& store, const std::string& key) : m_store(store), m_key(key) {}

    const std::string& key() const { return m_key; }
    // The store that holds the row's file, for readers that take the store and the key.
    const Config& store() const { return m_store; }
    // The attribute as a base-10 integer (strtol's reading), defaultValue when the row has none.
    int32_t integer(const char* attribute, int32_t defaultValue = 0) const {
        return m_store.getInt(attribute, m_key.c_str(), defaultValue);
    }
    // The attribute as strtof reads it, defaultValue when the row has none.
    float real(const char* attribute, float defaultValue = 0.0f) const {
        return m_store.getFloat(attribute, m_key.c_str(), defaultValue);
    }
    // The attribute's text, the empty text when the row has none.
    std::string text(const char* attribute) const {
        return m_store.getString(attribute, m_key.c_str(), "");
    }

private:
    const Config& m_store;
    const std::string& m_key;
};

// Reads one file of a table through a store of its own (the language directory's copy
// winning) and hands every row to visit in file order. A key that stands in several rows is
// visited once per row, each time with what the store keeps under it: the first row's values,
// and those of later rows only for attributes the first lacks. False, visiting nothing, when
// the file cannot be read. A file, or its language's copy, that is there but cannot be read is
// told as damaged data.
bool readTableRows(const char* path, const char* keyAttribute,
                   const std::function<void(const TableRow&)>& visit);
