#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCSprite;

// The head of one unlocked soldier type in the soldier camp's panel
// ("layout/common/sbyd_bat_xg.ccbi"): its icon and research level; the count stays hidden.
class SoldierHead : public CCNode, public LayoutBindings<SoldierHead> {
public:
    static constexpr char kLayout[] = "layout/common/sbyd_bat_xg.ccbi";

    static SoldierHead* create();

    // Nothing for a type without a soldier row.
    void fill(int32_t type);

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCLabelBMFont* countLabel() const { return mNum; }
    CCLabelBMFont* levelLabel() const { return mLevel; }

private:
    friend class LayoutBindings<SoldierHead>;
    template <class F>
    static void forEachMember(SoldierHead& p, F&& f) {
        f("mIcon", p.mIcon, LayoutMember::kOptional);
        f("mLevel", p.mLevel, LayoutMember::kOptional);
        f("mNum", p.mNum, LayoutMember::kOptional);
    }

    // The layout's nodes (its node tree holds them).
    CCSprite* mIcon = nullptr;
    CCLabelBMFont* mLevel = nullptr;
    CCLabelBMFont* mNum = nullptr;
};

class SoldierHeadLoader : public UILoader<SoldierHead, CCNodeLoader, SoldierHeadLoader> {};
