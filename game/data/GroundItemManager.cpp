/*
 * Keeps the village's plants by id and runs each gathering from the request to the reward. The
 * login list fills the map. After that, bus events and the one-second tick drive everything, and
 * each step changes local state and sends the matching request. A gathering starts in startGather,
 * which needs both the cost and a workshop, and ends in gatherEnd, reached from the tick when time
 * is up or from finishNow against diamonds. Ending clears a plant's fields but leaves its record
 * in the map, so ids stay findable until the next reset or load.
 */
#include "game/data/GroundItemManager.h"

#include <algorithm>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "game/data/GroundItemData.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/finishNowDiamonds.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"

namespace {

// Where the plant list's count and records begin.
constexpr uint32_t kCountOffset = 8;
// The count is a u32 at 8, so the records follow directly at 12.
constexpr uint32_t kRecordsOffset = 12;
// One reported placement: {i32 plant id, i32 kind, i32 cell}.
constexpr uint32_t kPlacementBytes = 12;
// The fixed parts of the gathering requests, before their change pairs.
constexpr uint32_t kGatherBytes = 16;
// Six i32 fields from 8 to 28 end at 32, where the change pairs start; the start request has two,
// at 8 and 12, and so ends at 16.
constexpr uint32_t kGatherEndBytes = 32;
// How often the gathering timers are checked, in seconds.
constexpr float kGroundItemManagerTickSeconds = 1.0f;

void post(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

// The end is derived from the stored start each time and is not kept anywhere. A negative
// cost_time counts as 0, because the cast to unsigned would otherwise turn it into a huge
// duration.
tagDWORDTime gatherEndTime(const s_plant_data& plant, const GroundItemInfo& row) {
    tagDWORDTime end;
    tagDWORDTime::addSeconds(end, plant.gatherStart,
                             static_cast<uint32_t>(std::max(0, row.cost_time)));
    return end;
}

}  // namespace

GroundItemManager::GroundItemManager() {
    subscribeAll(true);
    scheduleOnDirector();
}

GroundItemManager::~GroundItemManager() {
    subscribeAll(false);
    // The scheduler is reached only while a director exists, since the manager may outlive it.
    if (CCDirector::directorExists())
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(GroundItemManager::tick), this);
}

void GroundItemManager::scheduleOnDirector() {
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(GroundItemManager::tick), this, kGroundItemManagerTickSeconds, false);
}

// One table serves both directions, so a handler added here is also removed by the destructor.
void GroundItemManager::subscribeAll(bool on) {
    GameEventBus* bus = GameEventBus::instance();
    const std::pair<GameEventId, void (GroundItemManager::*)(const GameEvent&)> events[] = {
        {CollectPlant::kId, &GroundItemManager::onCollectPlant},
        {DoCollectAfterBuyRes::kId, &GroundItemManager::onCollectAfterBuy},
        {GroundItemAssignEvent::kId, &GroundItemManager::onAssign},
        {FinishNowResultEvent::kId, &GroundItemManager::onFinishNowResult},
    };
    bus->setSubscribed(this, events, on);
}

bool GroundItemManager::load(const NetMsg& msg) {
    NetReader r(msg);
    uint32_t count = 0;
    // The count is checked against the message's length before anything is touched, so a bad list
    // leaves the old plants in place. In a message of exactly 12 bytes there is room for 0
    // records, and only a count of 0 passes.
    if (!r.u32At(kCountOffset, count) ||
        count > (msg.size() - kRecordsOffset) / s_plant_data::kBytes) {
        CCLog("GroundItemManager: plant list of %u bytes does not hold its count; dropped",
              msg.size());
        return false;
    }
    reset();
    for (uint32_t i = 0; i < count; ++i) {
        s_plant_data plant;
        plant.read(r, kRecordsOffset + i * s_plant_data::kBytes);
        // A repeated id overwrites the earlier record.
        m_plants[plant.id] = plant;
        // Only plants that are present and have cell -1 are counted; placement waits for this many
        // cells before it reports.
        if (plant.present != 0 && plant.cell == -1) ++m_unplaced;
    }
    m_loaded = true;
    return true;
}

void GroundItemManager::reset() {
    m_plants.clear();
    m_unplaced = 0;
    m_loaded = false;
    m_placed.clear();
}

// Collects cells until as many are placed as load found missing, then sends them in one request.
// With 3 unplaced plants the first two calls only record, and the third sends 3 records of 12
// bytes.
void GroundItemManager::placement(int32_t id, int32_t cell) {
    s_plant_data* plant = find(id);
    if (plant == nullptr) {
        CCLog("GroundItemManager: placement of unknown plant %d ignored", id);
        return;
    }
    plant->cell = cell;
    m_placed.push_back(id);
    if (m_placed.size() < static_cast<size_t>(std::max(0, m_unplaced))) return;
    // At 0 the wait is over: each later placement passes the test above at once and goes out as a
    // request with a single record.
    m_unplaced = 0;
    NetWriter request(
        "NET_SIC_update_plant",
        static_cast<uint32_t>(NetMsgHeader::kBytes + kPlacementBytes * m_placed.size()));
    for (size_t i = 0; i < m_placed.size(); ++i) {
        const s_plant_data* placed = find(m_placed[i]);
        const size_t at = NetMsgHeader::kBytes + kPlacementBytes * i;
        request.i32At(at, m_placed[i]);
        request.i32At(at + 4, placed ? placed->kind : 0);
        request.i32At(at + 8, placed ? placed->cell : -1);
    }
    m_placed.clear();
    PlayerState::instance()->send(request);
}

void GroundItemManager::startGather(int32_t id) {
    s_plant_data* plant = find(id);
    // A null row stands for both failures, an unknown plant and a kind the table lacks, so one
    // test covers them and plant is not null below it.
    const GroundItemInfo* row = plant ? GroundItemData::instance()->find(plant->kind) : nullptr;
    if (row == nullptr) {
        CCLog("GroundItemManager: gathering of plant %d, unknown or without row, ignored", id);
        return;
    }
    ResourceMgr* resources = ResourceMgr::instance();
    // The cost may have gone while the gathering waited for a workshop: checked before one is
    // taken, with the resource manager's notice.
    if (!resources->isEnough(row->cost_type, row->cost_resource, true)) return;
    PlayerState* state = PlayerState::instance();
    const int32_t workshop = state->assignWorker(id, 4);
    if (workshop == -1) {
        // Queued as the same event that onCollectPlant handles, so posting it again enters this
        // method from the top and repeats the cost check. Nothing has been paid yet.
        PendingWorkQueue::instance()->push(CollectPlant(id));
        return;
    }
    ResourceChanges changes;
    if (!resources->spend(row->cost_type, row->cost_resource, changes)) {
        // The workshop was taken before paying, so a failed payment has to give it back or it
        // would stay busy without a gathering.
        state->releaseWorker(static_cast<uint32_t>(workshop));
        return;
    }
    // Paid is paid: the request goes out even when no storage changed (meat, diamonds).
    NetWriter request("NET_SIC_gather_plant",
                      static_cast<uint32_t>(kGatherBytes + kChangePairBytes * changes.size()));
    request.i32At(8, workshop);
    request.i32At(12, id);
    writeChanges(request, kGatherBytes, changes);
    state->send(request);
    post(GroundItemBusyEvent(id, 1));
}

// Checks the cost without the notice, because a shortage here leads to the exchange box. When
// exchangeCost gives no offer, nothing happens. After the exchange, DoCollectAfterBuyRes comes
// back to this method, so presence, gathering and cost are all tested afresh.
void GroundItemManager::requestGather(int32_t id) {
    const s_plant_data* plant = find(id);
    const GroundItemInfo* row = plant ? GroundItemData::instance()->find(plant->kind) : nullptr;
    if (row == nullptr || plant->present == 0 || plant->gathering()) return;
    ResourceMgr* resources = ResourceMgr::instance();
    if (resources->isEnough(row->cost_type, row->cost_resource, false)) {
        startGather(id);
        return;
    }
    int32_t shortfall = 0, price = 0;
    if (!resources->exchangeCost(row->cost_type, row->cost_resource, shortfall, price)) return;
    ExchangeWaiter::instance()->open(DoCollectAfterBuyRes(id),
                                     ExchangeRequest{"notice", row->cost_type, price, shortfall});
}

// The diamonds are spent before the gathering ends; if they cannot be, it simply goes on. The
// price is taken while the timer still runs, as it depends on the seconds left.
void GroundItemManager::finishNow(int32_t id) {
    s_plant_data* plant = find(id);
    if (plant == nullptr || plant->present == 0 || !plant->gathering()) return;
    ResourceChanges paid;
    if (!ResourceMgr::instance()->spend(ResourceMgr::kDiamonds, finishNowPrice(id), paid)) return;
    gatherEnd(*plant, 1);
    post(JobFinishedEvent(kFinishNowJob, id));
}

// Settles one gathering in a fixed order: price, draws, storage, request, workshop, then the
// record. The record must be cleared last, since the request needs its worker and the price its
// start time. Without a table row it returns early and the plant stays as it was.
void GroundItemManager::gatherEnd(s_plant_data& plant, int32_t finishedWithDiamonds) {
    const int32_t id = plant.id;
    const GroundItemInfo* row = GroundItemData::instance()->find(plant.kind);
    if (row == nullptr) {
        CCLog("GroundItemManager: plant %d of kind %d has no row; not ended", id, plant.kind);
        return;
    }
    // Read before gatherStart is cleared; afterwards timerState would report no running gathering
    // and the price would be 1 whatever time was left.
    const int32_t price = finishNowPrice(id);
    post(GroundItemBusyEvent(id, 0));
    RandomGenerator& rng = PlayerState::instance()->rngPlants();
    // Both draws are made on every ending, the resource first and the diamonds second, even when
    // reward_type yields nothing. The server mirrors this generator, so skipping or swapping a
    // draw would put all later results out of step.
    const int32_t amount = rng.next(row->reward_min_resource, row->reward_max_resource);
    int32_t shown = 0;
    ResourceChanges changes;
    if (row->reward_type == ResourceMgr::kDiamonds)
        shown = amount;  // the server adds the diamonds; its diamond message brings them
    else if (row->reward_type == ResourceMgr::kGold || row->reward_type == ResourceMgr::kWood)
        ResourceMgr::instance()->storeResource(row->reward_type, amount, shown, changes);
    if (shown > 0) post(FloatingNumberEvent(shown, row->reward_type, id, kFloatingSource));
    const int32_t diamonds = rng.next(row->reward_min_diamond, row->reward_max_diamond);
    if (diamonds != 0)
        post(FloatingNumberEvent(diamonds, ResourceMgr::kDiamonds, id, kFloatingSource));

    // Room for one change pair is kept even when no storage changed, so the request is never
    // shorter than 32 bytes plus one pair.
    const size_t pairs = std::max<size_t>(1, changes.size());
    NetWriter request("NET_SIC_gather_plant_end",
                      static_cast<uint32_t>(kGatherEndBytes + kChangePairBytes * pairs));
    request.i32At(8, plant.worker);
    request.i32At(12, id);
    // The amount drawn is reported, while the floating number uses the shown value that
    // storeResource fills in.
    request.i32At(16, amount);
    request.i32At(20, diamonds);
    request.i32At(24, finishedWithDiamonds);
    request.i32At(28, price);
    writeChanges(request, kGatherEndBytes, changes);
    PlayerState* state = PlayerState::instance();
    state->send(request);

    if (plant.worker != -1) state->releaseWorker(static_cast<uint32_t>(plant.worker));
    // Whatever the workshop's record said, the plant is gone.
    plant.present = 0;
    plant.cell = -1;
    plant.worker = -1;
    plant.gatherStart = tagDWORDTime();
    // Posted after the fields are cleared, so a listener that looks the plant up finds it absent.
    post(GroundItemRemovedEvent(id));
}

// Seconds from the server clock's now to the end, not below 0. A plant of cost_time 600 started
// 100 seconds ago gives 500; one that is overdue but not yet ended by the tick still counts as
// running, with 0 left.
GroundItemManager::TimerState GroundItemManager::timerState(int32_t id) const {
    const s_plant_data* plant = find(id);
    const GroundItemInfo* row = plant ? GroundItemData::instance()->find(plant->kind) : nullptr;
    if (row == nullptr || !plant->gathering()) return {};
    const int32_t left =
        tagDWORDTime::compare(gatherEndTime(*plant, *row), ServerClock::instance()->now());
    return {true, std::max(0, left)};
}

void GroundItemManager::runningPlants(std::vector<int32_t>& ids) const {
    ids.clear();
    for (const auto& entry : m_plants)
        if (entry.second.gathering()) ids.push_back(entry.first);
}

s_plant_data* GroundItemManager::find(int32_t id) {
    const auto found = m_plants.find(id);
    return found == m_plants.end() ? nullptr : &found->second;
}

// The cast only lets both versions share one lookup: nothing is modified, and the result is const
// again.
const s_plant_data* GroundItemManager::find(int32_t id) const {
    return const_cast<GroundItemManager*>(this)->find(id);
}

int32_t GroundItemManager::finishNowPrice(int32_t id) const {
    const TimerState timer = timerState(id);
    if (!timer.running) return 1;
    return finishNowDiamonds(timer.secondsLeft);
}

// Does nothing until a list is loaded. All plants are compared with one reading of the clock, so
// those due together end in the same pass, in id order.
void GroundItemManager::tick(float) {
    if (!m_loaded) return;
    const tagDWORDTime now = ServerClock::instance()->now();
    for (auto& entry : m_plants) {
        s_plant_data& plant = entry.second;
        const GroundItemInfo* row = GroundItemData::instance()->find(plant.kind);
        if (row == nullptr || !plant.gathering()) continue;
        // Ending a plant inside the loop keeps the iterator valid, because gatherEnd does not
        // erase the map entry. Erasing it there would break this loop.
        if (tagDWORDTime::compare(gatherEndTime(plant, *row), now) <= 0) gatherEnd(plant, 0);
    }
}

void GroundItemManager::onCollectPlant(const GameEvent& event) {
    startGather(static_cast<const CollectPlant&>(event).itemId);
}

void GroundItemManager::onCollectAfterBuy(const GameEvent& event) {
    requestGather(static_cast<const DoCollectAfterBuyRes&>(event).itemId);
}

void GroundItemManager::onAssign(const GameEvent& event) {
    const auto& assign = static_cast<const GroundItemAssignEvent&>(event);
    placement(assign.itemId, assign.cell);
}

void GroundItemManager::onFinishNowResult(const GameEvent& event) {
    const auto& result = static_cast<const FinishNowResultEvent&>(event);
    // Results for other job kinds share this event and are passed over. The diamonds are not taken
    // here but in finishNow.
    if (result.paid != 0 && result.jobKind == kFinishNowJob) finishNow(result.objectId);
}
