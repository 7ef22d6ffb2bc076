/*
 * Fills a page of lobby rewards from one table row and moves between two neighbouring levels. Page
 * changes go through setLevelText, which stores the level, redraws the item slots and resets the
 * buttons; the Before and Next handlers call it with the level one lower or higher. It writes
 * straight to the bound nodes, so it must not run before the layout is bound.
 */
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

namespace {

// An empty text hides the label but keeps its old string, so a slot with no line on this page does
// not show the one from the page before.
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

// Opened at level 6, flag 1 enables only Next; after Next the level is 7 and flag 0 enables only
// Before, which leads back to 6. The end checks come last because they override the flag: opened
// at 9, both buttons are disabled.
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
    // Must follow setLevelText, which ends with flag 1 and would otherwise leave Next enabled and
    // Before disabled.
    updateButtons(0);
}

void LobbyUpgradeSuccessLayer::onClose(CCObject*, CCControlEvent) {
    close();
}

const LayoutButton<LobbyUpgradeSuccessLayer> LobbyUpgradeSuccessLayer::kButtons[] = {
    {"Before", &LobbyUpgradeSuccessLayer::onBefore},
    {"Next", &LobbyUpgradeSuccessLayer::onNext},
    {"mOnClickedClose", &LobbyUpgradeSuccessLayer::onClose},
};

void LobbyUpgradeSuccessLayer::onLayoutBound() {
    show(kDefaultDim);
}
