/*
 * Builds the messages that tell stages, hunt starts and single values, and fills a building list
 * with what a stage holds. The stage list and the single-stage message share one entry writer, so
 * a change to its layout moves both. The building list is patched in a copy, leaving the caller's
 * bytes as they were.
 */
#include "tools/loopback/LoopbackInstances.h"

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

namespace {

constexpr uint32_t kEntriesAt = 16;
constexpr uint32_t kInstancesEntryBytes = 19;
constexpr uint32_t kInfoBytes = 27;
constexpr uint32_t kHuntStartBytes = 20;
// The building list's records, and where a record keeps its kind and what it holds.
constexpr size_t kBuildingsAt = 12;
constexpr size_t kBuildingBytes = 50;
constexpr size_t kKindAt = 8, kWoodAt = 24, kGoldAt = 28, kMeatAt = 32;
constexpr int16_t kLobbyKind = 1, kGoldStorageKind = 3, kWoodStorageKind = 6;

// Writes the lowest byte first and checks no bounds: the caller must have made sure that four
// bytes exist at the offset.
void putU32(Bytes& bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Fields are packed without padding and take 15 bytes, so an entry at 12 ends at 27, the size of
// the single-stage message.
void writeStage(NetWriter& w, size_t at, const LoopbackStage& stage) {
    w.i16At(at, stage.id);
    w.u8At(at + 2, stage.stars);
    w.i32At(at + 3, stage.gold);
    w.i32At(at + 7, stage.wood);
    w.i32At(at + 11, stage.meat);
}

}  // namespace

Bytes instanceDataMessage(const std::vector<LoopbackStage>& stages) {
    // Two stages make 16 + 2 * 19 = 54 bytes, the second entry starting at 35.
    NetWriter w("NET_SIS_send_inst_data",
                static_cast<uint32_t>(kEntriesAt + kInstancesEntryBytes * stages.size()));
    w.u32At(8, static_cast<uint32_t>(stages.size()));
    for (size_t i = 0; i < stages.size(); ++i)
        writeStage(w, kEntriesAt + i * kInstancesEntryBytes, stages[i]);
    return w.bytes();
}

Bytes instanceInfoMessage(const LoopbackStage& stage) {
    NetWriter w("NET_SIS_syn_inst_info", kInfoBytes);
    writeStage(w, 12, stage);
    return w.bytes();
}

Bytes huntStartMessage(uint32_t instanceId, int32_t meat) {
    NetWriter w("NET_SIS_combat_meat_hill", kHuntStartBytes);
    w.u32At(8, instanceId);
    w.i32At(12, meat);
    w.u32At(16, 0);  // started
    return w.bytes();
}

Bytes wordMessage(const char* name, uint32_t value) {
    NetWriter w(name, 12);
    w.u32At(8, value);
    return w.bytes();
}

Bytes stageBuildings(const Bytes& buildingList, const LoopbackStage& stage) {
    const NetReader r(buildingList.data(), buildingList.size());
    uint32_t count = 0;
    // The whole list must fit before any record is patched; a short one is returned unchanged.
    if (!r.u32At(8, count) || !r.holds(kBuildingsAt, size_t{count} * kBuildingBytes))
        return buildingList;
    Bytes village = buildingList;
    bool placed[3] = {false, false, false};  // the gold, the wood, the meat
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kBuildingsAt + i * kBuildingBytes;
        int16_t kind = 0;
        r.i16At(at + kKindAt, kind);
        // The first building of the fitting kind takes the whole amount and later ones 0: with 500
        // gold and two gold storages, they hold 500 and 0. A negative amount is written as 0.
        const auto hold = [&](size_t which, bool fits, int32_t amount) {
            const bool here = fits && !placed[which];
            placed[which] = placed[which] || here;
            return here && amount > 0 ? static_cast<uint32_t>(amount) : 0u;
        };
        // All three fields are written in every record, which also clears what the list held
        // before.
        putU32(village, at + kGoldAt, hold(0, kind == kGoldStorageKind, stage.gold));
        putU32(village, at + kWoodAt, hold(1, kind == kWoodStorageKind, stage.wood));
        putU32(village, at + kMeatAt, hold(2, kind == kLobbyKind, stage.meat));
    }
    return village;
}
