#pragma once
#include <map>
#include <vector>

// Appends a copy of every record of the map to the list, in key order, so that a caller can
// walk the records while the map changes.
template <class Key, class Record>
void copyRecordList(const std::map<Key, Record>& records, std::vector<Record>& out) {
    out.reserve(out.size() + records.size());
    for (const auto& entry : records) out.push_back(entry.second);
}
