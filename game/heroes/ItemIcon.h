#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
class PopLayer;

// An item picture with its quality frame and background and a held/needed count, as the hero
// and compose screens show it. Its info control leads to where the item comes from and then
// closes the owner popup, when it has one. The item's button and its title are hidden once
// loaded; the compose popups show them at an item the player lacks.
class ItemIcon : public CCNode, public LayoutBindings<ItemIcon> {
public:
    static ItemIcon* create();

    void setItemId(int32_t itemId) { m_itemId = itemId; }
    // Shows the item: its picture, quality, "held/needed" (shown when asked) and the spirit
    // mark (unless asked to hide it); the cover only over a soul item (item type 2). An item
    // without a row is only kept.
    void setItem(int32_t itemId, int32_t held, int32_t needed, bool showCount, bool hideSpirit);
    int32_t itemId() const { return m_itemId; }
    // The popup closed after the info control (not retained: the popup holds the icon).
    void setOwner(PopLayer* owner) { m_owner = owner; }

    // Frame and background of quality 1 (green) to 4 (orange); another quality leaves them.
    void setQuality(int32_t quality);
    // "held/needed", white when held reaches needed, else red; count and pad take visible.
    void setCount(int32_t held, int32_t needed, bool visible);
    void hideButton();

    void onClickedHeroSpiritInfo(CCObject* sender, CCControlEvent event);

    // Nodes of the layout that other screens and the tests read.
    CCSprite* cover() const { return mCover; }
    CCControlButton* itemButton() const { return mItemBtn; }
    CCLabelTTF* itemButtonLabel() const { return mItemBtnTitle; }
    CCNode* pad() const { return mPad; }
    CCLabelBMFont* quantityLabel() const { return mQuantity; }
    CCControlButton* spiritMark() const { return mSpirit; }

private:
    friend class LayoutBindings<ItemIcon>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(ItemIcon& o, F&& f);
    static const LayoutButton<ItemIcon> kButtons[];
    void onLayoutBound();

    int32_t m_itemId = 0;
    PopLayer* m_owner = nullptr;

    CCSprite* mCover = nullptr;  // nodes of the layout
    CCLabelBMFont* mQuantity = nullptr;
    CCSprite* mItemIcon = nullptr;
    CCSprite* mBG = nullptr;
    CCNode* mPad = nullptr;
    CCControlButton* mSpirit = nullptr;
    CCControlButton* mItemBtn = nullptr;
    CCLabelTTF* mItemBtnTitle = nullptr;
};

class ItemIconLoader : public UILoader<ItemIcon, CCNodeLoader, ItemIconLoader> {};
