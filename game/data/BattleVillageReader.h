#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/foundation/NetReader.h"

struct s_building_info;
struct s_plant_data;
struct tagAnimal;

// Reads the village a battle is fought on, or a replay is played over, from a server message:
// runs of fixed-size records (buildings, plants, animals, the heroes that defend it), each run
// announced by a count. A count is checked against the bytes left in the message before any
// record of its run is read. A run that overruns the message, or a record that does not read, is
// refused: none of its records is kept and the reason is logged under the run's name. The record
// list reads a replay's village through it, the opponent loading each part of an opponent's.
class BattleVillageReader {
public:
    explicit BattleVillageReader(const NetReader& reader) : m_reader(reader) {}

    // count records of Record::kBytes each from byte at, appended to into.
    template <class Record>
    bool readRun(size_t at, uint32_t count, std::vector<Record>& into, const char* what) const;

    // A 4-byte count at byte countAt, then its run right after it.
    template <class Record>
    bool readCountedRun(size_t countAt, std::vector<Record>& into, const char* what) const {
        uint32_t count = 0;
        if (!m_reader.u32At(countAt, count)) {
            refuseCount(what, countAt);
            return false;
        }
        return readRun(countAt + 4, count, into, what);
    }

    // A whole village: the counts of its buildings, plants and animals from byte countsAt, then
    // the three runs in that order. When one is refused, the three lists are left as they were.
    bool readVillage(size_t countsAt, std::vector<s_building_info>& buildings,
                     std::vector<s_plant_data>& plants, std::vector<tagAnimal>& animals) const;

private:
    void refuseCount(const char* what, size_t countAt) const;
    void refuseRun(const char* what, size_t at, uint32_t count, size_t recordBytes) const;
    void refuseRecord(const char* what, uint32_t index) const;

    const NetReader& m_reader;
};

template <class Record>
bool BattleVillageReader::readRun(size_t at, uint32_t count, std::vector<Record>& into,
                                  const char* what) const {
    if (at > m_reader.size() || count > (m_reader.size() - at) / Record::kBytes) {
        refuseRun(what, at, count, Record::kBytes);
        return false;
    }
    const size_t kept = into.size();
    into.reserve(kept + count);
    for (uint32_t i = 0; i < count; ++i) {
        Record record;
        if (!record.read(m_reader, at + size_t{i} * Record::kBytes)) {
            into.resize(kept);
            refuseRecord(what, i);
            return false;
        }
        into.push_back(record);
    }
    return true;
}
