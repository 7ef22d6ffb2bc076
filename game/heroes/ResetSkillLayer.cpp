/*
 * Asks the player to confirm one skill reset and sends it. setHero settles the mode, shows the
 * nodes, title, price and range that belong to it, and makes the popup visible. The two reset
 * buttons meet in reset, which looks the row up again, tests the pills and calls HeroManager
 * before closing.
 */
#include "game/heroes/ResetSkillLayer.h"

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
#include "game/ui/UIFactory.h"

ResetSkillLayer* ResetSkillLayer::create() {
    return UIFactory::createInitialised<ResetSkillLayer>();
}

void ResetSkillLayer::onLayoutBound() {
    // Keeps the unfilled layout out of sight until setHero has written the labels.
    setVisible(false);
}

void ResetSkillLayer::setHero(int32_t type, int32_t mode) {
    m_heroId = type;
    // Any mode other than kDear counts as plain, so a mode of 7 is stored as 0.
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
    // Exactly one of the two nodes is visible, whatever an earlier call left.
    mHSkillNode->setVisible(dear);
    mSkillNode->setVisible(!dear);
    StringTable& texts = StringTable::shared();
    mTitle->setString(texts.get(dear ? "reset_skill_title_1" : "reset_skill_title_2"));
    if (dear) mDiamondCostNum->setString(std::to_string(row->diamond).c_str());
    // With freeMin 1, freeMax 5, min 4 and max 8, the plain mode announces 1 and 5, the dear one 4
    // and 8.
    const int32_t low = dear ? row->min : row->freeMin;
    const int32_t high = dear ? row->max : row->freeMax;
    nNotice->setString(
        fillPlaceholders(texts.get("skill_range"), 'd', {std::to_string(low), std::to_string(high)})
            .c_str());
    show(kDefaultDim);
}

// The row is fetched anew because the pills or the hero may have changed while the popup was open.
// When the test fails the popup closes without a notice and nothing is sent.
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
    // Each button passes its own fixed mode; m_mode is not consulted for the request.
    reset(kPlain);
}

void ResetSkillLayer::onClickedResetHSkill(CCObject*, CCControlEvent) {
    reset(kDear);
}

// The strings are the layout's node names, so a renamed member must keep its string.
template <class F>
void ResetSkillLayer::forEachMember(ResetSkillLayer& o, F&& f) {
    f("nNotice", o.nNotice);
    f("mTitle", o.mTitle);
    f("mTypeNum", o.mTypeNum);
    f("mDiamondCostNum", o.mDiamondCostNum);
    f("mTypeIcon", o.mTypeIcon);
    f("mSkillNode", o.mSkillNode);
    f("mHSkillNode", o.mHSkillNode);
    f("mBtn2", o.mBtn2);
    f("mBtn1", o.mBtn1);
}

const LayoutButton<ResetSkillLayer> ResetSkillLayer::kButtons[] = {
    {"onClickedClose", &ResetSkillLayer::onClickedClose},
    {"onClickedResetSkill", &ResetSkillLayer::onClickedResetSkill},
    {"onClickedResetHSkill", &ResetSkillLayer::onClickedResetHSkill},
};
