// The requests through which the player changes the village: creating, upgrading, finishing
// and cancelling buildings, creating animals, and the workshops' jobs.
#include <algorithm>
#include <string>

#include "engine/core/CCCommon.h"
#include "game/data/AnimalData.h"
#include "game/data/BuildingData.h"
#include "game/data/BuildingUpgradeManager.h"
#include "game/data/Cost.h"
#include "game/data/GroundItemData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroManager.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/SoundManager.h"
#include "game/data/StoreData.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"

namespace {

// The king's hall asks its own notice when the lobby is too low.
constexpr int16_t kKingsHall = 23;
// Kinds whose production pauses while they are upgraded.
constexpr int16_t kProducerKinds[] = {PlayerState::kGoldMine, PlayerState::kLoggingCamp};
// Store goods with these values hand the workshop out for nothing.
constexpr int32_t kFreeWorkshopButton = 0;
constexpr int32_t kFreeWorkshopType = 11;

// The fixed parts of the requests, before their change pairs.
constexpr uint32_t kCreateBytes = 26;
constexpr uint32_t kUpgradeBytes = 16;
constexpr uint32_t kCancelBytes = 12;

void postPlayerStateRequestsEvent(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

// Negative seconds count as zero, so the end never lies before the start.
tagDWORDTime playerStateRequestsAfter(const tagDWORDTime& start, int32_t seconds) {
    tagDWORDTime end;
    tagDWORDTime::addSeconds(end, start, static_cast<uint32_t>(std::max(0, seconds)));
    return end;
}

bool producer(int16_t kind) {
    for (int16_t k : kProducerKinds)
        if (k == kind) return true;
    return false;
}

// The text of a key built from a number, e.g. "qt_title_3".
std::string textOf(const std::string& prefix, int32_t value) {
    return StringTable::shared().get((prefix + std::to_string(value)).c_str());
}

// Pairs playerStateRequestsAfter the fixed part; a message whose layout names a zeroed pair carries
// one when the payment touched no storage.
uint32_t playerStateRequestsWithPairs(uint32_t fixed, size_t pairs, bool zeroedPairWhenEmpty) {
    // A creation without changes still carries one pair, so its size is 26 bytes plus one
    // kChangePairBytes; an upgrade passes false and stays at its 16 fixed bytes.
    const size_t counted = pairs == 0 && zeroedPairWhenEmpty ? 1 : pairs;
    return static_cast<uint32_t>(fixed + kChangePairBytes * counted);
}

}  // namespace

void PlayerState::postNotice(const std::string& text) {
    postPlayerStateRequestsEvent(NoticeTextEvent(text, 0));
}

// Reads the row of the level to come: a building at level 3 is measured against the lobby level in
// row 4. An unknown building, or one without a further row, gives false.
bool PlayerState::canUpgradeBuilding(uint32_t id) const {
    const s_building_info* b = findBuilding(id);
    const BuildingLevelInfo* next =
        b ? BuildingData::instance()->findLevel(b->kind, b->level + 1) : nullptr;
    return next != nullptr && lobbyLevel() >= next->lobby_level;
}

// The checks run in order and the first that fails ends the call, so the player sees one notice at
// most. An upgrade already running, an unknown building and a building at its top level are
// refused without a notice.
bool PlayerState::canUpgrade(uint32_t id) {
    if (BuildingUpgradeManager::instance()->isUpgrading(id)) return false;
    const s_building_info* b = findBuilding(id);
    // An unknown building leaves the type null too, so the test below returns before it reads
    // b->level.
    const BuildingTypeInfo* type = b ? BuildingData::instance()->find(b->kind) : nullptr;
    if (type == nullptr || b->level >= type->levelCount()) return false;
    if (!canUpgradeBuilding(id)) {
        postNotice(StringTable::shared().get(b->kind == kKingsHall ? "build_king_upgrade_lobbylimit"
                                                                   : "build_upgrade_lobbylimit"));
        return false;
    }
    // This is the row of the present level, while the lobby check above used the next one. For a
    // step from level 3 to 4 the hero and player demands therefore stand in row 3 and the lobby
    // demand in row 4.
    const BuildingLevelInfo* row = BuildingData::instance()->findLevel(b->kind, b->level);
    HeroManager* heroes = HeroManager::instance();
    if ((row->hero_quality != 0 || row->hero_supergod != 0) &&
        !heroes->anyHeroAtQuality(row->hero_quality, row->hero_supergod)) {
        postNotice(fillPlaceholder(textOf("player_quality_god", row->hero_supergod), 's',
                                   textOf("qt_title_", row->hero_quality)));
        return false;
    }
    if (heroes->maxStarLevel() < row->hero_level) {
        postNotice(fillPlaceholder(StringTable::shared().get("hero_star_limit"), 'd',
                                   std::to_string(row->hero_level)));
        return false;
    }
    if (m_record.level() < row->player_level) {
        postNotice(fillPlaceholder(StringTable::shared().get("player_level_limit"), 'd',
                                   std::to_string(row->player_level)));
        return false;
    }
    // Only the altar is held back by a hero's upgrade; the other kinds pass whatever the flag
    // says.
    bool heroUpgrading = false;
    heroes->firstUpgradingHero(heroUpgrading);
    if (b->kind == kAltar && heroUpgrading) {
        postNotice(StringTable::shared().get("upgrade_building_altar_limit"));
        return false;
    }
    return true;
}

// Runs the checks, then either upgrades at once or opens the exchange for what is lacking. Nothing
// is paid or reserved here: upgrade() does both, and the event handed to the exchange carries only
// the building's id, so the cost is worked out again there.
void PlayerState::startBuildingUpgrade(uint32_t id) {
    if (!canUpgrade(id)) return;
    const s_building_info* b = findBuilding(id);
    const Cost next = Cost::ofUpgrade(b->kind, b->level);
    const int32_t type = next.resource;
    const int32_t cost = next.amount;
    ResourceMgr* resources = ResourceMgr::instance();
    if (resources->isEnough(type, cost, false)) {
        upgrade(static_cast<int32_t>(id));
        return;
    }
    int32_t shortfall = 0, price = 0;
    if (!resources->exchangeCost(type, cost, shortfall, price)) return;
    ExchangeWaiter::instance()->open(DoUpgradeEvent(static_cast<int32_t>(id)),
                                     ExchangeRequest{"notice", type, price, shortfall});
}

// Takes a workshop, pays, sends the request and starts the timer, in that order, so that each
// early return leaves nothing half done. The level stays as it is here; finishUpgrade raises it.
bool PlayerState::upgrade(int32_t id) {
    s_building_info* b = findBuilding(static_cast<uint32_t>(id));
    const BuildingLevelInfo* next =
        b ? BuildingData::instance()->findLevel(b->kind, b->level + 1) : nullptr;
    if (next == nullptr || b->level >= BuildingData::instance()->find(b->kind)->levelCount())
        return false;
    const Cost cost = Cost::ofUpgrade(b->kind, b->level);
    int32_t workshop = -1;
    // A workshop is upgraded without another workshop's help, and its request carries -1 in the
    // workshop field.
    if (b->kind != kWorkshop) {
        workshop = assignWorker(id, 1);
        if (workshop == -1) {
            // With no workshop free the upgrade is queued as an event before anything is paid;
            // false here means it has not started.
            PendingWorkQueue::instance()->push(DoUpgradeEvent(id));
            return false;
        }
    }
    ResourceChanges changes;
    if (!ResourceMgr::instance()->spend(cost.resource, cost.amount, changes)) {
        // The payment was refused after the workshop had been taken, so it must be given back or
        // it would stay busy with an upgrade that never began.
        if (workshop != -1) releaseWorker(static_cast<uint32_t>(workshop));
        return false;
    }
    // Paid is paid: the request goes out even when no storage changed (meat, diamonds, a free
    // level), or the server would never learn of what the player spent.
    NetWriter request("NET_SIC_building_up_level",
                      playerStateRequestsWithPairs(kUpgradeBytes, changes.size(), false));
    request.u32At(8, static_cast<uint32_t>(id));
    request.i32At(12, workshop);
    writeChanges(request, kUpgradeBytes, changes);
    send(request);
    beginUpgradeTimer(*b);
    return true;
}

// A record with the same id would be replaced, so the id must be checked first; createBuilding
// does that before it pays. The returned reference is the stored record, which the caller goes on
// to change.
s_building_info& PlayerState::addBuilding(int32_t id, int32_t kind, int32_t cell, int32_t variant) {
    const s_building_info record = s_building_info::make(
        static_cast<uint32_t>(id), m_record.playerId(), static_cast<int16_t>(kind),
        static_cast<uint32_t>(cell), static_cast<int16_t>(variant));
    return m_buildings.insert_or_assign(record.id, record).first->second;
}

// Workshops and ornaments are sent with workshop -1, because no worker builds them. The kind is
// not in the message, only the goods are. The 16-bit variant at 24 ends at 26, where the change
// pairs start.
bool PlayerState::sendCreate(int32_t workshop, const s_building_info& record, int32_t goods,
                             const ResourceChanges& changes) {
    NetWriter request("NET_SIC_create_building",
                      playerStateRequestsWithPairs(kCreateBytes, changes.size(), true));
    request.i32At(8, workshop);
    request.u32At(12, record.id);
    request.u32At(16, record.cell);
    request.i32At(20, goods);
    request.i16At(24, record.variant);
    writeChanges(request, kCreateBytes, changes);
    return send(request);
}

// Workshops, ornaments and the remaining kinds take separate paths, but each pays before it adds
// the record, then sends the request, posts the event and starts the timer. False means that
// nothing was added, though the purchase may have been queued for a free workshop.
bool PlayerState::createBuilding(int32_t id, int32_t goods, int32_t kind, int32_t cell,
                                 int32_t variant) {
    BuildingData* table = BuildingData::instance();
    // The sign is tested before the cast, since -1 would turn into a very large unsigned id. An id
    // already in use is refused, which keeps addBuilding from overwriting a standing building.
    if (id < 0 || findBuilding(static_cast<uint32_t>(id)) != nullptr ||
        table->find(kind) == nullptr)
        return false;
    const Cost cost = Cost::ofPurchase(goods, kind);
    ResourceChanges changes;
    if (kind == kWorkshop) {
        const ShopGoods* row = StoreData::instance()->find(static_cast<uint32_t>(goods));
        if (row == nullptr) return false;
        // Both fields must match for the workshop to count as free. That decides only which event
        // is posted; the cost is passed to spend() either way.
        const bool free = row->btn_type == kFreeWorkshopButton && row->type_ex == kFreeWorkshopType;
        // Paid before the purchase is counted: a refused payment must not raise the next price.
        if (!ResourceMgr::instance()->spend(cost.resource, cost.amount, changes)) return false;
        if (free)
            postPlayerStateRequestsEvent(ShopIdChangedEvent(goods));
        else
            postPlayerStateRequestsEvent(WorkshopBoughtEvent());
        s_building_info& record = addBuilding(id, kind, cell, 0);
        sendCreate(-1, record, goods, changes);
        postPlayerStateRequestsEvent(BuildingCreatedEvent(kind, 0, cell, id, 0));
        beginUpgradeTimer(record);
        return true;
    }
    if (isOrnament(kind)) {
        if (StoreData::instance()->find(static_cast<uint32_t>(goods)) == nullptr ||
            !ResourceMgr::instance()->spend(cost.resource, cost.amount, changes))
            return false;
        s_building_info& record = addBuilding(id, kind, cell, variant);
        sendCreate(-1, record, goods, changes);
        postPlayerStateRequestsEvent(BuildingCreatedEvent(kind, 0, cell, id, variant));
        beginUpgradeTimer(record);
        return true;
    }
    // The building has no record yet, so assignWorker marks the workshop but finds no building to
    // link and queues no job. Both are made up for below, once the record exists.
    const int32_t workshop = assignWorker(id, 1);
    if (workshop == -1) {
        // The event keeps the id and all the purchase's values, so the creation can be tried again
        // later; nothing has been paid yet.
        PendingWorkQueue::instance()->push(DoCreateBuildingEvent(id, goods, kind, cell, variant));
        return false;
    }
    if (!ResourceMgr::instance()->spend(cost.resource, cost.amount, changes)) {
        // The workshop was taken for a building that will not stand: it is free again.
        releaseWorker(static_cast<uint32_t>(workshop));
        return false;
    }
    // The variant is stored as 0 on this path, as for workshops; only ornaments keep the one that
    // was passed.
    s_building_info& record = addBuilding(id, kind, cell, 0);
    sendCreate(workshop, record, goods, changes);
    // The building's half of the link: the workshop already names this id as its target, and now
    // the record names the workshop.
    record.worker = workshop;
    record.jobKind = 1;
    // The job lasts as long as the step to level 1, because a new building stands at level 0 until
    // finishUpgrade raises it.
    PendingWorkQueue::instance()->add(
        PendingWorkQueue::kBuildingJob, workshop,
        playerStateRequestsAfter(ServerClock::instance()->now(), table->upgradeTime(kind, 1)));
    postPlayerStateRequestsEvent(BuildingCreatedEvent(kind, 0, cell, id, 0));
    beginUpgradeTimer(record);
    return true;
}

// Serves construction and upgrades alike, since both are a step to record.level + 1. The record
// must already be in the player's buildings, because the managers called here get only its id.
void PlayerState::beginUpgradeTimer(s_building_info& record) {
    // What a producer has made so far is harvested first, while its old harvest time still stands
    // and no upgrade start is set. A building at level 0 has produced nothing yet.
    if (producer(record.kind) && record.level > 0)
        ResourceMgr::instance()->harvestBuilding(record.id);
    const tagDWORDTime now = ServerClock::instance()->now();
    record.upgradeStart = now;
    // Production resumes when the upgrade is done.
    record.harvestTime = playerStateRequestsAfter(
        now, BuildingData::instance()->upgradeTime(record.kind, record.level + 1));
    BuildingUpgradeManager::instance()->add(record.id);
    postPlayerStateRequestsEvent(BuildingUpgradeStartedEvent(static_cast<int32_t>(record.id)));
    postPlayerStateRequestsEvent(BuilderCountChangedEvent());
    SoundManager::instance()->play("upgrade_building", "");
}

// Clears the start, raises the level and frees the workshop before the event is posted, so
// listeners find the building in its finished state.
void PlayerState::finishUpgrade(s_building_info& record, const tagDWORDTime& end) {
    record.upgradeStart = tagDWORDTime();
    // Must be read before the level goes up: only the step from 0 to 1 is a construction, and only
    // then is the building classified.
    const bool constructed = record.level == 0;
    ++record.level;
    if (constructed) classify(record);
    // The harvest time is the end the caller passes, not the clock's present time.
    if (producer(record.kind) || record.kind == kArmory) record.harvestTime = end;
    // The hero manager reads the lobby's level when it checks a star step: nothing to tell it.
    if (record.kind == kLobby) storeLobbyLevel(record.level);
    // The search gives -1 when no workshop works on this building, as with ornaments and
    // workshops, which are built without one.
    const int32_t workshop = workerFor(static_cast<int32_t>(record.id), 1);
    if (workshop != -1) releaseWorker(static_cast<uint32_t>(workshop));
    postPlayerStateRequestsEvent(
        BuildingUpgradedEvent(static_cast<int32_t>(record.id), record.variant));
    SoundManager::instance()->play("building_upgrade_complete", "");
}

// Undoes the timer on the client only. The level is left alone, the request is sendCancel's part,
// and the workshop is not released here.
void PlayerState::cancelUpgradeLocal(s_building_info& record) {
    // beginUpgradeTimer had moved the harvest time to the planned end, so without this a producer
    // would stay idle until then.
    if (producer(record.kind)) record.harvestTime = ServerClock::instance()->now();
    // No upgrade runs any more: a start left set would block harvests and come back as a timer
    // at the next rebuild.
    record.upgradeStart = tagDWORDTime();
    BuildingUpgradeManager::instance()->removeAndNotify(record.id);
}

// With no refund the message still has one zeroed pair after its 12 fixed bytes.
bool PlayerState::sendCancel(uint32_t id, const ResourceChanges& refund) {
    NetWriter request("NET_SIC_building_up_level_cancel",
                      playerStateRequestsWithPairs(kCancelBytes, refund.size(), true));
    request.u32At(8, id);
    writeChanges(request, kCancelBytes, refund);
    return send(request);
}

// Returns 1 and sets id when an animal was created, otherwise 0 with id untouched. An emptied
// record is used again before a new one is added, and the message sent tells the server which of
// the two happened.
int32_t PlayerState::createAnimal(int32_t low, int32_t high, int32_t& id) {
    if (low > high) {
        CCLog("PlayerState: animal kinds from %d to %d; nothing created", low, high);
        return 0;
    }
    // When low equals high the generator returns it without a draw. A draw is not taken back if
    // the kind turns out to have no row.
    const int32_t kind = m_rngAnimals.next(low, high);
    const AnimalInfo* row = AnimalData::instance()->find(kind);
    if (row == nullptr) {
        CCLog("PlayerState: animal kind %d has no row; nothing created", kind);
        return 0;
    }
    tagAnimal* revived = nullptr;
    // The first emptied record is taken and keeps its id, so the map grows only when no record is
    // empty.
    for (auto& entry : m_animals)
        if (entry.second.empty != 0) {
            revived = &entry.second;
            break;
        }
    const char* message = "NET_SIC_animal_revive";
    if (revived == nullptr) {
        // The smallest id not in use: ids the server gave need not be contiguous.
        int32_t free = 1;
        while (m_animals.count(free) != 0) ++free;
        // With ids 1, 2 and 4 in use, the search stops at 3.
        tagAnimal fresh;
        fresh.owner = m_record.playerId();
        fresh.id = static_cast<int16_t>(free);
        revived = &m_animals.emplace(free, fresh).first->second;
        message = "NET_SIC_create_animal";
    }
    tagAnimal& animal = *revived;
    // These fields are set on both paths, because a revived record still holds the values of the
    // animal before it.
    animal.kind = static_cast<int16_t>(kind);
    // A negative reserve is raised to 0 first; the cast would otherwise make it a huge capacity.
    animal.capacity = static_cast<uint32_t>(std::max(0, row->max_reserve));
    animal.hunt = -1;
    animal.catchStart = tagDWORDTime();
    animal.worker = -1;
    animal.empty = 0;
    animal.hunting = 0;
    animal.spare = 0;
    // Both messages share one layout: the id at 8 and the kind at 10, 16 bits each, which fills
    // the 12 bytes.
    NetWriter request(message, 12);
    request.u16At(8, static_cast<uint16_t>(animal.id));
    request.u16At(10, static_cast<uint16_t>(kind));
    send(request);
    m_record.setTimeAt(PlayerRecord::kLastAnimalTime, ServerClock::instance()->now());
    id = animal.id;
    return 1;
}

// Books a free workshop for a target: job kind 1 is a building, 2 an animal, 4 a ground item. The
// workshop and its target each store the other's id, and the queue gets the job's end. Returns the
// workshop's id, or -1 with nothing changed.
int32_t PlayerState::assignWorker(int32_t target, int16_t jobKind) {
    tagAnimal* animal = jobKind == 2 ? findAnimal(target) : nullptr;
    s_plant_data* plant = jobKind == 4 ? GroundItemManager::instance()->find(target) : nullptr;
    const GroundItemInfo* plantRow =
        plant ? GroundItemData::instance()->find(plant->kind) : nullptr;
    if ((jobKind == 2 && animal == nullptr) ||
        (jobKind == 4 && (plant == nullptr || plant->present == 0 || plantRow == nullptr))) {
        CCLog("PlayerState: no target %d for a job of kind %d", target, jobKind);
        return -1;
    }
    s_building_info* workshop = nullptr;
    for (auto& entry : m_buildings) {
        s_building_info& b = entry.second;
        // A workshop is free only with no worker target and no job kind; the first such one in the
        // map's order is taken.
        if (b.kind == kWorkshop && b.worker == -1 && b.jobKind == 0) {
            workshop = &b;
            break;
        }
    }
    if (workshop == nullptr) return -1;
    const int32_t workshopId = static_cast<int32_t>(workshop->id);
    workshop->worker = target;
    workshop->jobKind = jobKind;
    const tagDWORDTime now = ServerClock::instance()->now();
    PendingWorkQueue* queue = PendingWorkQueue::instance();
    // A building that is about to be created is not found here. The workshop is still booked, and
    // createBuilding completes the link and the job.
    if (jobKind == 1) {
        if (s_building_info* building = findBuilding(static_cast<uint32_t>(target))) {
            building->worker = workshopId;
            building->jobKind = 1;
            queue->add(PendingWorkQueue::kBuildingJob, workshopId,
                       playerStateRequestsAfter(now, BuildingData::instance()->upgradeTime(
                                                         building->kind, building->level + 1)));
        }
    } else if (jobKind == 2) {
        animal->worker = workshopId;
        animal->catchStart = now;
        animal->hunting = 1;
        const AnimalInfo* row = AnimalData::instance()->find(animal->kind);
        // The unsigned seconds are capped at INT32_MAX before the cast; a larger value could turn
        // negative and then count as zero. Without a row the job ends at once.
        queue->add(PendingWorkQueue::kAnimalJob, workshopId,
                   playerStateRequestsAfter(now, row ? static_cast<int32_t>(std::min<uint32_t>(
                                                           catchSeconds(*row), INT32_MAX))
                                                     : 0));
    } else if (jobKind == 4) {
        plant->worker = workshopId;
        plant->gatherStart = now;
        queue->add(PendingWorkQueue::kGroundItemJob, workshopId,
                   playerStateRequestsAfter(now, plantRow->cost_time));
    }
    postPlayerStateRequestsEvent(GroundItemsChangedEvent());
    return workshopId;
}

// The job kind has to match as well as the target, because buildings and animals are kept in
// separate maps and may share an id. Returns -1 when no workshop has the job.
int32_t PlayerState::workerFor(int32_t target, int16_t jobKind) const {
    for (const auto& entry : m_buildings) {
        const s_building_info& b = entry.second;
        if (b.kind == kWorkshop && b.worker == target && b.jobKind == jobKind)
            return static_cast<int32_t>(b.id);
    }
    return -1;
}
