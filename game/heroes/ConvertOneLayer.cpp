#include "game/heroes/ConvertOneLayer.h"

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/ui/bindMember.h"

bool ConvertOneLayer::fill(int32_t itemId) {
    if (!membersBound({mLeft, mRight, mLeftTitle, mRightTitle})) return false;
    ItemManager* bag = ItemManager::instance();
    const BagEntry* entry = bag->findItem(itemId);
    const ItemInfo* source =
        entry && entry->info ? entry->info : ItemData::instance()->find(itemId);
    const ItemInfo* target = source ? ItemData::instance()->find(source->compose) : nullptr;
    if (target == nullptr) {
        CCLog("ConvertOneLayer: item %d or what it composes into has no row", itemId);
        return false;
    }
    const ItemInfo& from = *source;
    const ItemInfo& to = *target;
    showName(mLeftTitle, from);
    placeCell(mLeft, itemId, bag->itemCount(itemId), from.num, true);
    showName(mRightTitle, to);
    placeCell(mRight, to.id, 1, 1, false);
    showRecipe(itemId, from, to);
    return true;
}

bool ConvertOneLayer::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                                CCNode* node) {
    if (target != this) return false;
    CCString* name = memberVariableName;
    return bindMember(name, "mLeft", node, mLeft) || bindMember(name, "mRight", node, mRight) ||
           bindMember(name, "mLeftTitle", node, mLeftTitle) ||
           bindMember(name, "mRightTitle", node, mRightTitle) ||
           ConvertLayer::onAssignCCBMemberVariable(target, memberVariableName, node);
}
