// The loopback game server's side of a battle over a real socket: a player search's payment,
// the fight's heartbeats and its end, which is answered with the settlement.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"

namespace {

using Proof = LoopbackGameWorld::BattleProof;

// A lobby with 100 meat, a gold mine, a gold storage with 500 gold and a lumber storage with
// 300 wood.
LoopbackPlayerFile village() {
    LoopbackPlayerFile player;
    player.buildings = {
        {1, 1, 1, 100, 100}, {2, 2, 1, 200, 0}, {3, 3, 1, 300, 500}, {6, 6, 1, 400, 300}};
    return player;
}

// A search paid with the pairs {building id, amount}.
Bytes search(const std::vector<std::pair<uint32_t, uint32_t>>& pairs) {
    NetWriter w("NET_SIC_get_enemy_data", static_cast<uint32_t>(12 + 8 * pairs.size()));
    size_t at = 12;
    for (const auto& [id, amount] : pairs) {
        w.u32At(at, id);
        w.u32At(at + 4, amount);
        at += 8;
    }
    return w.bytes();
}

Bytes heartbeat(int32_t tick, uint32_t checksum, uint32_t size = 16) {
    NetWriter w("NET_SIC_combat_hearbeat", size);
    w.i32At(8, tick);
    if (size >= 16) w.u32At(12, checksum);
    return w.bytes();
}

Bytes battleEnd(int32_t tick, uint32_t checksum) {
    NetWriter w("NET_SIC_return_local_map", 28);
    w.i32At(8, tick);
    w.u32At(24, checksum);
    return w.bytes();
}

class LoopbackBattle : public LoopbackClientTest {
protected:
    LoopbackBattle() : LoopbackClientTest(village()) {}
    uint32_t goldHeld() const { return world.buildings().at(3).gold; }
};

TEST_F(LoopbackBattle, ASearchIsPaidFromTheStoragesWhenTheyHoldThePrice) {
    struct Case {
        const char* what;
        Bytes request;
        uint32_t goldAfter;
    };
    const Case cases[] = {
        {"a paid search", search({{3, 40}}), 460},
        {"a search without storage change", search({{0, 0}}), 460},
        {"a payment the storage does not hold", search({{3, 461}}), 460},
        {"a payment from a producer", search({{2, 10}}), 460},
        {"two pairs of one storage", search({{3, 60}, {3, 400}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        send({c.request});
        // Answered as the opponent says, whatever the payment did.
        const Bytes answer = nextAnswer();
        uint32_t id = 0, result = 1;
        const NetReader r(answer.data(), answer.size());
        ASSERT_TRUE(r.u32At(0, id) && r.u32At(8, result));
        EXPECT_EQ(id, messageId("NET_SIS_get_enemy_data"));
        EXPECT_EQ(result, 0u);
        EXPECT_EQ(goldHeld(), c.goldAfter);
    }
}

TEST_F(LoopbackBattle, HeartbeatsAreKeptAndTheEndIsSettledWithTheStorages) {
    send({heartbeat(0, 0xA0A0A0A0), heartbeat(30, 0x0B0B0B0B), heartbeat(60, 7, 12),
          search({{3, 40}})});
    nextAnswer();
    // A heartbeat without its checksum is not kept, and no heartbeat is answered.
    EXPECT_EQ(world.heartbeats(), (std::vector<Proof>{{0, 0xA0A0A0A0}, {30, 0x0B0B0B0B}}));
    EXPECT_TRUE(world.battleEnds().empty());

    send({battleEnd(45, 0xC0FFEE)});
    const Bytes settled = nextAnswer();
    EXPECT_EQ(world.battleEnds(), (std::vector<Proof>{{45, 0xC0FFEE}}));
    const NetReader r(settled.data(), settled.size());
    uint32_t id = 0, size = 0, count = 0;
    int32_t score = -1, result = -1;
    ASSERT_TRUE(r.u32At(0, id) && r.u32At(4, size) && r.i32At(8, score) && r.i32At(12, result) &&
                r.u32At(130, count));
    EXPECT_EQ(id, messageId("NET_SIS_combat_settle_accounts_end"));
    EXPECT_EQ(size, settled.size());
    EXPECT_EQ(score, 0);
    EXPECT_EQ(result, 0);
    // No hero changed: the first entry is empty.
    uint32_t firstHero = 1;
    ASSERT_TRUE(r.u32At(16, firstHero));
    EXPECT_EQ(firstHero, 0u);
    // The lobby's meat and the storages' stock after the payment; the gold mine is left out.
    ASSERT_EQ(count, 3u);
    ASSERT_EQ(settled.size(), 134u + 8 * count);
    std::vector<std::pair<uint32_t, uint32_t>> amounts(count);
    for (size_t i = 0; i < count; ++i)
        ASSERT_TRUE(r.u32At(134 + 8 * i, amounts[i].first) &&
                    r.u32At(138 + 8 * i, amounts[i].second));
    EXPECT_EQ(amounts, (std::vector<std::pair<uint32_t, uint32_t>>{{1, 100}, {3, 460}, {6, 300}}));
}

Bytes heroSent(int16_t type) {
    NetWriter w("NET_SIC_hero_combat", 28);
    w.i32At(8, type);
    w.i32At(12, 1000);
    w.i32At(16, 1000);
    return w.bytes();
}

// The village with a hero at full energy (type 10) and one without energy (type 11).
LoopbackPlayerFile heroVillage() {
    LoopbackPlayerFile player = village();
    player.heroes = {{10}, {11}};
    player.heroes[1].energy = 0;
    return player;
}

class LoopbackAttackHeroes : public LoopbackClientTest {
protected:
    LoopbackAttackHeroes() : LoopbackClientTest(heroVillage()) {}
    std::vector<int16_t> energies() const {
        std::vector<int16_t> left;
        for (const LoopbackPlayerFile::Hero& hero : world.player().heroes)
            left.push_back(hero.energy);
        return left;
    }
};

// A hero sent into a player's attack spends one energy, never below none; one sent outside an
// attack spends none.
TEST_F(LoopbackAttackHeroes, AHeroSentIntoAnAttackSpendsOneEnergy) {
    send({heroSent(10)});
    ASSERT_TRUE(waitUntil([this] { return world.deployments().size() == 1; }));
    EXPECT_EQ(energies(), (std::vector<int16_t>{4, 0})) << "outside an attack";
    send({search({{0, 0}}), heroSent(10), heroSent(11)});
    ASSERT_TRUE(waitUntil([this] { return world.deployments().size() == 2; }));
    EXPECT_EQ(energies(), (std::vector<int16_t>{3, 0}));
}

// A battle given up is counted and not answered; another search (the next opponent) brings the
// same opponent again.
TEST_F(LoopbackBattle, AGivenUpBattleIsCountedAndTheNextSearchBringsTheSameOpponent) {
    send({search({{0, 0}})});
    const Bytes first = nextAnswer();
    send({NetWriter("NET_SIC_give_up_combat", 8).bytes(), search({{0, 0}})});
    const Bytes second = nextAnswer();
    EXPECT_EQ(world.givenUp(), 1);
    EXPECT_EQ(second, first);
}

}  // namespace
