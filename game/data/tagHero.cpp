/*
 * Moves hero records between buffers and the struct at fixed offsets and compares two heroes by
 * value. A new field needs a place in read, write and the equality test alike, and a larger
 * kBytes.
 */
#include "game/data/tagHero.h"

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

// Only the type is set; the rest comes from the member defaults, so changing a default in the
// struct changes what a new hero starts with.
tagHero tagHero::make(int16_t type) {
    tagHero hero;
    hero.type = type;
    return hero;
}

bool tagHero::read(const NetReader& r, size_t at) {
    // Checked before the first assignment, so a short buffer cannot leave a hero half filled. The
    // last field starts at 40 and ends at 42, which is kBytes.
    if (!r.holds(at, kBytes)) return false;
    uint32_t revive = 0, upgrade = 0;
    r.i16At(at + 0, type);
    r.i16At(at + 2, quality);
    r.i16At(at + 4, starLevel);
    r.i32At(at + 6, serverValue);
    r.i32At(at + 10, post);
    r.i16At(at + 14, assignment);
    r.u32At(at + 16, revive);
    r.i32At(at + 20, reviveSeconds);
    r.u32At(at + 24, upgrade);
    r.i32At(at + 28, skill);
    r.i32At(at + 32, elite);
    r.i16At(at + 36, energy);
    r.i16At(at + 38, yellowDamage);
    r.i16At(at + 40, yellowHitPoints);
    reviveStart = tagDWORDTime::fromValue(revive);
    upgradeTime = tagDWORDTime::fromValue(upgrade);
    return true;
}

void tagHero::write(NetWriter& w, size_t at) const {
    w.i16At(at + 0, type);
    w.i16At(at + 2, quality);
    w.i16At(at + 4, starLevel);
    w.i32At(at + 6, serverValue);
    w.i32At(at + 10, post);
    w.i16At(at + 14, assignment);
    w.u32At(at + 16, reviveStart.value());
    w.i32At(at + 20, reviveSeconds);
    w.u32At(at + 24, upgradeTime.value());
    w.i32At(at + 28, skill);
    w.i32At(at + 32, elite);
    w.i16At(at + 36, energy);
    w.i16At(at + 38, yellowDamage);
    w.i16At(at + 40, yellowHitPoints);
}

bool operator==(const tagHero& a, const tagHero& b) {
    // Covers every field of the record; one left out would let heroes that differ only there pass
    // as equal, and operator!= follows this result.
    return a.type == b.type && a.quality == b.quality && a.starLevel == b.starLevel &&
           a.serverValue == b.serverValue && a.post == b.post && a.assignment == b.assignment &&
           a.reviveStart == b.reviveStart && a.reviveSeconds == b.reviveSeconds &&
           a.upgradeTime == b.upgradeTime && a.skill == b.skill && a.elite == b.elite &&
           a.energy == b.energy && a.yellowDamage == b.yellowDamage &&
           a.yellowHitPoints == b.yellowHitPoints;
}
