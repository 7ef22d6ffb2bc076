/*
 * Reads one prompt panel, keeps it as a child of the hub and passes both the stage and the contest
 * events on to it. While the panel is not there, those events are dropped. Starting a contest goes
 * through two gates, the open contest and the idle request, before the battle is entered.
 */
#include <optional>

#include "engine/core/CCCommon.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/HubPageEvents.h"
#include "game/battle/InstGroupAward.h"
#include "game/battle/TranscriptPrompt.h"
#include "game/data/InstanceEvents.h"
#include "game/data/InstanceManager.h"
#include "game/data/OpponentDataRequest.h"
#include "game/data/PlayerState.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CoverButton.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

// The hub's transcript prompt, the group award box and the start of a contest battle.

namespace {
constexpr char kPromptLayout[] = "layout/interface/jrfb.ccbi";
constexpr int kContestFlags = CloudScene::kCleanupOld | CloudScene::kThroughCloud;
}  // namespace

void BattleSearchLayer::readTranscriptPrompt() {
    // Calling this again keeps the panel that is already there.
    if (m_transcriptPrompt) return;
    // The cast gives null both for a layout that cannot be read and for a root of another class.
    // The member then stays null, and a later call tries again.
    m_transcriptPrompt = dynamic_cast<TranscriptPrompt*>(
        readWithLoaders({{"TranscriptPrompt", TranscriptPromptLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()}},
                        kPromptLayout, this, 0));
    if (!m_transcriptPrompt) {
        CCLog("BattleSearchLayer: no transcript prompt in %s", kPromptLayout);
        return;
    }
    addChild(m_transcriptPrompt);
}

void BattleSearchLayer::onShowTranscriptPrompt(const GameEvent& event) {
    const auto& show = static_cast<const ShowTranscriptPromptEvent&>(event);
    if (m_transcriptPrompt) m_transcriptPrompt->showForStage(show.instanceId, show.flag);
}

// The box opens on the popup root; over the hub when the hub stands there, or the hub would
// cover it.
void BattleSearchLayer::onShowGroupAward(const GameEvent& event) {
    CCLayer* root = getUIRoot();
    InstGroupAward* box =
        InstGroupAward::open(root, static_cast<const ShowGroupAwardEvent&>(event).group);
    // Z orders compare only among children of one parent, hence the test of getParent. With the
    // hub at 3 and the box at 1, the box moves to 3 and is drawn after the hub, as the later of
    // two equals.
    if (box && getParent() == root && box->getZOrder() < getZOrder())
        root->reorderChild(box, getZOrder());
}

void BattleSearchLayer::onShowContestPrompt(const GameEvent& event) {
    const auto& show = static_cast<const ShowContestPromptEvent&>(event);
    if (m_transcriptPrompt)
        m_transcriptPrompt->showForContest(show.opponentId, show.slot, show.stars, show.name);
}

void BattleSearchLayer::onStartContestBattle(const GameEvent& event) {
    const auto& start = static_cast<const StartContestBattleEvent&>(event);
    if (InstanceManager::instance()->contestOpen())
        startContest(start.opponentId, start.slot, start.name);
}

void BattleSearchLayer::startContest(int32_t opponentId, int32_t slot, const std::string& name) {
    // A second start while the first request runs would otherwise overwrite the name and enter the
    // battle twice.
    if (m_request->isBusy()) return;
    // The battle HUD shows this name in contest mode instead of the opponent's own.
    PlayerState::instance()->contestOpponentName = name;
    // The callback is empty because the hub does nothing with the answer; the battle is entered
    // without waiting for it.
    m_request->beginContest([](const std::optional<OpponentData>&) {},
                            static_cast<uint32_t>(opponentId), static_cast<uint32_t>(slot));
    enterBattle("", kContestFlags);
}
