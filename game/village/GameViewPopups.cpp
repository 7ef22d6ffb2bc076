#include "game/village/GameViewPopups.h"

#include <cstring>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBAnimationManager.h"
#include "game/data/HeroData.h"
#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerRecord.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/closeGameSession.h"
#include "game/data/requestGiveoutData.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/hashName.h"
#include "game/ui/CenterNoticeLayer.h"
#include "game/ui/LostConnectionNotice.h"
#include "game/ui/ModuleNoticeLayer.h"
#include "game/ui/PopLayer.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/ScrollTextBox.h"
#include "game/ui/ScrollTextFrame.h"
#include "game/ui/SocialCueBox.h"
#include "game/ui/TouchesMonitor.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameView.h"
#include "game/village/ZeroLayer.h"
#include "game/world/SceneViewOwner.h"
#include "game/world/hasBuildingInLevelRange.h"

// The popups, notices and guide hints the village opens by itself, and its hero upgrade effect.

namespace {

constexpr int kOverlayZ = 1000;
constexpr int kPopupZ = 2;
constexpr int kMenuZ = 1;
constexpr int32_t kLobbyKind = 1;
constexpr int32_t kWoodStorageKind = 6;
constexpr int32_t kGameViewPopupsOwnTeam = 2;
// The lobby level up to which a lost battle brings the backfill guide.
constexpr int32_t kBackfillMaxLobby = 4;
// Paid above this, the backfill guide is the one for paying players.
constexpr int32_t kPaidBackfill = 99;
constexpr int16_t kStarHintQuality = 1;
constexpr int16_t kStarHintMaxStars = 2;
// The synchronisation screen's mode that resynchronises a connected client.
constexpr int32_t kResynchronise = 2;
constexpr const char* kBuyBarracksHint = "hint-buy-bingying";

GameView::SceneSwitch g_logoutSwitch = nullptr;

// What the hints remember for the life of the process: the meat at which "lets-upgrade-star"
// last started, and the wood and gold at which "upgrade-wood-storage" did.
int32_t g_starHintMeat = 0;
int32_t g_storageHintWood = 0;
int32_t g_storageHintGold = 0;

// Starts a hint script while the tutorial lets one start; 1 when it did.
int startHintScript(const char* name) {
    InstructionSystem* tutorial = InstructionSystem::instance();
    if (!tutorial->isWaitingOrDone()) return 0;
    tutorial->startScript(name, 1);
    return 1;
}

// The layout of a hero upgrade effect; null for a kind or quality that has none.
const char* heroUpgradeEffectLayout(int32_t kind, int32_t quality) {
    if (kind == HeroManager::kStar) return "layout/interface/heroremove.ccbi";
    if (kind == HeroManager::kPromote) return "layout/interface/herogod.ccbi";
    if (kind != HeroManager::kBeyondGod) return nullptr;
    switch (quality) {
        case 2: return "layout/interface/herocharacter_green.ccbi";
        case 3: return "layout/interface/herocharacter_blue.ccbi";
        case 4: return "layout/interface/herocharacter_purple.ccbi";
        default: return nullptr;
    }
}

// Adds an overlay over the village under the tag of its class; logged when it cannot be read.
void addOverlay(GameView* view, CCNode* overlay, const char* className, const char* layout) {
    if (!overlay) {
        CCLog("GameView: the overlay %s cannot be read", layout);
        return;
    }
    view->addChild(overlay, kOverlayZ, static_cast<int>(hashName(className)));
}

// Whether a popup (a message box, a payment or exchange box, the store, a panel) is open
// anywhere under the node.
bool holdsPopup(CCNode* node) {
    CCArray* children = node->getChildren();
    if (!children) return false;
    for (CCObject* child : *children) {
        auto* childNode = static_cast<CCNode*>(child);
        if (dynamic_cast<PopLayer*>(childNode) || holdsPopup(childNode)) return true;
    }
    return false;
}

}  // namespace

// ---- Connection and logout --------------------------------------------------------------------

void GameView::checkConnection() {
    if (m_lostConnectionShown || TouchesMonitor::instance()->idleNoticeShown ||
        PlayerState::connected())
        return;
    m_lostConnectionShown = 1;
    InstructionSystem::instance()->reset(false);
    openLostConnectionNotice(this);
}

// A request that could not be sent left the client out of step with the server. The village
// resynchronises once, over the connection that is still up, at a point where nothing is half
// done: it is the running scene (no scene change, no fight), no popup is open (no payment,
// exchange or finish-now box) and no purchase runs on the platform. Without a connection the
// lost-connection notice leads to a new login, which brings the server's state as well.
void GameView::checkResync() {
    PlayerState* state = PlayerState::instance();
    if (!state->resyncPending() || !PlayerState::connected()) return;
    if (CCDirector::sharedDirector()->getRunningScene() != getParent()) return;
    if (AccountPlatform::instance()->purchasePending() || holdsPopup(this)) return;
    CCLog("GameView: resynchronising with the server");
    state->clearResyncPending();
    showSynchronization(kResynchronise, 0);
}

void GameView::setLogoutSwitch(SceneSwitch sceneSwitch) {
    g_logoutSwitch = sceneSwitch;
}

void GameView::logout() {
    InstructionSystem* tutorial = InstructionSystem::instance();
    tutorial->setEnabled(false);
    tutorial->resetRunState();
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setBoolForKey("Logout", true);
    defaults->flush();
    closeGameSession();
    if (!g_logoutSwitch) {
        CCLog("GameView: logged out, with no first scene to return to");
        return;
    }
    g_logoutSwitch();
}

// ---- The HUD's overlays -----------------------------------------------------------------------

void GameView::openBuildingMenu() {
    m_buildingMenu = dynamic_cast<BuildingMenuLayer*>(
        openPopup("layout/common/centermenu.ccbi", "BuildingMenuLayer",
                  BuildingMenuLayerLoader::loader(), this, this, 0, 1, 0, kMenuZ, 0));
    if (!m_buildingMenu) CCLog("GameView: the building menu cannot be read");
}

void GameView::addCenterNotice() {
    const char* layout = "layout/common/tywz.ccbi";
    addOverlay(this,
               readWithLoaders({{"CenterNoticeLayer", CenterNoticeLayerLoader::loader()}}, layout,
                               this, 0),
               "CenterNoticeLayer", layout);
}

void GameView::addMarquee() {
    const char* layout = "layout/common/horseracelight_glide.ccbi";
    addOverlay(this,
               readWithLoaders({{"ScrollTextFrame", ScrollTextFrameLoader::loader()},
                                {"ScrollTextBox", ScrollTextBoxLoader::loader()}},
                               layout, this, 0),
               "ScrollTextFrame", layout);
}

void GameView::addSocialCue() {
    const char* layout = "layout/common/sjlt.ccbi";
    addOverlay(this,
               readWithLoaders({{"SocialCueBox", SocialCueBoxLoader::loader()}}, layout, this, 0),
               "SocialCueBox", layout);
}

CenterNoticeLayer* findCenterNotice(CCNode* parent) {
    if (!parent) return nullptr;
    return dynamic_cast<CenterNoticeLayer*>(
        parent->getChildByTag(static_cast<int>(hashName("CenterNoticeLayer"))));
}

PopLayer* firstPopupChild(CCNode* node) {
    CCArray* children = node ? node->getChildren() : nullptr;
    if (!children) return nullptr;
    for (CCObject* child : *children)
        if (auto* popup = dynamic_cast<PopLayer*>(child)) return popup;
    return nullptr;
}

// ---- Entering ---------------------------------------------------------------------------------

void GameView::onEnterDelayed() {
    InstructionSystem* tutorial = InstructionSystem::instance();
    if (tutorial->state() == InstructionSystem::kIdle) tutorial->startScript("main", 1);
    if (tutorial->state() == InstructionSystem::kAllDone) {
        requestGiveoutData();
        if (!openScreen(screenOpeners().openAchievementReward, "achievement reward", getUIRoot()))
            CCLog("GameView: the achievement reward cannot be opened");
    }
    if (!firstPopupChild(getUIRoot())) {
        CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
        if (!showBackfillGuide(getChildByTag(static_cast<int>(hashName("ZeroLayer")))) &&
            !defaults->getBoolForKey(kBuyBarracksHint, false)) {
            defaults->setBoolForKey(kBuyBarracksHint, true);
            defaults->flush();
            startGuideHint("buy-bingying");
        }
    }
    resumeTouchDispatch();
}

int showBackfillGuide(CCNode* parent) {
    PlayerState* state = PlayerState::instance();
    if (!state->lastBattleLost || state->lobbyLevel() > kBackfillMaxLobby) return 0;
    const bool paid = state->record().i32At(PlayerRecord::kRechargeTotalB) > kPaidBackfill;
    const auto& open = screenOpeners().openBackfillGuide;
    if (!open) CCLog("no backfill guide installed");
    CCLayer* guide = open ? open(parent, kPopupZ, paid) : nullptr;
    // A guide that could not be shown waits for the next entry.
    if (!guide) {
        CCLog("GameView: the backfill guide cannot be opened");
        return 0;
    }
    state->lastBattleLost = 0;
    return 1;
}

void GameView::showModuleNotice() {
    ModuleNoticeLayer::open(this);
}

// ---- Guide hints ------------------------------------------------------------------------------

int hintLetsUpgradeStar() {
    if (!InstructionSystem::instance()->isWaitingOrDone()) return 0;
    if (!hasBuildingInLevelRange(currentSceneView(), kLobbyKind, kGameViewPopupsOwnTeam, 2, 3,
                                 true))
        return 0;
    const int32_t meat = ResourceMgr::instance()->meat();
    for (const auto& [type, hero] : HeroManager::instance()->heroes()) {
        if (hero.quality != kStarHintQuality || hero.starLevel > kStarHintMaxStars) continue;
        if (HeroData::instance()->upStarCost(type, hero.starLevel) > meat) continue;
        if (meat == g_starHintMeat) return 0;
        startHintScript("lets-upgrade-star");
        g_starHintMeat = meat;
        return 1;
    }
    return 0;
}

int hintUpgradeWoodStorage() {
    if (!InstructionSystem::instance()->isWaitingOrDone()) return 0;
    if (PlayerState::instance()->lobbyLevel() != 2) return 0;
    CCLayer* root = getUIRoot();
    auto* hud = dynamic_cast<ZeroLayer*>(
        root ? root->getChildByTag(static_cast<int>(hashName("ZeroLayer"))) : nullptr);
    if (!hud || !hud->buildableBadge() || hud->buildableBadge()->isVisible()) return 0;
    const int32_t wood = ResourceMgr::instance()->wood();
    const int32_t gold = ResourceMgr::instance()->gold();
    if (wood == g_storageHintWood && gold == g_storageHintGold) return 0;
    if (!hasBuildingInLevelRange(currentSceneView(), kWoodStorageKind, kGameViewPopupsOwnTeam, 1, 1,
                                 false))
        return 0;
    startHintScript("upgrade-wood-storage");
    g_storageHintWood = wood;
    g_storageHintGold = gold;
    return 1;
}

int hintBuildBfwz() {
    CCLayer* root = getUIRoot();
    if (!root || !InstructionSystem::instance()->isWaitingOrDone()) return 0;
    if (auto* console = dynamic_cast<PopLayer*>(findPopup("HeroConsoleLayer", root)))
        console->close();
    return startHintScript("build-bfwz");
}

// ---- Hero upgrade effect ----------------------------------------------------------------------

void GameView::showHeroUpgradeEffect(int32_t heroId, int32_t kind, int32_t quality) {
    const char* layout = heroUpgradeEffectLayout(kind, quality);
    if (!layout) {
        CCLog("GameView: no upgrade effect of kind %d for quality %d", kind, quality);
        return;
    }
    CCBAnimationManager* animations = nullptr;
    CCNode* effect = openScreen(screenOpeners().makeHeroUpgradeEffect, "hero upgrade effect",
                                layout, heroId, &animations);
    if (!effect || !animations) {
        CCLog("GameView: the upgrade effect %s cannot be read", layout);
        return;
    }
    // One effect plays at a time: an earlier one would never be taken away.
    if (m_heroUpgradeEffect) m_heroUpgradeEffect->removeFromParentAndCleanup(true);
    m_heroUpgradeEffect = effect;
    animations->setDelegate(this);
    addChild(effect, kPopupZ);
}

void GameView::completedAnimationSequenceNamed(const char* name) {
    onAnimationCompleted(name);
}

void GameView::onAnimationCompleted(const char* name) {
    if (!name || std::strcmp(name, "over") != 0 || !m_heroUpgradeEffect) return;
    m_heroUpgradeEffect->removeFromParentAndCleanup(true);
    m_heroUpgradeEffect = nullptr;
    GameEventBus::instance()->post(CloseHeroUpgradeEvent());
}
