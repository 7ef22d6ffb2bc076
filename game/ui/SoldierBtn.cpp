/*
 * Keeps the last type, level and count drawn and compares each new value with them, so the HUD can
 * call setSoldier repeatedly without redrawing unchanged labels. setSoldier handles the icon
 * itself and passes the rest to setLevel and setCount.
 */
#include "game/ui/SoldierBtn.h"

#include <cstdio>

#include "engine/core/CCString.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/SoldierData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

SoldierBtn* SoldierBtn::create() {
    return UIFactory::createInitialised<SoldierBtn>();
}

void SoldierBtn::setSoldier(int32_t type, int32_t count, int32_t level) {
    if (type != m_type) {
        m_type = type;
        const SoldierInfo* row = SoldierData::instance()->find(type);
        // The first variant of the soldier's pictures.
        if (row) UIHelpers::showFrame(mIcon, row->pic_name + "1.png");
    }
    setLevel(level);
    setCount(count);
}

void SoldierBtn::setLevel(int32_t level) {
    if (level == m_level) return;
    // Stored before the label is tested, so level() is right even in a layout without the label.
    m_level = level;
    if (mLevel) mLevel->setString(std::to_string(level).c_str());
}

void SoldierBtn::setCount(int32_t count) {
    if (count == m_count) return;
    m_count = count;
    char text[32];
    // A count of 12 reads "X 12"; the longest 32-bit number needs 14 bytes with the prefix and the
    // end mark.
    std::snprintf(text, sizeof text, "X %d", count);
    if (mNum) mNum->setString(text);
}

void SoldierBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    // Both bases have their own onNodeLoaded, and this override hides both, so each is called by
    // name.
    CoverButton::onNodeLoaded(node, nodeLoader);
    LayoutBindings<SoldierBtn>::onNodeLoaded(node, nodeLoader);
    if (mp && hp) {
        mp->setVisible(false);
        hp->setVisible(false);
    }
}

template <class F>
void SoldierBtn::forEachMember(SoldierBtn& o, F&& f) {
    f("mNum", o.mNum, LayoutMember::kOptional);
    f("mIcon", o.mIcon, LayoutMember::kOptional);
    f("mp", o.mp, LayoutMember::kOptional);
    f("hp", o.hp, LayoutMember::kOptional);
    f("mSel", o.mSel, LayoutMember::kOptional);
    f("mLevel", o.mLevel, LayoutMember::kOptional);
}
