/*
 * Makes the player wait before asking for the selection again. show() sets the text and arms the
 * count-down, update() advances it each frame until the retry button is enabled, and the retry
 * handler disarms it and hides the layer for the next show().
 */
#include "game/account/InBattleNoticeLayer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/CCString.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/StringTable.h"
#include "game/data/SynchronizationFlow.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {
// The notice leaves the loading screen in view.
constexpr uint8_t kNoticeDim = 0;
}  // namespace

InBattleNoticeLayer* InBattleNoticeLayer::create() {
    return UIFactory::createInitialised<InBattleNoticeLayer>();
}

void InBattleNoticeLayer::show(int32_t seconds, bool shortText) {
    if (shortText) {
        mTime->setString(StringTable::shared().get("cal_battle_notice"));
    } else {
        // Leaves before any state is touched, so a count-down already running goes on unchanged.
        if (seconds < 1) return;
        mTime->setString((std::string(StringTable::shared().get("battle_end_time")) +
                          UIHelpers::formatDuration(seconds))
                             .c_str());
    }
    mBtn->setEnabled(false);
    m_counting = true;
    m_elapsed = 0;
    // No computed value can equal -1, so the first update after each show() writes the label.
    m_shownLeft = -1;
    m_attackSeconds = seconds;
    PopLayer::show(kNoticeDim);
}

void InBattleNoticeLayer::update(float dt) {
    if (!m_counting) return;
    m_elapsed += dt;
    // The cast drops fractions: 0.4 s elapsed shows 10, 9.5 s shows 1, and 10 s gives 0. The clamp
    // holds 0 after a long frame.
    const int left = std::max(kCountdownSeconds - static_cast<int>(m_elapsed), 0);
    // The label is laid out only when the second it shows changes.
    if (left == m_shownLeft) return;
    m_shownLeft = left;
    if (left >= 1) {
        mLeftSec->setString(UIHelpers::formatDuration(left).c_str());
        return;
    }
    mLeftSec->setString(StringTable::shared().get("retry"));
    // Reached once per show(), since m_shownLeft is now 0 and later frames return above.
    mBtn->setEnabled(true);
}

void InBattleNoticeLayer::onClickedRetry(CCObject*, CCControlEvent) {
    SynchronizationFlow::askSelection();
    m_counting = false;
    setVisible(false);
}

const LayoutButton<InBattleNoticeLayer> InBattleNoticeLayer::kButtons[] = {
    {"onClickedRetry", &InBattleNoticeLayer::onClickedRetry},
};

void InBattleNoticeLayer::onLayoutBound() {
    mBtn->setEnabled(false);
    setVisible(false);
}
