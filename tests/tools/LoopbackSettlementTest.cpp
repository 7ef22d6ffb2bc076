// The loopback game server's settlement of an attack with the game's own rules, over a real
// socket: the server re-runs the fight from the deployments it was sent on the village it
// served, with the sample data's tables, and what its run took reaches the storages, the
// prestige and the kept summary.
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "game/foundation/tagDWORDTime.h"
#include "tests/tools/LoopbackClientTest.h"
#include "tests/tools/SampleSettlementTables.h"
#include "tools/loopback/LoopbackAttackRun.h"

namespace {

// The sample player, whose heroes and soldier levels the deployments take.
LoopbackPlayerFile settlingPlayer() {
    LoopbackPlayerFile player;
    EXPECT_TRUE(player.load(DATA_SOURCE_DIR "/loopback/player.txt"));
    return player;
}

Bytes deployment(const char* name, int32_t type, int32_t x, int32_t y, int32_t tick) {
    NetWriter w(name, 24);
    w.i32At(8, type);
    w.i32At(12, x);
    w.i32At(16, y);
    w.i32At(20, tick);
    return w.bytes();
}

// The opponent's first part, whose battle time keys the attack.
Bytes playerPart() {
    NetWriter w("NET_SIC_get_enemy_player_data", 12);
    w.u32At(8, 1);
    return w.bytes();
}

// A search, the opponent's player part, the player's heroes put down west of the neighbour's
// lobby at tick 0, and the end at the last tick.
std::vector<Bytes> heroesAttack(const LoopbackPlayerFile& player) {
    std::vector<Bytes> requests = {NetWriter("NET_SIC_get_enemy_data", 12).bytes(), playerPart()};
    int32_t y = 1000;
    for (const LoopbackPlayerFile::Hero& hero : player.heroes) {
        requests.push_back(deployment("NET_SIC_hero_combat", hero.type, 700, y, 0));
        y += 60;
    }
    NetWriter end("NET_SIC_return_local_map", 28);
    end.i32At(8, 6000);
    requests.push_back(end.bytes());
    return requests;
}

// The settlement's prestige, change and {building id, amount} pairs.
struct Settled {
    int32_t prestige = 0, change = 0;
    std::vector<std::pair<uint32_t, uint32_t>> amounts;
};

Settled readSettled(const Bytes& message) {
    const NetReader r(message.data(), message.size());
    Settled s;
    uint32_t id = 0, count = 0;
    EXPECT_TRUE(r.u32At(0, id) && r.i32At(8, s.prestige) && r.i32At(12, s.change) &&
                r.u32At(130, count));
    EXPECT_EQ(id, messageId("NET_SIS_combat_settle_accounts_end"));
    for (size_t i = 0; i < count; ++i) {
        std::pair<uint32_t, uint32_t> pair;
        EXPECT_TRUE(r.u32At(134 + 8 * i, pair.first) && r.u32At(138 + 8 * i, pair.second));
        s.amounts.push_back(pair);
    }
    return s;
}

class LoopbackSettlement : public LoopbackClientTest {
protected:
    explicit LoopbackSettlement(const LoopbackPlayerFile& player = settlingPlayer())
        : LoopbackClientTest(player) {}

    void SetUp() override {
        m_tables.emplace();
        world.setAttackRules(loopbackGameAttackRules());
        LoopbackClientTest::SetUp();
    }
    void TearDown() override {
        LoopbackClientTest::TearDown();
        m_tables.reset();
    }

    // The heroes' attack; the battle time it was served with, and the settlement.
    Bytes attackWithTheHeroes(uint32_t& time) {
        send(heroesAttack(world.player()));
        nextAnswer();
        const Bytes part = nextAnswer();
        EXPECT_TRUE(NetReader(part.data(), part.size()).u32At(51, time));
        return nextAnswer();
    }
    // The next settlement, the answers before it passed over.
    Bytes nextSettlement() {
        for (Bytes answer = nextAnswer(); !answer.empty(); answer = nextAnswer()) {
            uint32_t id = 0;
            NetReader(answer.data(), answer.size()).u32At(0, id);
            if (id == messageId("NET_SIS_combat_settle_accounts_end")) return answer;
        }
        return {};
    }
    std::optional<SampleSettlementTables> m_tables;
};

int32_t i32Of(const Bytes& bytes, size_t at) {
    int32_t value = 0;
    EXPECT_TRUE(NetReader(bytes.data(), bytes.size()).i32At(at, value)) << at;
    return value;
}

// The heroes fight the neighbour's village in the server's own run: the storages gain what its
// summary says was looted, up to their room; the prestige follows its stars.
TEST_F(LoopbackSettlement, AnAttackIsSettledByTheServersOwnRunOfIt) {
    std::map<uint32_t, uint32_t> before;
    for (const auto& [id, b] : world.buildings()) before[id] = b.gold + b.wood + b.meat;
    uint32_t time = 0;
    const Settled settled = readSettled(attackWithTheHeroes(time));
    ASSERT_EQ(world.attackRuns().size(), 1u);

    NetWriter save("NET_SIC_save_attack_process", 16);
    save.u32At(8, 1);
    save.u32At(12, time);
    send({save.bytes(), NetWriter("NET_SIC_get_attack_process", 12).bytes()});
    const Bytes listed = nextAnswer();
    ASSERT_EQ(listed.size(), 12u + 2536u);
    const int32_t gold = i32Of(listed, 12 + 36), wood = i32Of(listed, 12 + 40),
                  meat = i32Of(listed, 12 + 44), stars = i32Of(listed, 12 + 48),
                  percent = i32Of(listed, 12 + 52), change = i32Of(listed, 12 + 56);
    EXPECT_GT(percent, 0) << "the heroes destroyed nothing";
    EXPECT_GT(gold + wood + meat, 0) << "the heroes took nothing";
    EXPECT_EQ(i32Of(listed, 12 + 76), stars >= 1 ? 1 : 0);
    EXPECT_EQ(i32Of(listed, 12 + 60), 0) << "the opponent is matched to the player's 0";
    EXPECT_EQ(i32Of(listed, 12 + 80), world.attackRuns()[0].tick);
    EXPECT_EQ(settled.change, change);
    EXPECT_EQ(settled.prestige, change);
    EXPECT_EQ(world.prestige(), change);

    // What the storages gained is the loot, as far as their room went.
    int64_t gained = 0;
    for (const auto& [id, amount] : settled.amounts) gained += int64_t{amount} - before[id];
    EXPECT_GT(gained, 0);
    EXPECT_LE(gained, int64_t{gold} + wood + meat);
}

// An attack that puts nobody down is lost at 0 %: against an opponent of the player's own 0 the
// settlement and the kept summary tell the whole 20 the result popup reckons, and the player,
// whose prestige is held unsigned, is left with 0.
TEST_F(LoopbackSettlement, ADefeatTellsTheWholeChangeAndLeavesNoLessThanZero) {
    NetWriter end("NET_SIC_return_local_map", 28);
    end.i32At(8, 6000);
    send({NetWriter("NET_SIC_get_enemy_data", 12).bytes(), playerPart(), end.bytes()});
    nextAnswer();
    const Bytes part = nextAnswer();
    uint32_t time = 0;
    ASSERT_TRUE(NetReader(part.data(), part.size()).u32At(51, time));
    const Settled settled = readSettled(nextAnswer());
    // The popup's loss at 0 %: x = -16 x (0 - 0) / 200 - 20, times (100 - 0) / 100.
    const int32_t shown = -20;
    EXPECT_EQ(settled.change, shown);
    EXPECT_EQ(settled.prestige, 0);
    EXPECT_EQ(world.prestige(), 0);
    NetWriter save("NET_SIC_save_attack_process", 16);
    save.u32At(8, 1);
    save.u32At(12, time);
    send({save.bytes(), NetWriter("NET_SIC_get_attack_process", 12).bytes()});
    const Bytes listed = nextAnswer();
    ASSERT_EQ(listed.size(), 12u + 2536u);
    EXPECT_EQ(i32Of(listed, 12 + 48), 0) << "no star";
    EXPECT_EQ(i32Of(listed, 12 + 56), shown);
}

// The same attack settles the same on another server: the run is deterministic.
TEST_F(LoopbackSettlement, TheSameAttackSettlesTheSame) {
    uint32_t time = 0;
    const Bytes first = attackWithTheHeroes(time);
    LoopbackGameWorld other(settlingPlayer());
    other.setAttackRules(loopbackGameAttackRules());
    TcpClient second;
    ASSERT_TRUE(second.openSocket(0) && second.connect("127.0.0.1", other.port()));
    ASSERT_TRUE(waitUntil([&] { return second.isConnected(); }));
    for (const Bytes& request : heroesAttack(other.player()))
        ASSERT_TRUE(second.send(request.data(), static_cast<uint32_t>(request.size())));
    std::vector<Bytes> answers;
    ASSERT_TRUE(waitUntil([&] {
        uint32_t length = 0;
        while (const uint8_t* block = second.popReceived(length)) {
            answers.emplace_back(block, block + length);
            second.freeReceived(block);
        }
        return answers.size() == 3;
    }));
    second.close();
    EXPECT_EQ(answers[2], first);
    EXPECT_EQ(other.attackRuns(), world.attackRuns());
}

// A search finds a player of like standing, as a matching server would: the opponent's prestige
// is the player's own, before and after an attack moved it, so that the attack screen's estimate
// and the settlement weigh an even fight (not a newcomer against a far stronger village).
TEST_F(LoopbackSettlement, ASearchMatchesAnOpponentOfThePlayersStanding) {
    const auto served = [&] {
        const Bytes part = nextAnswer();
        int32_t prestige = -1;
        EXPECT_TRUE(NetReader(part.data(), part.size()).i32At(46, prestige));
        return prestige;
    };
    send(heroesAttack(world.player()));
    nextAnswer();
    EXPECT_EQ(served(), 0);
    const Settled settled = readSettled(nextAnswer());
    ASSERT_NE(settled.prestige, 0) << "the attack moved no prestige";

    send({NetWriter("NET_SIC_get_enemy_data", 12).bytes(), playerPart()});
    nextAnswer();
    EXPECT_EQ(served(), settled.prestige);
}

// The attack on the player's village was fought once, before the session: its record and its
// replay's village stay as they were when the storages fill after it.
TEST_F(LoopbackSettlement, TheDefenceRecordStaysWhatItWasWhateverTheVillageBecomes) {
    const auto asked = [this](const char* name) {
        send({NetWriter(name, 12).bytes()});
        return nextAnswer();
    };
    const Bytes record = asked("NET_SIC_combat_process");
    const Bytes village = asked("NET_SIC_combat_process_build");
    uint32_t time = 0;
    const Settled settled = readSettled(attackWithTheHeroes(time));
    ASSERT_FALSE(settled.amounts.empty());
    EXPECT_EQ(asked("NET_SIC_combat_process"), record);
    EXPECT_EQ(asked("NET_SIC_combat_process_build"), village);
}

// On the server's own clock, as ./run serves the sample player, the attack on his village came
// an hour and a half before the server's time, as it does on the tests' fixed clock: the records
// tell a recent defence, not one of years ago.
TEST_F(LoopbackSettlement, TheSampleDefenceCameAnHourAndAHalfBeforeTheServersTime) {
    constexpr int32_t kAgo = 5400;
    const tagDWORDTime before = tagDWORDTime::now();
    send({NetWriter("NET_SIC_select_player", 12).bytes()});
    const Bytes selected = nextAnswer();
    const tagDWORDTime after = tagDWORDTime::now();
    uint32_t attack = 0;
    ASSERT_TRUE(NetReader(selected.data(), selected.size()).u32At(8, attack));
    EXPECT_LE(tagDWORDTime::compare(before, tagDWORDTime::fromValue(attack)), kAgo);
    EXPECT_GE(tagDWORDTime::compare(after, tagDWORDTime::fromValue(attack)), kAgo);
}

// Soldiers dispatched into a player's attack cost their price at their research level, as the
// attack screen charged it: five axemen of level 2 at 40 gold take 200 from the gold storage in
// an attack given up at once. The troops of an instance are its own and a contest's dispatches
// are free.
TEST_F(LoopbackSettlement, DispatchedSoldiersArePaidInAPlayersAttackOnly) {
    struct Case {
        const char* start;
        uint32_t paid;
    };
    const Case cases[] = {
        {"NET_SIC_get_enemy_data", 200},
        {"NET_SIC_revenge", 200},
        {"NET_SIC_combat_inst", 0},
        {"NET_SIC_begin_contest", 0},
    };
    constexpr uint32_t kGoldStorage = 4;
    uint32_t gold = world.buildings().at(kGoldStorage).gold;
    ASSERT_EQ(gold, 1200u);
    for (const Case& c : cases) {
        NetWriter start(c.start, 16);
        start.u32At(8, 1001);
        std::vector<Bytes> requests = {start.bytes()};
        for (int i = 0; i < 5; ++i)
            requests.push_back(deployment("NET_SIC_privates_combat", 0, 100 + 30 * i, 100, 0));
        NetWriter end("NET_SIC_return_local_map", 28);
        end.i32At(8, 1);
        requests.push_back(end.bytes());
        send(requests);
        gold -= c.paid;
        uint32_t told = 0;
        for (const auto& [id, amount] : readSettled(nextSettlement()).amounts)
            if (id == kGoldStorage) told = amount;
        EXPECT_EQ(told, gold) << c.start;
        EXPECT_EQ(world.buildings().at(kGoldStorage).gold, gold) << c.start;
    }
}

constexpr int16_t kStage = 4;

// The sample player before the fourth stage's first battle.
LoopbackPlayerFile stagePlayer() {
    LoopbackPlayerFile player = settlingPlayer();
    const auto fought = std::remove_if(player.stages.begin(), player.stages.end(),
                                       [](const LoopbackStage& s) { return s.id == kStage; });
    player.stages.erase(fought, player.stages.end());
    return player;
}

class LoopbackStageSettlement : public LoopbackSettlement {
protected:
    LoopbackStageSettlement() : LoopbackSettlement(stagePlayer()) {}
};

// A stage of the campaign is fought on the neighbour's village holding the stage's loot alone
// (the sample's fourth stage: 1200 gold, 900 wood, 300 meat; its first battle): the server's run
// of the heroes' fight gives what it took, each building yielding all it held, into the storages
// with no prestige moved, and tells the stage's progress after it: the stars won and what the
// stage still holds, which the next login serves. The fight used one of the player's battles.
TEST_F(LoopbackStageSettlement, AStageGivesWhatItsRunTookAndKeepsWhatItStillHolds) {
    constexpr uint32_t kLobby = 1, kGoldStorage = 4, kWoodStorage = 6;
    const LoopbackPlayerFile player = world.player();
    const std::map<uint32_t, LoopbackVillage::Building> before = world.buildings();

    NetWriter start("NET_SIC_combat_inst", 12);
    start.u32At(8, kStage);
    NetWriter buildings("NET_SIC_get_enemy_player_data", 12);
    buildings.u32At(8, 2);
    std::vector<Bytes> requests = heroesAttack(player);
    requests[0] = start.bytes();
    requests.insert(requests.begin() + 2, buildings.bytes());
    send(requests);
    nextAnswer();
    nextAnswer();
    // The village holds the stage's loot in its first storages and lobby, nothing elsewhere.
    const Bytes village = nextAnswer();
    std::map<uint32_t, std::vector<uint32_t>> held;
    const NetReader r(village.data(), village.size());
    uint32_t count = 0;
    ASSERT_TRUE(r.u32At(8, count));
    for (size_t i = 0; i < count; ++i) {
        uint32_t id = 0, wood = 0, gold = 0, meat = 0;
        ASSERT_TRUE(r.u32At(12 + 50 * i, id) && r.u32At(12 + 50 * i + 24, wood) &&
                    r.u32At(12 + 50 * i + 28, gold) && r.u32At(12 + 50 * i + 32, meat));
        if (gold + wood + meat > 0) held[id] = {gold, wood, meat};
    }
    EXPECT_EQ(held, (std::map<uint32_t, std::vector<uint32_t>>{{kLobby, {0, 0, 300}},
                                                               {kGoldStorage, {1200, 0, 0}},
                                                               {kWoodStorage, {0, 900, 0}}}));

    // The settlement and the stage's progress come in one frame.
    const Bytes frame = nextAnswer();
    const Settled settled = readSettled(frame);
    EXPECT_EQ(settled.change, 0);
    EXPECT_EQ(settled.prestige, 0);
    uint32_t settlementBytes = 0;
    ASSERT_TRUE(NetReader(frame.data(), frame.size()).u32At(4, settlementBytes));
    ASSERT_EQ(frame.size(), settlementBytes + 27u);
    const Bytes info(frame.begin() + settlementBytes, frame.end());
    const NetReader told(info.data(), info.size());
    uint32_t id = 0;
    int16_t stage = 0;
    uint8_t stars = 0;
    int32_t left[3] = {0, 0, 0};
    ASSERT_TRUE(told.u32At(0, id) && told.i16At(12, stage) && told.u8At(14, stars) &&
                told.i32At(15, left[0]) && told.i32At(19, left[1]) && told.i32At(23, left[2]));
    EXPECT_EQ(id, messageId("NET_SIS_syn_inst_info"));
    EXPECT_EQ(stage, kStage);
    const int32_t taken[3] = {1200 - left[0], 900 - left[1], 300 - left[2]};
    EXPECT_GT(taken[0] + taken[1] + taken[2], 0) << "the heroes took nothing";
    EXPECT_GE(stars, 1) << "the heroes won no star";

    // The storages gained what the stage gave, as far as their room went.
    std::map<uint32_t, uint32_t> amounts(settled.amounts.begin(), settled.amounts.end());
    EXPECT_EQ(amounts[kGoldStorage] - before.at(kGoldStorage).gold +
                  (amounts[kWoodStorage] - before.at(kWoodStorage).wood) +
                  (amounts[kLobby] - before.at(kLobby).meat),
              static_cast<uint32_t>(taken[0] + taken[1] + taken[2]));

    // The next login serves the stage as it now stands, and the battle it used.
    const LoopbackPlayerFile after = world.player();
    ASSERT_EQ(std::count_if(after.stages.begin(), after.stages.end(),
                            [&](const LoopbackStage& s) {
                                return s.id == kStage && s.stars == stars && s.gold == left[0] &&
                                       s.wood == left[1] && s.meat == left[2];
                            }),
              1);
    EXPECT_EQ(after.battlesUsed, player.battlesUsed + 1);
    EXPECT_EQ(world.prestige(), 0);
}

}  // namespace
