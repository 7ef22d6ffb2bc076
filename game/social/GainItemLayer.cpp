/*
 * Shows the popup for an item: its name and a picture cell read from the cell's own layout.
 * setItem looks the row up first, replaces the cell of an earlier call, strips the new one down
 * and then shows the popup.
 */
#include "game/social/GainItemLayer.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ItemData.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ItemButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readWithLoaders.h"

GainItemLayer* GainItemLayer::create() {
    return UIFactory::createInitialised<GainItemLayer>();
}

void GainItemLayer::setItem(int32_t itemId) {
    m_itemId = itemId;
    const ItemInfo* row = ItemData::instance()->find(itemId);
    if (row == nullptr) {
        CCLog("GainItemLayer: item %d has no row; nothing is announced", itemId);
        close();
        return;
    }
    mItemName->setString(row->name.c_str());
    // Without this a second setItem would add its cell on top of the old one.
    if (m_cell) m_cell->removeFromParentAndCleanup(true);
    // Null when the layout cannot be read and also when its root is not an ItemButton; the popup
    // is shown with the name either way.
    m_cell = dynamic_cast<ItemButton*>(readWithLoaders(
        {{"ItemButton", ItemButtonLoader::loader()}, {"CoverButton", CoverButtonLoader::loader()}},
        kCellLayout, nullptr, 0));
    if (m_cell) {
        addChildAligned(mNodeItem, m_cell, 1, 1, CCPointZero);
        m_cell->setItem(itemId);
        // The picture and its frame alone: no count, no notice, nothing to press.
        if (m_cell->button()) m_cell->button()->setEnabled(false);
        if (m_cell->noticeMark()) m_cell->noticeMark()->setVisible(false);
        if (m_cell->countLabel()) m_cell->countLabel()->setVisible(false);
        if (m_cell->pad()) m_cell->pad()->setVisible(false);
    } else {
        CCLog("GainItemLayer: %s cannot be read; the item shows without its cell", kCellLayout);
    }
    show(kDefaultDim);
}

template <class F>
void GainItemLayer::forEachMember(GainItemLayer& o, F&& f) {
    f("mItemName", o.mItemName);
    f("mNodeItem", o.mNodeItem);
}

const LayoutButton<GainItemLayer> GainItemLayer::kButtons[] = {
    {"onClickedOK", &GainItemLayer::onClickedOK},
};

void GainItemLayer::onLayoutBound() {
    // Keeps the popup unseen until setItem has filled it; an item without a row closes it still
    // hidden.
    setVisible(false);
}
