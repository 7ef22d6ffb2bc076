/*
 * Shows up to three rewards given as keys and, on OK, puts the item rewards into the bag.
 * showRewards hides the slots, lets showReward look up and fill one slot per key, and records the
 * keys that succeeded in m_kept. onClickedOK reads nothing but m_kept, so a reward that could not
 * be shown is not given either. The slots' nodes come from the layout, which must be bound before
 * showRewards runs.
 */
#include "game/social/GiftBagLayer.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/SerialRewardData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/itemQualityFrames.h"

namespace {

// The two constants share a number but not a meaning: this one is compared with a reward row's
// reward_type, the next with an item row's item_type.
constexpr int32_t kItemReward = 2;
constexpr int32_t kSoulItemType = 2;

// The icon of a resource reward (types 3 gold, 4 wood, 5 meat, 6 diamonds) in its size; "" for
// any other type.
std::string resourceRewardIcon(int32_t rewardType) {
    struct Icon {
        int32_t rewardType;
        unsigned resource;
        int size;
    };
    // The columns are the reward type, then the resource number and the size passed to
    // resourceIconPath; type 5 thus asks for resource 2 in size 1.
    static const Icon icons[] = {{3, 0, 2}, {4, 1, 2}, {5, 2, 1}, {6, 3, 1}};
    for (const Icon& icon : icons)
        if (icon.rewardType == rewardType)
            return UIHelpers::resourceIconPath(icon.resource, icon.size);
    return "";
}

std::string giftBagLayerCountText(int32_t count) {
    return "X" + std::to_string(count);
}

}  // namespace

GiftBagLayer* GiftBagLayer::create() {
    return UIFactory::createInitialised<GiftBagLayer>();
}

void GiftBagLayer::showRewards(const std::array<uint32_t, kSlots>& keys) {
    for (Slot& slot : m_slots) {
        slot.item->setVisible(false);
        slot.frame->setVisible(false);
        slot.icon->setVisible(false);
        slot.overlay->setVisible(false);
    }
    m_kept.fill(0);
    size_t kept = 0;
    // A reward stays in the slot of its key while m_kept closes the gaps: keys {7, 0, 9}, both
    // known, fill the first and third slots and give m_kept {7, 9, 0}.
    for (size_t i = 0; i < kSlots; ++i)
        if (keys[i] != 0 && showReward(m_slots[i], keys[i])) m_kept[kept++] = keys[i];
    show(kDefaultDim);
}

bool GiftBagLayer::showReward(Slot& slot, uint32_t key) {
    const SerialRewardInfo* reward = SerialRewardData::instance()->find(static_cast<int32_t>(key));
    if (reward == nullptr) {
        CCLog("GiftBagLayer: reward %u has no row; its slot stays empty", key);
        return false;
    }
    // Both lookups come before anything is made visible, so a false return leaves the slot as
    // hidden as showRewards made it.
    const ItemInfo* item = nullptr;
    if (reward->reward_type == kItemReward) {
        item = ItemData::instance()->find(reward->param1);
        if (item == nullptr) {
            CCLog("GiftBagLayer: reward %u gives item %d, which has no row; its slot stays empty",
                  key, reward->param1);
            return false;
        }
    }
    slot.item->setVisible(true);
    slot.frame->setVisible(true);
    if (item) {
        UIHelpers::showFrame(slot.frame, UIHelpers::qualityBoxPath(item->color));
        UIHelpers::showFrame(slot.icon, item->icon);
        slot.icon->setVisible(true);
        const bool soul = item->item_type == kSoulItemType;
        if (soul) UIHelpers::showFrame(slot.overlay, itemQualityFrame(item->color));
        slot.overlay->setVisible(soul);
        slot.count->setString(giftBagLayerCountText(reward->param2).c_str());
        slot.count->setVisible(true);
        return true;
    }
    // A resource has its amount in param1, while an item has its id there and its amount in
    // param2. A type without an icon still returns true, so its key is kept.
    const std::string icon = resourceRewardIcon(reward->reward_type);
    if (!icon.empty()) {
        UIHelpers::showFrame(slot.icon, icon);
        slot.icon->setVisible(true);
        slot.count->setString(giftBagLayerCountText(reward->param1).c_str());
        slot.count->setVisible(true);
    }
    return true;
}

void GiftBagLayer::onClickedOK(CCObject*, CCControlEvent) {
    for (uint32_t key : m_kept) {
        // The kept keys have no gaps, so the first 0 ends the list.
        if (key == 0) break;
        const SerialRewardInfo* reward =
            SerialRewardData::instance()->find(static_cast<int32_t>(key));
        if (reward && reward->reward_type == kItemReward)
            ItemManager::instance()->addItem(reward->param1, reward->param2);
    }
    close();
}

template <class F>
void GiftBagLayer::forEachMember(GiftBagLayer& o, F&& f) {
    f("mItemName", o.mItemName);
    for (size_t i = 0; i < kSlots; ++i) {
        Slot& slot = o.m_slots[i];
        // Layout names count from 1, so the first slot binds "mNodeItem1". Each joined name is a
        // temporary that dies with its statement, so f must not hold on to the pointer.
        const std::string n = std::to_string(i + 1);
        f(("mNodeItem" + n).c_str(), slot.item);
        f(("mQtPad" + n).c_str(), slot.frame);
        f(("mItemIcon" + n).c_str(), slot.icon);
        f(("mCover" + n).c_str(), slot.overlay);
        f(("mNum" + n).c_str(), slot.count);
    }
}

const LayoutButton<GiftBagLayer> GiftBagLayer::kButtons[] = {
    {"onClickedOK", &GiftBagLayer::onClickedOK},
};
