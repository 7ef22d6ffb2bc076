/*
 * Moves plant records between a buffer and the struct at fixed offsets, write mirroring read, so a
 * layout change has to touch both.
 */
#include "game/data/s_plant_data.h"

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

bool s_plant_data::read(const NetReader& r, size_t at) {
    if (!r.holds(at, kBytes)) return false;
    uint32_t start = 0;
    r.u32At(at + 0, owner);
    r.i16At(at + 4, id);
    r.i16At(at + 6, kind);
    r.i32At(at + 8, cell);
    r.i32At(at + 12, present);
    r.u32At(at + 16, start);
    r.i32At(at + 20, worker);
    // A start of 0 on the wire stays 0 here, which is what gathering() tests.
    gatherStart = tagDWORDTime::fromValue(start);
    return true;
}

void s_plant_data::write(NetWriter& w, size_t at) const {
    w.u32At(at + 0, owner);
    w.i16At(at + 4, id);
    w.i16At(at + 6, kind);
    w.i32At(at + 8, cell);
    w.i32At(at + 12, present);
    w.u32At(at + 16, gatherStart.value());
    w.i32At(at + 20, worker);
}
