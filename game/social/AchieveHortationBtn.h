#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCScale9Sprite;
class CCSprite;

// One cell of the give-out parcel ("layout/common/achievehortation_btn.ccbi"): a resource or
// an item with its count, in its quality frame. Every member is required.
class AchieveHortationBtn : public CCNode, public LayoutBindings<AchieveHortationBtn> {
public:
    static constexpr const char* kLayout = "layout/common/achievehortation_btn.ccbi";

    // A new autoreleased cell, empty until its layout is read.
    static AchieveHortationBtn* create();

    // A resource (0 gold, 1 wood, 2 meat, 3 diamonds) and its amount.
    void setResource(int32_t type, uint32_t amount);
    // An item and its count, drawn from its table row; an item the table lacks leaves the cell
    // as laid out (logged).
    void setItem(int32_t itemId, uint32_t count);

    // Nodes of the layout that other screens and the tests read.
    CCSprite* cover() const { return mCover; }
    CCLabelBMFont* countLabel() const { return mNum; }

private:
    friend class LayoutBindings<AchieveHortationBtn>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(AchieveHortationBtn& o, F&& f);

    // The members (the cell's tree holds them).
    CCScale9Sprite* mQtPad = nullptr;
    CCSprite* mItemIcon = nullptr;
    CCSprite* mCover = nullptr;
    CCLabelBMFont* mNum = nullptr;
};

class AchieveHortationBtnLoader
    : public UILoader<AchieveHortationBtn, CCNodeLoader, AchieveHortationBtnLoader> {};
