#include "game/heroes/ResetSkillLayer.h"

#include <cstring>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroManager.h"
#include "game/data/HeroSkillResetData.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/data/skillPills.h"
#include "game/heroes/resetSkillRow.h"
#include "game/ui/bindMember.h"

void ResetSkillLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    if (!(nNotice && mTitle && mTypeNum && mDiamondCostNum && mTypeIcon && mSkillNode &&
          mHSkillNode && mBtn2 && mBtn1))
        CC_TRAP("the skill reset confirmation's layout lacks a node");
    setVisible(false);
}

void ResetSkillLayer::setHero(int32_t type, int32_t mode) {
    m_heroId = type;
    m_mode = mode == kDear ? kDear : kPlain;
    const HeroSkillResetRow* row = resetSkillRow(type);
    if (row == nullptr) {
        close();
        return;
    }
    // The pill count is the server's unsigned value: shown without narrowing.
    mTypeNum->setString(
        (std::to_string(skillPills::held()) + "/" + std::to_string(row->xisui)).c_str());
    const bool dear = m_mode == kDear;
    mHSkillNode->setVisible(dear);
    mSkillNode->setVisible(!dear);
    StringTable& texts = StringTable::shared();
    mTitle->setString(texts.get(dear ? "reset_skill_title_1" : "reset_skill_title_2"));
    if (dear) mDiamondCostNum->setString(std::to_string(row->diamond).c_str());
    const int32_t low = dear ? row->min : row->freeMin;
    const int32_t high = dear ? row->max : row->freeMax;
    nNotice->setString(
        fillPlaceholders(texts.get("skill_range"), 'd', {std::to_string(low), std::to_string(high)})
            .c_str());
    show(kDefaultDim);
}

void ResetSkillLayer::reset(int32_t mode) {
    const HeroSkillResetRow* row = resetSkillRow(m_heroId);
    // The diamonds of the dear reset were tested when it was chosen.
    if (row && static_cast<int64_t>(skillPills::held()) >= row->xisui)
        HeroManager::instance()->resetSkill(m_heroId, mode);
    close();
}

void ResetSkillLayer::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

void ResetSkillLayer::onClickedResetSkill(CCObject*, CCControlEvent) {
    reset(kPlain);
}

void ResetSkillLayer::onClickedResetHSkill(CCObject*, CCControlEvent) {
    reset(kDear);
}

SEL_CCControlHandler ResetSkillLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                    const char* name) {
    if (target != this) return nullptr;
    if (std::strcmp(name, "onClickedClose") == 0)
        return cccontrol_selector(ResetSkillLayer::onClickedClose);
    if (std::strcmp(name, "onClickedResetSkill") == 0)
        return cccontrol_selector(ResetSkillLayer::onClickedResetSkill);
    if (std::strcmp(name, "onClickedResetHSkill") == 0)
        return cccontrol_selector(ResetSkillLayer::onClickedResetHSkill);
    return nullptr;
}

bool ResetSkillLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name, CCNode* node) {
    if (target != this) return false;
    return bindMember(name, "nNotice", node, nNotice) || bindMember(name, "mTitle", node, mTitle) ||
           bindMember(name, "mTypeNum", node, mTypeNum) ||
           bindMember(name, "mDiamondCostNum", node, mDiamondCostNum) ||
           bindMember(name, "mTypeIcon", node, mTypeIcon) ||
           bindMember(name, "mSkillNode", node, mSkillNode) ||
           bindMember(name, "mHSkillNode", node, mHSkillNode) ||
           bindMember(name, "mBtn2", node, mBtn2) || bindMember(name, "mBtn1", node, mBtn1);
}
