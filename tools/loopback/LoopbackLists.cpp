/*
 * Turns the player file into list messages of fixed-width binary records. Each list builder sizes
 * its message for the number of records, writes the count, then steps an offset by one record
 * width per entry, so the width constants serve both the size and the step and must cover the last
 * field written. The research message has a fixed size instead and is indexed by soldier type. The
 * builders keep no state and only read the player.
 */
#include "tools/loopback/LoopbackLists.h"

#include "game/foundation/NetWriter.h"

namespace {

// Animal and plant lists: the count behind the header, the records behind it.
constexpr uint32_t kListCount = 8;
constexpr uint32_t kListRecords = 12;
constexpr uint32_t kAnimalBytes = 28;
constexpr uint32_t kPlantBytes = 24;
constexpr uint32_t kItemBytes = 12;
// The hero list has a word the game does not read before its count.
constexpr uint32_t kHeroCount = 12;
constexpr uint32_t kHeroRecords = 16;
// The last hero field is the 2-byte one at 40, which ends the record at 42.
constexpr uint32_t kHeroBytes = 42;
// The research message: header, start, researching type, twelve levels.
constexpr uint32_t kResearchStart = 8;
constexpr uint32_t kResearchType = 12;
constexpr uint32_t kResearchLevels = 14;
constexpr int16_t kListsSoldierTypes = 12;
// 14 + 2 * 12 = 38 bytes: the level of type 0 lies at 14 and that of type 11 at 36.
constexpr uint32_t kResearchBytes = kResearchLevels + 2 * kListsSoldierTypes;

// The full message size, header included: two heroes need 16 + 42 * 2 = 100 bytes, an empty list
// just the 16 before its records.
uint32_t listBytes(uint32_t recordsAt, uint32_t width, size_t count) {
    return recordsAt + width * static_cast<uint32_t>(count);
}

}  // namespace

Bytes heroList(const LoopbackPlayerFile& player, const tagDWORDTime& now) {
    NetWriter list("NET_SIS_send_hero_info",
                   listBytes(kHeroRecords, kHeroBytes, player.heroes.size()));
    list.i32At(kHeroCount, static_cast<int32_t>(player.heroes.size()));
    // at is the start of the current record and the field offsets below count from it: the first
    // hero lies at 16, the second at 58.
    size_t at = kHeroRecords;
    for (const LoopbackPlayerFile::Hero& hero : player.heroes) {
        list.i16At(at + 0, hero.type);
        list.i16At(at + 2, hero.quality);
        list.i16At(at + 4, hero.star);
        list.i32At(at + 10, hero.post);
        list.i16At(at + 14, hero.assignment);
        // The revive's start and length are written together, and only for a hero that is
        // reviving. The start is the moment the list is built, so a list built later starts the
        // full time again.
        if (hero.reviveSeconds > 0) {
            list.u32At(at + 16, now.value());
            list.i32At(at + 20, hero.reviveSeconds);
        }
        list.i32At(at + 28, hero.skill);
        list.i32At(at + 32, hero.elite);
        list.i16At(at + 36, hero.energy);
        list.i16At(at + 38, hero.yellowDamage);
        list.i16At(at + 40, hero.yellowHitPoints);
        at += kHeroBytes;
    }
    return list.bytes();
}

Bytes itemList(const LoopbackPlayerFile& player) {
    NetWriter list("NET_SIS_send_item_info",
                   listBytes(kListRecords, kItemBytes, player.items.size()));
    list.u32At(kListCount, static_cast<uint32_t>(player.items.size()));
    size_t at = kListRecords;
    for (const LoopbackPlayerFile::Item& item : player.items) {
        // The owner is repeated in each record, as in the animal and plant lists, and is the
        // file's one player id throughout.
        list.u32At(at + 0, player.playerId);
        list.i32At(at + 4, item.id);
        list.i32At(at + 8, item.count);
        at += kItemBytes;
    }
    return list.bytes();
}

Bytes animalList(const LoopbackPlayerFile& player) {
    NetWriter list("NET_SIS_send_animal_info",
                   listBytes(kListRecords, kAnimalBytes, player.animals.size()));
    list.u32At(kListCount, static_cast<uint32_t>(player.animals.size()));
    size_t at = kListRecords;
    for (const LoopbackPlayerFile::Animal& animal : player.animals) {
        list.u32At(at + 0, player.playerId);
        list.i16At(at + 4, animal.id);
        list.i16At(at + 6, animal.kind);
        list.u32At(at + 8, animal.meat);
        // The i32 of -1 sets all four bytes from 12 to 15, so narrower fields inside them read as
        // -1 as well.
        list.i32At(at + 12, -1);  // not hunted: no hunt, no start, no workshop
        list.i32At(at + 20, -1);
        at += kAnimalBytes;
    }
    return list.bytes();
}

Bytes plantList(const LoopbackPlayerFile& player) {
    NetWriter list("NET_SIS_send_plant_info",
                   listBytes(kListRecords, kPlantBytes, player.plants.size()));
    list.u32At(kListCount, static_cast<uint32_t>(player.plants.size()));
    size_t at = kListRecords;
    for (const LoopbackPlayerFile::Plant& plant : player.plants) {
        list.u32At(at + 0, player.playerId);
        list.i16At(at + 4, plant.id);
        list.i16At(at + 6, plant.kind);
        list.i32At(at + 8, plant.cell);
        // The plant's state is written as 1 here because the player file's other plant fields give
        // only id, kind and cell.
        list.i32At(at + 12, 1);   // standing
        list.i32At(at + 20, -1);  // nobody gathers it
        at += kPlantBytes;
    }
    return list.bytes();
}

Bytes researchInfo(const LoopbackPlayerFile& player, int16_t researching,
                   const tagDWORDTime& start) {
    NetWriter research("NET_SIS_send_privates_research_info", kResearchBytes);
    // With no research running the start goes out as 0, whatever start the caller passed.
    research.u32At(kResearchStart, researching == -1 ? 0 : start.value());
    research.i16At(kResearchType, researching);
    // A type outside 0 to 11 is left out, since its level would land outside the table: type 12
    // would go to 14 + 24 = 38, just past the end of the message. A type the file does not name
    // gets no write.
    for (const auto& [type, level] : player.soldierLevels)
        if (type >= 0 && type < kListsSoldierTypes)
            research.i16At(kResearchLevels + 2 * static_cast<size_t>(type), level);
    return research.bytes();
}
