#include "game/buildings/LobbyUpgradeSuccessLayer.h"

#include <cstring>
#include <string>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/bindMember.h"

namespace {

// Binds "<prefix><n>" (n from 1) to its place in the members.
template <class T, size_t N>
bool bindNumbered(CCString* name, const char* prefix, CCNode* node, std::array<T*, N>& members) {
    for (size_t i = 0; i < N; ++i)
        if (bindMember(name, (prefix + std::to_string(i + 1)).c_str(), node, members[i]))
            return true;
    return false;
}

void showLine(CCLabelTTF* label, const std::string& text) {
    label->setVisible(!text.empty());
    if (!text.empty()) label->setString(text.c_str());
}

}  // namespace

LobbyUpgradeSuccessLayer* LobbyUpgradeSuccessLayer::create() {
    return UIFactory::createInitialised<LobbyUpgradeSuccessLayer>();
}

void LobbyUpgradeSuccessLayer::setLevelText(int32_t level) {
    m_level = level;
    const LobbyUpgradeSuccessData::Row* row = LobbyUpgradeSuccessData::instance()->rowOf(level);
    if (!row) return;
    for (int i = 0; i < kItems; ++i) {
        const bool picture = !row->picPath[i].empty();
        m_nodes[i]->setVisible(picture);
        m_pics[i]->setVisible(picture);
        if (picture) UIHelpers::showFrame(m_pics[i], row->picPath[i]);
        showLine(m_descOne[i], row->describeOne[i]);
        showLine(m_descTwo[i], row->describeTwo[i]);
    }
    m_levelLabel->setString(
        fillPlaceholder(StringTable::shared().get("level_string"), 'd', std::to_string(level))
            .c_str());
    updateButtons(1);
}

void LobbyUpgradeSuccessLayer::updateButtons(int flag) {
    m_before->setEnabled(flag == 0);
    m_before->setGrayScale(flag == 1);
    m_next->setEnabled(flag == 1);
    m_next->setGrayScale(flag == 0);
    if (m_level == kFirstLevel) {
        m_before->setEnabled(false);
        m_before->setGrayScale(true);
    }
    if (m_level == kLastLevel) {
        m_next->setEnabled(false);
        m_next->setGrayScale(true);
    }
}

void LobbyUpgradeSuccessLayer::onBefore(CCObject*, CCControlEvent) {
    setLevelText(m_level - 1);
    updateButtons(1);
}

void LobbyUpgradeSuccessLayer::onNext(CCObject*, CCControlEvent) {
    setLevelText(m_level + 1);
    updateButtons(0);
}

void LobbyUpgradeSuccessLayer::onClose(CCObject*, CCControlEvent) {
    close();
}

SEL_CCControlHandler LobbyUpgradeSuccessLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                             const char* name) {
    if (target != this) return nullptr;
    if (std::strcmp(name, "Before") == 0)
        return cccontrol_selector(LobbyUpgradeSuccessLayer::onBefore);
    if (std::strcmp(name, "Next") == 0) return cccontrol_selector(LobbyUpgradeSuccessLayer::onNext);
    if (std::strcmp(name, "mOnClickedClose") == 0)
        return cccontrol_selector(LobbyUpgradeSuccessLayer::onClose);
    return nullptr;
}

bool LobbyUpgradeSuccessLayer::onAssignCCBMemberVariable(CCObject* target, CCString* name,
                                                         CCNode* node) {
    if (target != this) return false;
    return bindNumbered(name, "node", node, m_nodes) || bindNumbered(name, "pic", node, m_pics) ||
           bindNumbered(name, "descone", node, m_descOne) ||
           bindNumbered(name, "desctwo", node, m_descTwo) ||
           bindMember(name, "level", node, m_levelLabel) ||
           bindMember(name, "before", node, m_before) || bindMember(name, "next", node, m_next);
}

void LobbyUpgradeSuccessLayer::onNodeLoaded(CCNode*, CCNodeLoader*) {
    for (int i = 0; i < kItems; ++i)
        if (!m_nodes[i] || !m_pics[i] || !m_descOne[i] || !m_descTwo[i])
            CC_TRAP("the lobby pages' layout lacks a page item");
    if (!m_levelLabel || !m_before || !m_next) CC_TRAP("the lobby pages' layout lacks a member");
    show(kDefaultDim);
}
