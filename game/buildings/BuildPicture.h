#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCSprite;

// A picture tile of a building type ("layout/common/dt_Bat_xg.ccbi") with a count ("X3") or the
// "new" mark. Its layout binds "mPicture", "mText" and "mNew"; a missing one traps when the
// layout is read.
class BuildPicture : public CCNode, public LayoutBindings<BuildPicture> {
public:
    static constexpr char kLayout[] = "layout/common/dt_Bat_xg.ccbi";

    static BuildPicture* create();

    // Both labels hidden; for a type of the building table its level-1 picture, then "X" and a
    // non-zero count, or the "new" mark for count 0. A type without entry keeps both hidden.
    void setBuilding(int32_t type, int32_t count);

    CCSprite* picture() const { return mPicture; }
    CCLabelTTF* text() const { return mText; }
    CCNode* newMark() const { return mNew; }

private:
    friend class LayoutBindings<BuildPicture>;
    template <class F>
    static void forEachMember(BuildPicture& p, F&& f) {
        f("mPicture", p.mPicture);
        f("mText", p.mText);
        f("mNew", p.mNew);
    }

    CCSprite* mPicture = nullptr;  // the node tree holds these
    CCLabelTTF* mText = nullptr;
    CCNode* mNew = nullptr;
};

class BuildPictureLoader : public UILoader<BuildPicture, CCNodeLoader, BuildPictureLoader> {};
