/*
 * Builds village answers byte by byte and checks that the reader either takes a message whole or
 * refuses it whole. villageMessage writes the claimed counts and then records with predictable
 * ids, so a case can make the counts, the records and the message length disagree on purpose. The
 * good case checks values and order, the bad ones check that the lists handed in keep their
 * contents, and the last test reads a single counted run, which appends to its list.
 */
#include "game/data/BattleVillageReader.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/s_building_info.h"
#include "game/data/s_plant_data.h"
#include "game/data/tagAnimal.h"
#include "game/foundation/NetWriter.h"

namespace {

// A replay's village answer: the counts of buildings, plants and animals at byte 8, then the
// records; the message is cut or padded to `size` bytes (0: exactly the records).
struct VillageBytes {
    // The records really written; while size is 0 these alone set the length of the message.
    uint32_t buildings, plants, animals;
    // The counts the message claims, which may exceed the records it holds.
    uint32_t claimedBuildings, claimedPlants, claimedAnimals;
    size_t size;
};

// The claimed counts go into the header and do not steer the loops, so a claim of 0xFFFFFFFF costs
// no memory here. The ids start at 100, 200 and 300, which shows when a record lands in the wrong
// list.
std::vector<uint8_t> villageMessage(const VillageBytes& v) {
    const size_t records = 20 + v.buildings * s_building_info::kBytes +
                           v.plants * s_plant_data::kBytes + v.animals * tagAnimal::kBytes;
    NetWriter w("NET_SIS_combat_process_build", static_cast<uint32_t>(records));
    w.u32At(8, v.claimedBuildings);
    w.u32At(12, v.claimedPlants);
    w.u32At(16, v.claimedAnimals);
    // The records start behind the three counts in bytes 8 to 19. The position runs on through all
    // three loops, so plants follow buildings and animals follow plants without a gap.
    size_t at = 20;
    for (uint32_t i = 0; i < v.buildings; ++i, at += s_building_info::kBytes)
        s_building_info::make(100 + i, 7, 2, 300 + i, 0).write(w, at);
    for (uint32_t i = 0; i < v.plants; ++i, at += s_plant_data::kBytes) {
        s_plant_data plant;
        plant.id = static_cast<int16_t>(200 + i);
        plant.write(w, at);
    }
    for (uint32_t i = 0; i < v.animals; ++i, at += tagAnimal::kBytes) {
        tagAnimal animal;
        animal.id = static_cast<int16_t>(300 + i);
        animal.write(w, at);
    }
    std::vector<uint8_t> bytes = w.bytes();
    // Done last, so the cut may go through a record or a count. Bytes added by a larger size are
    // zero.
    if (v.size != 0) bytes.resize(v.size);
    return bytes;
}

TEST(BattleVillageReader, AVillageThatFitsIsReadInOrder) {
    const std::vector<uint8_t> bytes = villageMessage({2, 1, 1, 2, 1, 1, 0});
    const NetReader reader(bytes.data(), bytes.size());
    std::vector<s_building_info> buildings;
    std::vector<s_plant_data> plants;
    std::vector<tagAnimal> animals;
    ASSERT_TRUE(BattleVillageReader(reader).readVillage(8, buildings, plants, animals));
    ASSERT_EQ(buildings.size(), 2u);
    EXPECT_EQ(buildings[0].id, 100u);
    EXPECT_EQ(buildings[1].cell, 301u);
    ASSERT_EQ(plants.size(), 1u);
    EXPECT_EQ(plants[0].id, 200);
    ASSERT_EQ(animals.size(), 1u);
    EXPECT_EQ(animals[0].id, 300);
}

TEST(BattleVillageReader, AVillageThatDoesNotFitIsRefusedWholeAndTheListsStayAsTheyWere) {
    // The last two cases cut the bytes: 20 + 100 + 24 + 27 ends within the animal, behind two
    // buildings and a plant, and 18 ends within the animal count at byte 16.
    const struct {
        const char* why;
        VillageBytes village;
    } cases[] = {
        {"the animals claim one more record", {2, 1, 1, 2, 1, 2, 0}},
        {"the buildings claim the largest count", {2, 1, 1, 0xFFFFFFFFu, 1, 1, 0}},
        {"the plants claim half the counter's range", {1, 1, 1, 1, 0x80000000u, 1, 0}},
        {"the message ends inside the last record", {2, 1, 1, 2, 1, 1, 20 + 100 + 24 + 27}},
        {"the message ends inside the counts", {0, 0, 0, 0, 0, 0, 18}},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = villageMessage(c.village);
        const NetReader reader(bytes.data(), bytes.size());
        // One entry beforehand tells a list that was kept from one that was cleared before the
        // refusal.
        std::vector<s_building_info> buildings(1);
        std::vector<s_plant_data> plants;
        std::vector<tagAnimal> animals;
        EXPECT_FALSE(BattleVillageReader(reader).readVillage(8, buildings, plants, animals))
            << c.why;
        EXPECT_EQ(buildings.size(), 1u) << c.why;
        EXPECT_TRUE(plants.empty()) << c.why;
        EXPECT_TRUE(animals.empty()) << c.why;
    }
}

TEST(BattleVillageReader, ACountedRunAppendsOrKeepsTheListWhenRefused) {
    // One part of an opponent's village: a count at byte 8, then its buildings from byte 12
    // (the village answer without the other two counts).
    std::vector<uint8_t> part = villageMessage({2, 0, 0, 2, 0, 0, 0});
    // Removes the plant and animal counts, eight bytes, which moves the first building from byte
    // 20 to byte 12.
    part.erase(part.begin() + 12, part.begin() + 20);
    std::vector<s_building_info> buildings(1);
    const NetReader partReader(part.data(), part.size());
    ASSERT_TRUE(BattleVillageReader(partReader).readCountedRun(8, buildings, "the building part"));
    ASSERT_EQ(buildings.size(), 3u);
    // The entry held before stays at index 0, so the part's second building, id 100 + 1, is at
    // index 2.
    EXPECT_EQ(buildings[2].id, 101u);
    // One byte short, the second building no longer fits, and the first is not appended alone.
    const NetReader cut(part.data(), part.size() - 1);
    EXPECT_FALSE(BattleVillageReader(cut).readCountedRun(8, buildings, "the building part"));
    EXPECT_EQ(buildings.size(), 3u);
    // Ten bytes end within the count itself, which takes bytes 8 to 11.
    const NetReader noCount(part.data(), 10);
    EXPECT_FALSE(BattleVillageReader(noCount).readCountedRun(8, buildings, "the building part"));
}

}  // namespace
