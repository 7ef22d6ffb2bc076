/*
 * Looks up an item's row and, by its type, relation and colour, picks the popup that tells where
 * the item comes from. Spirits are handled in openItemSource itself, while souls go on to
 * openSoulSource, which can also be called directly and so looks the row up again.
 */
#include "game/heroes/openItemSource.h"

#include "engine/core/CCCommon.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/heroes/GetItemConnectorLayer.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "game/heroes/openItemHints.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopup.h"

namespace {

constexpr int32_t kOpenItemSourceSpiritItemType = 1;
constexpr int32_t kOpenItemSourceSoulItemType = 2;
// The souls that the get-item hint explains.
constexpr int32_t kConnectorRelation = 20;
constexpr int32_t kConnectorColour = 3;

// The heroes whose lower spirits are not drawn as prizes.
bool withoutDrawPrize(const ItemInfo& row) {
    // Both halves must hold: relation 14 with colour 2 matches, relation 14 with colour 3 does
    // not.
    return (row.relation_id == 14 || row.relation_id == 51) && (row.color == 1 || row.color == 2);
}

}  // namespace

void openSoulSource(int32_t itemId) {
    const ItemInfo* row = ItemData::instance()->find(itemId);
    // Silent here, since openItemSource has already logged a missing row before it gets this far.
    if (row == nullptr) return;
    if (row->relation_id == kConnectorRelation && row->color == kConnectorColour) {
        if (GetItemConnectorLayer* hint = openGetItemConnectorLayer(getUIRoot()))
            hint->setItem(itemId);
        // Returns even when the hint could not be opened, so these souls never fall through to the
        // compose.
        return;
    }
    const int32_t source = ItemData::instance()->composeSource(itemId);
    // A source of 0 means that no item composes into this soul.
    if (source != 0) ItemManager::instance()->openCompose(source);
}

void openItemSource(int32_t itemId) {
    const ItemInfo* row = ItemData::instance()->find(itemId);
    if (row == nullptr) {
        CCLog("openItemSource: item %d has no row", itemId);
        return;
    }
    if (row->item_type == kOpenItemSourceSoulItemType) {
        openSoulSource(itemId);
        return;
    }
    if (row->item_type != kOpenItemSourceSpiritItemType) return;
    ItemHeroSpiritLayer* hint = openItemHeroSpiritLayer(getUIRoot());
    if (hint == nullptr) return;
    hint->setItem(itemId);
    if (!withoutDrawPrize(*row)) return;
    if (hint->drawPrizeNode()) hint->drawPrizeNode()->setVisible(false);
    CCNode* search = hint->searchNode();
    // Positions count from the parent's origin, so a parent 600 wide gives x = 300.
    if (search && search->getParent())
        search->setPositionX(search->getParent()->getContentSize().width / 2);
}
