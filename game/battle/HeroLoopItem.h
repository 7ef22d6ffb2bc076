#pragma once

#include "engine/extension/CCNodeLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCSprite;
struct ItemInfo;

// An item taken in battle ("layout/common/gainres.ccbi"): its icon on the frame and cover of
// its colour; the cover only for items of type 2.
class HeroLoopItem : public CCNode, public LayoutBindings<HeroLoopItem> {
public:
    static constexpr char kLayout[] = "layout/common/gainres.ccbi";

    static HeroLoopItem* create();

    // Nothing unless all three members are there.
    void fill(const ItemInfo& row);

    // The soul's cover, null where the layout leaves it out.
    CCSprite* cover() const { return mCover; }

private:
    friend class LayoutBindings<HeroLoopItem>;
    template <class F>
    static void forEachMember(HeroLoopItem& p, F&& f) {
        f("mItemIcon", p.mItemIcon, LayoutMember::kOptional);
        f("mQuanlityBG", p.mQuanlityBG, LayoutMember::kOptional);
        f("mCover", p.mCover, LayoutMember::kOptional);
    }

    CCSprite* mItemIcon = nullptr;  // nodes of the layout; any may be missing
    CCSprite* mQuanlityBG = nullptr;
    CCSprite* mCover = nullptr;
};

class HeroLoopItemLoader : public UILoader<HeroLoopItem, CCNodeLoader, HeroLoopItemLoader> {};
