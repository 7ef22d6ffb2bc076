#pragma once
#include <string>

namespace cc_engine {

// Answers the value text of one record's key; an absent key answers the empty text. The record
// readers fill the simulation's records through it, so the simulation itself never reads files.
class cc_key_value_source {
public:
    virtual ~cc_key_value_source() = default;
    virtual std::string get(const std::string& key) const = 0;
};

}  // namespace cc_engine
