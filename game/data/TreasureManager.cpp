/*
 * Keeps the treasure chests on the player's map, with a count per kind, the new ids not yet taken
 * and the ids being opened. resetFromRecord fills them from the player record; later chests come
 * from server updates and a lobby upgrade. An opening runs from requestOpen or a
 * GambleTreasureEvent to open, which pays and asks the server, and ends in onOpen, which gives the
 * reward and removes the chest. A timer asks for new chests, but only once a record has been
 * loaded.
 */
#include "game/data/TreasureManager.h"

#include <algorithm>
#include <iterator>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/TreasureData.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace {

constexpr uint32_t kUpdateRequestBytes = 8;
constexpr uint32_t kOpenRequestBytes = 16;
constexpr uint32_t kCancelRequestBytes = 12;
// How often the server is asked for new chests, in seconds.
constexpr float kRefreshInterval = 600.0f;
// The lobby level at which the village gains a free chest.
constexpr int16_t kChestLobbyLevel = 3;

void postTreasureManagerEvent(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

}  // namespace

TreasureManager::TreasureManager() {
    subscribeAll(true);
    scheduleOnDirector();
}

TreasureManager::~TreasureManager() {
    subscribeAll(false);
    // The director is asked for only while it exists, as this destructor may run after it is gone.
    if (CCDirector::directorExists())
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(TreasureManager::refreshCheck), this);
}

void TreasureManager::scheduleOnDirector() {
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(TreasureManager::refreshCheck), this, kRefreshInterval, false);
}

// Both directions go through the same tables, so whatever was subscribed is also what gets
// unsubscribed. The minimum sizes cover the handlers' last reads: onOpen reads four bytes at 16,
// hence 20. A handler that reads further needs a larger minimum here.
void TreasureManager::subscribeAll(bool on) {
    GameEventBus* bus = GameEventBus::instance();
    const std::pair<GameEventId, void (TreasureManager::*)(const GameEvent&)> events[] = {
        {BuildingUpgradedEvent::kId, &TreasureManager::onBuildingUpgraded},
        {GambleTreasureEvent::kId, &TreasureManager::onGambleTreasure},
        {AnswerLostEvent::kId, &TreasureManager::onAnswerLost},
    };
    bus->setSubscribed(this, events, on);

    const NetSubscription<TreasureManager> messages[] = {
        {"NET_SIS_syn_treasure_update_time", &TreasureManager::onRefreshTime,
         NetMsgSize::atLeast(16)},
        {"NET_SIS_update_treasure", &TreasureManager::onUpdate, NetMsgSize::atLeast(16)},
        {kOpenAnswer, &TreasureManager::onOpen, NetMsgSize::atLeast(20)},
    };
    NetDispatcher::instance()->setSubscribed(this, messages, on);
}

// Chest ids start again from 1 afterwards, so an id from before may later name another chest.
// Emptying m_opening makes onOpen drop answers to earlier requests, and m_loaded keeps the timer
// silent until a record arrives.
void TreasureManager::reset() {
    m_chests.clear();
    std::fill(std::begin(m_kindCounts), std::end(m_kindCounts), 0);
    m_created.clear();
    m_opening.clear();
    m_lastId = 0;
    m_nextRefresh = tagDWORDTime();
    m_loaded = false;
}

// Ids are given in order of kind: counts of 2 and 1 for kinds 0 and 1 make chests 1 and 2 of kind
// 0 and chest 3 of kind 1. A negative count adds none.
void TreasureManager::resetFromRecord(const PlayerRecord& record) {
    reset();
    for (int32_t kind = 0; kind < kKinds; ++kind) {
        const int32_t count = record.i32At(kCounts + 4 * static_cast<size_t>(kind));
        if (count > kMaxChestsPerKind)
            CCLog("TreasureManager: %d chests of kind %d in the player record; %d kept", count,
                  kind, kMaxChestsPerKind);
        for (int32_t i = 0; i < std::min(count, kMaxChestsPerKind); ++i) addChest(kind);
    }
    // A negative delay is raised to 0 before the cast; -1 would otherwise become 4294967295
    // seconds.
    tagDWORDTime::addSeconds(m_nextRefresh, record.timeAt(kRefreshBase),
                             static_cast<uint32_t>(std::max(0, record.i32At(kRefreshSeconds))));
    // Must be set before the check below, which does nothing while it is false.
    m_loaded = true;
    refreshCheck();
}

// Returns the new id, or -1 for an unknown kind or a full one. The map, the kind's count and
// m_created change together here; the id stays in m_created until takeCreated removes it.
int32_t TreasureManager::addChest(int32_t kind) {
    if (kind < 0 || kind >= kKinds || m_kindCounts[kind] >= kMaxChestsPerKind) return -1;
    const int32_t id = ++m_lastId;
    m_chests[id] = kind;
    ++m_kindCounts[kind];
    m_created.push_back(id);
    return id;
}

void TreasureManager::takeCreated(int32_t chestId) {
    const auto found = std::find(m_created.begin(), m_created.end(), chestId);
    if (found != m_created.end()) m_created.erase(found);
}

// The pointer leads into the map entry, so it must not be used after the chest is removed.
const int32_t* TreasureManager::find(int32_t chestId) const {
    const auto chest = m_chests.find(chestId);
    return chest == m_chests.end() ? nullptr : &chest->second;
}

bool TreasureManager::opening(int32_t chestId) const {
    return std::find(m_opening.begin(), m_opening.end(), chestId) != m_opening.end();
}

void TreasureManager::onAnswerLost(const GameEvent& event) {
    // One opening given up means the session was lost: no answer comes for the others either.
    if (static_cast<const AnswerLostEvent&>(event).answer == hashName(kOpenAnswer))
        m_opening.clear();
}

// Kind 0 is opened at once. Other kinds are only handed to the offer hook, and nothing is spent
// until open is called for them.
void TreasureManager::requestOpen(int32_t chestId) {
    if (opening(chestId)) return;
    const int32_t* kind = find(chestId);
    if (kind == nullptr) {
        CCLog("TreasureManager: chest %d is not on the map; nothing opened", chestId);
        return;
    }
    if (*kind == 0) {
        open(chestId);
        return;
    }
    if (!m_chestOffer) {
        CCLog("TreasureManager: no offer for chest %d of kind %d", chestId, *kind);
        return;
    }
    m_chestOffer(chestId, *kind);
}

// The caller must name a chest still held, since an unknown id traps; requestOpen checks this
// before calling.
void TreasureManager::open(int32_t chestId) {
    const auto chest = m_chests.find(chestId);
    if (chest == m_chests.end()) CC_TRAP("a chest the map does not hold was opened");
    // One request per chest: a second tap before the answer would pay twice.
    if (opening(chestId)) return;
    const int32_t kind = chest->second;
    const int32_t price = kind == 1 ? kSilverPrice : kind == 2 ? kGoldPrice : 0;
    if (price > 0) {
        ResourceChanges paid;
        // Without enough diamonds nothing is sent and the chest stays closed, free to be tried
        // again.
        if (!ResourceMgr::instance()->spend(ResourceMgr::kDiamonds, price, paid)) return;
    }
    NetWriter request("NET_SIC_open_treasure", kOpenRequestBytes);
    request.i32At(8, chestId);
    request.i32At(12, kind);
    PlayerState* state = PlayerState::instance();
    // With no opening answer awaited, ids still listed have none to come, so they are dropped
    // before this one joins.
    if (!state->awaiting(kOpenAnswer)) m_opening.clear();
    // The answer is expected to carry this chest's id at the offset where onOpen reads it. The
    // chest is listed only if the request was accepted.
    if (state->ask(request, kOpenAnswer, "the chest opening", nullptr,
                   AnswerEcho::u32(kOpenAnswerChestAt, static_cast<uint32_t>(chestId))))
        m_opening.push_back(chestId);
}

// The request names the kind, not the chest id. The chest goes only once the request is sent, and
// -1 stands where onOpen would pass the treasure row.
void TreasureManager::cancelPaidOpen(int32_t chestId) {
    const int32_t* kind = find(chestId);
    if (kind == nullptr) return;
    NetWriter request("NET_SIC_cancel_open_pay_treasure", kCancelRequestBytes);
    request.i32At(8, *kind);
    if (!PlayerState::instance()->send(request)) return;
    removeTreasure(chestId, -1);
}

void TreasureManager::removeTreasure(int32_t chestId, int32_t value) {
    const auto chest = m_chests.find(chestId);
    if (chest == m_chests.end()) return;
    // Copied first, because the erase invalidates the iterator. The lowered count lets addChest
    // accept this kind again, and the event is posted last, so listeners find the chest already
    // gone.
    const int32_t kind = chest->second;
    m_chests.erase(chest);
    --m_kindCounts[kind];
    postTreasureManagerEvent(TreasureOpenedEvent(chestId, kind, value));
}

// Runs from the timer and directly from resetFromRecord. Holding exactly kRefreshBelow chests
// still asks; one more does not. The time in m_nextRefresh is not consulted.
void TreasureManager::refreshCheck(float) {
    if (!m_loaded || m_chests.size() > kRefreshBelow) return;
    PlayerState::instance()->send(NetWriter("NET_SIC_update_treasure", kUpdateRequestBytes));
}

// The row must exist, as it is used unchecked; onOpen looks it up beforehand. A type other than
// item or hero gives nothing.
void TreasureManager::give(int32_t rowId, int32_t fallbackItem) {
    const TreasureInfo* row = TreasureData::instance()->find(rowId);
    if (row->type == TreasureInfo::kItem) {
        ItemManager::instance()->addItem(row->type_ex, 1);
        if (m_screens.showItem) m_screens.showItem(row->type_ex);
    } else if (row->type == TreasureInfo::kHero) {
        HeroManager* heroes = HeroManager::instance();
        // A hero the player already has is replaced by one fallback item, and no HeroAddedEvent is
        // posted.
        if (heroes->findHero(row->type_ex) != nullptr) {
            ItemManager::instance()->addItem(fallbackItem, 1);
            if (m_screens.showItem) m_screens.showItem(fallbackItem);
            return;
        }
        if (m_screens.showHero) m_screens.showHero(row->type_ex);
        // The elite flag's default of -1 means none.
        heroes->addHeroWith(row->type_ex, row->param1, row->param2, row->param3 > 0);
        postTreasureManagerEvent(HeroAddedEvent(row->type_ex, 0));
    }
}

void TreasureManager::onBuildingUpgraded(const GameEvent& event) {
    const auto& upgraded = static_cast<const BuildingUpgradedEvent&>(event);
    const s_building_info* building =
        PlayerState::instance()->findBuilding(static_cast<uint32_t>(upgraded.buildingId));
    // The level is compared for equality, so the chest comes once on the way up: reaching level 3
    // gives it, reaching level 4 does not.
    if (building != nullptr && building->kind == PlayerState::kLobby &&
        building->level == kChestLobbyLevel)
        addChest(0);
}

// The event must name a chest still on the map, because open traps on any other id.
void TreasureManager::onGambleTreasure(const GameEvent& event) {
    open(static_cast<const GambleTreasureEvent&>(event).chestId);
}

void TreasureManager::onRefreshTime(const NetMsg& msg, int) {
    NetReader r(msg);
    uint32_t base = 0;
    int32_t seconds = 0;
    r.u32At(8, base);
    r.i32At(12, seconds);
    // Clamped as in resetFromRecord. Only the stored time moves; the timer of refreshCheck keeps
    // its interval.
    tagDWORDTime::addSeconds(m_nextRefresh, tagDWORDTime::fromValue(base),
                             static_cast<uint32_t>(std::max(0, seconds)));
}

void TreasureManager::onUpdate(const NetMsg& msg, int) {
    NetReader r(msg);
    int32_t result = 0, kind = 0;
    r.i32At(8, result);
    r.i32At(12, kind);
    if (result != 0) return;
    // A kind the map has no box for would sit among the chests unseen, never opened.
    if (kind < 0 || kind >= kKinds) {
        CCLog("TreasureManager: a new chest of kind %d, which no box shows; dropped", kind);
        return;
    }
    // The kind was checked above, so a failure here can only mean that the kind is full.
    if (addChest(kind) < 0)
        CCLog("TreasureManager: %d chests of kind %d held; a new one dropped", kMaxChestsPerKind,
              kind);
}

void TreasureManager::onOpen(const NetMsg& msg, int) {
    NetReader r(msg);
    int32_t chestId = 0, rowId = 0, fallbackItem = 0;
    r.i32At(kOpenAnswerChestAt, chestId);
    r.i32At(12, rowId);
    r.i32At(16, fallbackItem);
    // An answer for a chest not asked for (after a new login the id may name another chest)
    // gives nothing.
    if (!opening(chestId)) {
        CCLog("TreasureManager: open answer for chest %d, which is not being opened; dropped",
              chestId);
        return;
    }
    if (TreasureData::instance()->find(rowId) == nullptr) {
        // Nothing to give: refused, so that the opening's wait ends told, the account read again.
        CCLog("TreasureManager: chest %d gave treasure row %d, which the table lacks", chestId,
              rowId);
        msg.refuse();
        return;
    }
    // The reward is given before the chest is removed, so listeners of TreasureOpenedEvent find it
    // already credited. The id leaves m_opening last, and the chest counts as being opened until
    // then.
    give(rowId, fallbackItem);
    removeTreasure(chestId, rowId);
    m_opening.erase(std::find(m_opening.begin(), m_opening.end(), chestId));
}
