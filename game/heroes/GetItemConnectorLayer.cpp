/*
 * Tells the player about one item and leads from there to the store. After the layout is bound the
 * hint stays hidden until setItem finds the item's row, fills the nodes and shows it; if anything
 * it needs is absent, it closes instead. The OK button opens the store and clears away both the
 * hero console and the hint, while the close button removes just the hint.
 */
#include "game/heroes/GetItemConnectorLayer.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/heroes/showItemCell.h"
#include "game/ui/CoverButton.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/openStore.h"

namespace {
// The store's goods class the hint leads to.
constexpr int kGoodsClass = 0;
}  // namespace

GetItemConnectorLayer* GetItemConnectorLayer::create() {
    return UIFactory::createInitialised<GetItemConnectorLayer>();
}

void GetItemConnectorLayer::setItem(int32_t itemId) {
    // The id is kept before the checks, so itemId() tells what was asked for even when the hint
    // closes again.
    m_itemId = itemId;
    const BagEntry* entry = ItemManager::instance()->findItem(itemId);
    const ItemInfo* row = entry && entry->info ? entry->info : ItemData::instance()->find(itemId);
    // mBtn is not tested because nothing here uses it.
    if (row == nullptr || !mHeroShow || !mTitle || !mNotice) {
        CCLog("GetItemConnectorLayer: item %d has no row or the layout lacks a member", itemId);
        close();
        return;
    }
    mTitle->setString(row->name.c_str());
    mNotice->setString(row->common_desc.c_str());
    // An item not in the bag has no entry and counts as 0, so with a num of 5 the cell gets 0 and
    // 5.
    showItemCell(mHeroShow, kCellTag, itemId, entry ? entry->count : 0, row->num);
    show(kDefaultDim);
}

void GetItemConnectorLayer::onClickedOK(CCObject*, CCControlEvent) {
    CCLayer* root = getUIRoot();
    if (StoreLayer* store = openStore(root)) store->showPage(kGoodsClass);
    // The cast gives null when no console is found, so the hint also works without one. close is
    // virtual, which lets the console save its page first.
    if (auto* console = dynamic_cast<PopLayer*>(findPopup("HeroConsoleLayer", root)))
        console->close();
    close();
}

void GetItemConnectorLayer::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

template <class F>
void GetItemConnectorLayer::forEachMember(GetItemConnectorLayer& o, F&& f) {
    f("mHeroShow", o.mHeroShow, LayoutMember::kOptional);
    f("mBtn", o.mBtn, LayoutMember::kOptional);
    f("mTitle", o.mTitle, LayoutMember::kOptional);
    f("mNotice", o.mNotice, LayoutMember::kOptional);
}

const LayoutButton<GetItemConnectorLayer> GetItemConnectorLayer::kButtons[] = {
    {"onClickedOK", &GetItemConnectorLayer::onClickedOK},
    {"onClickedClose", &GetItemConnectorLayer::onClickedClose},
};

void GetItemConnectorLayer::onLayoutBound() {
    setVisible(false);
}
