#include "game/battle/DispatchBtn.h"

#include <cstdio>
#include <string>

#include "engine/CCProtocols.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/SoldierData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/bindMember.h"

DispatchBtn* DispatchBtn::create() {
    return UIFactory::createInitialised<DispatchBtn>();
}

void DispatchBtn::set(int32_t type, int32_t level) {
    if (type != m_type) {
        m_type = type;
        const SoldierData* soldiers = SoldierData::instance();
        if (const SoldierInfo* row = soldiers->find(type))
            UIHelpers::showFrame(mIcon, row->pic_name + "1.png");
        mCost->setString(std::to_string(soldiers->levelCost(type, level)).c_str());
    }
    if (level != m_level) {
        m_level = level;
        mLevel->setString(std::to_string(level).c_str());
    }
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

void DispatchBtn::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    if (!mNum || !mIcon || !mSel || !mLevel || !mCost || !mAtkStren || !mHPStren || !mCostBG)
        CC_TRAP("a dispatch button's layout lacks a member");
    CoverButton::onNodeLoaded(node, nodeLoader);
}

bool DispatchBtn::bindLabel(CCString* name, const char* member, CCNode* node,
                            CCLabelProtocol*& label) {
    CCNode* bound = nullptr;
    if (!bindMember(name, member, node, bound)) return false;
    label = dynamic_cast<CCLabelProtocol*>(bound);
    if (!label) CC_TRAP("a dispatch button's text is no label");
    return true;
}

bool DispatchBtn::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                            CCNode* node) {
    if (target != this) return false;
    CCString* name = memberVariableName;
    return bindLabel(name, "mNum", node, mNum) || bindLabel(name, "mLevel", node, mLevel) ||
           bindLabel(name, "mCost", node, mCost) || bindMember(name, "mIcon", node, mIcon) ||
           bindMember(name, "mSel", node, mSel) || bindMember(name, "mAtkStren", node, mAtkStren) ||
           bindMember(name, "mHPStren", node, mHPStren) ||
           bindMember(name, "mCostBG", node, mCostBG);
}
