/*
 * Keeps the player's buildings and diamonds for the loopback server and applies the requests that
 * build, upgrade, move, harvest, hunt and clear. handle passes a request to its on-method, which
 * reads the fields, checks them together with the change pairs, and only then alters the village.
 * A refusal adds a data error to the answer, and a success that moves stored resources adds a sync
 * of what the storages hold. Payment comes after the other checks because it takes effect at once.
 * Workshops and their targets find each other by number through worker and jobKind.
 */
#include "tools/loopback/LoopbackVillage.h"

#include <algorithm>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace {

// Building kinds whose records hold a resource.
constexpr int16_t kLobby = 1;
constexpr int16_t kGoldMine = 2;
constexpr int16_t kGoldStorage = 3;
constexpr int16_t kLoggingCamp = 5;
constexpr int16_t kWoodStorage = 6;
// Unlike the kinds above, a workshop has no resource field in heldField; what matters in its
// record is its job.
constexpr int16_t kWorkshop = 11;
// A workshop's job and a target's job: building; a workshop's hunt and clearing.
constexpr int16_t kBuildingJob = 1;
// For a hunt or a clearing the workshop's worker field holds the animal's or plant's number, not a
// building id.
constexpr int16_t kCatchJob = 2;
constexpr int16_t kGatherJob = 4;
// The resources of prices.
constexpr int32_t kGoldResource = 0;
constexpr int32_t kWoodResource = 1;
constexpr int32_t kMeatResource = 2;
constexpr int32_t kDiamondsResource = 3;
// The last word of an end paid with diamonds.
constexpr int32_t kPaidWithDiamonds = 1;
// The fixed parts of the requests, before their change pairs, and the pairs' width.
constexpr size_t kCreateBytes = 26;
constexpr size_t kUpgradeBytes = 16;
constexpr size_t kUpgradeEndBytes = 24;
constexpr size_t kCancelBytes = 12;
constexpr size_t kMoveBytes = 16;
constexpr size_t kCollectBytes = 12;
constexpr size_t kCatchBytes = 18;
constexpr size_t kCatchEndBytes = 26;
constexpr size_t kGatherBytes = 16;
constexpr size_t kGatherEndBytes = 32;
// A pair is a building id and an amount, four bytes each.
constexpr size_t kPairBytes = 8;
// Lists: the count after the header, the records after the count.
constexpr size_t kVillageListCount = 8;
constexpr size_t kVillageListRecords = 12;
// The settlement: the prestige at 8 and the battle's change at 12, three hero entries of 22
// bytes from 16 (none), the count of amounts at 130 and their pairs from 134.
constexpr size_t kSettledPrestige = 8;
constexpr size_t kSettledChange = 12;
constexpr size_t kSettledCount = 130;
constexpr size_t kSettledPairs = 134;

// What a cancelled upgrade gives back at most: half of its price, in its resource.
LoopbackPrice halved(LoopbackPrice price) {
    // Integer division drops the odd unit: 1001 gives back 500 at most. The price is a copy, so
    // the caller's stays whole.
    price.amount /= 2;
    return price;
}

// Producers have a resource field like the storages, but canApply refuses to pay from or into them
// and heldAmounts leaves them out; onCollect is what empties them.
bool producer(int16_t kind) {
    return kind == kGoldMine || kind == kLoggingCamp;
}

// Kinds whose building and upgrading the game finishes without telling the server (walls,
// workshops, ornaments): the server finishes them itself. The pack gives them no building
// time, so both sides finish them at once.
constexpr int16_t kWall = 8;
constexpr int16_t kFirstOrnament = 100;
constexpr int16_t kLastOrnament = 102;
bool endsUnreported(int16_t kind) {
    // onCreate and onUpgrade ask this right after the start and call finish themselves, since no
    // end request will come for these kinds.
    return kind == kWall || kind == kWorkshop || (kind >= kFirstOrnament && kind <= kLastOrnament);
}

}  // namespace

// Buildings are loaded before upgrades, because an upgrade looks up both its building and its
// workshop in the map.
LoopbackVillage::LoopbackVillage(const LoopbackPlayerFile& player, const tagDWORDTime& now)
    : m_owner(player.playerId), m_goodsKinds(player.goodsKinds), m_diamonds(player.diamonds) {
    for (const LoopbackPlayerFile::Building& b : player.buildings) {
        Building record;
        record.id = b.id;
        record.kind = b.kind;
        record.level = b.level;
        record.cell = b.cell;
        // Kinds without a resource field have no place for the file's held amount, so it is
        // ignored for them.
        if (const auto held = heldField(record.kind)) record.*held = b.held;
        if (producer(record.kind)) record.harvestTime = now;
        m_buildings.insert_or_assign(record.id, record);
    }
    for (const LoopbackPlayerFile::Upgrade& u : player.upgrades) {
        const auto found = m_buildings.find(u.building);
        // An upgrade of an unknown building is skipped, and so is a second one for the same
        // building: the first keeps its workshop.
        if (found == m_buildings.end() || found->second.upgrading()) continue;
        found->second.upgradeStart = now;
        assignWorker(found->second, u.workshop);
    }
}

// True means that the id was known, even when the request was refused; for an unknown id the
// answer is left untouched so that another handler can take it.
bool LoopbackVillage::handle(uint32_t id, const Bytes& request, const tagDWORDTime& now,
                             std::vector<Bytes>& answer) {
    if (id == messageId("NET_SIC_create_building")) return onCreate(request, now, answer);
    if (id == messageId("NET_SIC_building_up_level")) return onUpgrade(request, now, answer);
    if (id == messageId("NET_SIC_building_up_level_end")) return onUpgradeEnd(request, now, answer);
    if (id == messageId("NET_SIC_building_up_level_cancel")) return onCancel(request, now, answer);
    if (id == messageId("NET_SIC_building_change_pos")) return onMove(request, answer);
    if (id == messageId("NET_SIC_collect_building_resource"))
        return onCollect(request, now, answer);
    if (id == messageId("NET_SIC_catch_animal")) return onCatch(request, answer);
    if (id == messageId("NET_SIC_catch_animal_end")) return onCatchEnd(request, answer);
    if (id == messageId("NET_SIC_gather_plant")) return onGather(request, answer);
    if (id == messageId("NET_SIC_gather_plant_end")) return onGatherEnd(request, answer);
    if (id == messageId("NET_SIC_change_ornament_flag")) return onOrnamentFlag(request, answer);
    if (id == messageId("NET_SIC_sell_ornament")) return onSellOrnament(request, answer);
    return false;
}

Bytes LoopbackVillage::buildingList() const {
    // The size is fixed from the number of buildings before any record is written, so the loop
    // below must write exactly one record for each.
    NetWriter list(
        "NET_SIS_get_player_building_data",
        static_cast<uint32_t>(kVillageListRecords + Building::kBytes * m_buildings.size()));
    list.u32At(kVillageListCount, static_cast<uint32_t>(m_buildings.size()));
    size_t at = kVillageListRecords;
    for (const auto& entry : m_buildings) {
        write(entry.second, list, at);
        at += Building::kBytes;
    }
    return list.bytes();
}

// Reads pairs from offset for as long as a whole one fits. A 42-byte creation has 16 bytes after
// its fixed 26, hence two pairs; leftover bytes are ignored, and an offset at the end gives no
// pairs.
std::vector<LoopbackVillage::Change> LoopbackVillage::changesOf(const Bytes& request,
                                                                size_t offset) {
    const NetReader r(request.data(), request.size());
    std::vector<Change> changes;
    for (size_t at = offset; r.holds(at, kPairBytes); at += kPairBytes) {
        Change change{0, 0};
        r.u32At(at, change.buildingId);
        r.u32At(at + 4, change.amount);
        // A pair with building id 0 is an empty slot, not a change.
        if (change.buildingId != 0) changes.push_back(change);
    }
    return changes;
}

// Returns a pointer to the member that holds the kind's resource, so that callers can read or
// change it without a switch of their own. It is null for kinds that hold none; test it before use
// unless the kind is known to have one.
uint32_t LoopbackVillage::Building::*LoopbackVillage::heldField(int16_t kind) {
    switch (kind) {
        case kLobby: return &Building::meat;
        case kGoldMine:
        case kGoldStorage: return &Building::gold;
        case kLoggingCamp:
        case kWoodStorage: return &Building::wood;
        default: return nullptr;
    }
}

// Checks a whole list before apply changes anything, so a request is taken completely or not at
// all. Each pair must name an existing storage or the lobby. An empty list passes.
bool LoopbackVillage::canApply(const std::vector<Change>& changes, bool spend) const {
    // Several pairs may name one storage: what they take together must be there.
    std::map<uint32_t, uint64_t> taken;
    for (const Change& change : changes) {
        const auto found = m_buildings.find(change.buildingId);
        if (found == m_buildings.end()) return false;
        const Building& b = found->second;
        const auto held = heldField(b.kind);
        if (held == nullptr || producer(b.kind)) return false;
        // With 100 held, two pairs of 60 each fit alone but reach 120 together and are refused.
        // The 64-bit sum keeps large amounts from wrapping past the test.
        taken[change.buildingId] += change.amount;
        if (spend && taken[change.buildingId] > b.*held) return false;
    }
    return true;
}

// Call it only with a list that canApply accepted for the same spend: at() throws on an unknown
// id, and the member pointer is used without a null test.
void LoopbackVillage::apply(const std::vector<Change>& changes, bool spend) {
    for (const Change& change : changes) {
        Building& b = m_buildings.at(change.buildingId);
        const auto held = heldField(b.kind);
        b.*held = spend ? b.*held - change.amount : b.*held + change.amount;
    }
}

// Links both sides: the target stores the workshop's id and the workshop stores the target's. A
// negative or unknown number, or one of another kind of building, links nothing, and the target's
// work goes on without a worker. The target need not be in the map yet, as only its id is used.
void LoopbackVillage::assignWorker(Building& target, int32_t workshop) {
    const auto found = m_buildings.find(static_cast<uint32_t>(workshop));
    if (workshop < 0 || found == m_buildings.end() || found->second.kind != kWorkshop) return;
    target.worker = workshop;
    target.jobKind = kBuildingJob;
    found->second.worker = static_cast<int32_t>(target.id);
    found->second.jobKind = kBuildingJob;
}

// Undoes assignWorker on both sides. The workshop is found through target.worker, so it has to be
// freed before that field is reset. A target without a worker is simply reset.
void LoopbackVillage::releaseWorker(Building& target) {
    const auto found = m_buildings.find(static_cast<uint32_t>(target.worker));
    if (target.worker >= 0 && found != m_buildings.end()) {
        found->second.worker = -1;
        found->second.jobKind = 0;
    }
    target.worker = -1;
    target.jobKind = 0;
}

// Lays out one building record from at. The offsets are the wire format that the building list
// uses, so a field cannot move without changing what the game reads.
void LoopbackVillage::write(const Building& b, NetWriter& w, size_t at) const {
    w.u32At(at + 0, b.id);
    w.u32At(at + 4, m_owner);
    w.i16At(at + 8, b.kind);
    w.i16At(at + 10, b.level);
    w.u32At(at + 12, b.cell);
    w.u32At(at + 16, b.upgradeStart.value());
    w.u32At(at + 20, b.harvestTime.value());
    w.u32At(at + 24, b.wood);
    w.u32At(at + 28, b.gold);
    w.u32At(at + 32, b.meat);
    // Bytes 36 to 41 of the record are not written here, so the worker does not follow directly on
    // the meat.
    w.i32At(at + 42, b.worker);
    w.i16At(at + 46, b.jobKind);
    w.i16At(at + 48, b.variant);
}

// Collects the full amount in each storage and in the lobby, zeros included. Both the sync and the
// settlement send this list.
std::vector<LoopbackVillage::Change> LoopbackVillage::heldAmounts() const {
    std::vector<Change> amounts;
    for (const auto& entry : m_buildings) {
        const Building& b = entry.second;
        const auto held = heldField(b.kind);
        if (held && !producer(b.kind)) amounts.push_back({entry.first, b.*held});
    }
    return amounts;
}

void LoopbackVillage::writeChanges(const std::vector<Change>& changes, NetWriter& writer,
                                   size_t at) {
    for (const Change& change : changes) {
        writer.u32At(at, change.buildingId);
        writer.u32At(at + 4, change.amount);
        at += kPairBytes;
    }
}

// Sends absolute amounts, not differences, so one sync is enough to bring the game's storages in
// line whatever changed before it.
Bytes LoopbackVillage::resourceSync() const {
    const std::vector<Change> amounts = heldAmounts();
    NetWriter sync("NET_SIS_syn_build_resource",
                   static_cast<uint32_t>(kVillageListRecords + kPairBytes * amounts.size()));
    sync.u32At(kVillageListCount, static_cast<uint32_t>(amounts.size()));
    writeChanges(amounts, sync, kVillageListRecords);
    return sync.bytes();
}

// Ends a battle: pays its gold cost, stores the loot and reports the resulting amounts. The
// message is built last so that its pairs show the storages after both steps.
Bytes LoopbackVillage::settle(const std::array<uint32_t, 3>& goldWoodMeat, uint32_t goldPaid,
                              int32_t prestige, int32_t change,
                              const std::function<int32_t(int16_t, int16_t)>& capacity) {
    std::array<uint32_t, 3> taken = goldWoodMeat;
    // Looted gold pays first. With 500 looted and 700 to pay, the loot is used up and 200 are owed
    // by the gold storages; with 700 looted and 500 to pay, 200 are left to store and nothing is
    // owed.
    const uint32_t paidFromLoot = std::min(goldPaid, taken[0]);
    taken[0] -= paidFromLoot;
    uint32_t owed = goldPaid - paidFromLoot;
    for (auto& [id, b] : m_buildings) {
        // The storages pay in turn, each at most what it holds, until nothing is owed.
        if (b.kind != kGoldStorage || owed == 0) continue;
        const uint32_t paid = std::min(owed, b.gold);
        b.gold -= paid;
        owed -= paid;
    }
    // This order must match the gold, wood and meat order of goldWoodMeat, since one index serves
    // both arrays.
    const int16_t kinds[] = {kGoldStorage, kWoodStorage, kLobby};
    // Without a capacity function the loot is not stored, as putAway needs one to call.
    if (capacity)
        for (size_t type = 0; type < taken.size(); ++type)
            putAway(kinds[type], taken[type], capacity);
    const std::vector<Change> amounts = heldAmounts();
    NetWriter settled("NET_SIS_combat_settle_accounts_end",
                      static_cast<uint32_t>(kSettledPairs + kPairBytes * amounts.size()));
    settled.i32At(kSettledPrestige, prestige);
    settled.i32At(kSettledChange, change);
    settled.u32At(kSettledCount, static_cast<uint32_t>(amounts.size()));
    writeChanges(amounts, settled, kSettledPairs);
    return settled.bytes();
}

// Takes the first lobby found; a village without one has level 0.
int16_t LoopbackVillage::lobbyLevel() const {
    for (const auto& [id, b] : m_buildings)
        if (b.kind == kLobby) return b.level;
    return 0;
}

// Takes all the pairs or, if one of them cannot be paid, none. The caller is not told which;
// charge is the variant that reports it.
void LoopbackVillage::pay(const Bytes& request, size_t offset) {
    const std::vector<Change> changes = changesOf(request, offset);
    if (canApply(changes, true)) apply(changes, true);
}

// With a price, the pairs have to match it as takePrice demands. With a null price, which callers
// pass when no price function is set, the pairs themselves say what is taken, provided the
// storages hold it.
bool LoopbackVillage::charge(const LoopbackPrice* price, const Bytes& request, size_t offset) {
    const std::vector<Change> changes = changesOf(request, offset);
    if (price != nullptr) return takePrice(*price, changes);
    if (!canApply(changes, true)) return false;
    apply(changes, true);
    return true;
}

// Tells whether all pairs name holders of the price's resource and add up to no more than its
// amount. It serves as a ceiling for refunds, while takePrice also asks for the exact sum.
bool LoopbackVillage::within(const LoopbackPrice& price, const std::vector<Change>& changes) const {
    // Diamonds and unknown resources give kind 0, which none of the storage kinds has, so pairs
    // sent for them fail.
    const int16_t holder = price.resource == kGoldResource   ? kGoldStorage
                           : price.resource == kWoodResource ? kWoodStorage
                           : price.resource == kMeatResource ? kLobby
                                                             : 0;
    uint64_t total = 0;
    for (const Change& change : changes) {
        const auto found = m_buildings.find(change.buildingId);
        if (found == m_buildings.end() || found->second.kind != holder) return false;
        total += change.amount;
    }
    return price.amount >= 0 && total <= static_cast<uint64_t>(price.amount);
}

// Takes exactly the price or nothing, and tells which. Every test of a resource comes before its
// first subtraction.
bool LoopbackVillage::takePrice(const LoopbackPrice& price, const std::vector<Change>& changes) {
    if (price.amount < 0) return false;
    const auto amount = static_cast<uint32_t>(price.amount);
    if (price.resource == kGoldResource || price.resource == kWoodResource) {
        uint64_t total = 0;
        for (const Change& change : changes) total += change.amount;
        // For a price of 500 gold, pairs of 300 and 200 pass, while a sum of 499 or 501 is
        // refused. A price of 0 passes with no pairs.
        if (!within(price, changes) || total != amount || !canApply(changes, true)) return false;
        apply(changes, true);
        return true;
    }
    // Meat and diamonds are not taken through storage pairs.
    if (!changes.empty()) return false;
    if (price.resource == kMeatResource) {
        for (auto& [id, b] : m_buildings) {
            if (b.kind != kLobby) continue;
            // The first lobby found decides: if its meat falls short the price is refused, and no
            // other building is tried.
            if (b.meat < amount) return false;
            b.meat -= amount;
            return true;
        }
        // Without a lobby only a free price can be met.
        return amount == 0;
    }
    if (price.resource == kDiamondsResource) {
        if (m_diamonds < price.amount) return false;
        m_diamonds -= price.amount;
        return true;
    }
    return false;
}

Bytes LoopbackVillage::dataError() {
    return NetWriter("NET_SIS_data_error", 8).bytes();
}

// Builds a new record under the id that the game chose, which must not be in use. The goods gives
// the kind through m_goodsKinds. The reads themselves make sure that the fixed 26 bytes are there.
bool LoopbackVillage::onCreate(const Bytes& request, const tagDWORDTime& now,
                               std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    int32_t workshop = -1, goods = 0;
    uint32_t id = 0, cell = 0;
    int16_t variant = 0;
    if (!r.i32At(8, workshop) || !r.u32At(12, id) || !r.u32At(16, cell) || !r.i32At(20, goods) ||
        !r.i16At(24, variant) || m_buildings.count(id) != 0 ||
        m_goodsKinds.find(goods) == m_goodsKinds.end() || cell > kMaxCell) {
        answer.push_back(dataError());
        return true;
    }
    const int16_t kind = m_goodsKinds.at(goods);
    LoopbackPrice price;
    // The number of workshops bought so far goes into the price, so the counter may rise only
    // after this one is charged.
    if (m_prices.construction) price = m_prices.construction(goods, kind, m_workshopsBought);
    if (!charge(m_prices.construction ? &price : nullptr, request, kCreateBytes)) {
        answer.push_back(dataError());
        return true;
    }
    // A workshop bought with the beginners' goods is free and raises no later price.
    if (kind == kWorkshop && (!m_prices.construction || price.amount > 0)) ++m_workshopsBought;
    Building record;
    record.id = id;
    record.kind = kind;
    record.cell = cell;
    record.variant = variant;
    record.upgradeStart = now;
    // The workshop is linked before the record is stored, so the copy in the map already carries
    // its worker.
    assignWorker(record, workshop);
    Building& built = m_buildings.insert_or_assign(id, record).first->second;
    // This must work on the stored building, not on the local record, because finish changes its
    // level, start time and worker.
    if (endsUnreported(built.kind)) finish(built, now);
    answer.push_back(resourceSync());
    return true;
}

bool LoopbackVillage::onUpgrade(const Bytes& request, const tagDWORDTime& now,
                                std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    uint32_t id = 0;
    int32_t workshop = -1;
    // The upgrading test keeps a second request from charging again and restarting a running
    // upgrade.
    if (!r.u32At(8, id) || !r.i32At(12, workshop) || m_buildings.count(id) == 0 ||
        m_buildings.at(id).upgrading()) {
        answer.push_back(dataError());
        return true;
    }
    Building& b = m_buildings.at(id);
    LoopbackPrice price;
    // The price depends on the level before the upgrade; finish raises the level later. onCancel
    // asks with the same level for that reason.
    if (m_prices.upgrade) price = m_prices.upgrade(b.kind, b.level);
    if (!charge(m_prices.upgrade ? &price : nullptr, request, kUpgradeBytes)) {
        answer.push_back(dataError());
        return true;
    }
    // The start is set only after the charge succeeded, so a refused payment leaves the building
    // as it was.
    b.upgradeStart = now;
    assignWorker(b, workshop);
    if (endsUnreported(b.kind)) finish(b, now);
    answer.push_back(resourceSync());
    return true;
}

bool LoopbackVillage::onUpgradeEnd(const Bytes& request, const tagDWORDTime& now,
                                   std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    uint32_t id = 0;
    int32_t price = 0, flag = 0;
    // payFinish stands last because it takes diamonds: the tests before it must all have passed.
    // On success nothing is added to the answer, as no stored resource changed.
    if (request.size() < kUpgradeEndBytes || !r.u32At(8, id) || !r.i32At(16, price) ||
        !r.i32At(20, flag) || m_buildings.count(id) == 0 || !m_buildings.at(id).upgrading() ||
        !payFinish(flag, price)) {
        answer.push_back(dataError());
        return true;
    }
    finish(m_buildings.at(id), now);
    return true;
}

// The one place where building or upgrading completes, whether the game reports the end or the
// server ends it itself. Clearing the start time lets the building be upgraded again.
void LoopbackVillage::finish(Building& b, const tagDWORDTime& now) {
    b.upgradeStart = tagDWORDTime();
    ++b.level;
    // A producer's harvest time restarts with its new level.
    if (producer(b.kind)) b.harvestTime = now;
    releaseWorker(b);
}

bool LoopbackVillage::onCancel(const Bytes& request, const tagDWORDTime& now,
                               std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    uint32_t id = 0;
    const std::vector<Change> refund = changesOf(request, kCancelBytes);
    // The refund may come to at most half of the price for the current level. If that was 1001
    // gold, pairs of 300 and 200 pass and 300 and 201 do not. Sending no pairs at all is allowed
    // and gives nothing back.
    if (!r.u32At(8, id) || m_buildings.count(id) == 0 || !m_buildings.at(id).upgrading() ||
        !canApply(refund, false) ||
        (m_prices.upgrade &&
         !within(halved(m_prices.upgrade(m_buildings.at(id).kind, m_buildings.at(id).level)),
                 refund))) {
        answer.push_back(dataError());
        return true;
    }
    // The refund goes in while the building is still in the map, since a pair may name the
    // cancelled building itself.
    apply(refund, false);
    Building& b = m_buildings.at(id);
    // The workshop must be freed before a building of level 0 is erased below: its id is known
    // only from this record, and b is invalid after the erase.
    releaseWorker(b);
    b.upgradeStart = tagDWORDTime();
    if (producer(b.kind)) b.harvestTime = now;
    // A building whose construction is cancelled was never built.
    if (b.level == 0) m_buildings.erase(id);
    answer.push_back(resourceSync());
    return true;
}

bool LoopbackVillage::onMove(const Bytes& request, std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    uint32_t id = 0, cell = 0;
    if (request.size() < kMoveBytes || !r.u32At(8, id) || !r.u32At(12, cell) ||
        m_buildings.count(id) == 0 || cell > kMaxCell) {
        answer.push_back(dataError());
        return true;
    }
    // The new cell is stored without an answer; only a refusal is told.
    m_buildings.at(id).cell = cell;
    return true;
}

// Finds a building only if its kind is from 100 to 102. The null result stands for both an unknown
// id and another kind of building, so the two ornament requests cannot touch anything else.
LoopbackVillage::Building* LoopbackVillage::ornament(uint32_t id) {
    const auto found = m_buildings.find(id);
    if (found == m_buildings.end()) return nullptr;
    const int16_t kind = found->second.kind;
    return kind >= kFirstOrnament && kind <= kLastOrnament ? &found->second : nullptr;
}

bool LoopbackVillage::onOrnamentFlag(const Bytes& request, std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    uint16_t variant = 0;
    uint32_t id = 0;
    // The variant takes two bytes at 8, so the id follows at 10. A short request ends in the same
    // null as a wrong id.
    Building* b = r.u16At(8, variant) && r.u32At(10, id) ? ornament(id) : nullptr;
    if (!b) {
        answer.push_back(dataError());
        return true;
    }
    b->variant = static_cast<int16_t>(variant);
    return true;
}

bool LoopbackVillage::onSellOrnament(const Bytes& request, std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    uint32_t id = 0;
    // onCreate and onUpgrade finish ornaments at once, so one still being upgraded here comes from
    // the player file's upgrades.
    if (!r.u32At(8, id) || !ornament(id) || ornament(id)->upgrading()) {
        answer.push_back(dataError());
        return true;
    }
    m_buildings.erase(id);
    return true;
}

bool LoopbackVillage::onCollect(const Bytes& request, const tagDWORDTime& now,
                                std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    uint32_t id = 0;
    const std::vector<Change> stored = changesOf(request, kCollectBytes);
    // The id names the producer that is emptied and the pairs name the storages that receive.
    // canApply refuses a producer as receiver, so the two cannot be the same building.
    if (!r.u32At(8, id) || m_buildings.count(id) == 0 || !producer(m_buildings.at(id).kind) ||
        !canApply(stored, false)) {
        answer.push_back(dataError());
        return true;
    }
    apply(stored, false);
    // The producer is emptied: what the storages had no room for is lost.
    Building& harvested = m_buildings.at(id);
    // The kind was checked as a producer above, and both producer kinds have a resource field, so
    // the pointer is not null.
    harvested.*heldField(harvested.kind) = 0;
    harvested.harvestTime = now;
    answer.push_back(resourceSync());
    return true;
}

// A workshop is idle only when it has neither a target nor a job. A negative id is refused even
// though its cast to unsigned could match a building.
LoopbackVillage::Building* LoopbackVillage::idleWorkshop(int32_t id) {
    const auto found = m_buildings.find(static_cast<uint32_t>(id));
    if (id < 0 || found == m_buildings.end()) return nullptr;
    Building& b = found->second;
    return b.kind == kWorkshop && b.worker == -1 && b.jobKind == 0 ? &b : nullptr;
}

LoopbackVillage::Building* LoopbackVillage::workshopOn(int32_t target, int16_t jobKind) {
    for (auto& entry : m_buildings) {
        Building& b = entry.second;
        // The job has to match as well as the number: animal 7, plant 7 and building 7 would all
        // be stored as worker 7.
        if (b.kind == kWorkshop && b.worker == target && b.jobKind == jobKind) return &b;
    }
    return nullptr;
}

// Fills the buildings of one kind in turn up to their capacity; what finds no room is dropped.
// With a capacity of 1000, one storage at 900 and an empty one, 250 are split into 100 and 150.
// The capacity function must not be empty, which both callers test.
void LoopbackVillage::putAway(int16_t kind, uint64_t amount,
                              const std::function<int32_t(int16_t, int16_t)>& capacity) {
    for (auto& [id, b] : m_buildings) {
        if (b.kind != kind || amount == 0) continue;
        uint32_t& held = b.*heldField(b.kind);
        // The room is signed and 64 bits wide, so a storage above its capacity gives a negative
        // number and receives nothing, where an unsigned difference would wrap.
        const int64_t room = int64_t{capacity(b.kind, b.level)} - held;
        const uint64_t added = room > 0 ? std::min<uint64_t>(amount, uint64_t(room)) : 0;
        held += static_cast<uint32_t>(added);
        amount -= added;
    }
}

// Anything that is neither gold nor wood goes to the lobby, which holds the meat.
int16_t LoopbackVillage::storageKind(Resource resource) {
    return resource == Resource::kGold   ? kGoldStorage
           : resource == Resource::kWood ? kWoodStorage
                                         : kLobby;
}

// Stores up to the capacities and answers with one sync, even when all storages were full. The
// result is empty only when the village has no building for the resource.
std::vector<Bytes> LoopbackVillage::storeWithin(
    Resource resource, uint32_t amount, const std::function<int32_t(int16_t, int16_t)>& capacity) {
    // Without a capacity function there is no limit to keep, so store puts the whole amount in one
    // place.
    if (!capacity) return store(resource, amount);
    const int16_t kind = storageKind(resource);
    // The loop only finds out whether a storage of this kind exists; putAway then goes through all
    // of them itself.
    for (const auto& [id, b] : m_buildings)
        if (b.kind == kind) {
            putAway(kind, amount, capacity);
            return {resourceSync()};
        }
    return {};
}

// Puts the whole amount into the first building of the kind, with no regard to capacity.
std::vector<Bytes> LoopbackVillage::store(Resource resource, uint32_t amount) {
    const int16_t kind = storageKind(resource);
    for (auto& entry : m_buildings) {
        Building& b = entry.second;
        if (b.kind != kind) continue;
        b.*heldField(kind) += amount;
        return {resourceSync()};
    }
    return {};
}

// The message carries the new total, not the amount added.
Bytes LoopbackVillage::addDiamonds(int32_t diamonds) {
    m_diamonds += diamonds;
    NetWriter count("NET_SIS_syn_diamond", 12);
    count.i32At(8, m_diamonds);
    return count.bytes();
}

// Pays for ending work early. Only flag 1 takes diamonds; any other flag succeeds and ignores the
// price. As it takes them at once, callers put it at the end of their tests.
bool LoopbackVillage::payFinish(int32_t flag, int32_t price) {
    if (flag != kPaidWithDiamonds) return true;
    if (price < 0 || price > m_diamonds) return false;
    m_diamonds -= price;
    return true;
}

bool LoopbackVillage::onCatch(const Bytes& request, std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    uint16_t animal = 0;
    int32_t workshop = -1;
    Building* worker = nullptr;
    // The idle test also sets worker for use after the checks. The second lookup keeps two
    // workshops from hunting the same animal.
    if (request.size() < kCatchBytes || !r.u16At(8, animal) || !r.i32At(10, workshop) ||
        (worker = idleWorkshop(workshop)) == nullptr || workshopOn(animal, kCatchJob)) {
        answer.push_back(dataError());
        return true;
    }
    // Only the workshop's record changes, as animals have none here; onCatchEnd finds the workshop
    // again by this number and job.
    worker->worker = animal;
    worker->jobKind = kCatchJob;
    return true;
}

bool LoopbackVillage::onCatchEnd(const Bytes& request, std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    uint32_t lobby = 0, meat = 0;
    uint16_t animal = 0;
    int32_t price = 0, flag = 0;
    // The meat goes to the building that the request names, so it has to exist and be a lobby
    // before payFinish may take diamonds.
    if (request.size() < kCatchEndBytes || !r.u32At(8, lobby) || !r.u16At(12, animal) ||
        !r.u32At(14, meat) || !r.i32At(18, price) || !r.i32At(22, flag) ||
        m_buildings.count(lobby) == 0 || m_buildings.at(lobby).kind != kLobby ||
        !payFinish(flag, price)) {
        answer.push_back(dataError());
        return true;
    }
    // A hunt of the player file began before this server ran: no workshop of ours is on it.
    if (Building* worker = workshopOn(animal, kCatchJob)) {
        worker->worker = -1;
        worker->jobKind = 0;
    }
    m_buildings.at(lobby).meat += meat;
    answer.push_back(resourceSync());
    return true;
}

bool LoopbackVillage::onGather(const Bytes& request, std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    int32_t workshop = -1, plant = -1;
    const std::vector<Change> cost = changesOf(request, kGatherBytes);
    Building* worker = nullptr;
    // A clearing is paid for when it starts, so its pairs are checked here, together with the
    // workshop and the plant, before anything is taken.
    if (request.size() < kGatherBytes || !r.i32At(8, workshop) || !r.i32At(12, plant) ||
        (worker = idleWorkshop(workshop)) == nullptr || workshopOn(plant, kGatherJob) ||
        !canApply(cost, true)) {
        answer.push_back(dataError());
        return true;
    }
    apply(cost, true);
    worker->worker = plant;
    worker->jobKind = kGatherJob;
    answer.push_back(resourceSync());
    return true;
}

bool LoopbackVillage::onGatherEnd(const Bytes& request, std::vector<Bytes>& answer) {
    const NetReader r(request.data(), request.size());
    int32_t workshop = -1, plant = -1, found = 0, flag = 0, price = 0;
    const std::vector<Change> stored = changesOf(request, kGatherEndBytes);
    // The stored pairs are checked before payFinish takes diamonds, so a bad pair costs nothing.
    // Diamonds found by this clearing cannot pay for ending it: with 5 held and a price of 8 it is
    // refused, even if 10 were found.
    if (request.size() < kGatherEndBytes || !r.i32At(8, workshop) || !r.i32At(12, plant) ||
        !r.i32At(20, found) || !r.i32At(24, flag) || !r.i32At(28, price) || found < 0 ||
        !canApply(stored, false) || !payFinish(flag, price)) {
        answer.push_back(dataError());
        return true;
    }
    apply(stored, false);
    // A clearing of the player file began before this server ran: no workshop of ours is on it.
    if (Building* worker = workshopOn(plant, kGatherJob)) {
        worker->worker = -1;
        worker->jobKind = 0;
    }
    answer.push_back(resourceSync());
    // The new diamond total follows the resource sync only when the clearing found some.
    if (found > 0) answer.push_back(addDiamonds(found));
    return true;
}
