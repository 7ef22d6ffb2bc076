// The jobs the building menu starts and ends: hunting an animal, finishing an upgrade or a catch
// at once for diamonds, and cancelling an upgrade.
#include <algorithm>
#include <cstdint>

#include "engine/core/CCCommon.h"
#include "game/data/BuildingData.h"
#include "game/data/BuildingUpgradeManager.h"
#include "game/data/Cost.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/data/finishNowDiamonds.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"

namespace {

// The job kinds of the workshops and of the finish-now events.
constexpr int16_t kUpgradeJob = 1;
constexpr int16_t kCatchJob = 2;
// The request sizes.
constexpr uint32_t kCatchBytes = 18;
constexpr uint32_t kPlayerStateJobsUpgradeEndBytes = 24;
constexpr uint32_t kCatchEndBytes = 26;
// The last word of a finish: paid with diamonds.
constexpr int32_t kPaidWithDiamonds = 1;

void postPlayerStateJobsEvent(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

// Takes the price in diamonds; false (the notice shown, nothing taken) when the player lacks
// them. The boxes answer paid only for a player who held them, yet the diamonds may have gone
// since: nothing is sent for a price that was not paid.
bool payDiamonds(int32_t price) {
    ResourceMgr* resources = ResourceMgr::instance();
    if (!resources->isEnough(ResourceMgr::kDiamonds, price, true)) return false;
    ResourceChanges none;
    return resources->spend(ResourceMgr::kDiamonds, price, none);
}

}  // namespace

void PlayerState::startHunt(int32_t animalId) {
    tagAnimal* animal = findAnimal(animalId);
    if (animal == nullptr || animal->hunting != 0) return;
    int32_t cell = -1;
    if (!m_carcassCell || !m_carcassCell(animalId, cell)) {
        postNotice(StringTable::shared().get("no_tile_for_deadbody"));
        return;
    }
    const int32_t workshop = assignWorker(animalId, kCatchJob);
    if (workshop == -1) {
        PendingWorkQueue::instance()->push(StartHuntEvevt(animalId));
        return;
    }
    postPlayerStateJobsEvent(BuildingBusyEvent(animalId, 1));
    animal->hunt = cell;
    NetWriter request("NET_SIC_catch_animal", kCatchBytes);
    request.u16At(8, static_cast<uint16_t>(animalId));
    request.i32At(10, workshop);
    request.i32At(14, cell);
    send(request);
    ResourceMgr::instance()->addAnimalEntry(animalId);
}

void PlayerState::finishUpgradeNow(uint32_t id) {
    s_building_info* b = findBuilding(id);
    BuildingUpgradeManager* upgrades = BuildingUpgradeManager::instance();
    if (b == nullptr || !upgrades->isUpgrading(id)) return;
    const int32_t worker = workerFor(static_cast<int32_t>(id), kUpgradeJob);
    const int32_t price = finishNowDiamonds(upgrades->remainingSeconds(id));
    if (!payDiamonds(price)) return;
    NetWriter request("NET_SIC_building_up_level_end", kPlayerStateJobsUpgradeEndBytes);
    request.u32At(8, id);
    request.i32At(12, worker);
    request.i32At(16, price);
    request.i32At(20, kPaidWithDiamonds);
    send(request);
    upgrades->removeAndNotify(id);
    finishUpgrade(*b, ServerClock::instance()->now());
    postPlayerStateJobsEvent(JobFinishedEvent(kUpgradeJob, static_cast<int32_t>(id)));
    postPlayerStateJobsEvent(BuilderCountChangedEvent());
}

int32_t PlayerState::animalFinishNowPrice(int32_t animalId) const {
    const tagAnimal* animal = findAnimal(animalId);
    const uint32_t meat = animal ? animal->capacity : 0;
    return finishNowDiamonds(static_cast<int32_t>(std::min<uint32_t>(meat, INT32_MAX)));
}

void PlayerState::finishCatchNow(int32_t animalId) {
    tagAnimal* animal = findAnimal(animalId);
    if (animal == nullptr || animal->hunting == 0 || animal->empty != 0) return;
    s_building_info* hall = lobby();
    if (hall == nullptr) {
        CCLog("PlayerState: the catch of animal %d cannot end without a lobby", animalId);
        return;
    }
    const int32_t price = animalFinishNowPrice(animalId);
    if (!payDiamonds(price)) return;
    const uint32_t meat = animal->capacity;
    const int64_t cap = std::max(0, BuildingData::instance()->maxReserve(hall->kind, hall->level));
    ResourceMgr::instance()->setMeat(
        static_cast<int32_t>(std::min<int64_t>(cap, static_cast<int64_t>(hall->meat) + meat)));
    NetWriter request("NET_SIC_catch_animal_end", kCatchEndBytes);
    request.u32At(8, hall->id);
    request.u16At(12, static_cast<uint16_t>(animalId));
    request.u32At(14, meat);
    request.i32At(18, price);
    request.i32At(22, kPaidWithDiamonds);
    send(request);
    animal->capacity = 0;
    animal->empty = 1;
    animal->hunting = 0;
    releaseAnimalWorker(animalId);
    postPlayerStateJobsEvent(JobFinishedEvent(kCatchJob, animalId));
}

void PlayerState::cancelBuildingUpgrade(uint32_t id) {
    s_building_info* b = findBuilding(id);
    if (b == nullptr || b->level < 1 || !b->upgrading()) return;
    const Cost next = Cost::ofUpgrade(b->kind, b->level);
    if (next.resource == Cost::kNone) {
        CCLog("PlayerState: building %u of kind %d has no next level; the upgrade stays", id,
              b->kind);
        return;
    }
    if (b->kind != kWorkshop) {
        const int32_t workshop = workerFor(static_cast<int32_t>(id), kUpgradeJob);
        if (workshop != -1) releaseWorker(static_cast<uint32_t>(workshop));
    }
    int32_t stored = 0;
    ResourceChanges refund;
    // Half of what the upgrade took comes back, in what it was paid with.
    ResourceMgr::instance()->storeResource(next.resource, next.amount / 2, stored, refund);
    sendCancel(id, refund);
    cancelUpgradeLocal(*b);
}

bool PlayerState::canAffordNextLevel(uint32_t id) const {
    const s_building_info* b = findBuilding(id);
    if (b == nullptr || isMaxLevel(id)) return false;
    const Cost next = Cost::ofUpgrade(b->kind, b->level);
    return ResourceMgr::instance()->isEnough(next.resource, next.amount, false);
}
