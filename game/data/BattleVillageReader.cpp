/*
 * Reads a village as three runs of records behind three leading counts, and logs each refusal.
 * readVillage chains the header's readRun, moving a byte offset past each accepted run, so a run
 * is read only when the ones before it were accepted. The refuse methods just log; returning false
 * and dropping records is left to their callers.
 */
#include "game/data/BattleVillageReader.h"

#include "engine/core/CCCommon.h"
#include "game/data/s_building_info.h"
#include "game/data/s_plant_data.h"
#include "game/data/tagAnimal.h"

bool BattleVillageReader::readVillage(size_t countsAt, std::vector<s_building_info>& buildings,
                                      std::vector<s_plant_data>& plants,
                                      std::vector<tagAnimal>& animals) const {
    uint32_t counts[3] = {};
    for (size_t i = 0; i < 3; ++i)
        if (!m_reader.u32At(countsAt + 4 * i, counts[i])) {
            refuseCount("the village", countsAt + 4 * i);
            return false;
        }
    const size_t keptBuildings = buildings.size(), keptPlants = plants.size();
    // The three 4-byte counts take 12 bytes: with countsAt 8 they sit at 8, 12 and 16, and the
    // buildings start at 20.
    size_t at = countsAt + 12;
    if (readRun(at, counts[0], buildings, "the village's buildings")) {
        at += size_t{counts[0]} * s_building_info::kBytes;
        if (readRun(at, counts[1], plants, "the village's plants")) {
            at += size_t{counts[1]} * s_plant_data::kBytes;
            if (readRun(at, counts[2], animals, "the village's animals")) return true;
        }
    }
    // readRun has already dropped the refused run's own records, so only the runs accepted before
    // it need cutting back. The animals come last, so they need no resize here.
    buildings.resize(keptBuildings);
    plants.resize(keptPlants);
    return false;
}

void BattleVillageReader::refuseCount(const char* what, size_t countAt) const {
    CCLog("battle village: %s has no count at byte %zu of a %zu-byte message; refused", what,
          countAt, m_reader.size());
}

void BattleVillageReader::refuseRun(const char* what, size_t at, uint32_t count,
                                    size_t recordBytes) const {
    CCLog(
        "battle village: %s, %u records of %zu bytes from byte %zu, overrun a %zu-byte message; "
        "refused",
        what, count, recordBytes, at, m_reader.size());
}

void BattleVillageReader::refuseRecord(const char* what, uint32_t index) const {
    CCLog("battle village: record %u of %s does not read; refused", index, what);
}
