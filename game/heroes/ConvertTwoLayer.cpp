#include "game/heroes/ConvertTwoLayer.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/bindMember.h"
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

bool ConvertTwoLayer::fill(int32_t itemId) {
    if (!membersBound({mSrcRoot, mMaterRoot, mDesRoot, mSrcRootTitle, mMaterRootTitle,
                       mDesRootTitle, button_back}))
        return false;
    ItemManager* bag = ItemManager::instance();
    ItemData* table = ItemData::instance();
    const BagEntry* entry = bag->findItem(itemId);
    const ItemInfo* source = entry && entry->info ? entry->info : table->find(itemId);
    const ItemInfo* stuff = source ? table->find(source->stuff_id) : nullptr;
    const ItemInfo* target = source ? table->find(source->compose) : nullptr;
    if (stuff == nullptr || target == nullptr) {
        CCLog("ConvertTwoLayer: item %d, its stuff or what it composes into has no row", itemId);
        return false;
    }
    showName(mSrcRootTitle, *source);
    placeCell(mSrcRoot, itemId, bag->itemCount(itemId), source->num, true);
    showName(mMaterRootTitle, *stuff);
    placeCell(mMaterRoot, stuff->id, bag->itemCount(stuff->id), source->stuff_num, true);
    showName(mDesRootTitle, *target);
    placeCell(mDesRoot, target->id, 1, 1, false);
    showRecipe(itemId, *source, *target);
    button_back->setVisible(soldInStore(target->id) && !bag->canCompose(itemId));
    return true;
}

void ConvertTwoLayer::onClickedOwn(CCObject*, CCControlEvent) {
    if (StoreLayer* store = openStore(getUIRoot())) store->showPage(kItemGoodsClass);
    close();
}

SEL_CCControlHandler ConvertTwoLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* selectorName) {
    if (target == this && std::string(selectorName) == "onClickedOwn")
        return static_cast<SEL_CCControlHandler>(&ConvertTwoLayer::onClickedOwn);
    return ConvertLayer::onResolveCCBCCControlSelector(target, selectorName);
}

bool ConvertTwoLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                CCNode* node) {
    if (target != this) return false;
    CCString* name = memberVariableName;
    return bindMember(name, "mSrcRoot", node, mSrcRoot) ||
           bindMember(name, "mMaterRoot", node, mMaterRoot) ||
           bindMember(name, "mDesRoot", node, mDesRoot) ||
           bindMember(name, "mSrcRootTitle", node, mSrcRootTitle) ||
           bindMember(name, "mMaterRootTitle", node, mMaterRootTitle) ||
           bindMember(name, "mDesRootTitle", node, mDesRootTitle) ||
           bindMember(name, "button_back", node, button_back) ||
           ConvertLayer::onAssignCCBMemberVariable(target, memberVariableName, node);
}

void ConvertTwoLayer::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    ConvertLayer::onNodeLoaded(node, nodeLoader);
    if (button_back) button_back->setVisible(false);
}
