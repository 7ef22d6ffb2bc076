/*
 * Reads the opponent's battle messages at fixed byte offsets and checks what they carry.
 * loopbackOpponentPart gives one part of the opponent by number (1 the player, 2 buildings, 4
 * heroes, 8 plants, 5 animals), and loopbackBattleStart gives the answer to a battle request. The
 * records are compared byte for byte with those of a visit to the same village, then checked for
 * their variety and for the links between them, such as a worker's building id. A test sets the
 * fields of LoopbackOpponent before the call that turns them into bytes.
 */
#include "tools/loopback/LoopbackOpponent.h"

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tools/loopback/LoopbackVisit.h"

namespace {

uint32_t opponentU32(const Bytes& message, size_t at) {
    uint32_t value = 0;
    NetReader(message.data(), message.size()).u32At(at, value);
    return value;
}

// The message's bytes from at on, so many.
Bytes slice(const Bytes& message, size_t at, size_t bytes) {
    // A range past the end fails the test but does not stop it, so the empty return keeps the
    // iterators below inside the message.
    EXPECT_LE(at + bytes, message.size());
    if (at + bytes > message.size()) return {};
    return Bytes(message.begin() + static_cast<std::ptrdiff_t>(at),
                 message.begin() + static_cast<std::ptrdiff_t>(at + bytes));
}

TEST(LoopbackOpponent, BattlesLoadTheVillageThatVisitsShow) {
    const Bytes visit = loopbackVisit(kLoopbackOpponentId, 1).at(0);
    // The visit's records: buildings from 72, then heroes, plants and animals.
    struct Kind {
        uint32_t part;
        size_t count, recordBytes, countAt;
    };
    // The rows stand in the visit's order, because visitAt moves on by each row's bytes: 72, 722,
    // 806, 878 and at last 906. The heroes' count is at 38, not 8, because three loop slots of 10
    // bytes come before it.
    const Kind kinds[] = {{2, 13, 50, 8}, {4, 2, 42, 38}, {8, 3, 24, 8}, {5, 1, 28, 8}};
    size_t visitAt = 72;
    const LoopbackOpponent opponent;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.part);
        const Bytes part = loopbackOpponentPart(kind.part, opponent);
        // The word at 4 is the message's own length. For the buildings it is 8 + 4 + 13 * 50 =
        // 662.
        ASSERT_EQ(opponentU32(part, 4), part.size());
        ASSERT_EQ(opponentU32(part, kind.countAt), kind.count);
        const size_t bytes = kind.count * kind.recordBytes;
        EXPECT_EQ(part.size(), kind.countAt + 4 + bytes);
        EXPECT_EQ(slice(part, kind.countAt + 4, bytes), slice(visit, visitAt, bytes));
        visitAt += bytes;
    }
    // Nothing may be left in the visit after the animals, so a record kind added there needs a row
    // above.
    EXPECT_EQ(visitAt, visit.size());
    EXPECT_TRUE(loopbackOpponentPart(3, opponent).empty());
}

TEST(LoopbackOpponent, PlayerPartAndHeroLoopItem) {
    LoopbackOpponent opponent;
    // Four different bytes, so a swapped or shifted byte shows in the value read back.
    opponent.infoTime = 0x01020304;
    opponent.mapGoodsId = 9201;
    opponent.prestige = 1200;
    const Bytes player = loopbackOpponentPart(1, opponent);
    ASSERT_EQ(player.size(), 59u);
    const NetReader r(player.data(), player.size());
    std::string name;
    int16_t level = 0;
    uint8_t kind = 0;
    int32_t prestige = 0, goods = 0;
    uint32_t time = 0;
    // The fields lie without padding: the name fills 12 to 43, the level 44 and 45, and the goods
    // end at 58, which gives the 59 bytes asserted above.
    ASSERT_TRUE(r.textAt(12, 32, name) && r.i16At(44, level) && r.i32At(46, prestige) &&
                r.u8At(50, kind) && r.u32At(51, time) && r.i32At(55, goods));
    EXPECT_EQ(name, kNeighbourName);
    EXPECT_EQ(level, static_cast<int16_t>(kNeighbourLevel));
    EXPECT_EQ(prestige, 1200);
    EXPECT_EQ(kind, opponent.playerKind);
    EXPECT_EQ(time, 0x01020304u);
    EXPECT_EQ(goods, 9201);

    // The middle loop slot carries the guarding hero's item; the others are empty.
    const Bytes heroes = loopbackOpponentPart(4, opponent);
    const NetReader h(heroes.data(), heroes.size());
    int16_t types[3] = {};
    // A slot's type is its first field, so the three are read at 8, 18 and 28.
    for (size_t slot = 0; slot < 3; ++slot) ASSERT_TRUE(h.i16At(8 + 10 * slot, types[slot]));
    EXPECT_EQ(types[0], 0);
    EXPECT_EQ(types[1], 12);
    EXPECT_EQ(types[2], 0);
    int32_t skill = 0;
    // The first hero record starts at 42, behind the slots and the count; its skill is 28 bytes
    // in.
    ASSERT_TRUE(h.i32At(42 + 28, skill));
    EXPECT_EQ(skill, 1);
}

// The global buff ids of the pack's table.
std::set<int32_t> packGlobalBuffs() {
    std::ifstream in(DATA_SOURCE_DIR "/config/CombatGlobalBuff.xml");
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that can't be opened gives an empty text and so an empty set, which
    // fails the aura check.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<int32_t> ids;
    const std::regex row("<buff id=\"([0-9]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row);
         it != std::sregex_iterator(); ++it)
        ids.insert(std::stoi((*it)[1].str()));
    return ids;
}

// The battle meets every kind of record: walls, an upgrade under way with the workshop's
// worker at it, a guarding hero at one of the buildings under an aura the pack knows, ground
// items and an animal.
TEST(LoopbackOpponent, TheNeighbourHoldsEveryKindOfRecord) {
    const LoopbackOpponent opponent;
    const Bytes buildings = loopbackOpponentPart(2, opponent);
    const NetReader b(buildings.data(), buildings.size());
    uint32_t count = 0;
    ASSERT_TRUE(b.u32At(8, count));
    // The links of one building: worker holds the id of the building at the other end, and -1
    // stands until a record is read.
    struct Record {
        int16_t kind = 0;
        uint32_t upgradeStart = 0;
        int32_t worker = -1;
        int16_t job = 0;
    };
    std::map<uint32_t, Record> records;
    // Records are 50 bytes each from 12, so the second starts at 62.
    for (size_t i = 0, at = 12; i < count; ++i, at += 50) {
        uint32_t id = 0;
        Record r;
        ASSERT_TRUE(b.u32At(at, id) && b.i16At(at + 8, r.kind) &&
                    b.u32At(at + 16, r.upgradeStart) && b.i32At(at + 42, r.worker) &&
                    b.i16At(at + 46, r.job));
        records[id] = r;
    }
    int walls = 0, upgrades = 0;
    for (const auto& [id, r] : records) {
        walls += r.kind == 8;
        if (r.upgradeStart == 0) continue;
        ++upgrades;
        SCOPED_TRACE(id);
        // The lookup is asserted first because at() throws on an id that is not there.
        ASSERT_EQ(records.count(static_cast<uint32_t>(r.worker)), 1u);
        // The link must hold both ways: the upgraded building names the workshop, and the workshop
        // names that building, both with job 1.
        const Record& workshop = records.at(static_cast<uint32_t>(r.worker));
        EXPECT_EQ(workshop.kind, 11);
        EXPECT_EQ(workshop.worker, static_cast<int32_t>(id));
        EXPECT_EQ(r.job, 1);
        EXPECT_EQ(workshop.job, 1);
    }
    EXPECT_GE(walls, 1);
    EXPECT_EQ(upgrades, 1);

    const Bytes heroes = loopbackOpponentPart(4, opponent);
    const NetReader h(heroes.data(), heroes.size());
    ASSERT_TRUE(h.u32At(38, count));
    int guards = 0;
    for (size_t i = 0, at = 42; i < count; ++i, at += 42) {
        int16_t assignment = 0;
        int32_t post = 0, skill = 0;
        ASSERT_TRUE(h.i32At(at + 10, post) && h.i16At(at + 14, assignment) &&
                    h.i32At(at + 28, skill));
        // Heroes with another assignment guard nothing, so their post is not looked up.
        if (assignment != 1) continue;
        ++guards;
        EXPECT_EQ(records.count(static_cast<uint32_t>(post)), 1u) << "guards building " << post;
        EXPECT_EQ(packGlobalBuffs().count(skill), 1u) << "aura " << skill;
    }
    EXPECT_EQ(guards, 1);
    for (uint32_t part : {8u, 5u}) {
        const Bytes records = loopbackOpponentPart(part, opponent);
        ASSERT_TRUE(NetReader(records.data(), records.size()).u32At(8, count));
        EXPECT_GE(count, 1u) << "part " << part;
    }
}

TEST(LoopbackOpponent, EveryStartIsAnsweredWithItsResult) {
    LoopbackOpponent opponent;
    opponent.result = 155;
    opponent.randPlayerId = 250;
    struct Case {
        const char* request;
        const char* answer;
        // In five of the answers the result is the last word; in the enemy data it is at 8, and
        // the player id follows at 12.
        size_t bytes, resultAt;
    };
    const Case cases[] = {
        {"NET_SIC_get_enemy_data", "NET_SIS_get_enemy_data", 16, 8},
        {"NET_SIC_combat_inst", "NET_SIS_combat_inst", 16, 12},
        {"NET_SIC_combat_meat_hill", "NET_SIS_combat_meat_hill", 20, 16},
        {"NET_SIC_combat_yinglingdian", "NET_SIS_combat_yinglingdian", 20, 16},
        {"NET_SIC_begin_contest", "NET_SIS_begin_contest", 16, 12},
        {"NET_SIC_revenge", "NET_SIS_revenge", 12, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        NetWriter request(c.request, 16);
        request.u32At(8, 2);
        const Bytes answer = loopbackBattleStart(messageId(c.request), request.bytes(), opponent);
        ASSERT_EQ(answer.size(), c.bytes);
        EXPECT_EQ(opponentU32(answer, 0), messageId(c.answer));
        EXPECT_EQ(opponentU32(answer, c.resultAt), 155u);
    }
    NetWriter search("NET_SIC_get_enemy_data", 20);
    EXPECT_EQ(
        opponentU32(
            loopbackBattleStart(messageId("NET_SIC_get_enemy_data"), search.bytes(), opponent), 12),
        250u);
    // The same bytes under another message id give no answer, so the id passed in chooses the
    // answer.
    EXPECT_TRUE(
        loopbackBattleStart(messageId("NET_SIC_join_game"), search.bytes(), opponent).empty());
}

}  // namespace
