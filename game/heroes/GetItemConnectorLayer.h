#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CoverButton;

// The hint that tells how an item is got ("layout/interface/composeclew_04.ccbi"): the item's
// cell, name and description, and a button to the store's goods that closes the hero console
// on the way. Hidden once loaded; setItem fills and shows it.
class GetItemConnectorLayer : public PopLayer, public LayoutBindings<GetItemConnectorLayer> {
public:
    // The tag of the item cell in "mHeroShow", replaced by the next fill.
    static constexpr int kCellTag = 4712;

    // A new autoreleased popup, or null.
    static GetItemConnectorLayer* create();

    // Fills the hint for the item and shows it; an item without a row closes it (logged).
    void setItem(int32_t itemId);
    int32_t itemId() const { return m_itemId; }

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedClose(CCObject* sender, CCControlEvent event);

    // Nodes of the layout that other screens and the tests read.
    CCNode* itemPad() const { return mHeroShow; }
    CCLabelBMFont* titleLabel() const { return mTitle; }

private:
    friend class LayoutBindings<GetItemConnectorLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(GetItemConnectorLayer& o, F&& f);
    static const LayoutButton<GetItemConnectorLayer> kButtons[];
    void onLayoutBound();

    int32_t m_itemId = 0;

    CCNode* mHeroShow = nullptr;  // nodes of the layout
    CoverButton* mBtn = nullptr;
    CCLabelBMFont* mTitle = nullptr;
    CCLabelTTF* mNotice = nullptr;
};

class GetItemConnectorLayerLoader
    : public UILoader<GetItemConnectorLayer, CCLayerLoader, GetItemConnectorLayerLoader> {};
