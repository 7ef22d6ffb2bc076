/*
 * Moves animal records between buffers and the struct, and repairs those whose hunt fields
 * disagree. read takes the fields as they come; normalise is a separate step for the caller.
 */
#include "game/data/tagAnimal.h"

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

bool tagAnimal::read(const NetReader& r, size_t at) {
    if (!r.holds(at, kBytes)) return false;
    uint32_t start = 0;
    r.u32At(at + 0, owner);
    r.i16At(at + 4, id);
    r.i16At(at + 6, kind);
    r.u32At(at + 8, capacity);
    r.i32At(at + 12, hunt);
    r.u32At(at + 16, start);
    r.i32At(at + 20, worker);
    r.i32At(at + 24, empty);
    catchStart = tagDWORDTime::fromValue(start);
    // The flags are not among the 28 bytes; without this reset a reused object would keep those of
    // its former record.
    hunting = 0;
    spare = 0;
    return true;
}

void tagAnimal::write(NetWriter& w, size_t at) const {
    w.u32At(at + 0, owner);
    w.i16At(at + 4, id);
    w.i16At(at + 6, kind);
    w.u32At(at + 8, capacity);
    w.i32At(at + 12, hunt);
    w.u32At(at + 16, catchStart.value());
    w.i32At(at + 20, worker);
    w.i32At(at + 24, empty);
}

bool tagAnimal::normalise() {
    // With hunt 5, start 0 and worker 7 this fails, all three are cleared and the answer is true.
    if (hunted() && catchStart.value() != 0 && worker != -1) return false;
    // A hunt without its start or its workshop cannot run or be released: the animal is
    // taken as not hunted.
    const bool changed = hunted() || catchStart.value() != 0 || worker != -1;
    hunt = -1;
    catchStart = tagDWORDTime();
    worker = -1;
    return changed;
}
