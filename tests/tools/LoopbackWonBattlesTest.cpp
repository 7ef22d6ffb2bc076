// Every battle the sample offers, won on the loopback game server over a real socket as the game
// fights it: the search and the revenge, each stage of the campaign, the heroes' first battles
// and the meat hill hunt. The game loads the opponent's parts, puts its army down and ends the
// fight; an army that leaves nothing standing takes all the village yields, so its result popup
// shows the whole of it, as the game's loot rules count it from the parts served. The
// settlement, the progress told after it and a new login hold what the popup shows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/BattleVillageReader.h"
#include "game/data/BuildingData.h"
#include "game/data/LootRules.h"
#include "game/data/SoldierData.h"
#include "game/data/heroLimitInBattle.h"
#include "game/data/heroLootBytes.h"
#include "game/data/s_building_info.h"
#include "game/data/tagHero.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/TcpClient.h"
#include "game/foundation/hashName.h"
#include "game/foundation/tagDWORDTime.h"
#include "tests/support/WaitUntil.h"
#include "tests/tools/SampleSettlementTables.h"
#include "tools/loopback/LoopbackAttackRun.h"
#include "tools/loopback/LoopbackGameWorld.h"

namespace {

const uint32_t kBattleDay = tagDWORDTime(2013, 6, 1, 12, 0, 0).value();
constexpr int16_t kLobbyKind = 1, kGoldStorageKind = 3, kWoodStorageKind = 6;
// The sample player's lobby level, which sets the share of a player's village he may take.
constexpr int32_t kLobbyLevel = 5;
// The fight's last tick: a run that stops sooner found no defender standing.
constexpr int32_t kLastTick = 6000;
// The army the game puts down at the first tick, on a ring around the neighbour's village: the
// strongest heroes the lobby lets into a battle and soldiers of the first two types, into a
// player's attack soldiers dispatched for gold, into an instance many more than its own troops,
// so that nothing stands.
constexpr int32_t kAttackSoldiers = 40;
constexpr int32_t kInstanceSoldiers = 80;
constexpr int32_t kRingX = 1050, kRingY = 1150, kRingRadius = 520;
constexpr double kFullTurn = 6.283185307179586;
// The gold the player holds to pay the soldiers he dispatches.
constexpr uint32_t kGoldHeld = 2000;
// A win of the whole village against an opponent of the player's own prestige (0): x = 20.
constexpr int32_t kWholeWinPrestige = 20;
// The heroes that take half as much again of one resource.
constexpr int32_t kGoldBonusHero = 14, kWoodBonusHero = 51;
// The campaign's stages and the hunt of the sample player's lobby level.
constexpr int16_t kStages = 7, kHunt = 8;
// The hero part's slots of the items the guards carry, and its heroes behind a count.
constexpr size_t kLoopSlots = 3, kLoopSlotBytes = 10, kHeroCountAt = 38;

// The sample player with room in his storages for what a battle gives, his gold storage holding
// what pays the soldiers of an attack, before the campaign's first battle: every stage holds all
// its row gives.
LoopbackPlayerFile roomyPlayer() {
    LoopbackPlayerFile player;
    EXPECT_TRUE(player.load(DATA_SOURCE_DIR "/loopback/player.txt"));
    player.serverTime = kBattleDay;
    player.stages.clear();
    for (LoopbackPlayerFile::Building& b : player.buildings)
        if (b.kind == kLobbyKind || b.kind == kGoldStorageKind || b.kind == kWoodStorageKind)
            b.held = b.kind == kGoldStorageKind ? kGoldHeld : 0;
    return player;
}

uint32_t messageIdOf(const Bytes& message) {
    uint32_t id = 0;
    NetReader(message.data(), message.size()).u32At(0, id);
    return id;
}

Bytes gameRequest(const char* name, std::initializer_list<uint32_t> words, uint32_t bytes = 0) {
    NetWriter w(name, std::max<uint32_t>(bytes, static_cast<uint32_t>(8 + 4 * words.size())));
    size_t at = 8;
    for (uint32_t word : words) {
        w.u32At(at, word);
        at += 4;
    }
    return w.bytes();
}

// What the result popup shows: gold, wood, meat and the items taken, by item.
struct Shown {
    uint32_t gold = 0, wood = 0, meat = 0;
    std::map<int32_t, int32_t> items;
    bool operator==(const Shown& o) const {
        return gold == o.gold && wood == o.wood && meat == o.meat && items == o.items;
    }
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    out << shown.gold << " gold, " << shown.wood << " wood, " << shown.meat << " meat";
    for (const auto& [item, count] : shown.items) out << ", item " << item << " x" << count;
    return out;
}

// What a fight that leaves nothing standing takes of the village served, as the battle screen
// counts it: every fighting building all it yields, every guard its meat (none in an instance)
// and, with a hero of the player's on the field, the items it carries; the looting heroes half
// as much again.
Shown wholeYield(const Bytes& heroPart, const Bytes& buildingPart, bool instance,
                 const std::vector<int32_t>& heroesDeployed) {
    std::vector<s_building_info> buildings;
    const NetReader b(buildingPart.data(), buildingPart.size());
    EXPECT_TRUE(BattleVillageReader(b).readCountedRun(8, buildings, "buildings"));
    std::map<uint32_t, s_building_info> byId;
    for (const s_building_info& record : buildings) byId.emplace(record.id, record);
    const float factor = levelGapFactor(byId, kLobbyLevel);
    Shown shown;
    for (const auto& [id, record] : byId) {
        if (!BuildingData::instance()->inCombat(record.kind, record.level)) continue;
        BuildingLootRecord loot;
        buildingLootRecord(loot, record, instance, factor);
        shown.gold += loot.gold;
        shown.wood += loot.wood;
        shown.meat += loot.meat;
    }
    const NetReader h(heroPart.data(), heroPart.size());
    std::vector<tagHero> heroes;
    EXPECT_TRUE(BattleVillageReader(h).readCountedRun(kHeroCountAt, heroes, "heroes"));
    std::set<int16_t> guards;
    for (const tagHero& hero : heroes) {
        if (hero.assignment != tagHero::kGuardingPost || !guards.insert(hero.type).second) continue;
        if (hero.reviveSeconds != 0) continue;
        HeroLootRecord loot;
        heroLootRecord(loot, heroLootBytes(hero), instance);
        shown.meat += loot.meat;
    }
    for (size_t slot = 0; slot < kLoopSlots && !heroesDeployed.empty(); ++slot) {
        int16_t hero = 0;
        int32_t item = 0, count = 0;
        const size_t at = 8 + slot * kLoopSlotBytes;
        EXPECT_TRUE(h.i16At(at, hero) && h.i32At(at + 2, item) && h.i32At(at + 6, count));
        if (hero != 0 && guards.count(hero)) shown.items[item] += count;
    }
    const auto deployed = [&heroesDeployed](int32_t type) {
        return std::find(heroesDeployed.begin(), heroesDeployed.end(), type) !=
               heroesDeployed.end();
    };
    if (deployed(kGoldBonusHero)) shown.gold += shown.gold / 2;
    if (deployed(kWoodBonusHero)) shown.wood += shown.wood / 2;
    return shown;
}

// The gold, wood and meat the storages and the lobby hold, by building id.
Shown heldOf(const std::map<uint32_t, uint32_t>& amounts,
             const std::map<uint32_t, int16_t>& kinds) {
    Shown held;
    for (const auto& [id, amount] : amounts) {
        const auto kind = kinds.find(id);
        if (kind == kinds.end()) continue;
        if (kind->second == kGoldStorageKind) held.gold += amount;
        if (kind->second == kWoodStorageKind) held.wood += amount;
        if (kind->second == kLobbyKind) held.meat += amount;
    }
    return held;
}

// The settlement's amounts: the count at 130, {building id, amount} pairs from 134.
std::map<uint32_t, uint32_t> settledAmounts(const Bytes& settled) {
    const NetReader r(settled.data(), settled.size());
    uint32_t count = 0;
    EXPECT_TRUE(r.u32At(130, count));
    std::map<uint32_t, uint32_t> amounts;
    for (size_t i = 0; i < count; ++i) {
        uint32_t id = 0, amount = 0;
        EXPECT_TRUE(r.u32At(134 + 8 * i, id) && r.u32At(138 + 8 * i, amount));
        amounts[id] = amount;
    }
    return amounts;
}

// A building list's held amounts: each record's gold, wood and meat field, by its kind.
std::map<uint32_t, uint32_t> listedAmounts(const Bytes& list) {
    const NetReader r(list.data(), list.size());
    std::vector<s_building_info> buildings;
    EXPECT_TRUE(BattleVillageReader(r).readCountedRun(8, buildings, "buildings"));
    std::map<uint32_t, uint32_t> amounts;
    for (const s_building_info& b : buildings)
        amounts[b.id] = b.kind == kGoldStorageKind   ? b.gold
                        : b.kind == kWoodStorageKind ? b.wood
                                                     : b.meat;
    return amounts;
}

// Each hero's energy by a hero list (the count at 12, the records from 16).
std::map<int16_t, int16_t> energyOf(const Bytes& list) {
    const NetReader r(list.data(), list.size());
    std::vector<tagHero> heroes;
    EXPECT_TRUE(BattleVillageReader(r).readCountedRun(12, heroes, "heroes"));
    std::map<int16_t, int16_t> energy;
    for (const tagHero& hero : heroes) energy[hero.type] = hero.energy;
    return energy;
}

// The bag by an item list (count at 8, 12-byte records from 12: owner, item, count).
std::map<int32_t, int32_t> bagOf(const Bytes& list) {
    const NetReader r(list.data(), list.size());
    uint32_t count = 0;
    EXPECT_TRUE(r.u32At(8, count));
    std::map<int32_t, int32_t> bag;
    for (size_t i = 0; i < count; ++i) {
        int32_t item = 0, n = 0;
        EXPECT_TRUE(r.i32At(12 + 12 * i + 4, item) && r.i32At(12 + 12 * i + 8, n));
        bag[item] += n;
    }
    return bag;
}

// An instance's progress as a message tells it: the most stars and what it still holds.
struct Progress {
    int16_t id = 0;
    uint8_t stars = 0;
    int32_t gold = 0, wood = 0, meat = 0;
    bool operator==(const Progress& o) const {
        return id == o.id && stars == o.stars && gold == o.gold && wood == o.wood && meat == o.meat;
    }
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "stage " << p.id << ": " << int{p.stars} << " stars, " << p.gold << "/" << p.wood
               << "/" << p.meat;
}

Progress progressAt(const NetReader& r, size_t at) {
    Progress p;
    EXPECT_TRUE(r.i16At(at, p.id) && r.u8At(at + 2, p.stars) && r.i32At(at + 3, p.gold) &&
                r.i32At(at + 7, p.wood) && r.i32At(at + 11, p.meat));
    return p;
}

// A game's connection to its own server: its messages one by one, whatever frames they came in.
class GameConnection {
public:
    explicit GameConnection(const LoopbackPlayerFile& player) : world(player) {
        world.setAttackRules(loopbackGameAttackRules());
        EXPECT_TRUE(m_client.openSocket(0) && m_client.connect("127.0.0.1", world.port()));
        EXPECT_TRUE(waitUntil([this] { return m_client.isConnected(); }));
    }
    ~GameConnection() { m_client.close(); }

    void send(const Bytes& message) {
        ASSERT_TRUE(m_client.send(message.data(), static_cast<uint32_t>(message.size())));
    }
    // The next message; empty when none came in time.
    Bytes next() {
        if (m_messages.empty()) {
            const uint8_t* block = nullptr;
            uint32_t length = 0;
            if (!waitUntil([&] { return (block = m_client.popReceived(length)) != nullptr; }))
                return {};
            const NetReader r(block, length);
            for (size_t at = 0; at + 8 <= length;) {
                uint32_t size = 0;
                r.u32At(at + 4, size);
                if (size < 8 || at + size > length) break;
                m_messages.emplace_back(block + at, block + at + size);
                at += size;
            }
            m_client.freeReceived(block);
        }
        if (m_messages.empty()) return {};
        Bytes message = m_messages.front();
        m_messages.erase(m_messages.begin());
        return message;
    }
    // The next message of that name, those before it passed over; empty when none came.
    Bytes until(const char* name) {
        for (Bytes message = next(); !message.empty(); message = next())
            if (messageIdOf(message) == messageId(name)) return message;
        ADD_FAILURE() << "no " << name;
        return {};
    }

    LoopbackGameWorld world;

private:
    TcpClient m_client;
    std::vector<Bytes> m_messages;
};

// A battle of the sample: the request that starts it and the answer the game awaits, whether
// it is an instance, the progress told after it (0: none), the battles of the day it uses in
// the end (a stage's three stars give its battle back) and the energy each hero spends in it.
struct Battle {
    std::string name;
    Bytes start;
    const char* started;
    bool instance;
    int16_t progress;
    int32_t battlesUsed;
    int16_t energy;
};

std::vector<Battle> sampleBattles() {
    std::vector<Battle> battles = {
        {"search", gameRequest("NET_SIC_get_enemy_data", {0, 0, 0}), "NET_SIS_get_enemy_data",
         false, 0, 0, 1},
        {"revenge", gameRequest("NET_SIC_revenge", {0, 0}), "NET_SIS_revenge", false, 0, 0, 1},
    };
    for (int16_t stage = 1; stage <= kStages; ++stage)
        battles.push_back({"stage " + std::to_string(stage),
                           gameRequest("NET_SIC_combat_inst", {static_cast<uint32_t>(stage)}),
                           "NET_SIS_combat_inst", true, stage, 0, 0});
    for (uint32_t hero : {1u, 2u})
        battles.push_back({"hero " + std::to_string(hero) + "'s first battle",
                           gameRequest("NET_SIC_create_hero", {hero}), "NET_SIS_combat_inst", true,
                           0, 1, 0});
    battles.push_back({"meat hill hunt", NetWriter("NET_SIC_combat_meat_hill", 8).bytes(),
                       "NET_SIS_combat_meat_hill", true, kHunt, 1, 2});
    return battles;
}

// The army of a battle: the heroes and the soldiers' types, in the order they go down.
struct Army {
    std::vector<int32_t> heroes;
    std::vector<int32_t> soldiers;
};

Army armyOf(const LoopbackPlayerFile& player, bool instance) {
    std::vector<LoopbackPlayerFile::Hero> strongest = player.heroes;
    std::stable_sort(strongest.begin(), strongest.end(), [](const auto& a, const auto& b) {
        return std::make_pair(a.quality, a.star) > std::make_pair(b.quality, b.star);
    });
    Army army;
    for (const LoopbackPlayerFile::Hero& hero : strongest)
        if (army.heroes.size() < static_cast<size_t>(heroLimitInBattle(kLobbyLevel)))
            army.heroes.push_back(hero.type);
    for (int32_t i = 0; i < (instance ? kInstanceSoldiers : kAttackSoldiers); ++i)
        army.soldiers.push_back(i % 2);
    return army;
}

// The army put down at the first tick, evenly on the ring: the heroes, then the soldiers.
void putDown(GameConnection& game, const Army& army) {
    const size_t spots = army.heroes.size() + army.soldiers.size();
    for (size_t i = 0; i < spots; ++i) {
        const double angle = kFullTurn * static_cast<double>(i) / static_cast<double>(spots);
        const auto x = static_cast<uint32_t>(kRingX + kRingRadius * std::cos(angle));
        const auto y = static_cast<uint32_t>(kRingY + kRingRadius * std::sin(angle));
        const bool hero = i < army.heroes.size();
        const auto type =
            static_cast<uint32_t>(hero ? army.heroes[i] : army.soldiers[i - army.heroes.size()]);
        game.send(
            gameRequest(hero ? "NET_SIC_hero_combat" : "NET_SIC_privates_combat", {type, x, y, 0}));
    }
}

// The gold the soldiers of a player's attack cost, each at the player's research level.
uint32_t dispatchPrice(const Army& army, const LoopbackPlayerFile& player) {
    uint32_t price = 0;
    for (const int32_t type : army.soldiers) {
        const auto level = player.soldierLevels.find(static_cast<int16_t>(type));
        price += static_cast<uint32_t>(SoldierData::instance()->levelCost(
            type, level == player.soldierLevels.end() ? 1 : level->second));
    }
    return price;
}

// What the storages and the lobby can hold of each.
Shown capacityOf(const LoopbackPlayerFile& player) {
    Shown most;
    for (const LoopbackPlayerFile::Building& b : player.buildings) {
        const auto reserve =
            static_cast<uint32_t>(BuildingData::instance()->maxReserve(b.kind, b.level));
        if (b.kind == kGoldStorageKind) most.gold += reserve;
        if (b.kind == kWoodStorageKind) most.wood += reserve;
        if (b.kind == kLobbyKind) most.meat += reserve;
    }
    return most;
}

class LoopbackWonBattles : public testing::Test {
protected:
    // The battle won on a server of its own, its settlement and a new login compared with what
    // the result shows.
    void winAndCompare(const Battle& battle) {
        const std::pair<uint32_t, const char*> partAnswers[] = {
            {1, "NET_SIS_get_enemy_player_data"},
            {4, "NET_SIS_get_enemy_player_hero_data"},
            {2, "NET_SIS_get_enemy_player_building_data"},
            {8, "NET_SIS_enemy_plant_info"},
            {5, "NET_SIS_enemy_animal_info"},
        };
        GameConnection game(roomyPlayer());
        std::map<uint32_t, int16_t> kinds;
        for (const auto& [id, b] : game.world.buildings()) kinds[id] = b.kind;

        game.send(battle.start);
        ASSERT_FALSE(game.until(battle.started).empty());
        const LoopbackPlayerFile before = game.world.player();
        std::map<uint32_t, Bytes> parts;
        for (const auto& [part, answer] : partAnswers) {
            game.send(gameRequest("NET_SIC_get_enemy_player_data", {part}));
            parts[part] = game.until(answer);
        }
        const Army army = armyOf(before, battle.instance);
        putDown(game, army);
        game.send(gameRequest("NET_SIC_return_local_map", {static_cast<uint32_t>(kLastTick)}, 28));

        const Bytes settled = game.until("NET_SIS_combat_settle_accounts_end");
        ASSERT_FALSE(settled.empty());
        ASSERT_EQ(game.world.attackRuns().size(), 1u);
        ASSERT_LT(game.world.attackRuns()[0].tick, kLastTick) << "the village was not cleared";
        const Shown shown = wholeYield(parts[4], parts[2], battle.instance, army.heroes);
        ASSERT_GT(shown.gold + shown.wood + shown.meat, 0u);
        // The village holds what it held and what the result shows, as far as there is room.
        const Shown most = capacityOf(before);
        const uint32_t paid = battle.instance ? 0 : dispatchPrice(army, before);
        Shown held;
        held.gold = std::min(most.gold, kGoldHeld + shown.gold - paid);
        held.wood = std::min(most.wood, shown.wood);
        held.meat = std::min(most.meat, shown.meat);
        EXPECT_EQ(heldOf(settledAmounts(settled), kinds), held) << "shown: " << shown;
        int32_t change = 0;
        ASSERT_TRUE(NetReader(settled.data(), settled.size()).i32At(12, change));
        EXPECT_EQ(change, battle.instance ? 0 : kWholeWinPrestige);
        std::optional<Progress> told;
        if (battle.progress != 0) {
            const Bytes info = game.next();
            ASSERT_EQ(messageIdOf(info), messageId("NET_SIS_syn_inst_info"));
            told = progressAt(NetReader(info.data(), info.size()), 12);
            EXPECT_EQ(*told, (Progress{battle.progress, 3, 0, 0, 0}));
        }

        // A new login.
        game.send(gameRequest("NET_SIC_get_player_data", {1}));
        const Bytes record = game.until("NET_SIS_get_player_data");
        const Bytes instances = game.until("NET_SIS_send_inst_data");
        int32_t used = -1;
        ASSERT_TRUE(NetReader(record.data(), record.size()).i32At(8 + 179, used));
        EXPECT_EQ(used, before.battlesUsed + battle.battlesUsed);
        if (told) {
            const NetReader r(instances.data(), instances.size());
            uint32_t count = 0;
            ASSERT_TRUE(r.u32At(8, count));
            std::optional<Progress> served;
            for (size_t i = 0; i < count; ++i)
                if (Progress p = progressAt(r, 16 + 19 * i); p.id == told->id) served = p;
            EXPECT_EQ(served, told);
        }
        game.send(gameRequest("NET_SIC_get_player_data", {2}));
        EXPECT_EQ(heldOf(listedAmounts(game.until("NET_SIS_get_player_building_data")), kinds),
                  held);
        game.send(gameRequest("NET_SIC_get_player_data", {3}));
        std::map<int16_t, int16_t> energy;
        for (const LoopbackPlayerFile::Hero& hero : before.heroes) energy[hero.type] = hero.energy;
        for (const int32_t type : army.heroes)
            energy[static_cast<int16_t>(type)] = static_cast<int16_t>(
                std::max(0, energy[static_cast<int16_t>(type)] - battle.energy));
        EXPECT_EQ(energyOf(game.until("NET_SIS_send_hero_info")), energy);
        game.send(gameRequest("NET_SIC_get_player_data", {9}));
        std::map<int32_t, int32_t> bag;
        for (const LoopbackPlayerFile::Item& item : before.items) bag[item.id] += item.count;
        for (const auto& [item, count] : shown.items) bag[item] += count;
        EXPECT_EQ(bagOf(game.until("NET_SIS_send_item_info")), bag);
    }

    SampleSettlementTables tables;
};

// Each battle won by a fight that leaves nothing standing: the settlement fills the storages by
// what the result shows (less the soldiers dispatched into a player's attack, as the fight's
// counters took them) and puts its items into the bag, a player's attack moves the prestige the
// popup reckons and an instance none, a stage or the hunt is told with three stars and nothing
// left; a new login serves the storages, the bag, the heroes' energy, the progress and the
// battles used as they were left. An instance battle uses one of the day's battles and a stage
// won with three stars gives it back.
TEST_F(LoopbackWonBattles, EveryBattleOfTheSampleGivesWhatItsResultShows) {
    for (const Battle& battle : sampleBattles()) {
        SCOPED_TRACE(battle.name);
        winAndCompare(battle);
    }
}

// The meat hill hunt starts on the lobby's hunt (the sample's 8) with the meat the hill still
// holds that day; the day's first hunt finds all of its row's 3000 again. The hunt's day goes
// first, and the player record serves it after.
TEST_F(LoopbackWonBattles, AHuntStartsOnWhatTheHillStillHoldsAndTheDaysFirstOnAllOfIt) {
    constexpr int32_t kWholeHill = 3000, kLeft = 700;
    const uint32_t yesterday = tagDWORDTime(2013, 5, 31, 21, 0, 0).value();
    const uint32_t thisMorning = tagDWORDTime(2013, 6, 1, 9, 0, 0).value();
    struct Case {
        uint32_t huntedLast;  // 0: never
        int32_t meat;
    };
    const Case cases[] = {{thisMorning, kLeft}, {yesterday, kWholeHill}, {0, kWholeHill}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.huntedLast);
        LoopbackPlayerFile player = roomyPlayer();
        player.meatHillTime = c.huntedLast;
        if (c.huntedLast != 0) player.stages.push_back({kHunt, 1, 0, 0, kLeft});
        GameConnection game(player);
        game.send(NetWriter("NET_SIC_combat_meat_hill", 8).bytes());
        const Bytes day = game.next();
        ASSERT_EQ(messageIdOf(day), messageId("NET_SIS_syn_combat_meat_hill_time"));
        uint32_t time = 0;
        ASSERT_TRUE(NetReader(day.data(), day.size()).u32At(8, time));
        EXPECT_EQ(time, kBattleDay);
        const Bytes started = game.next();
        ASSERT_EQ(messageIdOf(started), messageId("NET_SIS_combat_meat_hill"));
        const NetReader r(started.data(), started.size());
        uint32_t instance = 0, result = 1;
        int32_t meat = 0;
        ASSERT_TRUE(r.u32At(8, instance) && r.i32At(12, meat) && r.u32At(16, result));
        EXPECT_EQ((std::vector<int64_t>{instance, meat, result}),
                  (std::vector<int64_t>{kHunt, c.meat, 0}));
        game.send(gameRequest("NET_SIC_get_player_data", {1}));
        const Bytes record = game.until("NET_SIS_get_player_data");
        ASSERT_TRUE(NetReader(record.data(), record.size()).u32At(8 + 183, time));
        EXPECT_EQ(time, kBattleDay);
    }
}

// A battle bought when the day's five are used (the game counts it up, then down) leaves the
// five used: a new login serves no battle less than none left.
TEST_F(LoopbackWonBattles, ABattleBoughtBeyondTheDaysFiveLeavesFiveUsed) {
    constexpr int32_t kAllUsed = 5;
    LoopbackPlayerFile player = roomyPlayer();
    player.battlesUsed = kAllUsed;
    GameConnection game(player);
    game.send(gameRequest("NET_SIC_combat_inst", {kStages}));
    ASSERT_FALSE(game.until("NET_SIS_combat_inst").empty());
    game.send(gameRequest("NET_SIC_privates_combat", {0, kRingX, kRingY, 0}));
    game.send(gameRequest("NET_SIC_get_player_data", {1}));
    const Bytes record = game.until("NET_SIS_get_player_data");
    int32_t used = -1;
    ASSERT_TRUE(NetReader(record.data(), record.size()).i32At(8 + 179, used));
    EXPECT_EQ(used, kAllUsed);
}

}  // namespace
