#pragma once
#include <cstdint>

#include "engine/extension/CCNodeLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCSprite;

// A soldier group of a battle ("layout/common/zdjs_sbBat_xg.ccbi"): its picture, level and
// count.
class SoldierIcon : public CCNode, public LayoutBindings<SoldierIcon> {
public:
    static constexpr char kLayout[] = "layout/common/zdjs_sbBat_xg.ccbi";

    static SoldierIcon* create();

    // The level and "X count"; the picture only when the soldier table knows the type.
    void set(int32_t type, int32_t count, int32_t level);

    // The level and the count it shows.
    CCLabelBMFont* level() const { return mLevel; }
    CCLabelBMFont* count() const { return mNum; }

private:
    friend class LayoutBindings<SoldierIcon>;
    template <class F>
    static void forEachMember(SoldierIcon& p, F&& f) {
        f("mLevel", p.mLevel);
        f("mNum", p.mNum);
        f("mIcon", p.mIcon);
    }

    CCLabelBMFont* mLevel = nullptr;  // nodes of the layout
    CCLabelBMFont* mNum = nullptr;
    CCSprite* mIcon = nullptr;
};

class SoldierIconLoader : public UILoader<SoldierIcon, CCNodeLoader, SoldierIconLoader> {};
