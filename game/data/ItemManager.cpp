/*
 * Keeps the player's bag as entries by item id, each with a count and a pointer to its ItemData
 * row. Server messages replace the bag, add taken-out items or credit a bought pack, and the last
 * two then post events so that listeners can read the new state. The compose functions pick a
 * popup from the item's row and open it through an installed screen hook. The row pointers belong
 * to ItemData, so the bag depends on that table staying loaded or on refreshRows after a reload.
 */
#include "game/data/ItemManager.h"

#include "engine/CCNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/data/HeroEvents.h"
#include "game/data/ItemData.h"
#include "game/data/PlayerState.h"
#include "game/data/StoreData.h"
#include "game/data/StringTable.h"
#include "game/data/skillPills.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"

namespace {

// The counted lists: an i32 count at 8, the entries from 12.
constexpr uint32_t kItemManagerCountOffset = 8;
constexpr uint32_t kEntriesOffset = 12;
// One bag entry of the item list: {u32 owner, u32 item id, i32 count}.
constexpr uint32_t kBagEntryBytes = 12;
// One item id of a take-out list.
constexpr uint32_t kTakeOutEntryBytes = 4;
// The channel whose packs are the first six.
constexpr int32_t kFirstPacksChannel = 1;
// Where the compose popups stand.
constexpr const char* kOneStuffLayout = "layout/interface/composeclew_01.ccbi";
constexpr const char* kTwoStuffLayout = "layout/interface/composeclew_02.ccbi";

void postItemManagerEvent(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

// The count of a counted list when it is not negative and its entries lie inside the message;
// false (logged) otherwise.
bool countFits(const NetMsg& msg, const char* what, uint32_t entryBytes, uint32_t& count) {
    int32_t n = 0;
    NetReader(msg).i32At(kItemManagerCountOffset, n);
    // The message must have at least 12 bytes, which the subscriptions demand, because the
    // unsigned subtraction would wrap on a shorter one. Dividing the room, rather than multiplying
    // the count, keeps a huge count from overflowing: 40 bytes with 12-byte entries leave room for
    // 28 / 12 = 2.
    if (n < 0 || static_cast<uint32_t>(n) > (msg.size() - kEntriesOffset) / entryBytes) {
        CCLog("ItemManager: %s of %u bytes names %d entries; dropped", what, msg.size(), n);
        msg.refuse();
        return false;
    }
    count = static_cast<uint32_t>(n);
    return true;
}

}  // namespace

ItemManager::ItemManager() {
    subscribeAll(true);
}

ItemManager::~ItemManager() {
    subscribeAll(false);
    m_bag.clear();
}

void ItemManager::subscribeAll(bool on) {
    // One table serves both subscribing and unsubscribing, so a handler added here is also removed
    // by the destructor. The minimum sizes are what let the handlers read their fixed offsets
    // without a check of their own.
    const NetSubscription<ItemManager> handlers[] = {
        {"NET_SIS_send_item_info", &ItemManager::onItemInfo, NetMsgSize::atLeast(kEntriesOffset)},
        {"NET_SIS_take_out_result", &ItemManager::onTakeOut, NetMsgSize::atLeast(kEntriesOffset)},
        {"NET_SIS_resource_take_out", &ItemManager::onTakeOut, NetMsgSize::atLeast(kEntriesOffset)},
        {"NET_SIS_rmb_buy_shop", &ItemManager::onRmbBuyShop, NetMsgSize::atLeast(12)},
        {"NET_SIS_update_xisui_num", &ItemManager::onSkillPills, NetMsgSize::atLeast(12)},
    };
    NetDispatcher::instance()->setSubscribed(this, handlers, on);
    GameEventBus* bus = GameEventBus::instance();
    if (on)
        bus->subscribe(DoComposeItemAfterExchange::kId, this, &ItemManager::onComposeAfterExchange);
    else
        bus->unsubscribe(DoComposeItemAfterExchange::kId, this,
                         &ItemManager::onComposeAfterExchange);
}

// Returns the count held afterwards. A count below 1 changes nothing and returns what is held, 0
// for an absent item. A new entry may have a null info when the item table lacks the id.
int32_t ItemManager::addItem(int32_t itemId, int32_t count) {
    const uint32_t id = static_cast<uint32_t>(itemId);
    auto found = m_bag.find(id);
    if (count < 1) {
        CCLog("ItemManager: %d of item %d added; nothing changed", count, itemId);
        return found == m_bag.end() ? 0 : found->second.count;
    }
    if (found == m_bag.end()) {
        const BagEntry entry{PlayerState::instance()->record().playerId(), id, count,
                             ItemData::instance()->find(itemId)};
        return m_bag.emplace(id, entry).first->second.count;
    }
    // Counts saturate: a total past the largest count would wrap to nothing.
    BagEntry& entry = found->second;
    // The limit is tested by subtraction so that the test itself cannot overflow: with INT32_MAX -
    // 5 held, adding 10 gives INT32_MAX.
    entry.count = count > INT32_MAX - entry.count ? INT32_MAX : entry.count + count;
    return entry.count;
}

int32_t ItemManager::itemCount(int32_t itemId) const {
    const BagEntry* entry = findItem(itemId);
    return entry ? entry->count : 0;
}

const BagEntry* ItemManager::findItem(int32_t itemId) const {
    const auto found = m_bag.find(static_cast<uint32_t>(itemId));
    return found == m_bag.end() ? nullptr : &found->second;
}

// The caller must know the item is held, as an absent one traps. Taking as many as are held, or
// more, erases the entry, so a pointer from findItem must not be used afterwards.
void ItemManager::removeItem(int32_t itemId, int32_t count) {
    const auto found = m_bag.find(static_cast<uint32_t>(itemId));
    if (found == m_bag.end()) CC_TRAP("an item that is not in the bag was removed");
    found->second.count -= count;
    if (found->second.count < 1) m_bag.erase(found);
}

void ItemManager::openCompose(int32_t itemId) {
    if (findItem(itemId) != nullptr)
        openComposeHeld(itemId);
    else
        openComposeForItem(itemId);
}

// Only item types 1 and 2 go on from here. Use type 0 leads to the compose popup, -1 to a notice
// text, and other use types do nothing.
void ItemManager::openComposeHeld(int32_t itemId) {
    const BagEntry* entry = findItem(itemId);
    if (entry == nullptr || entry->info == nullptr) return;
    const ItemInfo& info = *entry->info;
    if (info.item_type != 1 && info.item_type != 2) return;
    if (info.use_type == 0)
        openComposeForItem(itemId);
    else if (info.use_type == -1)
        postItemManagerEvent(NoticeTextEvent(StringTable::shared().get("item_soul_max"), 0));
}

void ItemManager::openComposeForItem(int32_t itemId) {
    const BagEntry* entry = findItem(itemId);
    // A held item uses the row pointer of its entry even when that is null; the table is asked
    // only for an item not in the bag.
    const ItemInfo* info = entry ? entry->info : ItemData::instance()->find(itemId);
    if (info == nullptr) {
        CCLog("ItemManager: item %d has no row; no compose popup", itemId);
        return;
    }
    if (info->compose == -1) return;
    // A stuff_id of -1 means no second material, which selects the one-stuff layout and its
    // matching class; the two must be chosen together.
    const bool oneStuff = info->stuff_id == -1;
    const char* layout = oneStuff ? kOneStuffLayout : kTwoStuffLayout;
    const char* className = oneStuff ? "ConvertOneLayer" : "ConvertTwoLayer";
    if (!m_screens.open) {
        CCLog("ItemManager: no compose screens to open %s for item %d", className, itemId);
        return;
    }
    if (!m_screens.open(layout, className, itemId))
        CCLog("ItemManager: %s from \"%s\" could not be opened for item %d", className, layout,
              itemId);
}

bool ItemManager::isLockedItem(int32_t itemId) const {
    const BagEntry* entry = findItem(itemId);
    // Unlike the compose popup, this falls back to the table when a held entry has no row.
    const ItemInfo* info = entry && entry->info ? entry->info : ItemData::instance()->find(itemId);
    if (info == nullptr) return false;
    const int32_t colour = info->color;
    // The locked colours depend on both relation and item type: in relation 20, type 1 is locked
    // for colours 1 to 3 but type 2 only for 1 and 2. Items of other relations are not locked.
    switch (info->relation_id) {
        case 14:
        case 51:
            if (info->item_type == 2) return colour == 3 || colour == 4;
            if (info->item_type == 1) return colour == 3;
            return false;
        case 20:
            if (info->item_type == 2) return colour == 1 || colour == 2;
            if (info->item_type == 1) return colour >= 1 && colour <= 3;
            return false;
        default: return false;
    }
}

void ItemManager::onItemInfo(const NetMsg& msg, int) {
    uint32_t count = 0;
    if (!countFits(msg, "item list", kBagEntryBytes, count)) return;
    NetReader r(msg);
    // Cleared only after the count has been accepted, so a refused list leaves the old bag in
    // place. An accepted list is the whole bag, not an addition to it.
    m_bag.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = kEntriesOffset + kBagEntryBytes * i;
        BagEntry entry;
        r.u32At(at, entry.owner);
        r.u32At(at + 4, entry.itemId);
        r.i32At(at + 8, entry.count);
        // Entries without a positive count are left out, so that being in the bag means holding at
        // least one.
        if (entry.count < 1) continue;
        entry.info = ItemData::instance()->find(static_cast<int32_t>(entry.itemId));
        m_bag.emplace(entry.itemId, entry);
    }
}

// Clearing ItemData destroys the rows the entries point at. After a reload this must run before
// any info is read; an id the new table lacks gets null.
void ItemManager::refreshRows() {
    for (auto& [id, entry] : m_bag)
        entry.info = ItemData::instance()->find(static_cast<int32_t>(id));
}

bool ItemManager::takeOutIds(const NetMsg& msg, std::vector<uint32_t>& ids) {
    uint32_t count = 0;
    if (!countFits(msg, "take-out list", kTakeOutEntryBytes, count)) return false;
    NetReader r(msg);
    // Reached only for an accepted list, so a refused one leaves the caller's vector as it was.
    ids.assign(count, 0);
    for (uint32_t i = 0; i < count; ++i) r.u32At(kEntriesOffset + kTakeOutEntryBytes * i, ids[i]);
    return true;
}

void ItemManager::onTakeOut(const NetMsg& msg, int) {
    std::vector<uint32_t> ids;
    if (!takeOutIds(msg, ids)) return;
    // An id the item table does not know is no item the game has: it would only swell the bag.
    size_t unknown = 0;
    // Each id stands for one item, and repeats add up: 7, 7, 9 adds two of item 7 and one of item
    // 9. Only the first unknown id is logged by itself, the total after the loop.
    for (uint32_t id : ids) {
        if (ItemData::instance()->find(static_cast<int32_t>(id)))
            addItem(static_cast<int32_t>(id), 1);
        else if (unknown++ == 0)
            CCLog("ItemManager: the take-out names item %u, which the item table lacks; dropped",
                  id);
    }
    if (unknown > 1)
        CCLog("ItemManager: %zu ids of the take-out name no item; all dropped", unknown);
    postItemManagerEvent(ItemsChangedEvent());
}

void ItemManager::onRmbBuyShop(const NetMsg& msg, int) {
    uint32_t goodsId = 0;
    NetReader(msg).u32At(8, goodsId);
    AccountPlatform* platform = AccountPlatform::instance();
    const uint32_t first = platform->channelId() == kFirstPacksChannel
                               ? kFirstPackGoods
                               : kFirstPackGoods + kPacksPerChannel;
    const ShopGoods* goods = StoreData::instance()->find(goodsId);
    // The lower bound is tested first because the subtraction is unsigned.
    if (goodsId < first || goodsId - first >= kPacksPerChannel) {
        CCLog("ItemManager: pack %u is not one of this channel's; nothing added", goodsId);
    } else if (goods == nullptr) {
        CCLog("ItemManager: pack %u has no store row; nothing added", goodsId);
    } else {
        // The store row's first parameter is the item id, its second the count.
        addItem(goods->param[0], goods->param[1]);
        PlayerRecord& record = PlayerState::instance()->record();
        // The bit is counted from kFirstPackGoods, not from this channel's first pack, so the
        // packs of the two ranges never share a bit. Bag and record are both updated before the
        // events go out.
        record.setU32At(
            PlayerRecord::kPromotionsBought,
            record.u32At(PlayerRecord::kPromotionsBought) | 1u << (goodsId - kFirstPackGoods));
        postItemManagerEvent(ItemsChangedEvent());
        postItemManagerEvent(StoreItemBoughtEvent());
    }
    // Whatever was delivered, the purchase is over: the store must not wait for it.
    platform->setPurchasePending(false);
    platform->clearOnceBought();
}

void ItemManager::onSkillPills(const NetMsg& msg, int) {
    uint32_t count = 0;
    NetReader(msg).u32At(8, count);
    skillPills::setHeld(count);
}

void ItemManager::onComposeAfterExchange(const GameEvent& event) {
    // The cast relies on the handler being subscribed under this event's id alone.
    compose(static_cast<const DoComposeItemAfterExchange&>(event).itemId);
}

CCRect nodeWorldRect(CCNode* node) {
    CCNode* parent = node ? node->getParent() : nullptr;
    // A node without a parent has no world position; the tiny rectangle far off the screen keeps
    // touches from hitting it.
    if (parent == nullptr) return CCRect(-99999, -999999, 1, 1);
    const CCPoint corner = node->getPosition() - node->getAnchorPointInPoints();
    const CCSize& size = node->getContentSize();
    const CCPoint origin = parent->convertToWorldSpace(corner);
    // Both corners go through the parent, so its scale counts while the node's own does not.
    // Position (100, 50), anchor (20, 10) and size (40, 20) give corners (80, 40) and (120, 60); a
    // parent at the world origin with scale 2 makes that (160, 80) with size 80 by 40.
    const CCPoint end = parent->convertToWorldSpace(corner + CCPoint(size.width, size.height));
    return CCRect(origin.x, origin.y, end.x - origin.x, end.y - origin.y);
}
