/*
 * Offers one more battle for diamonds and turns the answer into events. Either show method stores
 * what its battle needs and sets the mode flag, then ends in showPrompt, which sets the OK button
 * by the player's diamonds. OK reads that flag to choose its events, so a show method has to run
 * first. Nothing here takes diamonds from the player's record.
 */
#include "game/battle/TranscriptPrompt.h"

#include <cstring>

#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/battle/HubPageEvents.h"
#include "game/data/InstanceEvents.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/UIFactory.h"

TranscriptPrompt::TranscriptPrompt() : PopLayer(true) {}

TranscriptPrompt* TranscriptPrompt::create() {
    return UIFactory::createInitialised<TranscriptPrompt>();
}

void TranscriptPrompt::showForStage(int32_t instanceId, int32_t meatHill) {
    m_contest = false;
    m_instanceId = instanceId;
    // Any non-zero value is stored as 1, so 5 becomes 1.
    m_meatHill = meatHill ? 1 : 0;
    mCost->setString(std::to_string(kPrice).c_str());
    showPrompt();
}

void TranscriptPrompt::showForContest(int32_t opponentId, int32_t slot, int32_t stars,
                                      const std::string& name) {
    m_contest = true;
    m_opponentId = opponentId;
    m_slot = slot;
    m_stars = stars;
    m_opponentName = name;
    mCost->setString(std::to_string(kPrice).c_str());
    mTTF->setString(StringTable::shared().get("from_transcript_for_match"));
    showPrompt();
}

void TranscriptPrompt::showPrompt() {
    const bool enough = PlayerState::instance()->record().diamonds() >= kPrice;
    mBtn->setEnabled(enough);
    mBtn->setGrayScale(!enough);
    setVisible(true);
    show(kDefaultDim);
}

void TranscriptPrompt::onClickedOK(CCObject*, CCControlEvent) {
    setVisible(false);
    // The balance is read again, as it may have changed since showPrompt enabled the button;
    // exactly 30 still passes.
    if (PlayerState::instance()->record().diamonds() < kPrice) return;
    GameEventBus* bus = GameEventBus::instance();
    if (m_contest) {
        // Stored before the post, so that a handler of the event finds the stars already there.
        PlayerState::instance()->battleBestStars = m_stars;
        bus->post(StartContestBattleEvent(m_opponentId, m_slot, m_opponentName));
        return;
    }
    bus->post(InstanceBattleBoughtEvent());
    bus->post(TranscriptConfirmEvent(m_instanceId, m_meatHill));
}

void TranscriptPrompt::onClickedCancel(CCObject*, CCControlEvent) {
    setVisible(false);
    InstructionSystem::instance()->checkSecondFlag();
}

const LayoutButton<TranscriptPrompt> TranscriptPrompt::kButtons[] = {
    {"onClickedOK", &TranscriptPrompt::onClickedOK},
    {"onClickedCancel", &TranscriptPrompt::onClickedCancel},
};

void TranscriptPrompt::onLayoutBound() {
    // Starts hidden once its nodes are bound, until a show method asks for it.
    setVisible(false);
}
