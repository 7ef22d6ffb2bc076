#pragma once
#include <cstdint>

#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCScale9Sprite;
class CCSprite;

// A bag slot: the item's picture in its quality frame, the held count, and a spark (with a
// slash in state 1) that the owner lights. Its control leads to the item: a locked item only
// says so; a spirit not held to its hint, a held one to its compose; a soul to its source.
class ItemButton : public CoverButton, public LayoutBindings<ItemButton> {
public:
    static ItemButton* create();

    void setItem(int32_t itemId, int32_t held) {
        m_itemId = itemId;
        m_held = held;
    }
    // Shows the item as the bag holds it: enabled, its icon, "X " and the held count (0 when
    // none is held), the quality frames of its colour, the soul marks of item type 2, grey while
    // the item is locked, the notice hidden. An item without a row shows nothing more (logged).
    void setItem(int32_t itemId);
    int32_t itemId() const { return m_itemId; }

    // Frame and the control's backgrounds of quality 1 to 4.
    void setQuality(int32_t quality);
    void showSpark(int32_t state);

    void onClickedspiritpack(CCObject* sender, CCControlEvent event);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCControlButton* button() const { return mBtn; }
    CCNode* noticeMark() const { return mNotice; }
    CCLabelBMFont* countLabel() const { return mNum; }
    CCScale9Sprite* pad() const { return mdk; }
    CCNode* spark() const { return mSpark; }
    CCNode* slash() const { return mSlash; }
    CCSprite* icon() const { return mIcon; }

private:
    friend class LayoutBindings<ItemButton>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(ItemButton& o, F&& f);
    static const LayoutButton<ItemButton> kButtons[];

    int32_t m_itemId = 0;
    int32_t m_held = 0;

    CCSprite* mIcon = nullptr;  // nodes of the layout
    CCLabelBMFont* mNum = nullptr;
    CCControlButton* mBtn = nullptr;
    CCSprite* mCover = nullptr;
    CCNode* mSpark = nullptr;
    CCNode* mSlash = nullptr;
    CCNode* mNotice = nullptr;
    CCScale9Sprite* mdk = nullptr;
};

class ItemButtonLoader : public UILoader<ItemButton, CCNodeLoader, ItemButtonLoader> {};
