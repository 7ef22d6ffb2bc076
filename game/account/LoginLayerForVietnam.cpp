/*
 * Two sign-in buttons and a check in update meet at one gate, enterRegionalServer. A press sets
 * the login kind and zone on the shared AccountPlatform and passes at once if a proof can be made;
 * otherwise update keeps asking the platform until no login is pending and a token is there. The
 * gate saves the configured server, then starts the synchronisation.
 */
#include "game/account/LoginLayerForVietnam.h"

#include <vector>

#include "engine/core/CCString.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/serverSelection.h"
#include "game/data/ClientConfig.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/ui/UIFactory.h"

namespace {
constexpr int32_t kDefaultPort = 4303;
constexpr int32_t kRegionalServerId = 0;
constexpr int32_t kRegionalZone = 1;
constexpr int32_t kQuickStart = 0;
constexpr int32_t kFacebook = 1;
constexpr int32_t kNewLogin = 1;
}  // namespace

LoginLayerForVietnam* LoginLayerForVietnam::create() {
    return UIFactory::createInitialised<LoginLayerForVietnam>();
}

void LoginLayerForVietnam::onEnter() {
    CCLayer::onEnter();
    scheduleUpdate();
    applyBackgroundIcon(mBackgroundIcon);
}

void LoginLayerForVietnam::onExit() {
    CCLayer::onExit();
    unscheduleUpdate();
}

// A token already held when the layer appears passes here with no button pressed.
void LoginLayerForVietnam::update(float) {
    const AccountPlatform* platform = AccountPlatform::instance();
    if (!platform->loginPending() && !platform->token().empty()) enterRegionalServer();
}

void LoginLayerForVietnam::onQuickStart(CCObject*, CCControlEvent) {
    signIn(mQuick, kQuickStart);
}

void LoginLayerForVietnam::onFacebook(CCObject*, CCControlEvent) {
    signIn(mFacebook, kFacebook);
}

void LoginLayerForVietnam::signIn(CCControlButton* button, int32_t kind) {
    // Greyed before the pending check, so a press that is ignored because a login is running still
    // leaves its button grey.
    button->setGrayScale(true);
    AccountPlatform* platform = AccountPlatform::instance();
    if (platform->loginPending()) return;
    platform->setLoginKind(kind);
    platform->setZoneId(kRegionalZone);
    // Only whether a token is there counts: the synchronisation makes its own proof.
    std::vector<uint8_t> scratch;
    if (platform->makeProof(scratch)) enterRegionalServer();
}

void LoginLayerForVietnam::enterRegionalServer() {
    // The token stays after the login, so update comes here again on later frames; without this
    // flag each of them would start another synchronisation.
    if (m_entered) return;
    m_entered = true;
    saveLoginServer(clientConfig().getString("server_ip", nullptr, ""),
                    clientConfig().getInt("server_port", nullptr, kDefaultPort), kRegionalServerId,
                    kRegionalZone, 1);
    showSynchronization(kNewLogin, 0);
}

void LoginLayerForVietnam::onLayoutBound() {
    mVer->setString(clientConfig().getString("client_version", nullptr, "0.0.0.1"));
}

const LayoutButton<LoginLayerForVietnam> LoginLayerForVietnam::kButtons[] = {
    {"onQuickStart", &LoginLayerForVietnam::onQuickStart},
    {"onFacebook", &LoginLayerForVietnam::onFacebook},
    {"onPartnerIDLogin", &LoginLayerForVietnam::onPartnerIDLogin},
};
