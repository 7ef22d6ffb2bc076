#include "game/heroes/openHeroSoulSource.h"

#include "engine/core/CCCommon.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "game/heroes/ItemIcon.h"
#include "game/heroes/makeComposeCell.h"
#include "game/heroes/openItemHints.h"
#include "game/ui/openPopup.h"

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
        if (ItemIcon* cell = makeComposeCell()) {
            cell->setItem(soulItem, ItemManager::instance()->itemCount(soulItem), needed, true,
                          false);
            const CCSize& size = hint->mHeroShow->getContentSize();
            cell->setPosition(CCPoint(size.width / 2, size.height / 2));
            hint->mHeroShow->addChild(cell);
        }
    }
    hint->setItem(soulItem);
    return true;
}
