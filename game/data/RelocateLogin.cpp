/*
 * Logs an account in at the login server: it connects, sends the account proof and stores the game
 * server's address from the answer. start() begins a run, update() moves it from state to state
 * and must be called regularly, and the result arrives by message. Failed connections and missing
 * answers share one count of attempts, with a pause between them. A refusal by the server ends the
 * run at once. The hooks report each outcome to the owner.
 */
#include "game/data/RelocateLogin.h"

#include <arpa/inet.h>

#include <cstdio>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCUserDefault.h"
#include "game/data/ClientConfig.h"
#include "game/data/PlayerState.h"
#include "game/data/SavedAccount.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"

namespace {

// The account proof: where its fields lie.
constexpr size_t kRelocateNameOffset = 8;
constexpr size_t kRelocateNameBytes = 32;
constexpr size_t kFormOffset = 40;
constexpr int32_t kAccountForm = 1;
constexpr size_t kVersionOffset = 44;
constexpr size_t kDigestOffset = 48;
constexpr size_t kRelocateDigestBytes = 36;
constexpr size_t kZoneOffset = 84;
// The proof result's fields: the result (0 accepted), the player id, the game server's IPv4
// address and its port.
constexpr size_t kRelocateResultOffset = 8;
constexpr size_t kRelocatePlayerIdOffset = 24;
constexpr size_t kRelocateAddressOffset = 28;
constexpr size_t kRelocatePortOffset = 32;
constexpr uint32_t kRelocateResultBytes = 36;
constexpr int32_t kRelocateDefaultPort = 4303;
// A refusal without a text of its own.
constexpr uint32_t kSilentRefusal = 4;

CCUserDefault* relocateDefaults() {
    return CCUserDefault::sharedUserDefault();
}

}  // namespace

RelocateLogin::RelocateLogin(Hooks hooks)
    : m_hooks(std::move(hooks)), m_login(new SimpleNetSession()) {
    NetDispatcher::instance()->subscribe("NET_L2C_proof_result", this,
                                         &RelocateLogin::onProofResult,
                                         NetMsgSize::atLeast(kRelocateResultBytes));
}

RelocateLogin::~RelocateLogin() {
    NetDispatcher::instance()->unsubscribe("NET_L2C_proof_result", this,
                                           &RelocateLogin::onProofResult);
    // The scheduler has to let go of the session before the reference to it is released.
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_login);
    m_login->close();
    m_login->release();
}

void RelocateLogin::start(const std::string& name, const std::string& digest) {
    m_name = name;
    m_digest = digest;
    m_attempts = 0;
    connect();
}

// Stops only the session's own updates; the state, the timer and the attempts stay as they are.
void RelocateLogin::pause() {
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_login);
}

void RelocateLogin::connect() {
    const std::string host = relocateDefaults()->getStringForKey("default_login_server_ip", "");
    in_addr address{};
    // inet_pton takes only a dotted IPv4 address, so a host name is refused like an empty setting.
    // Trying again would not help, so this leaves at once and counts no attempt.
    if (host.empty() || inet_pton(AF_INET, host.c_str(), &address) != 1) {
        m_state = kIdle;
        if (m_hooks.leave) m_hooks.leave("login_server_unknown");
        return;
    }
    m_login->connect(host, relocateDefaults()->getIntegerForKey("default_login_server_port",
                                                                kRelocateDefaultPort));
    AccountPlatform::instance()->setServerId(address.s_addr);
    m_state = kConnecting;
    m_timer = 0;
}

void RelocateLogin::update(float dt) {
    m_timer += dt;
    switch (m_state) {
        case kConnected:
            // The first update after connecting sends the proof. Later ones only wait, until the
            // timer passes kProofWaitSeconds.
            if (!m_proofSent && m_login->client().isConnected()) {
                sendProof();
            } else if (!m_proofSent || m_timer > kProofWaitSeconds) {
                // The connection went before the proof, or the proof's result never came.
                m_proofSent = false;
                m_login->close();
                attemptFailed();
            }
            break;
        case kConnecting:
            // There is no time limit of its own here: the session decides when connecting is over.
            if (m_login->isConnecting()) break;
            if (m_login->client().isConnected()) {
                m_state = kConnected;
                m_timer = 0;
            } else {
                attemptFailed();
            }
            break;
        case kWaitRetry:
            if (m_timer >= kRetrySeconds) connect();
            break;
        default: break;
    }
}

void RelocateLogin::attemptFailed() {
    m_timer = 0;
    // The failure is counted first, so kAttempts connections are made in all. Only start() sets
    // the count back, not a retry.
    if (++m_attempts < kAttempts) {
        m_state = kWaitRetry;
        return;
    }
    CCLog("account login: %d attempts at the login server, none answered", m_attempts);
    m_state = kIdle;
    if (m_hooks.failed) m_hooks.failed("login_server_unreachable");
}

void RelocateLogin::sendProof() {
    NetWriter proof("NET_C2L_proof", AccountPlatform::kAccountProofBytes);
    proof.fieldAt(kRelocateNameOffset, kRelocateNameBytes, m_name);
    proof.i32At(kFormOffset, kAccountForm);
    proof.u32At(kVersionOffset,
                hashName(clientConfig().getString("client_version", nullptr, "0.6.0.5")));
    proof.textAt(kDigestOffset, kRelocateDigestBytes, m_digest);
    proof.i32At(kZoneOffset, relocateDefaults()->getIntegerForKey("default_zone_id", 1));
    m_login->send(proof.bytes().data(), proof.size());
    m_proofSent = true;
    // The wait for the result is measured from the sending of the proof, not from the connection.
    m_timer = 0;
    if (m_hooks.proofSent) m_hooks.proofSent();
}

void RelocateLogin::onProofResult(const NetMsg& msg, int) {
    // The synchronisation screen's proofs are answered with the same message.
    if (!m_proofSent) return;
    // The flag, the session and the state are settled before any hook runs, so a hook may call
    // start() again.
    m_proofSent = false;
    m_login->close();
    m_state = kIdle;
    const NetReader r(msg);
    uint32_t result = 0;
    r.u32At(kRelocateResultOffset, result);
    if (result != 0) {
        char key[32];
        // Result 7 gives the key "login_error_7". The longest key, with ten digits, takes 23 bytes
        // with its end mark and fits the buffer. A silent refusal passes null instead.
        std::snprintf(key, sizeof key, "login_error_%u", result);
        if (m_hooks.failed) m_hooks.failed(result == kSilentRefusal ? nullptr : key);
        return;
    }
    PlayerState* player = PlayerState::instance();
    player->sessionValid = 1;
    r.u32At(kRelocateAddressOffset, player->gameAddress);
    r.u32At(kRelocatePortOffset, player->gamePort);
    r.u32At(kRelocatePlayerIdOffset, player->loginPlayerId);
    player->proofDone = 1;
    // The account is saved only after the server accepted it, so refused details are not kept.
    saveAccount(m_name, m_digest, true);
    setAccountSaved(true, true);
    // Called last, when the player's address, port and id are already filled in.
    if (m_hooks.accepted) m_hooks.accepted();
}
