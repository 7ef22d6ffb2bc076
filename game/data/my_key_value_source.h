#pragma once
#include <string>

#include "game/data/Config.h"
#include "game/sim/cc_key_value_source.h"

// One row of a loaded configuration store as the simulation's record readers see it: get of an
// attribute answers a copy of the row's value, the empty text when the row has none. The
// source refers to the store, which must outlive it.
class my_key_value_source : public cc_engine::cc_key_value_source {
public:
    my_key_value_source(const Config& store, std::string rowKey)
        : m_store(store), m_rowKey(std::move(rowKey)) {}

    std::string get(const std::string& key) const override {
        return m_store.getString(key.c_str(), m_rowKey.c_str(), "");
    }

private:
    const Config& m_store;
    std::string m_rowKey;
};
