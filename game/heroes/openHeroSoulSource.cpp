#include "game/heroes/openHeroSoulSource.h"

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/StringTable.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "game/heroes/openItemHints.h"
#include "game/heroes/showItemCell.h"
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
    hint->setItem(soulItem);
    // From the store the search button leads to the compose, and says so.
    if (hint->searchLabel())
        hint->searchLabel()->setString(StringTable::shared().get("compose_name"));
    // The soul's cell counts what the hero's purchase needs rather than the item's own number.
    if (hint->itemPad())
        showItemCell(hint->itemPad(), ItemHeroSpiritLayer::kCellTag, soulItem,
                     ItemManager::instance()->itemCount(soulItem), needed);
    return true;
}
