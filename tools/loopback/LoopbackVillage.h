#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "game/foundation/tagDWORDTime.h"
#include "tools/loopback/LoopbackPlayerFile.h"
#include "tools/loopback/LoopbackPriceRules.h"
#include "tools/loopback/ServerFrame.h"

class NetWriter;

// The loopback game server's copy of its player's village, kept as the game's requests change
// it: building (NET_SIC_create_building), upgrading (NET_SIC_building_up_level, its end and
// its cancel), moving (NET_SIC_building_change_pos), harvesting
// (NET_SIC_collect_building_resource), hunting (NET_SIC_catch_animal and its end) and clearing
// ground items (NET_SIC_gather_plant and its end); walls, workshops and ornaments, whose end
// the game does not report, it finishes at once. It keeps the player's diamonds: an end paid
// with diamonds (flag 1) takes its price, and the diamonds a clearing found are added and
// announced with NET_SIS_syn_diamond. It has no building tables: a catch's meat goes into the lobby
// whole, and an attack's loot fills the storages as far as the capacities its caller gives. A
// battle's payment comes out of its storages, and the battle's settlement tells what they hold
// after it. Every request that moves resources is answered with NET_SIS_syn_build_resource, the
// amounts the storages hold after it; a request the village cannot honour (an unknown building,
// goods or storage, a storage asked for more than it holds; with prices, a building, an upgrade
// or a workshop not paid exactly its price, a cancel giving back more than half of it) changes
// nothing and is answered with NET_SIS_data_error, as a game server does. Bought workshops are
// counted for the player record. Not thread-safe: its owner serialises the calls.
class LoopbackVillage {
public:
    // One building as the server keeps it: the fields of the 50-byte record it sends (the
    // others are sent as zero, the worker fields as -1 and 0 when idle).
    struct Building {
        static constexpr size_t kBytes = 50;
        uint32_t id = 0;
        int16_t kind = 0;
        int16_t level = 0;
        uint32_t cell = 0;
        tagDWORDTime upgradeStart;  // 0 when no upgrade runs
        tagDWORDTime harvestTime;   // last harvest of a producer
        uint32_t wood = 0, gold = 0, meat = 0;
        int32_t worker = -1;  // a workshop's target, or a target's workshop
        int16_t jobKind = 0;  // 1 while a building job links the two
        int16_t variant = 0;
        bool upgrading() const { return upgradeStart.value() != 0; }
    };
    // The building kinds of ornaments.
    static constexpr int16_t kFirstOrnament = 100;
    static constexpr int16_t kLastOrnament = 102;
    // The highest map cell index.
    static constexpr uint32_t kMaxCell = 7569;

    // The village of the player file; the producers start producing and the file's upgrades
    // begin at `now`.
    LoopbackVillage(const LoopbackPlayerFile& player, const tagDWORDTime& now);

    // Whether the request is one of the village's; when it is, `answer` gets the messages to
    // send back (possibly none).
    bool handle(uint32_t id, const Bytes& request, const tagDWORDTime& now,
                std::vector<Bytes>& answer);

    // NET_SIS_get_player_building_data: every building in ascending id order.
    Bytes buildingList() const;
    // A battle's payment: the change pairs of the request from offset on, taken from the
    // storages when they hold them all; else nothing changes.
    void pay(const Bytes& request, size_t offset);
    // The loot of an attack taken in, less the gold its dispatched soldiers cost: that gold is
    // paid from the gold looted first and from the gold storages for the rest (in ascending
    // id order, none below 0); then gold goes into the gold storages, wood into the lumber
    // storages, meat into the lobby, in ascending id order, each up to its capacity by kind and
    // level; what finds no room is lost. So the gold held after it is the attack screen's
    // count: what was held plus the loot less the dispatches, at most the capacity.
    // NET_SIS_combat_settle_accounts_end tells the player's prestige (at 8) and the battle's
    // change of it (at 12), no hero changed, and the amounts the storages and the lobby hold
    // after it.
    Bytes settle(const std::array<uint32_t, 3>& goldWoodMeat, uint32_t goldPaid, int32_t prestige,
                 int32_t change,
                 const std::function<int32_t(int16_t kind, int16_t level)>& capacity);
    const std::map<uint32_t, Building>& buildings() const { return m_buildings; }
    // The level of the first lobby; 0 without one.
    int16_t lobbyLevel() const;
    int32_t diamonds() const { return m_diamonds; }
    enum class Resource { kGold, kWood, kMeat };
    // Puts a won amount into the first storage of the resource (the lobby, for meat); the
    // NET_SIS_syn_build_resource that tells what the storages hold after it, or nothing without
    // such a storage.
    std::vector<Bytes> store(Resource resource, uint32_t amount);
    // Puts an amount into the storages of the resource (the lobby, for meat) in ascending id
    // order, each up to its capacity by kind and level; what finds no room is lost, as in
    // settle. Told as store tells it; without a capacity rule, store.
    std::vector<Bytes> storeWithin(
        Resource resource, uint32_t amount,
        const std::function<int32_t(int16_t kind, int16_t level)>& capacity);
    // Takes meat from the lobby, where the game keeps it; false, taking nothing, when it holds
    // less.
    bool spendMeat(uint32_t amount);
    // NET_SIC_buy_resource (+8 the resource: 0 gold, 1 wood, 2 meat; then {storage, amount}
    // pairs): what the shortage box bought for diamonds. The amounts go into the storages (the
    // lobby, for meat) and the diamonds that price (the game's exchange rule, by resource type
    // and amount) gives their sum are taken; the request carries no price. Answered with the
    // diamond count, which the game awaits; a price the player does not hold, a pair that names no
    // storage of the resource or another resource changes nothing and is answered with
    // NET_SIS_data_error.
    void buyResource(const Bytes& request, const std::function<int32_t(int32_t, int32_t)>& price,
                     std::vector<Bytes>& answer);
    // Adds bought diamonds; the NET_SIS_syn_diamond that tells the new count.
    Bytes addDiamonds(int32_t diamonds);
    // Takes the price of an end paid with diamonds (flag 1); false, taking nothing, for a price
    // the player does not hold.
    bool payFinish(int32_t flag, int32_t price);
    // The prices the village charges from now on (LoopbackPriceRules).
    void setPrices(const LoopbackPriceRules& prices) { m_prices = prices; }
    const LoopbackPriceRules& prices() const { return m_prices; }
    // A payment of a request whose change pairs stand from offset on: without a price, the
    // pairs as far as the storages hold them all (true when taken); with one, exactly the price
    // in its resource (gold and wood from their storages through the pairs, meat from the
    // lobby and diamonds from the player, both without pairs), or nothing at all (false).
    bool charge(const LoopbackPrice* price, const Bytes& request, size_t offset);
    // The extra workshops the player bought, as the player record tells them.
    uint32_t workshopsBought() const { return m_workshopsBought; }

private:
    struct Change {
        uint32_t buildingId;
        uint32_t amount;
    };

    // The change pairs from offset to the end of the request; a pair of id 0 (the zeroed pair
    // of a payment that touched no storage) is left out.
    static std::vector<Change> changesOf(const Bytes& request, size_t offset);
    // Whether every pair names a storage of the village (or the lobby, for meat) and, when
    // spending, one that holds at least the amount.
    bool canApply(const std::vector<Change>& changes, bool spend) const;
    // Whether the pairs pay exactly the price (see charge), and then takes it.
    bool takePrice(const LoopbackPrice& price, const std::vector<Change>& changes);
    // Whether every pair names a building of the kind that holds the resource (gold storages,
    // lumber storages, the lobby) and together they move at most the amount.
    bool within(const LoopbackPrice& price, const std::vector<Change>& changes) const;
    void apply(const std::vector<Change>& changes, bool spend);
    // The amount put into the buildings of the kind, in ascending id order, each up to its
    // capacity; the rest is lost.
    void putAway(int16_t kind, uint64_t amount,
                 const std::function<int32_t(int16_t, int16_t)>& capacity);
    // The field of a storage or producer of the kind that holds its resource; null for other
    // kinds.
    static uint32_t Building::*heldField(int16_t kind);
    // The kind of building that keeps the resource: its storage, or the lobby for meat.
    static int16_t storageKind(Resource resource);
    void write(const Building& b, NetWriter& writer, size_t offset) const;
    // An idle workshop of the village, or null.
    Building* idleWorkshop(int32_t id);
    // The workshop doing the job on the target, or null.
    Building* workshopOn(int32_t target, int16_t jobKind);
    // Links the building and the workshop for a building job (-1: no workshop).
    void assignWorker(Building& target, int32_t workshop);
    void releaseWorker(Building& target);
    // The end of a building job: one level more, the worker free.
    void finish(Building& b, const tagDWORDTime& now);

    // The storages' and the lobby's ids with the amounts they hold, in ascending id order.
    std::vector<Change> heldAmounts() const;
    // Writes the pairs {building id, amount} back to back from at.
    static void writeChanges(const std::vector<Change>& changes, NetWriter& writer, size_t at);
    Bytes resourceSync() const;
    static Bytes dataError();

    bool onCreate(const Bytes& request, const tagDWORDTime& now, std::vector<Bytes>& answer);
    bool onUpgrade(const Bytes& request, const tagDWORDTime& now, std::vector<Bytes>& answer);
    bool onUpgradeEnd(const Bytes& request, const tagDWORDTime& now, std::vector<Bytes>& answer);
    bool onCancel(const Bytes& request, const tagDWORDTime& now, std::vector<Bytes>& answer);
    bool onMove(const Bytes& request, std::vector<Bytes>& answer);
    // An ornament's new variant, or its sale (it leaves the village); another building or an
    // ornament under upgrade is a data error.
    bool onOrnamentFlag(const Bytes& request, std::vector<Bytes>& answer);
    bool onSellOrnament(const Bytes& request, std::vector<Bytes>& answer);
    // The ornament of the id, or null.
    Building* ornament(uint32_t id);
    bool onCollect(const Bytes& request, const tagDWORDTime& now, std::vector<Bytes>& answer);
    bool onCatch(const Bytes& request, std::vector<Bytes>& answer);
    bool onCatchEnd(const Bytes& request, std::vector<Bytes>& answer);
    bool onGather(const Bytes& request, std::vector<Bytes>& answer);
    bool onGatherEnd(const Bytes& request, std::vector<Bytes>& answer);

    uint32_t m_owner;
    std::map<int32_t, int16_t> m_goodsKinds;
    std::map<uint32_t, Building> m_buildings;
    int32_t m_diamonds = 0;
    uint32_t m_workshopsBought = 0;
    LoopbackPriceRules m_prices;
};
