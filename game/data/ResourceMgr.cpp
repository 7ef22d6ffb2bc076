/*
 * Keeps running totals of gold, wood and meat, works out what mines, camps and hunted animals have
 * made, and moves harvests into the storages. The amounts themselves live in the building records
 * of PlayerState; the totals here are copies, so a change to a record must be followed by a
 * recompute or a matching adjustment. Each frame derives production anew from stored start times,
 * and a harvest resets those times and reports to the server. Nothing is produced until
 * applyBuildingList has run; a resource sync that comes earlier is parked and applied then.
 */
#include "game/data/ResourceMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "game/data/AnimalData.h"
#include "game/data/BuildingData.h"
#include "game/data/ClientConfig.h"
#include "game/data/PlayerState.h"
#include "game/data/ServerClock.h"
#include "game/data/SoundManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

namespace {

// Layout of the sync: the number of pairs at byte 8, then from byte 12 pairs of building id and
// amount, four bytes each.
constexpr char kSyncMessage[] = "NET_SIS_syn_build_resource";
constexpr uint32_t kPairsOffset = 12;
constexpr uint32_t kResourceMgrPairBytes = kChangePairBytes;
// A producer is ripe once it has produced for more than this many seconds per level.
constexpr uint32_t kRipeSecondsPerLevel = 40;
// An animal is ripe once hunted for more than this many seconds.
constexpr uint32_t kAnimalRipeSeconds = 120;
constexpr int kDefaultHarvestParticles = 30;

void postResourceMgrEvent(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

// Depends on the building's current level, so a capacity kept elsewhere, such as an entry's cap,
// goes stale with an upgrade; onBuildingUpgraded renews it.
int32_t maxReserve(const s_building_info& b) {
    return BuildingData::instance()->maxReserve(b.kind, b.level);
}

// Particles of a harvest effect: the stored share of a full storage of particles, rounded up.
int particlesFor(int32_t amount, int32_t full) {
    const int most = clientConfig().getInt("maxHarvestParNum", nullptr, kDefaultHarvestParticles);
    // With 500 of 2000 and a most of 30 this is 7.5, so 8 particles; rounding up gives even a tiny
    // harvest one. The division needs a full that is not zero, which announceHarvest checks before
    // calling.
    return static_cast<int>(std::ceil(static_cast<double>(amount) / full * most));
}

// A total of amounts the server sent, which may be anything, as the 32-bit total it is kept in.
int32_t clampedTotal(int64_t total) {
    return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

// The whole units of an amount made, never past what the type holds.
uint32_t wholeUnits(float amount, uint32_t most) {
    // Written as a negated test so that a NaN gives 0 too. The limit is then compared as a double
    // before the cast, since casting a float beyond the integer's range is undefined.
    if (!(amount > 0.0f)) return 0;
    return static_cast<double>(amount) >= most ? most : static_cast<uint32_t>(amount);
}

// Every kind but kGold selects the wood field, so meat must not be passed: it is kept in the
// lobby's own field.
uint32_t& heldField(s_building_info& b, int32_t entryKind) {
    return entryKind == ResourceMgr::kGold ? b.gold : b.wood;
}

}  // namespace

// Price in diamonds of a missing amount, growing more slowly than the amount. A gold shortfall of
// 20000 gives 20000^0.75 = 1681.8, times 12 / 200 = 100.9, so 100. A shortfall of zero or less
// counts as 0 and still costs the minimum of 1; a type outside kGold to kMeat gives -1.
int32_t exchangePrice(int32_t type, int32_t shortfall) {
    if (type < ResourceMgr::kGold || type > ResourceMgr::kMeat) return -1;
    const double amount = static_cast<double>(std::max(0, shortfall));
    const double price =
        type == ResourceMgr::kMeat ? std::pow(amount, 0.85) / 5 : std::pow(amount, 0.75) * 12 / 200;
    return price >= 1.0 ? static_cast<int32_t>(std::min(price, 2147483647.0)) : 1;
}

// The request must already be sized for the pairs. Callers therefore collect the changes first and
// create the request from their number.
void writeChanges(NetWriter& request, size_t offset, const ResourceChanges& changes) {
    for (size_t i = 0; i < changes.size(); ++i) {
        request.u32At(offset + kChangePairBytes * i, changes[i].buildingId);
        request.u32At(offset + kChangePairBytes * i + 4, changes[i].amount);
    }
}

ResourceMgr::ResourceMgr() {
    GameEventBus::instance()->subscribe(BuildingUpgradedEvent::kId, this,
                                        &ResourceMgr::onBuildingUpgraded);
    // The minimum size guarantees the count field and lets onSyncBuildResource subtract
    // kPairsOffset from the size without wrapping.
    NetDispatcher::instance()->subscribe(kSyncMessage, this, &ResourceMgr::onSyncBuildResource,
                                         NetMsgSize::atLeast(kPairsOffset));
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

ResourceMgr::~ResourceMgr() {
    GameEventBus::instance()->unsubscribe(BuildingUpgradedEvent::kId, this,
                                          &ResourceMgr::onBuildingUpgraded);
    NetDispatcher::instance()->unsubscribe(kSyncMessage, this, &ResourceMgr::onSyncBuildResource);
    // At shutdown the director may be gone before this object, and its scheduler with it.
    if (CCDirector::directorExists())
        CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}

ResourceMgr::Entry* ResourceMgr::findEntry(int32_t key) {
    const auto found = m_production.find(key);
    return found == m_production.end() ? nullptr : &found->second;
}

// Here kind 1 means an animal and anything else a building; it is not a resource type. The key is
// built in 64 bits because adding kAnimalKeyBase to a large id could overflow, and a key that does
// not fit has no entry.
int32_t ResourceMgr::producedAmount(int32_t id, int32_t kind) const {
    const int64_t key = kind == 1 ? int64_t{id} + kAnimalKeyBase : id;
    if (key > INT32_MAX) return 0;
    const auto found = m_production.find(static_cast<int32_t>(key));
    if (found == m_production.end()) return 0;
    return static_cast<int32_t>(wholeUnits(found->second.amount, INT32_MAX));
}

// Mode 2 asks about an animal, any other mode about a building, which must not be upgrading. More
// than one unit must be ready: exactly 1.0 is not enough, the same limit harvestBuilding applies.
bool ResourceMgr::canHarvest(int32_t id, int32_t mode) const {
    const PlayerState* state = PlayerState::instance();
    int64_t key = id;
    if (mode == 2) {
        if (state->findAnimal(id) == nullptr) return false;
        key += kAnimalKeyBase;
    } else {
        const s_building_info* b = state->findBuilding(static_cast<uint32_t>(id));
        if (b == nullptr || b->upgrading()) return false;
    }
    if (key > INT32_MAX) return false;
    const auto found = m_production.find(static_cast<int32_t>(key));
    return found != m_production.end() && found->second.amount > 1.0f;
}

// --- Enough, prices, spending and storing ------------------------------------------------------

bool ResourceMgr::isEnough(int32_t type, int32_t need, bool notify) const {
    // Answers from the running totals, not from the storages, which is why spend checks those
    // again. A lack of meat posts no notice even when notify is set, and only a lack of diamonds
    // also opens the store.
    switch (type) {
        case kGold:
            if (m_gold >= need) return true;
            if (notify) postResourceMgrEvent(NoticeTextEvent("gold_not_enough", 0));
            return false;
        case kWood:
            if (m_wood >= need) return true;
            if (notify) postResourceMgrEvent(NoticeTextEvent("lumber_not_enough", 0));
            return false;
        case kMeat: return m_meat >= need;
        case kDiamonds:
            if (PlayerState::instance()->record().diamonds() >= need) return true;
            if (notify) {
                postResourceMgrEvent(NoticeTextEvent("diam_not_enough", 0));
                postResourceMgrEvent(OpenStoreEvent());
            }
            return false;
        default: return false;
    }
}

// Tells whether a need can be met by buying the missing part. The outputs are written only on
// success.
bool ResourceMgr::exchangeCost(int32_t type, int32_t need, int32_t& shortfall,
                               int32_t& price) const {
    const char* tooSmall = nullptr;
    int32_t cap = 0, held = 0;
    switch (type) {
        case kGold:
            cap = m_goldCap, held = m_gold, tooSmall = "build_res_gold_storage_not_enough";
            break;
        case kWood:
            cap = m_woodCap, held = m_wood, tooSmall = "build_res_wood_storage_not_enough";
            break;
        case kMeat:
            cap = m_meatCap, held = m_meat, tooSmall = "build_res_lobby_storage_not_enough";
            break;
        default: return false;
    }
    // The whole need must fit the capacity, not just the missing part: with a cap of 1000 and 900
    // held, a need of 1200 is refused though only 300 are missing.
    if (cap < need) {
        postResourceMgrEvent(NoticeTextEvent(tooSmall, 0));
        return false;
    }
    shortfall = need - held;
    price = exchangePrice(type, shortfall);
    return true;
}

// Meat and diamonds leave changes untouched. For gold and wood it receives one pair for each
// storage visited, telling how much was taken from it.
bool ResourceMgr::spend(int32_t type, int32_t amount, ResourceChanges& changes) {
    if (!isEnough(type, amount, true)) return false;
    if (type == kMeat) {
        setMeat(m_meat - amount);
        return true;
    }
    if (type == kDiamonds) {
        PlayerState::instance()->spendDiamonds(amount);
        return true;
    }
    if (type != kGold && type != kWood) return false;
    const int16_t kind = type == kGold ? PlayerState::kGoldStorage : PlayerState::kWoodStorage;
    auto& buildings = PlayerState::instance()->buildings();
    // The totals said enough; storages that hold less mean the client is out of step.
    int64_t held = 0;
    for (const auto& entry : buildings)
        if (entry.second.kind == kind)
            held += type == kGold ? entry.second.gold : entry.second.wood;
    // Checked before any storage is touched, so a refusal leaves records, totals and changes as
    // they were.
    if (held < amount) {
        PlayerState::instance()->requestResync("the storages hold less than their total");
        return false;
    }
    uint32_t remaining = static_cast<uint32_t>(std::max(0, amount));
    for (auto& entry : buildings) {
        s_building_info& b = entry.second;
        if (b.kind != kind) continue;
        uint32_t& field = type == kGold ? b.gold : b.wood;
        // Storages are drained in map order. Spending 400 from storages holding 300 and 500 takes
        // 300 and then 100, and the loop ends with two pairs. An empty storage met on the way adds
        // a pair with 0.
        const uint32_t taken = std::min(field, remaining);
        field -= taken;
        remaining -= taken;
        changes.push_back({b.id, taken});
        if (remaining == 0) break;
    }
    if (type == kGold) {
        // The total is lowered by the same amount the loop took from the storages, so no recompute
        // is needed to keep the two equal.
        m_gold -= amount;
        announce(kGold, m_goldCap, m_gold);
    } else {
        m_wood -= amount;
        announce(kWood, m_woodCap, m_wood);
    }
    return true;
}

// Stores as much as fits and reports it in stored; the caller decides what becomes of the rest. An
// amount of zero or less stores nothing and announces nothing.
void ResourceMgr::storeResource(int32_t type, int32_t amount, int32_t& stored,
                                ResourceChanges& changes) {
    stored = 0;
    if (amount <= 0) return;
    if (type == kMeat) {
        s_building_info* lobby = PlayerState::instance()->lobby();
        if (lobby == nullptr) return;
        // Worked out in 64 bits because a sync can leave the lobby with more than its capacity;
        // the room is then negative and stored becomes 0. The lobby's pair is added even so.
        const int64_t room = static_cast<int64_t>(maxReserve(*lobby)) - lobby->meat;
        stored = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(room, amount)));
        // setMeat writes the lobby and recomputes the total from it, so m_meat is not adjusted
        // here as gold and wood are below.
        setMeat(static_cast<int32_t>(lobby->meat) + stored);
        changes.push_back({lobby->id, static_cast<uint32_t>(stored)});
    } else if (type == kWood) {
        storeInto(PlayerState::kWoodStorage, type, amount, stored, changes);
        m_wood = clampedTotal(static_cast<int64_t>(m_wood) + stored);
        announce(kWood, m_woodCap, m_wood);
    } else if (type == kGold) {
        storeInto(PlayerState::kGoldStorage, type, amount, stored, changes);
        m_gold = clampedTotal(static_cast<int64_t>(m_gold) + stored);
        announce(kGold, m_goldCap, m_gold);
    }
}

// Fills the storages of a kind in id order, each as far as it has room; what does not fit is
// left over.
void ResourceMgr::storeInto(int16_t kind, int32_t type, int32_t amount, int32_t& stored,
                            ResourceChanges& changes) {
    int64_t remaining = amount;
    for (auto& entry : PlayerState::instance()->buildings()) {
        if (remaining <= 0) break;
        s_building_info& b = entry.second;
        if (b.kind != kind || b.level <= 0) continue;
        uint32_t& field = heldField(b, type);
        // Signed, for a storage filled past its capacity by a sync must be skipped; an unsigned
        // difference would wrap to a huge room. For example, 1000 offered to storages with room
        // for 600 and 100 puts 700 into stored and leaves 300 over.
        const int64_t room = static_cast<int64_t>(maxReserve(b)) - field;
        if (room <= 0) continue;
        const uint32_t taken = static_cast<uint32_t>(std::min(room, remaining));
        field += taken;
        remaining -= taken;
        stored += static_cast<int32_t>(taken);
        changes.push_back({b.id, taken});
    }
}

// --- Totals -------------------------------------------------------------------------------------

void ResourceMgr::recomputeGold() {
    recomputeStorages(PlayerState::kGoldStorage, kGold, m_gold, m_goldCap);
}

void ResourceMgr::recomputeWood() {
    recomputeStorages(PlayerState::kWoodStorage, kWood, m_wood, m_woodCap);
}

// Sums what the finished storages of a kind hold and can hold, and announces it.
void ResourceMgr::recomputeStorages(int16_t kind, int32_t type, int32_t& total, int32_t& cap) {
    int64_t held = 0, room = 0;
    for (auto& entry : PlayerState::instance()->buildings()) {
        s_building_info& b = entry.second;
        // A storage at level 0 counts neither for its contents nor for its room, in step with
        // storeInto, which puts nothing into it.
        if (b.kind != kind || b.level <= 0) continue;
        held += heldField(b, type);
        room += maxReserve(b);
    }
    total = clampedTotal(held);
    cap = clampedTotal(room);
    announce(type, cap, total);
}

void ResourceMgr::recomputeMeat() {
    const s_building_info* lobby = PlayerState::instance()->lobby();
    m_meat = lobby ? clampedTotal(lobby->meat) : 0;
    m_meatCap = lobby ? maxReserve(*lobby) : 0;
    announce(kMeat, m_meatCap, m_meat);
}

// The lobby is written first because recomputeMeat reads it back. A negative value is kept as 0,
// and without a lobby the value is dropped and the total becomes 0.
void ResourceMgr::setMeat(int32_t value) {
    if (s_building_info* lobby = PlayerState::instance()->lobby())
        lobby->meat = static_cast<uint32_t>(std::max(0, value));
    recomputeMeat();
}

void ResourceMgr::rebuildProduction() {
    recomputeGold();
    recomputeWood();
    recomputeMeat();
    for (const auto& entry : PlayerState::instance()->buildings()) {
        const s_building_info& b = entry.second;
        // Without a harvest time there is no start to count production from, so such a producer
        // gets no entry here.
        if (b.level <= 0 || b.harvestTime.value() == 0) continue;
        // insert leaves an existing entry as it is, so a second building list does not reset
        // amounts already made. New entries start at 0 and are filled by the next update from the
        // harvest time.
        if (b.kind == PlayerState::kLoggingCamp)
            m_production.insert({static_cast<int32_t>(b.id), {kWood, 0.0f, maxReserve(b)}});
        else if (b.kind == PlayerState::kGoldMine)
            m_production.insert({static_cast<int32_t>(b.id), {kGold, 0.0f, maxReserve(b)}});
    }
    m_loaded = true;
}

// Assigning replaces any earlier entry, so a newly hunted animal starts from 0. Adding
// kAnimalKeyBase lets animals share the map with the buildings.
void ResourceMgr::addAnimalEntry(int32_t animalId) {
    m_production[animalId + kAnimalKeyBase] = {kMeat, 0.0f, kAnimalEntryCap};
}

void ResourceMgr::animalsWithMeat(std::vector<int32_t>& ids) const {
    ids.clear();
    const PlayerState* state = PlayerState::instance();
    for (const auto& entry : m_production) {
        if (entry.second.kind != kMeat) continue;
        const int32_t id = entry.first - kAnimalKeyBase;
        const tagAnimal* animal = state->findAnimal(id);
        // Judged by the animal's record, not by what its entry has made so far, so an animal
        // hunted a moment ago is listed too.
        if (animal && animal->hunted() && animal->empty == 0 && animal->capacity != 0)
            ids.push_back(id);
    }
}

void ResourceMgr::applyBuildingList() {
    rebuildProduction();
    if (m_waitingSync.empty()) return;
    std::vector<uint8_t> waiting;
    // Swapped out before use, so that the parked message is applied once and none is left waiting.
    // Its count was checked against its size before it was parked.
    waiting.swap(m_waitingSync);
    NetMsgHeader header;
    header.size = static_cast<uint32_t>(waiting.size());
    applySyncBuildResource(NetMsg(waiting.data(), header));
}

// Posts no events, so listeners keep their last figures until the next recompute announces new
// ones. Clearing m_loaded makes syncs wait again for the next building list.
void ResourceMgr::reset() {
    m_production.clear();
    m_gold = m_goldCap = m_wood = m_woodCap = m_meat = 0;
    m_meatCap = kLobbyMeatCapAtStart;
    m_loaded = false;
    m_waitingSync.clear();
    m_announcementsHeld = false;
}

// While held, totals go on changing but their events are dropped, not queued; the release posts
// the current values once. Holds do not nest: the first release ends them all.
void ResourceMgr::holdAnnouncements(bool held) {
    if (held == m_announcementsHeld) return;
    m_announcementsHeld = held;
    if (held) return;
    announce(kGold, m_goldCap, m_gold);
    announce(kWood, m_woodCap, m_wood);
    announce(kMeat, m_meatCap, m_meat);
    postResourceMgrEvent(
        ResourceChangedEvent(kDiamonds, -1, PlayerState::instance()->record().diamonds()));
}

void ResourceMgr::announce(int32_t type, int32_t cap, int32_t total) {
    if (!m_announcementsHeld) postResourceMgrEvent(ResourceChangedEvent(type, cap, total));
}

// --- Messages and events ------------------------------------------------------------------------

void ResourceMgr::onBuildingUpgraded(const GameEvent& event) {
    // Before the list is applied there is nothing to correct, as rebuildProduction reads every
    // building afterwards.
    if (!m_loaded) return;
    const auto& upgraded = static_cast<const BuildingUpgradedEvent&>(event);
    const s_building_info* b =
        PlayerState::instance()->findBuilding(static_cast<uint32_t>(upgraded.buildingId));
    if (b == nullptr) return;
    switch (b->kind) {
        case PlayerState::kLobby:
            if (b->level > 1) recomputeMeat();
            break;
        case PlayerState::kGoldMine:
        case PlayerState::kLoggingCamp: {
            const int32_t kind = b->kind == PlayerState::kGoldMine ? kGold : kWood;
            // A producer that has just been finished has no entry yet and gets one; an upgraded
            // one keeps the amount it has made and only its cap changes.
            auto found = m_production.find(upgraded.buildingId);
            if (found == m_production.end())
                m_production.insert({upgraded.buildingId, {kind, 0.0f, maxReserve(*b)}});
            else
                found->second.cap = maxReserve(*b);
            break;
        }
        case PlayerState::kGoldStorage: recomputeGold(); break;
        case PlayerState::kWoodStorage: recomputeWood(); break;
        default: break;
    }
}

void ResourceMgr::onSyncBuildResource(const NetMsg& msg, int) {
    NetReader r(msg);
    uint32_t count = 0;
    r.u32At(8, count);
    // Dividing the bytes that are there, instead of multiplying the count, keeps a huge count from
    // overflowing and passing the test. A count of 0 is accepted.
    if (count > (msg.size() - kPairsOffset) / kResourceMgrPairBytes) {
        CCLog("ResourceMgr: resource sync of %u bytes names %u amounts; dropped", msg.size(),
              count);
        return;
    }
    if (!m_loaded) {
        // The amounts belong to buildings the client does not know yet: they wait for the list.
        m_waitingSync.assign(msg.bytes(), msg.bytes() + msg.size());
        return;
    }
    applySyncBuildResource(msg);
}

void ResourceMgr::applySyncBuildResource(const NetMsg& msg) {
    NetReader r(msg);
    uint32_t count = 0;
    r.u32At(8, count);
    PlayerState* state = PlayerState::instance();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0, amount = 0;
        r.u32At(kPairsOffset + i * kResourceMgrPairBytes, id);
        r.u32At(kPairsOffset + i * kResourceMgrPairBytes + 4, amount);
        s_building_info* b = state->findBuilding(id);
        if (b == nullptr || b->level <= 0) continue;
        // The server's amount replaces what the client had, without a limit at the capacity.
        // Buildings that are unknown or at level 0 are passed over.
        if (b->kind == PlayerState::kLobby) b->meat = amount;
        if (b->kind == PlayerState::kWoodStorage) b->wood = amount;
        if (b->kind == PlayerState::kGoldStorage) b->gold = amount;
    }
    // The records were written directly, so all three totals have to be built again from them.
    recomputeGold();
    recomputeWood();
    recomputeMeat();
}

// --- Production ---------------------------------------------------------------------------------

void ResourceMgr::update(float) {
    if (!m_loaded) return;
    const tagDWORDTime now = ServerClock::instance()->now();
    // Producers are keyed by building id and both maps are ordered: one walk over the buildings
    // finds them all.
    auto& buildings = PlayerState::instance()->buildings();
    auto building = buildings.begin();
    for (auto& entry : m_production) {
        if (entry.second.kind == kMeat) {
            // Animals do not move the building cursor, which only goes forward and so passes each
            // building at most once.
            updateAnimal(entry.first - kAnimalKeyBase, entry.second, now);
            continue;
        }
        const uint32_t id = static_cast<uint32_t>(entry.first);
        while (building != buildings.end() && building->first < id) ++building;
        if (building != buildings.end() && building->first == id)
            updateProducer(building->second, entry.second, now);
    }
}

void ResourceMgr::updateProducer(s_building_info& b, Entry& entry, const tagDWORDTime& now) {
    // During an upgrade the amount stays as it was, and no ripe event is posted.
    if (b.upgrading()) return;
    const uint32_t elapsed = tagDWORDTime::secondsAfter(now, b.harvestTime);
    if (elapsed > 0) {
        const BuildingLevelInfo* row = BuildingData::instance()->findLevel(b.kind, b.level);
        // Computed from the start time rather than added up per frame, so a skipped or slow frame
        // loses nothing. With 90 seconds, an output of 0.5 and 10 already held, 55 are made; a cap
        // of 50 makes it 50.
        const double made =
            static_cast<double>(elapsed) * (row ? row->output : 0.0f) + heldField(b, entry.kind);
        entry.amount = static_cast<float>(std::min(made, static_cast<double>(entry.cap)));
    }
    // At level 3 the event starts after more than 120 seconds and is posted again every frame
    // until the harvest resets the time.
    if (elapsed > kRipeSecondsPerLevel * static_cast<uint32_t>(std::max<int16_t>(0, b.level)))
        postResourceMgrEvent(HarvestStateEvent(static_cast<int32_t>(b.id), 0, entry.kind));
}

void ResourceMgr::updateAnimal(int32_t id, Entry& entry, const tagDWORDTime& now) {
    const tagAnimal* animal = PlayerState::instance()->findAnimal(id);
    if (animal == nullptr || !animal->hunted() || animal->empty != 0 || animal->capacity == 0)
        return;
    const uint32_t elapsed = tagDWORDTime::secondsAfter(now, animal->catchStart);
    const double capacity = animal->capacity;
    // The limit is the meat left on the animal, not the entry's cap. Harvests lower that capacity
    // and restart catchStart, so meat already taken is not counted again.
    if (entry.amount < capacity && elapsed > 0) {
        const double made =
            static_cast<double>(elapsed) * AnimalData::instance()->output(animal->kind);
        entry.amount = static_cast<float>(std::min(made, capacity));
    }
    // The exact comparison works because a full amount was itself made by casting the same
    // capacity to float. A small animal can thus be ripe before the time is up.
    if (elapsed > kAnimalRipeSeconds || entry.amount == static_cast<float>(capacity))
        postResourceMgrEvent(HarvestStateEvent(id, 0, kMeat));
}

// --- Harvests -----------------------------------------------------------------------------------

void ResourceMgr::harvestBuilding(uint32_t id) {
    PlayerState* state = PlayerState::instance();
    s_building_info* b = state->findBuilding(id);
    Entry* entry = findEntry(static_cast<int32_t>(id));
    if (b == nullptr || b->upgrading() || entry == nullptr || entry->amount <= 1.0f) return;
    const int32_t taken = static_cast<int32_t>(wholeUnits(entry->amount, INT32_MAX));
    int32_t stored = 0;
    ResourceChanges changes;
    // Comes before the request, whose size depends on how many storages took a part.
    storeResource(entry->kind, taken, stored, changes);
    // The server hears of every harvest, with the storages that took a part (none when all were
    // full), so that it empties the producer and restarts its production as the client does.
    NetWriter request("NET_SIC_collect_building_resource",
                      static_cast<uint32_t>(12 + kResourceMgrPairBytes * changes.size()));
    request.u32At(8, id);
    writeChanges(request, 12, changes);
    state->send(request);
    // The producer is emptied: what the storages had no room for is lost, as the server's
    // account loses it.
    entry->amount = 0.0f;
    b->harvestTime = ServerClock::instance()->now();
    // Needed as well as the new harvest time: updateProducer adds the held amount to what is made,
    // so leaving it would yield it a second time.
    heldField(*b, entry->kind) = 0;
    if (stored > 0) {
        const bool gold = entry->kind == kGold;
        // Shows what was stored, not what was taken: of 500 harvested with room for 200, the
        // floating number says 200.
        announceHarvest(stored, entry->kind, static_cast<int32_t>(id), static_cast<int32_t>(id), 1,
                        gold ? "eff/eff_coin.ccbi" : "eff/eff_wood.ccbi",
                        gold ? "harvest_coin" : "harvest_wood", maxReserve(*b));
    }
    // Posted even when nothing could be stored. The 1 tells a finished harvest from the 0 that
    // update posts for a ripe producer.
    postResourceMgrEvent(HarvestStateEvent(static_cast<int32_t>(id), 1, entry->kind));
}

// Returns false without changing anything unless a lobby of level 3 or more, a hunted animal and
// at least one whole unit are there.
bool ResourceMgr::harvestMeat(int32_t animalId) {
    PlayerState* state = PlayerState::instance();
    s_building_info* lobby = state->lobby();
    tagAnimal* animal = state->findAnimal(animalId);
    Entry* entry = findEntry(animalId + kAnimalKeyBase);
    if (lobby == nullptr || lobby->level < 3 || animal == nullptr || !animal->hunted() ||
        entry == nullptr || entry->amount < 1.0f)
        return false;
    const uint32_t taken = wholeUnits(entry->amount, animal->capacity);
    entry->amount -= static_cast<float>(taken);
    animal->capacity -= taken;
    const tagDWORDTime now = ServerClock::instance()->now();
    animal->catchStart = now;
    // What exceeds the lobby's capacity is lost. With 950 of 1000 held and 80 taken, the lobby
    // ends at 1000, while the animal loses 80 and the request names 80.
    const int64_t meat =
        std::min<int64_t>(static_cast<int64_t>(lobby->meat) + taken, maxReserve(*lobby));
    setMeat(static_cast<int32_t>(meat));

    // Copied now so that nothing below reads the animal's record once releaseAnimalWorker has run.
    const uint32_t lobbyId = lobby->id;
    const int16_t kind = animal->kind;
    // The harvest that takes the last meat ends the catch and frees the worker; an earlier one
    // only reports the amount. Both requests carry the same three fields at the same offsets.
    if (animal->capacity == 0) {
        NetWriter request("NET_SIC_catch_animal_end", 26);
        request.u32At(8, lobbyId);
        request.i16At(12, static_cast<int16_t>(animalId));
        request.u32At(14, taken);
        state->send(request);
        state->releaseAnimalWorker(animalId);
    } else {
        NetWriter request("NET_SIC_collect_meat", 18);
        request.u32At(8, lobbyId);
        request.i16At(12, static_cast<int16_t>(animalId));
        request.u32At(14, taken);
        state->send(request);
    }
    if (taken > 0) {
        const AnimalInfo* row = AnimalData::instance()->find(kind);
        announceHarvest(static_cast<int32_t>(taken), kMeat, animalId + kAnimalKeyBase, animalId, 2,
                        "eff/eff_meat.ccbi", "harvest_meat", row ? row->max_reserve : 1);
    }
    postResourceMgrEvent(HarvestStateEvent(animalId, 1, kMeat));
    return true;
}

// The flying effect, the sound and the floating number of a harvest, when the village shows
// the object and its full amount is known.
void ResourceMgr::announceHarvest(int32_t amount, int32_t kind, int32_t key, int32_t objectId,
                                  int32_t source, const char* effect, const char* sound,
                                  int32_t full) {
    // A full of 0 would divide by zero in particlesFor. The sound and the number follow only when
    // the effect reports that it was shown.
    if (full == 0 || !m_flyingEffect) return;
    if (!m_flyingEffect(effect, particlesFor(amount, full), key)) return;
    SoundManager::instance()->play(sound, "");
    postResourceMgrEvent(FloatingNumberEvent(amount, kind, objectId, source));
}
