#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/CCObject.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

struct s_building_info;

// One storage building's part of a spend or a store: the building and the amount.
struct ResourceChange {
    uint32_t buildingId;
    uint32_t amount;
};
using ResourceChanges = std::vector<ResourceChange>;

// The bytes of one change pair in a request: {u32 storage building id, u32 amount}.
constexpr uint32_t kChangePairBytes = 8;
// The diamond price of a shortfall of gold or wood (type 0, 1: shortfall^0.75 x 12 / 200) or of
// meat (2: shortfall^0.85 / 5), truncated and never below 1 (nor above the int range); -1 for
// any other type.
int32_t exchangePrice(int32_t type, int32_t shortfall);

class NetWriter;
// Writes the pairs one after another from offset.
void writeChanges(NetWriter& request, size_t offset, const ResourceChanges& changes);

// The player's gold, wood and meat with their storage capacities (diamonds live in the player
// record): whether there is enough, what a shortfall costs in diamonds, spending and storing
// across the storage buildings, the production of gold mines, logging camps and hunted animals
// frame by frame, and the harvests. Resource types: 0 gold, 1 wood, 2 meat, 3 diamonds.
// Main thread only.
class ResourceMgr : public CCObject,
                    public f_singleton<ResourceMgr, static_instance_policy>,
                    public ClientStateHolder {
public:
    enum Type : int32_t { kGold = 0, kWood = 1, kMeat = 2, kDiamonds = 3 };

    // What one producer or hunted animal has made since its last harvest.
    struct Entry {
        int32_t kind;  // 0 gold, 1 wood, 2 meat
        float amount;
        int32_t cap;
    };
    // Animals are keyed by their id plus this, producers by their building id.
    static constexpr int32_t kAnimalKeyBase = 50000;
    // What an animal's entry may hold: the animal's capacity bounds it.
    static constexpr int32_t kAnimalEntryCap = 99999999;
    static constexpr int32_t kLobbyMeatCapAtStart = 1000;

    // Plays a flying resource effect (effect file, particle count) from the village's view of
    // a building (key its id) or an animal (key its id + kAnimalKeyBase); false when the
    // village shows no such view.
    using FlyingEffect = std::function<bool(const char* effect, int particles, int32_t key)>;

    ResourceMgr();
    ~ResourceMgr() override;

    bool isEnough(int32_t type, int32_t need, bool notify) const;
    bool exchangeCost(int32_t type, int32_t need, int32_t& shortfall, int32_t& price) const;
    bool spend(int32_t type, int32_t amount, ResourceChanges& changes);
    void storeResource(int32_t type, int32_t amount, int32_t& stored, ResourceChanges& changes);
    // Takes what a gold mine or logging camp made into the storages and empties it, telling the
    // server of every harvest (NET_SIC_collect_building_resource, with no storage pair when all
    // were full): what did not fit is lost on both sides. Nothing for a building not held, one
    // being upgraded or one that made 1.0 or less.
    void harvestBuilding(uint32_t id);
    bool harvestMeat(int32_t animalId);

    void recomputeGold();
    void recomputeWood();
    void recomputeMeat();
    void setMeat(int32_t value);
    void rebuildProduction();
    void addAnimalEntry(int32_t animalId);
    void animalsWithMeat(std::vector<int32_t>& ids) const;
    // The building list arrived: totals, production, loaded, and a resource sync that waited.
    void applyBuildingList();
    // Empties the totals and entries before a new login.
    void reset() override;

    void update(float dt) override;

    int32_t gold() const { return m_gold; }
    int32_t goldCap() const { return m_goldCap; }
    int32_t wood() const { return m_wood; }
    int32_t woodCap() const { return m_woodCap; }
    int32_t meat() const { return m_meat; }
    int32_t meatCap() const { return m_meatCap; }
    bool loaded() const { return m_loaded; }
    const std::map<int32_t, Entry>& production() const { return m_production; }
    Entry* findEntry(int32_t key);
    // What a producer (kind 0, key its building id) or a hunted animal (kind 1, key its id +
    // kAnimalKeyBase) has made since its last harvest, truncated; 0 without an entry.
    int32_t producedAmount(int32_t id, int32_t kind) const;
    // Something to harvest: mode 0 or 1 a building without a running upgrade whose entry holds
    // more than 1, mode 2 an animal whose entry does.
    bool canHarvest(int32_t id, int32_t mode) const;

    // While a prize is being revealed (the dice's roll), the counters of gold, wood, meat and
    // diamonds keep what they showed: the totals still change, and are told at once when the
    // hold ends, so that the counters move when the prize is shown. Holds do not nest.
    void holdAnnouncements(bool held);
    bool announcementsHeld() const { return m_announcementsHeld; }

    // The village installs its player while its view is entered and removes it (null) when it
    // leaves: without one, a harvest shows no effect, number or sound.
    void setFlyingEffect(FlyingEffect effect) { m_flyingEffect = std::move(effect); }

private:
    void onBuildingUpgraded(const GameEvent& event);
    void onSyncBuildResource(const NetMsg& msg, int);
    void applySyncBuildResource(const NetMsg& msg);
    void recomputeStorages(int16_t kind, int32_t type, int32_t& total, int32_t& cap);
    void storeInto(int16_t kind, int32_t type, int32_t amount, int32_t& stored,
                   ResourceChanges& changes);
    void updateProducer(s_building_info& building, Entry& entry, const tagDWORDTime& now);
    void updateAnimal(int32_t id, Entry& entry, const tagDWORDTime& now);
    void announce(int32_t type, int32_t cap, int32_t total);
    void announceHarvest(int32_t amount, int32_t kind, int32_t key, int32_t objectId,
                         int32_t source, const char* effect, const char* sound, int32_t full);

    std::map<int32_t, Entry> m_production;
    int32_t m_gold = 0;
    int32_t m_goldCap = 0;
    int32_t m_meat = 0;
    int32_t m_meatCap = kLobbyMeatCapAtStart;
    int32_t m_wood = 0;
    int32_t m_woodCap = 0;
    bool m_loaded = false;
    bool m_announcementsHeld = false;
    // A resource sync that came before the building list, applied once the list is there.
    std::vector<uint8_t> m_waitingSync;
    FlyingEffect m_flyingEffect;
};
