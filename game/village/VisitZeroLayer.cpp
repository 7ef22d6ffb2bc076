/*
 * Shows whose village is being visited and handles the HUD's three buttons. The view first makes
 * itself the owner through setOwner, then calls refresh once its records are stored; the labels
 * are filled from that view, not from the player's own state. The buttons work through popups,
 * notice events and the clouds.
 */
#include "game/village/VisitZeroLayer.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/InstanceManager.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CloudScene.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/UIFactory.h"
#include "game/ui/figureText.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "game/village/RemoteInfoLayer.h"
#include "game/village/VisitView.h"

namespace {}  // namespace

VisitZeroLayer* VisitZeroLayer::create() {
    return UIFactory::createInitialised<VisitZeroLayer>();
}

bool VisitZeroLayer::setOwner(VisitView* view) {
    // A second owner is refused, so the HUD cannot switch to another view's figures midway.
    if (!view || m_owner) {
        CCLog("VisitZeroLayer: the HUD has an owning view already, or none was given");
        return false;
    }
    m_owner = view;
    return true;
}

void VisitZeroLayer::refresh() {
    if (!m_owner) return;
    mPlayerName->setString(m_owner->playerName().c_str());
    mLevel->setString(figureText(m_owner->playerLevel(), kMostShownLevel).c_str());
    mAchiv->setString(figureText(m_owner->achievementFigure()).c_str());
}

void VisitZeroLayer::onClickedInfo(CCObject*, CCControlEvent) {
    RemoteInfoLayer::open(getParent());
}

void VisitZeroLayer::onBoard(CCObject*, CCControlEvent) {
    // The player's own lobby counts here, not the visited one. At level 4 the level notice is
    // posted whether or not the contest is open; from level 5 a closed contest gives
    // match_not_open.
    const int32_t lobby = PlayerState::instance()->lobbyLevel();
    if (lobby >= kContestLobby && InstanceManager::instance()->contestOpen()) {
        openScreen(screenOpeners().openScoreRanking, "score ranking", getParent());
        return;
    }
    const char* key = lobby < kContestLobby ? "open_match_lobby_level_limit" : "match_not_open";
    // Posted on the bus; the visit view's centre notice shows it.
    GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), 0));
}

void VisitZeroLayer::onHome(CCObject*, CCControlEvent) {
    CloudScene::enter(&GameScene::makeVillage, CloudScene::kCleanupOld | CloudScene::kThroughCloud |
                                                   CloudScene::kNoReturnButton);
}

const LayoutButton<VisitZeroLayer> VisitZeroLayer::kButtons[] = {
    {"onClickedInfo", &VisitZeroLayer::onClickedInfo},
    {"onBoard", &VisitZeroLayer::onBoard},
    {"onHome", &VisitZeroLayer::onHome},
};
