#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class ItemButton;

// The popup that announces an item the player was given ("layout/interface/hddj.ccbi"): the
// item's name and its bag cell, which shows the picture in its frame only and cannot be
// pressed. Hidden until shown; a missing layout member traps.
class GainItemLayer : public PopLayer, public LayoutBindings<GainItemLayer> {
public:
    static constexpr const char* kCellLayout = "layout/common/spiritpack_btn.ccbi";

    // A new autoreleased popup, or null.
    static GainItemLayer* create();

    // Shows the item with the ordinary dim; an item without a row closes the popup unseen.
    void setItem(int32_t itemId);
    int32_t itemId() const { return m_itemId; }
    // The item's cell; null before an item is shown or when its layout cannot be read.
    ItemButton* cell() const { return m_cell; }

    void onClickedOK(CCObject* sender, CCControlEvent event) { close(); }

    // Nodes of the layout that other screens and the tests read.
    CCLabelTTF* nameLabel() const { return mItemName; }
    CCNode* itemPad() const { return mNodeItem; }

private:
    friend class LayoutBindings<GainItemLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(GainItemLayer& o, F&& f);
    static const LayoutButton<GainItemLayer> kButtons[];
    void onLayoutBound();

    int32_t m_itemId = -1;         // none
    ItemButton* m_cell = nullptr;  // in mNodeItem

    CCLabelTTF* mItemName = nullptr;  // the popup's tree holds them
    CCNode* mNodeItem = nullptr;
};

class GainItemLayerLoader : public UILoader<GainItemLayer, CCLayerLoader, GainItemLayerLoader> {};
