#include "game/account/RelocateLayer.h"

#include <arpa/inet.h>

#include <cstdio>
#include <string>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCString.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/AccountFormParts.h"
#include "game/account/returnToServerChoice.h"
#include "game/account/serverSelection.h"
#include "game/data/ClientConfig.h"
#include "game/data/PlayerState.h"
#include "game/data/SavedAccount.h"
#include "game/data/StringTable.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountInput.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/ImeMutex.h"
#include "game/ui/UIFactory.h"

namespace {

// The account proof: its size and where its fields lie.
constexpr uint32_t kProofBytes = AccountPlatform::kAccountProofBytes;
constexpr size_t kNameOffset = 8;
constexpr size_t kRelocateLayerNameBytes = 32;
constexpr size_t kFormOffset = 40;
constexpr int32_t kAccountForm = 1;
constexpr size_t kVersionOffset = 44;
constexpr size_t kDigestOffset = 48;
constexpr size_t kRelocateLayerDigestBytes = 36;
constexpr size_t kZoneOffset = 84;
// The proof result's fields: the result (0 accepted), the player id, the game server's IPv4
// address and its port.
constexpr size_t kResultOffset = 8;
constexpr size_t kPlayerIdOffset = 24;
constexpr size_t kAddressOffset = 28;
constexpr size_t kPortOffset = 32;
constexpr uint32_t kResultBytes = 36;
constexpr int32_t kDefaultLoginPort = 4303;
constexpr int32_t kJoin = 0;
constexpr int32_t kRelocateLayerNewLogin = 1;

CCUserDefault* defaults() {
    return CCUserDefault::sharedUserDefault();
}

}  // namespace

RelocateLayer* RelocateLayer::create() {
    return UIFactory::createInitialised<RelocateLayer>();
}

RelocateLayer::RelocateLayer() : m_login(new SimpleNetSession()), m_imeMutex(ImeMutex::create()) {
    m_imeMutex->retain();
    GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this, &RelocateLayer::onNoticeText);
    NetDispatcher::instance()->subscribe("NET_L2C_proof_result", this,
                                         &RelocateLayer::onProofResult,
                                         NetMsgSize::atLeast(kResultBytes));
}

RelocateLayer::~RelocateLayer() {
    GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this, &RelocateLayer::onNoticeText);
    NetDispatcher::instance()->unsubscribe("NET_L2C_proof_result", this,
                                           &RelocateLayer::onProofResult);
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_login);
    m_login->close();
    m_login->release();
    m_imeMutex->release();
}

void RelocateLayer::onEnter() {
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(m_imeMutex, 0, false);
    CCLayer::onEnter();
    scheduleUpdate();
}

void RelocateLayer::onExit() {
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    scheduler->unscheduleUpdateForTarget(m_imeMutex);
    CCLayer::onExit();
    unscheduleUpdate();
    endInput();
    // The connection no longer hands out messages.
    scheduler->unscheduleUpdateForTarget(m_login);
}

void RelocateLayer::endInput() {
    if (m_nameBox) m_nameBox->endInput();
    if (m_passwordBox) m_passwordBox->endInput();
}

void RelocateLayer::update(float dt) {
    tick(dt);
    const bool busy = m_state != kIdle || m_proofSent;
    // Greyed only when it changes: a button's grey walks its pictures.
    if (busy == m_shownBusy) return;
    m_shownBusy = busy;
    mLoginBtn->setGray(busy);
    mNew->setGray(busy);
}

void RelocateLayer::onLogin(CCObject*, CCControlEvent) {
    const auto complain = [](const char* key) {
        GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), 0));
    };
    const std::string& password = m_passwordBox->realText();
    if (m_nameBox->realText().empty()) return complain("account_null");
    if (password.empty()) return complain("account_pw_null");
    if (password.size() < kMinPasswordBytes) return complain("password_too_short");
    connectLoginServer();
}

void RelocateLayer::onNewStart(CCObject*, CCControlEvent) {
    setAccountSaved(false, false);
    showSynchronization(kRelocateLayerNewLogin, 0);
}

void RelocateLayer::connectLoginServer() {
    const std::string host = defaults()->getStringForKey(kLoginServerIpKey, "");
    in_addr address{};
    if (host.empty() || inet_pton(AF_INET, host.c_str(), &address) != 1) {
        m_state = kIdle;
        returnToServerChoice("login_server_unknown");
        return;
    }
    m_login->connect(host, defaults()->getIntegerForKey(kLoginServerPortKey, kDefaultLoginPort));
    AccountPlatform::instance()->setServerId(address.s_addr);
    m_state = kConnecting;
    m_timer = 0;
}

void RelocateLayer::tick(float dt) {
    m_timer += dt;
    switch (m_state) {
        case kConnected: sendProof(); break;
        case kConnecting:
            if (m_login->isConnecting()) break;
            if (m_login->client().isConnected()) {
                m_state = kConnected;
            } else {
                m_state = kWaitRetry;
                m_timer = 0;
            }
            break;
        case kWaitRetry:
            if (m_timer >= kRetrySeconds) connectLoginServer();
            break;
        default: break;
    }
}

void RelocateLayer::sendProof() {
    if (m_proofSent || !m_login->client().isConnected()) return;
    m_sentName = m_nameBox->realText();
    m_sentDigest = passwordDigest(m_passwordBox->realText());
    NetWriter proof("NET_C2L_proof", kProofBytes);
    proof.fieldAt(kNameOffset, kRelocateLayerNameBytes, m_sentName);
    proof.i32At(kFormOffset, kAccountForm);
    proof.u32At(kVersionOffset,
                hashName(clientConfig().getString("client_version", nullptr, "0.6.0.5")));
    proof.textAt(kDigestOffset, kRelocateLayerDigestBytes, m_sentDigest);
    proof.i32At(kZoneOffset, defaults()->getIntegerForKey(kZoneIdKey, 1));
    m_login->send(proof.bytes().data(), proof.size());
    mNotice->setVisible(false);
    m_proofSent = true;
}

void RelocateLayer::onProofResult(const NetMsg& msg, int) {
    // The synchronisation screen's proofs are answered with the same message.
    if (!m_proofSent) return;
    m_proofSent = false;
    m_login->close();
    const NetReader r(msg);
    uint32_t result = 0;
    r.u32At(kResultOffset, result);
    if (result != 0) {
        // Result 4 is a refusal without a text of its own.
        if (result != 4) {
            char key[32];
            std::snprintf(key, sizeof key, "login_error_%u", result);
            GameEventBus::instance()->post(NoticeTextEvent(StringTable::shared().get(key), 0));
        }
        m_state = kIdle;
        return;
    }
    PlayerState* player = PlayerState::instance();
    player->sessionValid = 1;
    r.u32At(kAddressOffset, player->gameAddress);
    r.u32At(kPortOffset, player->gamePort);
    r.u32At(kPlayerIdOffset, player->loginPlayerId);
    player->proofDone = 1;
    saveAccount(m_sentName, m_sentDigest, true);
    setAccountSaved(true, true);
    m_state = kIdle;
    endInput();
    showSynchronization(kJoin, 0);
}

void RelocateLayer::onNoticeText(const GameEvent& event) {
    showFadingNotice(mNotice, static_cast<const NoticeTextEvent&>(event).key);
}

void RelocateLayer::onLayoutBound() {
    mVer->setString(clientConfig().getString("client_version", nullptr, "0.0.0.1"));
    FieldBoxStyle style;
    style.maxUnits = kRelocateUnits;
    style.filter = isAlnumText;
    m_nameBox = createFieldTextBox(mNameField, style, m_imeMutex);
    style.masked = true;
    m_passwordBox = createFieldTextBox(mPWField, style, m_imeMutex);
    m_passwordBox->setOnReturn([this] { onLogin(nullptr, 0); });
    mNotice->setVisible(false);
}

const LayoutButton<RelocateLayer> RelocateLayer::kButtons[] = {
    {"onLogin", &RelocateLayer::onLogin},
    {"onNewStart", &RelocateLayer::onNewStart},
};
