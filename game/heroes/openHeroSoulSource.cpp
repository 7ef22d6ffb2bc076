#include "game/heroes/openHeroSoulSource.h"

#include "engine/core/CCCommon.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "game/heroes/ItemIcon.h"
#include "game/heroes/openItemHints.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/openPopup.h"

namespace {

constexpr char kCellLayout[] = "layout/common/composeclew_btn.ccbi";

ItemIcon* readCell(const ItemInfo& item, int32_t needed) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("ItemIcon", ItemIconLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* cell = dynamic_cast<ItemIcon*>(reader->readNodeGraphFromFile(kCellLayout));
    if (!cell) {
        CCLog("openHeroSoulSource: the item cell %s cannot be read", kCellLayout);
        return nullptr;
    }
    cell->setItemId(item.id);
    if (cell->mItemIcon) UIHelpers::showFrame(cell->mItemIcon, item.icon);
    cell->setQuality(item.color);
    cell->setCount(ItemManager::instance()->itemCount(item.id), needed, true);
    return cell;
}

}  // namespace

bool openHeroSoulSource(int32_t soulItem, int32_t needed) {
    const ItemInfo* item = ItemData::instance()->find(soulItem);
    if (!item) {
        CCLog("openHeroSoulSource: soul item %d has no row", soulItem);
        return false;
    }
    ItemHeroSpiritLayer* hint = openItemHeroSpiritLayer(getUIRoot());
    if (!hint) return false;
    hint->shopMode = true;
    if (hint->mHeroShow) {
        hint->mHeroShow->removeAllChildrenWithCleanup(true);
        if (ItemIcon* cell = readCell(*item, needed)) {
            const CCSize& size = hint->mHeroShow->getContentSize();
            cell->setPosition(CCPoint(size.width / 2, size.height / 2));
            hint->mHeroShow->addChild(cell);
        }
    }
    hint->setItem(soulItem);
    return true;
}
