/*
 * Fills the compose popup that turns one kind of item into another: source on the left, target on
 * the right. fill supplies only the two rows and their cells; the base class decides when it runs
 * and closes the popup if it returns false.
 */
#include "game/heroes/ConvertOneLayer.h"

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"

ConvertOneLayer* ConvertOneLayer::create() {
    return UIFactory::createInitialised<ConvertOneLayer>();
}

bool ConvertOneLayer::fill(int32_t itemId) {
    if (!membersBound({mLeft, mRight, mLeftTitle, mRightTitle})) return false;
    ItemManager* bag = ItemManager::instance();
    const BagEntry* entry = bag->findItem(itemId);
    // The bag entry's row is preferred; an item not in the bag falls back to the table.
    const ItemInfo* source =
        entry && entry->info ? entry->info : ItemData::instance()->find(itemId);
    const ItemInfo* target = source ? ItemData::instance()->find(source->compose) : nullptr;
    // Also catches a missing source, since target is then null.
    if (target == nullptr) {
        CCLog("ConvertOneLayer: item %d or what it composes into has no row", itemId);
        return false;
    }
    const ItemInfo& from = *source;
    const ItemInfo& to = *target;
    showName(mLeftTitle, from);
    // from.num is how many of the source one compose needs.
    placeCell(mLeft, itemId, bag->itemCount(itemId), from.num, true);
    showName(mRightTitle, to);
    // Passing false leaves out the shortage marks and the arrow.
    placeCell(mRight, to.id, 1, 1, false);
    showRecipe(itemId, from, to);
    return true;
}

template <class F>
void ConvertOneLayer::forEachMember(ConvertOneLayer& o, F&& f) {
    // The shared members must be listed too, or membersBound would find them null and refuse every
    // fill.
    ConvertLayer::forEachMember(o, f);
    f("mLeft", o.mLeft, LayoutMember::kOptional);
    f("mRight", o.mRight, LayoutMember::kOptional);
    f("mLeftTitle", o.mLeftTitle, LayoutMember::kOptional);
    f("mRightTitle", o.mRightTitle, LayoutMember::kOptional);
}

const LayoutButton<ConvertOneLayer> ConvertOneLayer::kButtons[] = {
    {"onClickedOK", &ConvertLayer::onClickedOK},
    {"onClickedClose", &ConvertLayer::onClickedClose},
};
