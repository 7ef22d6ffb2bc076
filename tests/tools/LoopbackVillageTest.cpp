/*
 * Checks the village's rules without a socket: each test builds a village from a player file and
 * calls it directly. Most tests pack a request as raw bytes and give it to handle with its id, a
 * time and a vector for the answers, then read the answers back by byte offset and compare the
 * buildings and diamonds the village holds. A request is accepted silently, accepted with a report
 * of the new storages or diamonds, or refused with a data error. The settlement test calls settle
 * instead, which returns its message. No state passes from one test to another.
 */
#include "tools/loopback/LoopbackVillage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace {

// The date is packed with the year from 2000 at bit 26, the month at bit 22 and the day at bit 17,
// so this is 2013-06-01 at midnight.
const tagDWORDTime kNow = tagDWORDTime::fromValue((13u << 26) | (6u << 22) | (1u << 17));

// A lobby with 100 meat, a workshop, a gold storage with 500 gold and a gold mine; goods 7
// builds walls.
LoopbackPlayerFile villageOfTest() {
    LoopbackPlayerFile player;
    // The values are positional: id, kind, level, cell, held. What held means follows from the
    // kind: meat in the lobby, gold in the storage. The tests refer to the buildings by these ids,
    // 1 to 4, so a change here alters the sums they expect.
    player.buildings = {
        {1, 1, 1, 100, 100}, {2, 11, 1, 200, 0}, {3, 3, 1, 300, 500}, {4, 2, 1, 400, 0}};
    // Goods 7 gives kind 8. Goods without an entry here, such as 6, are not sold.
    player.goodsKinds = {{7, 8}};
    return player;
}

// A villageRequest of the message's fixed fields followed by change pairs.
Bytes villageRequest(const char* name, size_t fixed,
                     const std::vector<std::pair<size_t, int32_t>>& fields,
                     const std::vector<std::pair<uint32_t, uint32_t>>& pairs = {}) {
    // The size covers the fixed part and 8 bytes for each pair, so 16 fixed bytes with two pairs
    // make 32.
    NetWriter w(name, static_cast<uint32_t>(fixed + 8 * pairs.size()));
    // Each value is written as 32 bits, in the order given. Where a message has a 16-bit field,
    // the next field starts two bytes on and overwrites the upper half: {8, 7}, {10, 5} leaves a
    // 16-bit 7 at 8 and a 32-bit 5 at 10. Such fields must therefore be listed by rising offset,
    // and the short value must fit in 16 bits.
    for (const auto& [at, value] : fields) w.i32At(at, value);
    // Pairs follow directly after the fixed part, even where that is not a multiple of four, as
    // with the 26 bytes of a creation.
    size_t at = fixed;
    for (const auto& [id, amount] : pairs) {
        w.u32At(at, id);
        w.u32At(at + 4, amount);
        at += 8;
    }
    return w.bytes();
}

uint32_t idOf(const Bytes& message) {
    uint32_t id = 0;
    NetReader(message.data(), message.size()).u32At(0, id);
    return id;
}

TEST(LoopbackVillage, ARequestItCannotHonourChangesNothingAndIsAnsweredWithADataError) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each request is meant to break one rule while its other values stay valid, so that the
    // refusal comes from that rule. The two pairs of 300 would each fit the 500 gold held, but
    // together ask for 600: a check of each pair alone would let them through. The creations use
    // workshop 2, and those not about the map use cell 500.
    const Case cases[] = {
        {"an upgrade of an unknown building",
         villageRequest("NET_SIC_building_up_level", 16, {{8, 99}, {12, 2}})},
        {"an upgrade paid with more gold than the storage holds",
         villageRequest("NET_SIC_building_up_level", 16, {{8, 4}, {12, 2}}, {{3, 501}})},
        {"an upgrade paid from two pairs that together exceed the storage",
         villageRequest("NET_SIC_building_up_level", 16, {{8, 4}, {12, 2}}, {{3, 300}, {3, 300}})},
        {"an upgrade paid from a building that stores nothing",
         villageRequest("NET_SIC_building_up_level", 16, {{8, 4}, {12, 2}}, {{2, 1}})},
        {"a creation by goods the server does not sell",
         villageRequest("NET_SIC_create_building", 26, {{8, 2}, {12, 9}, {16, 500}, {20, 6}})},
        {"a creation under an id in use",
         villageRequest("NET_SIC_create_building", 26, {{8, 2}, {12, 4}, {16, 500}, {20, 7}})},
        {"a creation off the map",
         villageRequest("NET_SIC_create_building", 26, {{8, 2}, {12, 9}, {16, 7570}, {20, 7}})},
        {"the end of an upgrade that does not run",
         villageRequest("NET_SIC_building_up_level_end", 24, {{8, 4}})},
        {"a cancel of an upgrade that does not run",
         villageRequest("NET_SIC_building_up_level_cancel", 12, {{8, 4}})},
        {"a harvest of a storage",
         villageRequest("NET_SIC_collect_building_resource", 12, {{8, 3}})},
        {"a harvest into a producer",
         villageRequest("NET_SIC_collect_building_resource", 12, {{8, 4}}, {{4, 10}})},
        {"a move off the map",
         villageRequest("NET_SIC_building_change_pos", 16, {{8, 4}, {12, 9000}})},
        {"a truncated move", villageRequest("NET_SIC_building_change_pos", 12, {{8, 4}})},
        {"a letter for a mine",
         villageRequest("NET_SIC_change_ornament_flag", 14, {{8, 3}, {10, 4}})},
        {"a truncated letter", villageRequest("NET_SIC_change_ornament_flag", 12, {{8, 3}})},
        {"a sale of a mine", villageRequest("NET_SIC_sell_ornament", 12, {{8, 4}})},
    };
    for (const Case& c : cases) {
        // A new village for each case keeps one case from hiding or causing a change in the next.
        LoopbackVillage subject(villageOfTest(), kNow);
        const Bytes before = subject.buildingList();
        std::vector<Bytes> answer;
        // A refused request still counts as handled: the result is true and the refusal is told
        // only by the answer.
        ASSERT_TRUE(subject.handle(idOf(c.bytes), c.bytes, kNow, answer)) << c.what;
        ASSERT_EQ(answer.size(), 1u) << c.what;
        EXPECT_EQ(idOf(answer[0]), messageId("NET_SIS_data_error")) << c.what;
        // The whole list is compared, so a request has to be checked to its end before it changes
        // anything the list carries.
        EXPECT_EQ(subject.buildingList(), before) << c.what;
    }
}

TEST(LoopbackVillage, AnOrnamentTakesItsNewLetterAndLeavesWhenSold) {
    LoopbackPlayerFile player = villageOfTest();
    player.buildings.push_back({5, 100, 1, 500, 0});
    LoopbackVillage subject(player, kNow);
    std::vector<Bytes> answer;
    // The letter 7 is the 16-bit value at 8, the ornament's id 5 the 32-bit value at 10.
    const Bytes letter = villageRequest("NET_SIC_change_ornament_flag", 14, {{8, 7}, {10, 5}});
    ASSERT_TRUE(subject.handle(idOf(letter), letter, kNow, answer));
    EXPECT_EQ(subject.buildings().at(5).variant, 7);
    const Bytes sale = villageRequest("NET_SIC_sell_ornament", 12, {{8, 5}});
    ASSERT_TRUE(subject.handle(idOf(sale), sale, kNow, answer));
    EXPECT_EQ(subject.buildings().count(5), 0u);
    // The vector was not cleared between the two requests, so this covers the letter as well as
    // the sale.
    EXPECT_TRUE(answer.empty());
}

// A harvest stores what the client stored and empties the producer: what did not fit is lost
// on both sides.
TEST(LoopbackVillage, AHarvestEmptiesTheProducer) {
    LoopbackPlayerFile player = villageOfTest();
    // Index 3 is the fourth entry, the mine with id 4, not the storage with id 3.
    player.buildings[3].held = 250;
    LoopbackVillage subject(player, kNow);
    std::vector<Bytes> answer;
    const Bytes harvest =
        villageRequest("NET_SIC_collect_building_resource", 12, {{8, 4}}, {{3, 10}});
    ASSERT_TRUE(subject.handle(idOf(harvest), harvest, kNow, answer));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(idOf(answer[0]), messageId("NET_SIS_syn_build_resource"));
    // 500 held and the 10 named by the request; the mine's other 240 are not stored anywhere.
    EXPECT_EQ(subject.buildings().at(3).gold, 510u);
    EXPECT_EQ(subject.buildings().at(4).gold, 0u);

    // With every storage full the harvest names none: the producer is emptied all the same.
    player.buildings[3].held = 250;
    LoopbackVillage full(player, kNow);
    tagDWORDTime later;
    // The village is built at kNow and harvested a minute later, so a harvest time equal to later
    // can only come from the request's time.
    tagDWORDTime::addSeconds(later, kNow, 60);
    const Bytes lost = villageRequest("NET_SIC_collect_building_resource", 12, {{8, 4}});
    answer.clear();
    ASSERT_TRUE(full.handle(idOf(lost), lost, later, answer));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(idOf(answer[0]), messageId("NET_SIS_syn_build_resource"));
    EXPECT_EQ(full.buildings().at(3).gold, 500u);
    EXPECT_EQ(full.buildings().at(4).gold, 0u);
    EXPECT_EQ(full.buildings().at(4).harvestTime, later);
}

TEST(LoopbackVillage, AnUpgradeTakesItsPriceAndTheWorkerAndItsEndGivesThemBack) {
    LoopbackVillage subject(villageOfTest(), kNow);
    std::vector<Bytes> answer;
    // Building 4 is raised by workshop 2, and 200 gold is paid from storage 3.
    const Bytes upgrade =
        villageRequest("NET_SIC_building_up_level", 16, {{8, 4}, {12, 2}}, {{3, 200}});
    ASSERT_TRUE(subject.handle(idOf(upgrade), upgrade, kNow, answer));
    ASSERT_EQ(answer.size(), 1u);
    // The storages after the payment: the lobby's meat and the gold storage's gold.
    const NetReader sync(answer[0].data(), answer[0].size());
    // The count is at 8 and the pairs of id and amount start at 12, 8 bytes each. The reads at 20
    // and 24 are thus the second pair, which is the gold storage as long as the lobby is listed
    // first. Its amount is 500 - 200 = 300.
    uint32_t count = 0, id = 0, amount = 0;
    ASSERT_TRUE(sync.u32At(8, count) && sync.u32At(20, id) && sync.u32At(24, amount));
    EXPECT_EQ(idOf(answer[0]), messageId("NET_SIS_syn_build_resource"));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(std::make_pair(id, amount), std::make_pair(3u, 300u));
    EXPECT_TRUE(subject.buildings().at(4).upgrading());
    // The link is kept on both sides: the workshop holds the id of what it works on, and the
    // building holds the id of its workshop. An idle workshop holds -1.
    EXPECT_EQ(subject.buildings().at(2).worker, 4);
    EXPECT_EQ(subject.buildings().at(4).worker, 2);

    answer.clear();
    // The end carries the same time as the start and is expected to be accepted although no time
    // has passed. It names no diamonds.
    const Bytes end = villageRequest("NET_SIC_building_up_level_end", 24, {{8, 4}, {12, 2}});
    ASSERT_TRUE(subject.handle(idOf(end), end, kNow, answer));
    EXPECT_TRUE(answer.empty());
    EXPECT_EQ(subject.buildings().at(4).level, 2);
    EXPECT_FALSE(subject.buildings().at(4).upgrading());
    EXPECT_EQ(subject.buildings().at(2).worker, -1);
}

TEST(LoopbackVillage, ACancelledConstructionIsGoneAndRefunded) {
    LoopbackPlayerFile player = villageOfTest();
    player.goodsKinds[8] = 12;  // a tower, whose construction takes time
    LoopbackVillage subject(player, kNow);
    std::vector<Bytes> answer;
    const Bytes create = villageRequest("NET_SIC_create_building", 26,
                                        {{8, 2}, {12, 9}, {16, 500}, {20, 8}}, {{3, 100}});
    ASSERT_TRUE(subject.handle(idOf(create), create, kNow, answer));
    // The building is in the village from the moment its construction is accepted, so its id is
    // taken while the work still runs.
    ASSERT_EQ(subject.buildings().count(9), 1u);
    EXPECT_EQ(subject.buildings().at(3).gold, 400u);
    // The refund is named by the request's own pair, in the same form as a price, but here it is
    // added: 400 + 100 = 500.
    const Bytes cancel =
        villageRequest("NET_SIC_building_up_level_cancel", 12, {{8, 9}}, {{3, 100}});
    ASSERT_TRUE(subject.handle(idOf(cancel), cancel, kNow, answer));
    EXPECT_EQ(subject.buildings().count(9), 0u);
    EXPECT_EQ(subject.buildings().at(3).gold, 500u);
    EXPECT_EQ(subject.buildings().at(2).worker, -1);
}

// An upgrade the player file gives is under way from the start, its workshop's worker at it,
// and ends as any other; one of a building the villageOfTest lacks, or a second one of the same
// building, is left out.
TEST(LoopbackVillage, AnUpgradeOfThePlayerFileIsUnderWayFromTheStart) {
    LoopbackPlayerFile player = villageOfTest();
    // Each entry is a building and its workshop. The repeated entry must not disturb the first,
    // and the unknown building 9 must not come into being by being looked up.
    player.upgrades = {{1, 2}, {1, 2}, {9, 2}};
    LoopbackVillage subject(player, kNow);
    // The start is the time the village was built with, as the file's entry gives none.
    EXPECT_EQ(subject.buildings().at(1).upgradeStart, kNow);
    EXPECT_EQ(subject.buildings().at(1).worker, 2);
    EXPECT_EQ(subject.buildings().at(2).worker, 1);
    EXPECT_EQ(subject.buildings().count(9), 0u);

    std::vector<Bytes> answer;
    const Bytes end = villageRequest("NET_SIC_building_up_level_end", 24, {{8, 1}, {12, 2}});
    ASSERT_TRUE(subject.handle(idOf(end), end, kNow, answer));
    EXPECT_EQ(subject.buildings().at(1).level, 2);
    EXPECT_EQ(subject.buildings().at(2).worker, -1);
}

}  // namespace

TEST(LoopbackVillage, EndsPaidWithDiamondsTakeThemAndHuntsAndClearingsTakeTheWorkshop) {
    LoopbackPlayerFile player = villageOfTest();
    player.diamonds = 50;
    LoopbackVillage subject(player, kNow);
    std::vector<Bytes> answer;
    // Clearing first makes every check below see the answers to the latest request only.
    const auto handle = [&](const Bytes& bytes) {
        answer.clear();
        EXPECT_TRUE(subject.handle(idOf(bytes), bytes, kNow, answer));
    };
    // Leaves 300 of the 500 gold, from which the later sums go on.
    handle(villageRequest("NET_SIC_building_up_level", 16, {{8, 4}, {12, 2}}, {{3, 200}}));
    // At 16 stand the diamonds offered, and the 1 at 20 accompanies a payment with them. The
    // refusal leaves the upgrade running, so the same end can be sent again with 20 diamonds,
    // which leaves 30 of the 50.
    handle(
        villageRequest("NET_SIC_building_up_level_end", 24, {{8, 4}, {12, 2}, {16, 60}, {20, 1}}));
    ASSERT_EQ(answer.size(), 1u) << "60 diamonds are more than the player holds";
    EXPECT_EQ(idOf(answer[0]), messageId("NET_SIS_data_error"));
    EXPECT_TRUE(subject.buildings().at(4).upgrading());
    handle(
        villageRequest("NET_SIC_building_up_level_end", 24, {{8, 4}, {12, 2}, {16, 20}, {20, 1}}));
    EXPECT_TRUE(answer.empty());
    EXPECT_EQ(subject.diamonds(), 30);
    EXPECT_EQ(subject.buildings().at(4).level, 2);

    // A hunt of animal 5 by workshop 2, then its catch finished for 10 diamonds.
    handle(villageRequest("NET_SIC_catch_animal", 18, {{8, 5}, {10, 2}, {14, 777}}));
    EXPECT_TRUE(answer.empty());
    // The worker field holds the id of an animal or a ground item just as it holds that of a
    // building.
    EXPECT_EQ(subject.buildings().at(2).worker, 5);
    handle(villageRequest("NET_SIC_gather_plant", 16, {{8, 2}, {12, 9}}, {{3, 10}}));
    ASSERT_EQ(answer.size(), 1u) << "the workshop hunts";
    EXPECT_EQ(idOf(answer[0]), messageId("NET_SIS_data_error"));
    // The request names building 1, which gets the meat, and animal 5, but not the workshop: the
    // village has to find the one whose worker is 5 to free it. The lobby goes from 100 to 140
    // meat, and the 10 diamonds leave 20 of 30.
    handle(villageRequest("NET_SIC_catch_animal_end", 26,
                          {{8, 1}, {12, 5}, {14, 40}, {18, 10}, {22, 1}}));
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(idOf(answer[0]), messageId("NET_SIS_syn_build_resource"));
    EXPECT_EQ(subject.buildings().at(1).meat, 140u);
    EXPECT_EQ(subject.buildings().at(2).worker, -1);
    EXPECT_EQ(subject.diamonds(), 20);

    // Ground item 9 cleared for 10 gold, finding 3 diamonds and 25 gold.
    handle(villageRequest("NET_SIC_gather_plant", 16, {{8, 2}, {12, 9}}, {{3, 10}}));
    ASSERT_EQ(answer.size(), 1u);
    // 300 - 10 = 290: the clearing refused during the hunt took no gold.
    EXPECT_EQ(subject.buildings().at(3).gold, 290u);
    EXPECT_EQ(subject.buildings().at(2).worker, 9);
    // The 25 gold found is stored where the pair says, 290 + 25 = 315, and the 3 diamonds make 23.
    // Diamonds found are told in a second answer, whereas those spent on the upgrade's end brought
    // none.
    handle(villageRequest("NET_SIC_gather_plant_end", 32, {{8, 2}, {12, 9}, {16, 25}, {20, 3}},
                          {{3, 25}}));
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_EQ(idOf(answer[1]), messageId("NET_SIS_syn_diamond"));
    EXPECT_EQ(subject.buildings().at(3).gold, 315u);
    EXPECT_EQ(subject.buildings().at(2).worker, -1);
    EXPECT_EQ(subject.diamonds(), 23);
}

// An attack's settlement takes the dispatched soldiers' gold from the loot first and from the
// storage for the rest, and stores what is left up to the capacity: the storage ends where the
// attack screen's gold counter stood (held + loot - paid, at most the capacity).
TEST(LoopbackVillage, ASettlementPaysTheDispatchesFromTheLootFirst) {
    struct Case {
        const char* what;
        uint32_t loot, paid, held;
    };
    // The storage starts with 500. A loot of 900 less 200 paid leaves 700 to store, and 1200 is
    // cut to 1000; storing the loot before paying would end at 800 instead. In the last case 800
    // is asked of 500, and the unsigned amount must stop at 0 and not wrap.
    const Case cases[] = {
        {"nothing looted: the storage pays", 0, 200, 300},
        {"the loot covers the dispatches", 250, 200, 550},
        {"the loot covers part of them", 150, 200, 450},
        {"what exceeds the capacity of 1000 is lost", 900, 200, 1000},
        {"no more than the storage holds is taken", 0, 800, 0},
    };
    // Only the gold storage gets the tight limit; 5000 keeps the lobby's 100 meat well below its
    // own.
    const auto capacity = [](int16_t kind, int16_t) { return kind == 3 ? 1000 : 5000; };
    for (const Case& c : cases) {
        LoopbackVillage village(villageOfTest(), kNow);
        const Bytes settled = village.settle({c.loot, 0, 0}, c.paid, 0, 0, capacity);
        EXPECT_EQ(village.buildings().at(3).gold, c.held) << c.what;
        // Here the count is at 130 and the pairs start at 134, so 142 and 146 are the second pair,
        // again the gold storage after the lobby. The message must tell the same amount as the
        // village keeps.
        uint32_t count = 0, id = 0, amount = 0;
        const NetReader r(settled.data(), settled.size());
        ASSERT_TRUE(r.u32At(130, count) && count == 2 && r.u32At(142, id) && r.u32At(146, amount))
            << c.what;
        EXPECT_EQ(id, 3u) << c.what;
        EXPECT_EQ(amount, c.held) << c.what;
    }
}
