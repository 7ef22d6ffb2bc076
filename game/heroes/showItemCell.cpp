/*
 * Swaps the item cell shown in a holder for a fresh one.
 */
#include "game/heroes/showItemCell.h"

#include "engine/CCNode.h"
#include "game/heroes/ItemIcon.h"
#include "game/heroes/makeComposeCell.h"

ItemIcon* showItemCell(CCNode* holder, int tag, int32_t itemId, int32_t held, int32_t needed,
                       bool showCount, bool hideSpirit) {
    // The old cell goes first, so when no new one can be made the holder is left without a cell
    // under this tag.
    holder->removeChildByTag(tag, true);
    ItemIcon* cell = makeComposeCell();
    if (cell == nullptr) return nullptr;
    cell->setItem(itemId, held, needed, showCount, hideSpirit);
    const CCSize& size = holder->getContentSize();
    cell->setPosition(CCPoint(size.width / 2, size.height / 2));
    holder->addChild(cell, 0, tag);
    return cell;
}
