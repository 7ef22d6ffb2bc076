#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCSprite;

// The tile of an item an upgrade needs (usually a hero's soul): the item's icon in the frame
// of its colour, and an info control that leads to where the item comes from. Its parts are
// the layout's children tagged kFrameTag, kIconTag and kInfoTag; a missing one stays null.
class SoulTip : public CCNode, public LayoutBindings<SoulTip> {
public:
    static constexpr int kFrameTag = 1000;
    static constexpr int kIconTag = 2000;
    static constexpr int kInfoTag = 8080;

    static SoulTip* create();

    // The item must have a row (the step tables name only such items).
    void setItem(int32_t itemId);
    int32_t itemId() const { return m_itemId; }
    // Colour 1 green, 2 blue, 3 purple, 4 orange; another colour leaves the frame.
    void setFrameColour(int32_t colour);

    void onClickedHeroSpiritInfo(CCObject* sender, CCControlEvent event);

    CCSprite* frame() const { return m_frame; }
    CCSprite* icon() const { return m_icon; }
    CCControlButton* infoControl() const { return m_info; }

private:
    friend class LayoutBindings<SoulTip>;
    // The layout binds no member: the parts are found by their tags.
    template <class F>
    static void forEachMember(SoulTip&, F&&) {}
    static const LayoutButton<SoulTip> kButtons[];
    // Finds the parts.
    void onLayoutBound();

    int32_t m_itemId = 0;
    CCSprite* m_frame = nullptr;  // children of the tile
    CCSprite* m_icon = nullptr;
    CCControlButton* m_info = nullptr;
};

class SoulTipLoader : public UILoader<SoulTip, CCNodeLoader, SoulTipLoader> {};
