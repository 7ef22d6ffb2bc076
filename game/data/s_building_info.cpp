/*
 * Copies building records between a message buffer and the struct at fixed offsets. read and write
 * mirror each other field by field, so a changed offset or width has to change in both, or a
 * record written here reads back shifted.
 */
#include "game/data/s_building_info.h"

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

s_building_info s_building_info::make(uint32_t id, uint32_t owner, int16_t kind, uint32_t cell,
                                      int16_t variant) {
    s_building_info record;
    record.id = id;
    record.owner = owner;
    record.kind = kind;
    record.cell = cell;
    record.variant = variant;
    return record;
}

bool s_building_info::read(const NetReader& r, size_t at) {
    // This single check covers every read below: the last field starts at 48 and takes two bytes,
    // ending at 50, which is kBytes.
    if (!r.holds(at, kBytes)) return false;
    uint32_t start = 0, harvest = 0;
    r.u32At(at + 0, id);
    r.u32At(at + 4, owner);
    r.i16At(at + 8, kind);
    r.i16At(at + 10, level);
    r.u32At(at + 12, cell);
    r.u32At(at + 16, start);
    r.u32At(at + 20, harvest);
    r.u32At(at + 24, wood);
    r.u32At(at + 28, gold);
    r.u32At(at + 32, meat);
    r.i32At(at + 36, carried36);
    r.i16At(at + 40, carried40);
    // The 32-bit worker starts at 42, straight after a 16-bit field and without padding, so
    // copying the struct whole would not match the wire.
    r.i32At(at + 42, worker);
    r.i16At(at + 46, jobKind);
    r.i16At(at + 48, variant);
    upgradeStart = tagDWORDTime::fromValue(start);
    harvestTime = tagDWORDTime::fromValue(harvest);
    return true;
}

void s_building_info::write(NetWriter& w, size_t at) const {
    w.u32At(at + 0, id);
    w.u32At(at + 4, owner);
    w.i16At(at + 8, kind);
    w.i16At(at + 10, level);
    w.u32At(at + 12, cell);
    w.u32At(at + 16, upgradeStart.value());
    w.u32At(at + 20, harvestTime.value());
    w.u32At(at + 24, wood);
    w.u32At(at + 28, gold);
    w.u32At(at + 32, meat);
    w.i32At(at + 36, carried36);
    w.i16At(at + 40, carried40);
    w.i32At(at + 42, worker);
    w.i16At(at + 46, jobKind);
    w.i16At(at + 48, variant);
}
