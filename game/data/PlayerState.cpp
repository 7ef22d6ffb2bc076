/*
 * Holds the client's copy of the village and account and keeps it in step with the server. Login
 * messages are checked for size, then copied into the record and the two maps ordered by id;
 * events and direct calls change these at once and requests carry the change out. The look-ups
 * scan the maps on demand, while the id members are caches filled as building lists arrive. A send
 * that fails is not rolled back: it raises the resynchronisation flag, and the server's state
 * replaces the local one later. reset() has to come before a new login's data, because the animal
 * list merges into what is already held.
 */
#include "game/data/PlayerState.h"

#include <cmath>

#include "engine/core/CCCommon.h"
#include "engine/core/CCUserDefault.h"
#include "game/data/AnimalData.h"
#include "game/data/BuildingData.h"
#include "game/data/BuildingUpgradeManager.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceManager.h"
#include "game/data/LotteryStore.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/SoldierSlotState.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"

namespace {

constexpr char kLobbyLevelKey[] = "lobbylevel";
// NET_SIC_update_guide: the header and the guide byte.
constexpr uint32_t kUpdateGuideBytes = 9;

void postPlayerStateEvent(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

}  // namespace

PlayerState::PlayerState() {
    // The reason handed in by the wait is ignored; the log gets this fixed text. Capturing this is
    // sound because m_awaited is a member and ends with the object.
    m_awaited.setResync([this](const char*) { requestResync("a request went unanswered"); });
    subscribeAll(true);
}

PlayerState::~PlayerState() {
    // Without this the bus and the dispatcher would go on calling handlers of a destroyed object.
    subscribeAll(false);
}

// The same two tables serve the subscribing and the unsubscribing, so a handler added here is also
// taken off again.
void PlayerState::subscribeAll(bool on) {
    GameEventBus* bus = GameEventBus::instance();
    const std::pair<GameEventId, void (PlayerState::*)(const GameEvent&)> events[] = {
        {BuildingMovedEvent::kId, &PlayerState::onBuildingMoved},
        {DoUpgradeEvent::kId, &PlayerState::onDoUpgrade},
        {DoCreateBuildingEvent::kId, &PlayerState::onDoCreateBuilding},
        {StartHuntEvevt::kId, &PlayerState::onStartHunt},
        {BuildableStateEvent::kId, &PlayerState::onBuildableState},
        {ShopIdChangedEvent::kId, &PlayerState::onShopIdChanged},
        {WorkshopBoughtEvent::kId, &PlayerState::onWorkshopBought},
    };
    bus->setSubscribed(this, events, on);

    // Each handler with the least size its fixed fields need; counted parts are checked inside.
    const NetSubscription<PlayerState> messages[] = {
        {"NET_SIS_combat_settle_accounts_end", &PlayerState::onCombatSettled,
         NetMsgSize::atLeast(134)},
        {"NET_SIS_data_error", &PlayerState::onDataError,
         NetMsgSize::atLeast(NetMsgHeader::kBytes)},
        {"NET_SIS_syn_player_level_exp", &PlayerState::onLevelExp, NetMsgSize::atLeast(16)},
        {"NET_SIS_recharge", &PlayerState::onRecharge, NetMsgSize::atLeast(20)},
        {kBindAnswer, &PlayerState::onBindAccount, NetMsgSize::atLeast(44)},
        {"NET_SIS_change_account", &PlayerState::onChangeAccount, NetMsgSize::atLeast(12)},
        {kPasswordAnswer, &PlayerState::onChangePassword, NetMsgSize::atLeast(12)},
        {"NET_SIS_find_password_mail", &PlayerState::onFindPasswordMail, NetMsgSize::atLeast(76)},
        {"NET_SIS_find_password_phone", &PlayerState::onFindPasswordPhone, NetMsgSize::atLeast(12)},
        {"NET_SIS_syn_award_info", &PlayerState::onAwardInfo, NetMsgSize::atLeast(16)},
        {"NET_SIS_syn_diamond", &PlayerState::onDiamond, NetMsgSize::atLeast(12)},
        {"NET_SIS_send_price_info", &PlayerState::onPriceInfo, NetMsgSize::atLeast(36)},
        {"NET_SIS_change_name_only_one", &PlayerState::onRenameUsed, NetMsgSize::atLeast(12)},
    };
    NetDispatcher::instance()->setSubscribed(this, messages, on);
}

// --- Initial data -----------------------------------------------------------------------------

bool PlayerState::applyPlayerData(const NetMsg& msg) {
    NetReader r(msg);
    uint32_t plantSeed = 0, animalSeed = 0;
    // The seeds lie right behind the record: 8 header bytes + 516 record bytes = 524, the second
    // one 4 bytes on, and the message must reach 532. All three checks come before the first
    // change, so a short message leaves the old state whole.
    if (!r.holds(NetMsgHeader::kBytes, PlayerRecord::kBytes) || !r.u32At(524, plantSeed) ||
        !r.u32At(528, animalSeed)) {
        CCLog("PlayerState: player data of %u bytes, %u needed; dropped", msg.size(),
              kPlayerDataBytes);
        return false;
    }
    // Has to be read before the copy below, which overwrites the guide byte along with the rest of
    // the record.
    const uint8_t keptGuide = m_record.guideFlags();
    r.bytesAt(NetMsgHeader::kBytes, m_record.bytes(), PlayerRecord::kBytes);
    // The account as the server holds it is the resynchronisation that the data-error notice
    // asks for: a new login that reads it leaves no notice due.
    dataErrorShown = 0;
    // An earlier byte never went out, so its bits are joined with the server's: kept 6 and served
    // 3 give 7. If this send fails too, the mark stays set and the next player data tries again.
    // Without the mark the server's byte stands as it came.
    if (m_guideUnsent) sendGuideFlags(static_cast<uint8_t>(m_record.guideFlags() | keptGuide));
    m_rngAnimals.seed(animalSeed);
    m_rngPlants.seed(plantSeed);

    // From here on the managers are fed from the record just copied, so this part must stay behind
    // the copy.
    DefenceTimeManager::instance()->set(m_record.timeAt(PlayerRecord::kProtectStart),
                                        m_record.i32At(PlayerRecord::kProtectSeconds));
    TreasureManager::instance()->resetFromRecord(m_record);
    // The lottery pools (18 reward ids, kind 0's six first) and each kind's free refreshes used.
    LotteryStore::RecordIds lotteryIds;
    // The ids are 4 bytes wide and the counts further down 2, hence the two strides: the last of
    // the 18 ids sits at kLotteryA + 68.
    for (size_t i = 0; i < lotteryIds.size(); ++i)
        lotteryIds[i] = m_record.u32At(PlayerRecord::kLotteryA + 4 * i);
    LotteryStore::RecordCounts lotteryCounts;
    for (size_t i = 0; i < lotteryCounts.size(); ++i)
        lotteryCounts[i] = m_record.i16At(PlayerRecord::kLotteryB + 2 * i);
    LotteryStore::instance()->load(lotteryIds, lotteryCounts);
    dataTime = ServerClock::instance()->now();
    newData = 1;
    awardDay = m_record.i32At(PlayerRecord::kAwardDay);
    // Compared with zero and not just narrowed: a field of 256 cut down to a uint8_t would read as
    // 0, nothing pending.
    awardPending = m_record.i32At(PlayerRecord::kAwardPending) != 0;
    awardShown = 0;
    defenceBadge = 1;
    dayCardTaken = m_record.u8At(PlayerRecord::kDayCardTaken) != 0 ? 1 : 0;
    monthCardTaken = m_record.u8At(PlayerRecord::kMonthCardTaken) != 0 ? 1 : 0;
    meatBoughtToday = m_record.u8At(PlayerRecord::kMeatBoughtToday) != 0 ? 1 : 0;
    InstanceManager::instance()->setRecordValue(m_record.i32At(PlayerRecord::kInstanceValue));
    return true;
}

// A list's count must fit the message: count records of width bytes behind the count.
static bool countFits(const NetMsg& msg, const char* what, size_t width, uint32_t& count) {
    NetReader r(msg);
    // Dividing the room avoids a product of count and width that could wrap. With 112 bytes and
    // records of 20, (112 - 12) / 20 = 5, so a count of 6 is refused; spare bytes at the end are
    // accepted. The subtraction is unsigned, so callers must first have made sure that the message
    // reaches kListRecordsOffset.
    if (!r.u32At(PlayerState::kListCountOffset, count) ||
        count > (msg.size() - PlayerState::kListRecordsOffset) / width) {
        CCLog("PlayerState: %s of %u bytes does not hold its count; dropped", what, msg.size());
        return false;
    }
    return true;
}

bool PlayerState::applyBuildingList(const NetMsg& msg) {
    uint32_t count = 0;
    if (msg.size() < kListRecordsOffset ||
        !countFits(msg, "building list", s_building_info::kBytes, count))
        return false;
    NetReader r(msg);
    // Emptied only once the count is known to fit, so a dropped message keeps the old village. The
    // list replaces the buildings as a whole, unlike the animal list. Pointers from findBuilding()
    // end here.
    m_buildings.clear();
    ids3.clear();
    ids6.clear();
    for (uint32_t i = 0; i < count; ++i) {
        s_building_info record;
        record.read(r, kListRecordsOffset + i * s_building_info::kBytes);
        // Lists come in ascending id order: the hint makes each insertion constant time.
        m_buildings.insert_or_assign(m_buildings.end(), record.id, record);
        classify(record);
    }
    // Of two lobbies the one with the lower id is the lobby.
    if (const s_building_info* first = lobby()) {
        lobbyId = static_cast<int32_t>(first->id);
        storeLobbyLevel(first->level);
    }

    BuildingUpgradeManager::instance()->rebuild();
    ResourceMgr::instance()->applyBuildingList();
    // Both arguments are worked out by scanning m_buildings, so this must come after the loop has
    // filled it.
    SoldierSlotState::instance()->set(highestLevelOfKind(kArmory), soldierCapacity());
    return true;
}

void PlayerState::classify(const s_building_info& record) {
    // The search keeps an id single in its vector even when the list names it twice.
    const auto appendOnce = [](std::vector<uint32_t>& ids, uint32_t id) {
        for (uint32_t known : ids)
            if (known == id) return;
        ids.push_back(id);
    };
    switch (record.kind) {
        case kGoldStorage: appendOnce(ids3, record.id); break;
        case kWoodStorage: appendOnce(ids6, record.id); break;
        // With several labs, the one classified last stays, whereas lobby() takes the lowest id.
        // The altar below follows the same rule.
        case kResearchLab: researchLabId = static_cast<int32_t>(record.id); break;
        case kAltar: altarId = static_cast<int32_t>(record.id); break;
        default: break;
    }
}

void PlayerState::storeLobbyLevel(int32_t level) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Saving the file is the dearest part of a building list: only a new level is written.
    if (defaults->getIntegerForKey(kLobbyLevelKey, -1) == level) return;
    defaults->setIntegerForKey(kLobbyLevelKey, level);
    defaults->flush();
}

// Merges into the map: a known id is overwritten, and animals that the list does not name stay
// until reset().
bool PlayerState::applyAnimalList(const NetMsg& msg) {
    uint32_t count = 0;
    if (msg.size() < kListRecordsOffset || !countFits(msg, "animal list", tagAnimal::kBytes, count))
        return false;
    NetReader r(msg);
    for (uint32_t i = 0; i < count; ++i) {
        tagAnimal animal;
        animal.read(r, kListRecordsOffset + i * tagAnimal::kBytes);
        if (animal.normalise())
            CCLog("PlayerState: animal %d arrived half hunted; taken as not hunted", animal.id);
        // Derived after normalise(), so an animal that arrived half hunted is marked as not
        // hunted.
        animal.hunting = animal.hunted() ? 1 : 0;
        m_animals[animal.id] = animal;
    }
    // Walks the whole map and not just the arrivals, so animals held from before are handed over
    // again.
    for (const auto& entry : m_animals) ResourceMgr::instance()->addAnimalEntry(entry.first);
    return true;
}

void PlayerState::applyHeroList(const NetMsg& msg) {
    HeroManager::instance()->setHeroes(msg);
}

// The record and m_guideUnsent are left alone on purpose: the next applyPlayerData() takes the
// unsent guide byte out of the old record before overwriting it.
void PlayerState::reset() {
    m_buildings.clear();
    m_animals.clear();
    lobbyId = -1;
    researchLabId = -1;
    altarId = -1;
    ids3.clear();
    ids6.clear();
    m_resyncPending = false;
    m_awaited.clear();
    // The digest belongs to the password change whose wait was just cleared, so it goes with it.
    m_pendingPasswordDigest.clear();
    // The last battle was this session's: a new login, of another account perhaps, has not
    // fought it, and its village shows no backfill guide for it.
    lastBattleLost = 0;
    lastBattleInstance = 0;
}

// --- Look-ups ---------------------------------------------------------------------------------

s_building_info* PlayerState::findBuilding(uint32_t id) {
    const auto found = m_buildings.find(id);
    return found == m_buildings.end() ? nullptr : &found->second;
}

const s_building_info* PlayerState::findBuilding(uint32_t id) const {
    // The cast lets both overloads share one search; the search changes nothing, and the result is
    // const again on return.
    return const_cast<PlayerState*>(this)->findBuilding(id);
}

tagAnimal* PlayerState::findAnimal(int32_t id) {
    const auto found = m_animals.find(id);
    return found == m_animals.end() ? nullptr : &found->second;
}

const tagAnimal* PlayerState::findAnimal(int32_t id) const {
    return const_cast<PlayerState*>(this)->findAnimal(id);
}

// The map is ordered by id, so the first match is the lobby with the lowest id.
s_building_info* PlayerState::lobby() {
    for (auto& entry : m_buildings)
        if (entry.second.kind == kLobby) return &entry.second;
    return nullptr;
}

const s_building_info* PlayerState::lobby() const {
    return const_cast<PlayerState*>(this)->lobby();
}

const s_building_info* PlayerState::king() const {
    for (const auto& entry : m_buildings)
        if (entry.second.kind == kKing) return &entry.second;
    return nullptr;
}

int32_t PlayerState::lobbyLevel() const {
    const s_building_info* found = lobby();
    return found ? found->level : 0;
}

// Walks the ids in ascending order and stops at the first gap: 1, 2, 4 give 3, and an empty map
// gives 1. The id is not reserved, so a second call before the building is added answers the same.
int32_t PlayerState::nextBuildingId() const {
    int32_t id = 1;
    for (const auto& entry : m_buildings) {
        // Passes over a building with id 0, which would otherwise look like a gap at once.
        if (entry.first < static_cast<uint32_t>(id)) continue;
        if (entry.first != static_cast<uint32_t>(id)) break;
        ++id;
    }
    // The highest id given out is 49999; with 1 to 49999 all taken the answer is -1.
    return id >= kBuildingIdLimit ? -1 : id;
}

int32_t PlayerState::countOfKind(int16_t kind) const {
    int32_t count = 0;
    for (const auto& entry : m_buildings)
        if (entry.second.kind == kind) ++count;
    return count;
}

int32_t PlayerState::countOrnamentVariant(int16_t kind, int32_t variant) const {
    int32_t count = 0;
    for (const auto& entry : m_buildings)
        if (entry.second.kind == kind && entry.second.variant == variant) ++count;
    return count;
}

int32_t PlayerState::highestLevelOfKind(int16_t kind) const {
    int32_t highest = 0;
    for (const auto& entry : m_buildings)
        if (entry.second.kind == kind && entry.second.level > highest) highest = entry.second.level;
    return highest;
}

void PlayerState::workshopsFree(int32_t& idle, int32_t& total) const {
    idle = 0;
    total = 0;
    for (const auto& entry : m_buildings) {
        const s_building_info& b = entry.second;
        if (b.kind != kWorkshop || b.level <= 0) continue;
        ++total;
        // Both fields must say idle; releaseWorker() resets the two together.
        if (b.worker == -1 && b.jobKind == 0) ++idle;
    }
}

// Only the lab with the lowest id counts, even if another stands higher; highestLevelOfKind()
// would compare them all. A negative level reads as 0.
int32_t PlayerState::firstLevelOfKind13() const {
    for (const auto& entry : m_buildings)
        if (entry.second.kind == kResearchLab)
            return entry.second.level > 0 ? entry.second.level : 0;
    return 0;
}

// Leaves out armories whose level is not above 0, while buildingsOfKind9All() lists these too.
// Both empty the vector first and fill it in ascending id order.
void PlayerState::buildingsOfKind9(std::vector<uint32_t>& out) const {
    out.clear();
    for (const auto& entry : m_buildings)
        if (entry.second.kind == kArmory && entry.second.level > 0) out.push_back(entry.first);
}

void PlayerState::buildingsOfKind9All(std::vector<uint32_t>& out) const {
    out.clear();
    for (const auto& entry : m_buildings)
        if (entry.second.kind == kArmory) out.push_back(entry.first);
}

bool PlayerState::isMaxLevel(uint32_t id) const {
    const s_building_info* b = findBuilding(id);
    const BuildingTypeInfo* kind = b ? BuildingData::instance()->find(b->kind) : nullptr;
    // A kind is found only through a building, so b is not null once the first test has failed.
    // Levels count from 1 here: with ten levels, level 10 is the top.
    return kind == nullptr || b->level == kind->levelCount();
}

int32_t PlayerState::allowedCount(int16_t kind) const {
    return BuildingData::instance()->numberLimit(lobbyLevel(), kind);
}

int32_t PlayerState::soldierCapacity() const {
    int32_t capacity = 0;
    for (const auto& entry : m_buildings)
        if (entry.second.kind == kBarracks)
            capacity += BuildingData::instance()->maxReserve(kBarracks, entry.second.level);
    return capacity;
}

uint32_t PlayerState::catchSeconds(const AnimalInfo& kind) {
    // Written as a negation so that NaN is caught along with zero and negative output, before the
    // division.
    if (!(kind.output > 0.0f)) return 0;
    const double seconds = static_cast<double>(kind.max_reserve) / kind.output;
    // The fraction is cut off: a reserve of 100 at an output of 8 gives 12.5, so 12 seconds. The
    // range is tested first because converting a double that does not fit into uint32_t is
    // undefined; NaN fails the test and gives 0.
    return seconds >= 0.0 && seconds < 4294967295.0 ? static_cast<uint32_t>(seconds) : 0;
}

// --- Changes ----------------------------------------------------------------------------------

void PlayerState::spendDiamonds(int32_t amount) {
    // Unsigned arithmetic makes an overflow wrap where signed arithmetic would be undefined. There
    // is no floor: 5 diamonds less 8 leave -3, so the caller checks the balance beforehand.
    const int32_t diamonds = static_cast<int32_t>(static_cast<uint32_t>(m_record.diamonds()) -
                                                  static_cast<uint32_t>(amount));
    m_record.setI32At(PlayerRecord::kDiamonds, diamonds);
    // The record has changed even while announcements are held; only the event is left out. It
    // carries the new total and not the amount spent.
    if (!ResourceMgr::instance()->announcementsHeld())
        postPlayerStateEvent(ResourceChangedEvent(3, -1, diamonds));
}

bool PlayerState::send(const NetWriter& request) {
    if (SimpleNetSession::instance()->send(request.bytes().data(), request.size())) return true;
    requestResync("a request could not be sent");
    return false;
}

bool PlayerState::ask(const NetWriter& request, const char* answer, const char* what,
                      AwaitedAnswers::Notice unanswered, AnswerEcho echo) {
    // The wait starts only after a successful send, so a failed one leaves nothing to time out and
    // never runs the unanswered notice; the caller learns of it from the result.
    if (!send(request)) return false;
    m_awaited.await(answer, what, std::move(unanswered), echo);
    return true;
}

bool PlayerState::connected() {
    // The transport's own flag: a drop shows at once, not only after the session's next update.
    return SimpleNetSession::instance()->client().isConnected();
}

bool PlayerState::sendBindRequest(const NetWriter& request) {
    return ask(request, kBindAnswer, "the account bind", [this] { bindUnanswered(); });
}

bool PlayerState::sendPasswordChange(const NetWriter& request, const std::string& newDigest) {
    if (!ask(request, kPasswordAnswer, "the password change",
             [this] { passwordChangeUnanswered(); }))
        return false;
    // Set only after the request went out: a failed send leaves the digest of an earlier change
    // still waiting for its answer.
    m_pendingPasswordDigest = newDigest;
    return true;
}

void PlayerState::setPlayerName(const std::string& name) {
    // Stored before the event, which carries no name, so listeners that read the record find the
    // new one.
    m_record.setName(name);
    GameEventBus::instance()->post(PlayerNameChangedEvent());
}

void PlayerState::sendGuideFlags(uint8_t flags) {
    NetWriter request("NET_SIC_update_guide", kUpdateGuideBytes);
    request.u8At(NetMsgHeader::kBytes, flags);
    // A success also clears the mark of an earlier failure. The record takes the byte either way,
    // so guideFlags() shows it at once and applyPlayerData() can join it with the server's.
    m_guideUnsent = !send(request);
    m_record.setGuideFlags(flags);
}

// Sends nothing itself: it raises a flag that stays up until clearResyncPending() or reset(), so
// several requests in a row ask for one synchronisation.
void PlayerState::requestResync(const char* why) {
    CCLog("PlayerState: %s; the next synchronisation brings the server's state", why);
    m_resyncPending = true;
}

void PlayerState::moveBuilding(uint32_t id, uint32_t cell) {
    s_building_info* record = findBuilding(id);
    // The one upper bound also stops negative cells: an event's -1 arrives here as 4294967295.
    // Whether another building occupies the cell is not checked.
    if (record == nullptr || record->cell == cell || cell > s_building_info::kMaxCell) return;
    record->cell = cell;
    sendBuildingPositions({{static_cast<int32_t>(id), static_cast<int32_t>(cell)}});
}

// A job is recorded at both ends: the workshop's worker field holds the target's id, and the
// target's holds the workshop's. The job kind tells where to look for the target: 1 a building, 2
// an animal, 4 a ground item. Both ends are cleared; a target that is gone does not keep the
// workshop from being freed.
void PlayerState::releaseWorker(uint32_t workshopId) {
    s_building_info* workshop = findBuilding(workshopId);
    // Callers may pass the -1 of a target without a workshop: as an unsigned id it finds no
    // building and nothing happens.
    if (workshop == nullptr || workshop->kind != kWorkshop) return;
    if (workshop->jobKind == 1) {
        if (s_building_info* target = findBuilding(static_cast<uint32_t>(workshop->worker))) {
            target->worker = -1;
            target->jobKind = 0;
        }
    } else if (workshop->jobKind == 2) {
        if (tagAnimal* animal = findAnimal(workshop->worker)) {
            // The record is emptied but stays in the map under its id, where createAnimal() can
            // revive it.
            animal->kind = 0;
            animal->hunt = -1;
            animal->catchStart = tagDWORDTime();
            animal->worker = -1;
            animal->capacity = 0;
            animal->empty = 1;
            animal->hunting = 0;
        }
    } else if (workshop->jobKind == 4) {
        if (s_plant_data* plant = GroundItemManager::instance()->find(workshop->worker)) {
            plant->present = 0;
            plant->cell = -1;
            plant->worker = -1;
            plant->gatherStart = tagDWORDTime();
        }
    }
    // Must come after the branches, which still need the target's id and the job kind.
    workshop->worker = -1;
    workshop->jobKind = 0;
    postPlayerStateEvent(GroundItemsChangedEvent());
    PendingWorkQueue::instance()->remove(static_cast<int32_t>(workshopId));
}

void PlayerState::releaseAnimalWorker(int32_t animalId) {
    const tagAnimal* animal = findAnimal(animalId);
    if (animal == nullptr) return;
    // The id is passed by value, which matters because the call resets this same field in the
    // animal. The events below go out even when no workshop was hunting it.
    releaseWorker(static_cast<uint32_t>(animal->worker));
    postPlayerStateEvent(BuildingBusyEvent(animalId, 0));
    postPlayerStateEvent(WorkerReleasedEvent(animalId));
}

// --- Game events ------------------------------------------------------------------------------

void PlayerState::onBuildingMoved(const GameEvent& event) {
    // The cast relies on the table in subscribeAll() pairing each handler with its own event id; a
    // wrong pair there would read another event's fields.
    const auto& moved = static_cast<const BuildingMovedEvent&>(event);
    moveBuilding(static_cast<uint32_t>(moved.buildingId), static_cast<uint32_t>(moved.cell));
}

void PlayerState::onDoUpgrade(const GameEvent& event) {
    upgrade(static_cast<const DoUpgradeEvent&>(event).buildingId);
}

void PlayerState::onDoCreateBuilding(const GameEvent& event) {
    const auto& e = static_cast<const DoCreateBuildingEvent&>(event);
    // The overload with five arguments, which takes an id already chosen; the one with four picks
    // the next free id itself.
    createBuilding(e.buildingId, e.goods, e.kind, e.cell, e.variant);
}

void PlayerState::onStartHunt(const GameEvent& event) {
    startHunt(static_cast<const StartHuntEvevt&>(event).animalId);
}

void PlayerState::onBuildableState(const GameEvent& event) {
    const auto& e = static_cast<const BuildableStateEvent&>(event);
    buildableA = e.valueA;
    buildableB = e.valueB;
}

void PlayerState::onShopIdChanged(const GameEvent& event) {
    // Changes the record only; no request goes out from here.
    m_record.setI32At(PlayerRecord::kShopId, static_cast<const ShopIdChangedEvent&>(event).goods);
}

void PlayerState::onWorkshopBought(const GameEvent&) {
    // Keeps the local count current between two player data messages, since workshopPrice() goes
    // by the number already bought.
    m_record.setU32At(PlayerRecord::kWorkshopsBought,
                      m_record.u32At(PlayerRecord::kWorkshopsBought) + 1u);
}
