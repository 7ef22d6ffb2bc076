/*
 * Shows one soldier type's icon, price, level and remaining count from values its owner passes in.
 * Type, level, count and affordability are remembered, so a repeated call with the same values
 * leaves the labels and icon untouched. showPayable() compares against the price that set()
 * stored, so set() comes first.
 */
#include "game/battle/DispatchBtn.h"

#include <cstdio>
#include <string>

#include "engine/CCProtocols.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/SoldierData.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

DispatchBtn* DispatchBtn::create() {
    return UIFactory::createInitialised<DispatchBtn>();
}

void DispatchBtn::set(int32_t type, int32_t level) {
    if (type != m_type) {
        m_type = type;
        const SoldierData* soldiers = SoldierData::instance();
        if (const SoldierInfo* row = soldiers->find(type))
            UIHelpers::showFrame(mIcon, row->pic_name + "1.png");
        m_price = soldiers->levelCost(type, level);
        mCost->setString(std::to_string(m_price).c_str());
    }
    if (level != m_level) {
        m_level = level;
        mLevel->setString(std::to_string(level).c_str());
    }
    // The marks are hidden on each call, even when type and level are unchanged, so a caller that
    // wants one shown must turn it on after set().
    if (mAtkStren && mHPStren) {
        mAtkStren->setVisible(false);
        mHPStren->setVisible(false);
    }
}

void DispatchBtn::setCount(int32_t count) {
    if (count == m_count) return;
    m_count = count;
    char text[32];
    std::snprintf(text, sizeof text, "x%d", count);
    mNum->setString(text);
}

void DispatchBtn::showPayable(int64_t gold) {
    const bool payable = gold >= m_price;
    // An empty optional equals neither true nor false, so the first call colours the label either
    // way. Gold equal to the price counts as payable.
    if (m_payable == payable) return;
    m_payable = payable;
    if (auto* colour = dynamic_cast<CCRGBAProtocol*>(mCost))
        colour->setColor(GoodsCard::priceColour(payable));
}

void DispatchBtn::setGray(bool gray) {
    CoverButton::setGray(gray);
    // Runs after the base call, so that a grey the base put on the price is taken off again.
    if (auto* price = dynamic_cast<CCGrayScaleProtocol*>(mCost)) price->setGrayScale(false);
}

void DispatchBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    LayoutBindings<DispatchBtn>::onNodeLoaded(node, nodeLoader);
    CoverButton::onNodeLoaded(node, nodeLoader);
}
