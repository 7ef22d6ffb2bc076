/*
 * Shows a recipe that uses up two items and yields a third, and offers the store when the recipe
 * cannot be met. The layout loader binds the nodes and buttons through the two tables at the end,
 * onLayoutBound then hides the store button, and fill writes one item's recipe into the bound
 * nodes. A false from fill means nothing was written, because all checks come before the first
 * change to a node.
 */
#include "game/heroes/ConvertTwoLayer.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/ui/CoverButton.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"

namespace {

// The store's goods class of items.
constexpr int kItemGoodsClass = 4;

// The targets the store sells, whose popup leads there.
bool soldInStore(int32_t target) {
    return target == 20102 || target == 20202 || target == 20402;
}

}  // namespace

ConvertTwoLayer* ConvertTwoLayer::create() {
    return UIFactory::createInitialised<ConvertTwoLayer>();
}

bool ConvertTwoLayer::fill(int32_t itemId) {
    // The members are bound as optional, so this test is what keeps the code below from using a
    // null node.
    if (!membersBound({mSrcRoot, mMaterRoot, mDesRoot, mSrcRootTitle, mMaterRootTitle,
                       mDesRootTitle, button_back}))
        return false;
    ItemManager* bag = ItemManager::instance();
    ItemData* table = ItemData::instance();
    const BagEntry* entry = bag->findItem(itemId);
    // The row in the bag entry comes first; the item table serves an item that is not in the bag
    // or whose entry carries no row.
    const ItemInfo* source = entry && entry->info ? entry->info : table->find(itemId);
    const ItemInfo* stuff = source ? table->find(source->stuff_id) : nullptr;
    const ItemInfo* target = source ? table->find(source->compose) : nullptr;
    // Without a source row both lookups above give null, so this one test covers all three rows
    // and source can be dereferenced below.
    if (stuff == nullptr || target == nullptr) {
        CCLog("ConvertTwoLayer: item %d, its stuff or what it composes into has no row", itemId);
        return false;
    }
    showName(mSrcRootTitle, *source);
    placeCell(mSrcRoot, itemId, bag->itemCount(itemId), source->num, true);
    showName(mMaterRootTitle, *stuff);
    placeCell(mMaterRoot, stuff->id, bag->itemCount(stuff->id), source->stuff_num, true);
    showName(mDesRootTitle, *target);
    // The target is what the recipe yields, so it gets a fixed 1 and 1 in place of a bag count and
    // a need.
    placeCell(mDesRoot, target->id, 1, 1, false);
    showRecipe(itemId, *source, *target);
    // Both conditions must hold: for target 20202 the button shows while the recipe cannot be met
    // and hides once it can.
    button_back->setVisible(soldInStore(target->id) && !bag->canCompose(itemId));
    return true;
}

void ConvertTwoLayer::onClickedOwn(CCObject*, CCControlEvent) {
    // The popup closes even when no store could be opened.
    if (StoreLayer* store = openStore(getUIRoot())) store->showPage(kItemGoodsClass);
    close();
}

template <class F>
void ConvertTwoLayer::forEachMember(ConvertTwoLayer& o, F&& f) {
    // f is passed on as an lvalue and not forwarded, since it is called again for the members
    // below.
    ConvertLayer::forEachMember(o, f);
    f("mSrcRoot", o.mSrcRoot, LayoutMember::kOptional);
    f("mMaterRoot", o.mMaterRoot, LayoutMember::kOptional);
    f("mDesRoot", o.mDesRoot, LayoutMember::kOptional);
    f("mSrcRootTitle", o.mSrcRootTitle, LayoutMember::kOptional);
    f("mMaterRootTitle", o.mMaterRootTitle, LayoutMember::kOptional);
    f("mDesRootTitle", o.mDesRootTitle, LayoutMember::kOptional);
    f("button_back", o.button_back, LayoutMember::kOptional);
}

const LayoutButton<ConvertTwoLayer> ConvertTwoLayer::kButtons[] = {
    {"onClickedOK", &ConvertLayer::onClickedOK},
    {"onClickedClose", &ConvertLayer::onClickedClose},
    {"onClickedOwn", &ConvertTwoLayer::onClickedOwn},
};

void ConvertTwoLayer::onLayoutBound() {
    // This method hides the one of the base class, so the base's steps run only through this call.
    ConvertLayer::onLayoutBound();
    if (button_back) button_back->setVisible(false);
}
