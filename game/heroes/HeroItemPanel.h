#pragma once
#include <array>
#include <cstdint>

#include "engine/CCNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class ItemButton;

// The hero console's second information page ("layout/interface/heroconsole_psyche.ccbi"): the
// shown hero's soul items of colours 1 to 4 and its items of colours 1 to 3 as bag buttons, as
// many colours as the player's best hero has earned, with a lit mark per soul button shown. The
// slots are the layout's children tagged 0 to 3 (souls) and 4 to 6 (items), the marks those
// tagged 11 to 14; the buttons are read into the slots once, children of the slots.
class HeroItemPanel : public CCNode, public LayoutBindings<HeroItemPanel> {
public:
    static constexpr char kLayout[] = "layout/interface/heroconsole_psyche.ccbi";
    static constexpr char kButtonLayout[] = "layout/common/spiritpack_btn.ccbi";
    static constexpr int kSoulColours = 4;
    static constexpr int kItemColours = 3;
    static constexpr int kFirstSoulSlotTag = 0;
    static constexpr int kFirstItemSlotTag = 4;
    static constexpr int kFirstMarkTag = 11;

    static HeroItemPanel* create();

    // The colours shown by the highest star level among the player's heroes.
    static int32_t shownColours(int32_t bestStars);

    void setHero(int32_t type);
    int32_t heroType() const { return m_heroType; }

    // Null where a slot or the button's layout was missing.
    ItemButton* soulButton(int colour) const { return m_souls[colour - 1]; }
    ItemButton* itemButton(int colour) const { return m_items[colour - 1]; }
    CCNode* mark(int index) const { return m_marks[index]; }

private:
    friend class LayoutBindings<HeroItemPanel>;
    // The layout binds no member: the slots and marks are found by their tags.
    template <class F>
    static void forEachMember(HeroItemPanel&, F&&) {}
    // Reads the buttons into the slots and finds the marks.
    void onLayoutBound();

    std::array<ItemButton*, kSoulColours> m_souls{};
    std::array<ItemButton*, kItemColours> m_items{};
    std::array<CCNode*, kSoulColours> m_marks{};
    int32_t m_heroType = -1;
};

class HeroItemPanelLoader : public UILoader<HeroItemPanel, CCNodeLoader, HeroItemPanelLoader> {};
