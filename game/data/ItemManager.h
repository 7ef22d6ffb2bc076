#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/f_singleton.h"

class CCNode;
class NetMsg;
struct ItemInfo;

// One item of the bag: who owns it, how many are held (1 or more while the entry exists) and
// its row of the item table (null when the table has none; the row belongs to ItemData).
struct BagEntry {
    uint32_t owner = 0;
    uint32_t itemId = 0;
    int32_t count = 0;
    const ItemInfo* info = nullptr;
};

// The player's bag by item id: the whole bag after login, items the server adds after lotteries,
// take-outs (only those the item table knows; others are logged and dropped) and purchases, and the
// counts the client adds and takes itself when it pays with items or receives them. It also chooses
// the compose popup of an item and tells whether an item's button is still locked. Main thread
// only; owns its entries.
class ItemManager : public CCObject, public f_singleton<ItemManager, static_instance_policy> {
public:
    // What the bag asks of the compose screens, which live above the client state: open the
    // compose popup of a class read from a layout under the UI root and fill it for the item
    // (false when the popup could not be opened). The program installs them; unset, the bag
    // logs and goes on.
    struct ComposeScreens {
        std::function<bool(const char* layout, const char* className, int32_t itemId)> open;
    };

    // The platform goods whose purchase delivers an item pack, and where each channel's six lie.
    static constexpr uint32_t kFirstPackGoods = 12003;
    static constexpr uint32_t kPacksPerChannel = 6;

    ItemManager();
    ~ItemManager() override;

    // Adds count to the item's entry, creating it for the player when none is held; the new
    // count. A count below 1 adds nothing (logged): an entry never holds less than one.
    int32_t addItem(int32_t itemId, int32_t count);
    int32_t itemCount(int32_t itemId) const;
    const BagEntry* findItem(int32_t itemId) const;
    // Every entry takes its row of the item table afresh (after the tables were reloaded).
    void refreshRows();
    // Takes count away; the entry goes when it falls below 1. The callers check the count first:
    // removing an item that is not held is a programming error and traps.
    void removeItem(int32_t itemId, int32_t count);

    // The entry point of the hero and item screens: the held item's compose, or the compose
    // popup of an item not held.
    void openCompose(int32_t itemId);
    // For a held soul item (item type 1 or 2): use type 0 opens its compose popup, -1 shows
    // "item_soul_max"; anything else does nothing.
    void openComposeHeld(int32_t itemId);
    // The compose popup by the item's row: none for an item that composes into nothing, the
    // one-stuff popup without stuff_id, else the two-stuff popup.
    void openComposeForItem(int32_t itemId);
    // Composes one of the held source item's target: its count of the source (and of the
    // stuff, when the recipe names one) and the meat are paid, the target added, the change
    // posted and the server told. 1 when composed, and when the meat is short: parked behind
    // the meat exchange box, or, when the storages cannot hold the cost, refused with the
    // resource manager's storage notice alone. 0 when the source is not held, composes into
    // nothing, its counts are short (with the "item_soul_not_enough" notice), or the meat could
    // not be paid. Whatever is not composed now takes, adds and sends nothing.
    int32_t compose(int32_t itemId);
    // Whether the item's recipe can be met with the bag as it is now (the meat aside); false
    // for an item without a row or one that composes into nothing.
    bool canCompose(int32_t itemId) const;
    // Whether the item's button stays locked, by its relation group, item type and colour; an
    // item without a row is not locked.
    bool isLockedItem(int32_t itemId) const;

    // The item ids of a take-out result (the hero and resource lotteries' draws), in order;
    // false (logged) when its count is negative or names more ids than the message holds.
    static bool takeOutIds(const NetMsg& msg, std::vector<uint32_t>& ids);

    void setComposeScreens(ComposeScreens screens) { m_screens = std::move(screens); }
    const std::map<uint32_t, BagEntry>& bag() const { return m_bag; }

private:
    void onItemInfo(const NetMsg& msg, int);
    void onTakeOut(const NetMsg& msg, int);
    void onRmbBuyShop(const NetMsg& msg, int);
    void onSkillPills(const NetMsg& msg, int);
    void onComposeAfterExchange(const GameEvent& event);
    void subscribeAll(bool on);

    std::map<uint32_t, BagEntry> m_bag;
    ComposeScreens m_screens;
};

// The node's rectangle in world coordinates; far off screen (-99999, -999999, 1, 1) for no node
// or a node without a parent.
CCRect nodeWorldRect(CCNode* node);
