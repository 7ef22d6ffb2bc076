#include "game/data/SynchronizationFlow.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "game/data/ClientConfig.h"
#include "game/data/GroundItemManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/data/SavedAccount.h"
#include "game/data/ServerClock.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/SoundManager.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"

namespace {

constexpr uint32_t kFlowHeader = 8;
// Where the proof result's fields lie.
constexpr size_t kFlowResultOffset = 8;
constexpr size_t kFlowPlayerIdOffset = 24;
constexpr size_t kFlowAddressOffset = 28;
constexpr size_t kFlowPortOffset = 32;
constexpr size_t kFlowAccountOffset = 45;
constexpr size_t kFlowAccountBytes = 32;
// The proof answer of a saved account that is no longer valid, and of a test device whose
// identifier is already known.
constexpr uint32_t kSavedAccountInvalid = 1;
constexpr uint32_t kDeviceKnown = 10;
// The selection's answers.
constexpr uint32_t kSelected = 0;
constexpr uint32_t kNoPlayer = 205;
constexpr uint32_t kUnderAttack = 206;
constexpr uint32_t kSettling = 207;
constexpr uint32_t kSelectBytes = 12;
constexpr uint32_t kJoinBytes = 16;
constexpr uint32_t kPartBytes = 12;
constexpr uint32_t kLoginKinds =
    SynchronizationFlow::kSelect | SynchronizationFlow::kTime | SynchronizationFlow::kPlayerData |
    SynchronizationFlow::kHeroes | SynchronizationFlow::kBuildings | SynchronizationFlow::kAnimals |
    SynchronizationFlow::kPlants | SynchronizationFlow::kPrices | SynchronizationFlow::kResearch;
constexpr uint32_t kResyncKinds = kLoginKinds & ~SynchronizationFlow::kSelect;

int32_t kindsIn(uint32_t kinds) {
    int32_t n = 0;
    for (; kinds; kinds &= kinds - 1) ++n;
    return n;
}

CCUserDefault* flowDefaults() {
    return CCUserDefault::sharedUserDefault();
}

std::string dottedQuad(uint32_t address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

int32_t zoneSetting() {
    return flowDefaults()->getIntegerForKey("default_zone_id", 1);
}

uint32_t versionHash() {
    return hashName(clientConfig().getString("client_version", nullptr, "0.6.0.5"));
}

void stopTutorial() {
    InstructionSystem::instance()->setEnabled(false);
    InstructionSystem::instance()->resetRunState();
}

void connectGameSession() {
    const PlayerState* player = PlayerState::instance();
    SimpleNetSession::instance()->connect(dottedQuad(player->gameAddress),
                                          static_cast<int>(player->gamePort));
}

}  // namespace

SynchronizationFlow::SynchronizationFlow(int32_t mode, Hooks hooks)
    : m_hooks(std::move(hooks)),
      m_mode(mode),
      m_login(new SimpleNetSession()),
      m_loadingWatch(
          std::make_unique<AnswerWatch>("the loading", [this] { onLoadingWaitEnded(); })) {
    subscribe(true);
}

SynchronizationFlow::~SynchronizationFlow() {
    subscribe(false);
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_login);
    m_login->close();
    m_login->release();
}

void SynchronizationFlow::subscribe(bool on) {
    const NetSubscription<SynchronizationFlow> messages[] = {
        {"NET_SIS_synchronize_time", &SynchronizationFlow::onSynchronizeTime,
         NetMsgSize::atLeast(12)},
        {"NET_L2C_proof_result", &SynchronizationFlow::onProofResult, NetMsgSize::atLeast(12)},
        {"NET_SIS_select_player", &SynchronizationFlow::onSelectPlayer, NetMsgSize::atLeast(16)},
        {"NET_SIS_join_game", &SynchronizationFlow::onJoinGame, NetMsgSize::atLeast(12)},
        {"NET_SIS_create_player", &SynchronizationFlow::onCreatePlayer, NetMsgSize::atLeast(12)},
        {"NET_SIS_get_player_data", &SynchronizationFlow::onPlayerData,
         NetMsgSize::atLeast(kFlowHeader)},
        {"NET_SIS_send_hero_info", &SynchronizationFlow::onHeroInfo,
         NetMsgSize::atLeast(kFlowHeader)},
        {"NET_SIS_get_player_building_data", &SynchronizationFlow::onBuildingData,
         NetMsgSize::atLeast(kFlowHeader)},
        {"NET_SIS_send_animal_info", &SynchronizationFlow::onAnimalInfo,
         NetMsgSize::atLeast(kFlowHeader)},
        {"NET_SIS_send_plant_info", &SynchronizationFlow::onPlantInfo,
         NetMsgSize::atLeast(kFlowHeader)},
        {"NET_SIS_send_price_info", &SynchronizationFlow::onPriceInfo,
         NetMsgSize::atLeast(kFlowHeader)},
        {"NET_SIS_send_privates_research_info", &SynchronizationFlow::onResearchInfo,
         NetMsgSize::atLeast(kFlowHeader)},
    };
    NetDispatcher::instance()->setSubscribed(this, messages, on);
}

void SynchronizationFlow::start() {
    m_received = 0;
    m_arrivedKinds = 0;
    m_entered = false;
    m_gameAttempts = 0;
    m_loginAttempts = 0;
    m_gameWait = kFirstGameConnectWait;
    m_proof.clear();
    m_loadingWatch->disarm();
    m_expectedKinds = m_mode == kResync ? kResyncKinds : kLoginKinds;
    m_expected = kindsIn(m_expectedKinds);
    if (m_mode == kResync) {
        m_state = kLoading;
        m_loadingWatch->arm();
        sendPlayerRequest("NET_SIC_synchronize_time");
        requestParts({1});
    } else if (m_mode == kLogin) {
        m_state = kPause;
    } else {
        connectGameSession();
        SoundManager::instance()->play("login_success", "");
        m_state = kConnectGame;
        m_timer = 0;
    }
}

void SynchronizationFlow::pause() {
    m_loadingWatch->disarm();
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_login);
}

// --- Per-frame update -------------------------------------------------------------------------

void SynchronizationFlow::update(float dt) {
    switch (m_state) {
        case kPause:
            m_timer += dt;
            if (m_timer > kPauseSeconds) {
                m_state = kProof;
                m_timer = 0;
            }
            break;
        case kProof: {
            AccountPlatform* platform = AccountPlatform::instance();
            const int32_t channel = platform->channelId();
            if (channel == AccountPlatform::kOwnChannel ||
                channel == AccountPlatform::kRelocateChannel) {
                if (!platform->isReady()) break;
            } else if (m_proof.empty()) {
                platform->setZoneId(zoneSetting());
                platform->setClientVersion(
                    clientConfig().getString("client_version", nullptr, "0.6.0.5"));
                platform->makeProof(m_proof);
                break;
            }
            m_state = kConnectLogin;
            m_timer = 0;
            m_loginWait = 0;
            m_loginConnecting = false;
            break;
        }
        case kConnectLogin:
            if (m_login->isConnected()) {
                m_loginConnecting = false;
                sendProof();
                m_state = kWaitProof;
                m_timer = 0;
                break;
            }
            // The timer counts from the start of the last attempt.
            m_timer += dt;
            if (m_login->isConnecting()) break;
            if (m_loginConnecting) {
                m_loginConnecting = false;
                if (!loginAttemptFailed("the login server cannot be reached")) return;
            }
            if (m_timer < m_loginWait) break;
            m_timer = 0;
            m_loginWait = m_loginWait == 0 ? kFirstLoginRetrySeconds
                                           : std::min(m_loginWait * 2, kLongestLoginRetrySeconds);
            connectLogin();
            break;
        case kWaitProof:
            m_timer += dt;
            if (m_timer > kProofWaitSeconds) {
                m_login->close();
                if (!loginAttemptFailed("no proof result in time")) return;
                m_state = kPause;
                m_timer = 0;
            }
            break;
        case kConnectGame: {
            SimpleNetSession* game = SimpleNetSession::instance();
            if (game->isConnected()) {
                m_login->close();
                NetWriter join("NET_SIC_join_game", kJoinBytes);
                join.u32At(8, PlayerState::instance()->loginPlayerId);
                game->send(join.bytes().data(), join.size());
                m_state = kLoading;
                m_timer = 0;
                m_loadingWatch->arm();
                break;
            }
            m_timer += dt;
            if (m_timer <= m_gameWait) break;
            m_login->close();
            m_timer = 0;
            if (++m_gameAttempts >= kGameConnectAttempts) {
                game->close();
                leave("game_server_unreachable");
                return;
            }
            // Each new attempt waits twice as long as the last.
            m_gameWait *= 2;
            connectGameSession();
            break;
        }
        case kLoading:
            if (!SimpleNetSession::instance()->isConnected() && !m_entered) {
                SimpleNetSession::instance()->close();
                m_timer = 0;
                m_mode = kLogin;
                start();
            }
            break;
        default: break;
    }
}

bool SynchronizationFlow::loginAttemptFailed(const char* how) {
    if (++m_loginAttempts >= kLoginAttempts) {
        CCLog("%s; %d attempts at the login server, none answered", how, m_loginAttempts);
        leave("login_server_unreachable");
        return false;
    }
    CCLog("%s (attempt %d of %d); logging in again", how, m_loginAttempts, kLoginAttempts);
    return true;
}

void SynchronizationFlow::connectLogin() {
    const std::string host = flowDefaults()->getStringForKey("default_login_server_ip", "");
    in_addr address{};
    if (host.empty() || inet_pton(AF_INET, host.c_str(), &address) != 1) {
        leave("login_server_unknown");
        return;
    }
    const int port =
        flowDefaults()->getIntegerForKey("default_login_server_port", kDefaultLoginPort);
    m_login->connect(host, port);
    m_loginConnecting = true;
    AccountPlatform::instance()->setServerId(address.s_addr);
}

void SynchronizationFlow::leave(const char* why) {
    m_state = kRefused;
    m_loadingWatch->disarm();
    m_login->close();
    if (m_hooks.leave) m_hooks.leave(why);
}

void SynchronizationFlow::refusalAnswered() {
    if (m_state != kRefused) return;
    m_timer = kPauseSeconds;
    m_state = kPause;
}

void SynchronizationFlow::sendProof() {
    const int32_t channel = AccountPlatform::instance()->channelId();
    if (channel != AccountPlatform::kOwnChannel && channel != AccountPlatform::kRelocateChannel) {
        if (m_proof.empty()) CC_TRAP("no login proof to send");
        m_login->send(m_proof.data(), static_cast<uint32_t>(m_proof.size()));
        return;
    }
    const std::string defaultPassword = clientConfig().getString("default_pw", nullptr, "");
    if (clientConfig().getInt("adriod_test", nullptr, 0) != 0) {
        NetWriter proof("NET_C2L_proof", AccountPlatform::kAccountProofBytes);
        proof.textAt(8, 32, deviceId());
        proof.i32At(40, flowDefaults()->getIntegerForKey("MacExist", 0));
        proof.u32At(44, versionHash());
        proof.textAt(48, 36, passwordDigest(defaultPassword));
        proof.i32At(84, zoneSetting());
        m_login->send(proof.bytes().data(), proof.size());
        return;
    }
    if (channel == AccountPlatform::kOwnChannel) {
        const std::vector<uint8_t> block =
            AccountPlatform::tokenBlock(flowDefaults()->getStringForKey("ZVGUID", ""));
        NetWriter proof("NET_C2L_proof_syn_helper", AccountPlatform::kPlatformProofBytes);
        proof.bytesAt(8, block.data(), block.size());
        proof.u32At(136, versionHash());
        m_login->send(proof.bytes().data(), proof.size());
        return;
    }
    // The saved account's digest is sent as stored; the default password is stored as its
    // digest, never in the clear.
    const bool saved = accountSaved();
    std::string digest;
    if (saved) {
        digest = storedPasswordDigest(flowDefaults()->getStringForKey("AccountPW", ""));
    } else {
        digest = passwordDigest(defaultPassword);
        flowDefaults()->setStringForKey("AccountPW", digest);
    }
    NetWriter proof("NET_C2L_proof", AccountPlatform::kAccountProofBytes);
    if (saved) proof.fieldAt(8, 32, flowDefaults()->getStringForKey("AccountName", ""));
    proof.i32At(40, saved ? 1 : 0);
    proof.u32At(44, versionHash());
    proof.textAt(48, 36, digest);
    proof.i32At(84, zoneSetting());
    m_login->send(proof.bytes().data(), proof.size());
}

// --- Messages ---------------------------------------------------------------------------------

void SynchronizationFlow::sendPlayerRequest(const char* name) {
    NetWriter request(name, kFlowHeader);
    SimpleNetSession::instance()->send(request.bytes().data(), request.size());
}

void SynchronizationFlow::requestParts(std::initializer_list<uint32_t> parts) {
    for (uint32_t part : parts) {
        NetWriter request("NET_SIC_get_player_data", kPartBytes);
        request.u32At(8, part);
        SimpleNetSession::instance()->send(request.bytes().data(), request.size());
    }
}

void SynchronizationFlow::askSelection() {
    NetWriter select("NET_SIC_select_player", kSelectBytes);
    select.u32At(8, PlayerState::instance()->loginPlayerId);
    PlayerState::instance()->ask(select, "NET_SIS_select_player", "the player selection");
}

void SynchronizationFlow::onProofResult(const NetMsg& msg, int) {
    const NetReader r(msg);
    uint32_t result = 0;
    r.u32At(kFlowResultOffset, result);
    m_loginAttempts = 0;
    const int32_t channel = AccountPlatform::instance()->channelId();
    if (result == 0) {
        PlayerState* player = PlayerState::instance();
        std::string account;
        r.textAt(kFlowAccountOffset, kFlowAccountBytes, account);
        r.u32At(kFlowAddressOffset, player->gameAddress);
        r.u32At(kFlowPortOffset, player->gamePort);
        r.u32At(kFlowPlayerIdOffset, player->loginPlayerId);
        player->sessionValid = 1;
        player->proofDone = 1;
        player->record().setAccountName(account);
        connectGameSession();
        if (channel == AccountPlatform::kRelocateChannel)
            flowDefaults()->setStringForKey("AccountName", account);
        setAccountSaved(true, true);
        SoundManager::instance()->play("login_success", "");
        m_state = kConnectGame;
        m_timer = 0;
        m_gameAttempts = 0;
        m_gameWait = kFirstGameConnectWait;
        return;
    }
    m_login->close();
    const bool testPath =
        clientConfig().getInt("adriod_test", nullptr, 0) != 0 &&
        (channel == AccountPlatform::kOwnChannel || channel == AccountPlatform::kRelocateChannel);
    if (testPath) {
        if (result == kDeviceKnown) {
            flowDefaults()->setIntegerForKey("MacExist", 1);
            flowDefaults()->flush();
        } else {
            setAccountSaved(false, true);
        }
        stopTutorial();
        flowDefaults()->setBoolForKey("Logout", true);
        flowDefaults()->flush();
        SimpleNetSession::instance()->close();
        m_state = kRefused;
        // The test login has no login screen: the logos lead to it again, with the device now
        // known when the server said so.
        if (m_hooks.loginAgain) m_hooks.loginAgain(LoginAgain::kLogos);
        return;
    }
    if ((channel == AccountPlatform::kOwnChannel || channel == AccountPlatform::kRelocateChannel) &&
        result == kSavedAccountInvalid) {
        stopTutorial();
        SimpleNetSession::instance()->close();
        m_state = kRefused;
        if (channel == AccountPlatform::kOwnChannel) setZVAccountSaved(false, true);
        if (m_hooks.loginAgain)
            m_hooks.loginAgain(channel == AccountPlatform::kRelocateChannel
                                   ? LoginAgain::kRelocate
                                   : LoginAgain::kOwnPlatform);
        return;
    }
    m_state = kRefused;
    char key[32];
    std::snprintf(key, sizeof key, "login_error_%u", result);
    if (m_hooks.refused) m_hooks.refused(key);
}

void SynchronizationFlow::onJoinGame(const NetMsg& msg, int) {
    uint32_t result = 1;
    NetReader(msg).u32At(8, result);
    SimpleNetSession* game = SimpleNetSession::instance();
    heard();
    if (result == 0 && game->isConnected()) {
        NetWriter select("NET_SIC_select_player", kSelectBytes);
        select.u32At(8, PlayerState::instance()->loginPlayerId);
        game->send(select.bytes().data(), select.size());
    } else {
        CCLog("join refused (%u)", result);
        game->close();
    }
    m_timer = 0;
}

void SynchronizationFlow::onSelectPlayer(const NetMsg& msg, int) {
    const NetReader r(msg);
    uint32_t attack = 0, result = 0;
    r.u32At(8, attack);
    r.u32At(12, result);
    heard();
    switch (result) {
        case kSelected:
            requestParts({1});
            arrived(kSelect);
            break;
        case kNoPlayer: {
            NetWriter create("NET_SIC_create_player", kSelectBytes);
            create.u32At(8, PlayerState::instance()->loginPlayerId);
            SimpleNetSession::instance()->send(create.bytes().data(), create.size());
            break;
        }
        case kUnderAttack: {
            const tagDWORDTime now = ServerClock::instance()->now();
            const tagDWORDTime since = tagDWORDTime::fromValue(attack);
            int32_t left = kBattleSeconds;
            // An attack time after now shows the whole battle.
            if (tagDWORDTime::compare(since, now) <= 0) {
                const uint32_t passed = tagDWORDTime::secondsAfter(now, since);
                left = passed >= static_cast<uint32_t>(kBattleSeconds)
                           ? 0
                           : kBattleSeconds - static_cast<int32_t>(passed);
            }
            // An attack whose time is up is being settled: the short text and its retry, or
            // nothing would ever ask for the selection again.
            if (m_hooks.underAttack) m_hooks.underAttack(left, left < 1);
            break;
        }
        case kSettling:
            if (m_hooks.underAttack) m_hooks.underAttack(0, true);
            break;
        default:
            CCLog("selection answered %u", result);
            if (m_hooks.selectionFailed) m_hooks.selectionFailed();
            break;
    }
}

void SynchronizationFlow::onCreatePlayer(const NetMsg& msg, int) {
    uint32_t result = 1;
    NetReader(msg).u32At(8, result);
    heard();
    if (result == 0) {
        NetWriter select("NET_SIC_select_player", kSelectBytes);
        select.u32At(8, PlayerState::instance()->loginPlayerId);
        SimpleNetSession::instance()->send(select.bytes().data(), select.size());
        return;
    }
    SimpleNetSession::instance()->close();
    m_timer = 0;
}

void SynchronizationFlow::onSynchronizeTime(const NetMsg& msg, int) {
    uint32_t value = 0;
    NetReader(msg).u32At(8, value);
    ServerClock::instance()->set(tagDWORDTime::fromValue(value));
    arrived(kTime);
}

void SynchronizationFlow::onPlayerData(const NetMsg& msg, int) {
    if (m_entered) return;
    PlayerState::instance()->applyPlayerData(msg);
    requestParts({2});
    arrived(kPlayerData);
}

void SynchronizationFlow::onHeroInfo(const NetMsg& msg, int) {
    if (m_entered) return;
    PlayerState::instance()->applyHeroList(msg);
    requestParts({5, 6, 7, 8, 9});
    arrived(kHeroes);
}

void SynchronizationFlow::onBuildingData(const NetMsg& msg, int) {
    if (m_entered) return;
    PlayerState::instance()->applyBuildingList(msg);
    requestParts({3});
    arrived(kBuildings);
}

void SynchronizationFlow::onAnimalInfo(const NetMsg& msg, int) {
    if (m_entered) return;
    PlayerState::instance()->applyAnimalList(msg);
    arrived(kAnimals);
}

void SynchronizationFlow::onPlantInfo(const NetMsg& msg, int) {
    if (m_entered) return;
    GroundItemManager::instance()->load(msg);
    arrived(kPlants);
}

void SynchronizationFlow::onPriceInfo(const NetMsg&, int) {
    arrived(kPrices);
}

void SynchronizationFlow::onResearchInfo(const NetMsg& msg, int) {
    if (m_entered) return;
    SoldierUpManager::instance()->load(msg);
    requestParts({4});
    arrived(kResearch);
}

// Counts a kind of initial data once; the loading ends when every expected kind is in, so that
// a message that comes twice cannot open the village early.
void SynchronizationFlow::arrived(Kind kind) {
    if (m_entered || !(m_expectedKinds & kind) || (m_arrivedKinds & kind)) return;
    heard();
    m_arrivedKinds |= kind;
    m_received = kindsIn(m_arrivedKinds);
    if (m_hooks.progress) m_hooks.progress(m_received, m_expected);
    if (m_arrivedKinds != m_expectedKinds) return;
    m_entered = true;
    m_loadingWatch->disarm();
    if (m_hooks.loaded) m_hooks.loaded();
}

void SynchronizationFlow::heard() {
    if (m_state != kLoading || m_entered) return;
    m_loadingWatch->arm();
}

// A lost session is the update's to handle (a new login); a silent one is closed here, so that
// the update starts the new login, unless a loading stalled before.
void SynchronizationFlow::onLoadingWaitEnded() {
    if (m_state != kLoading || m_entered) return;
    SimpleNetSession* game = SimpleNetSession::instance();
    if (!game->isConnected()) return;
    if (m_hooks.attackShown && m_hooks.attackShown()) {
        m_loadingWatch->arm();
        return;
    }
    game->close();
    if (++m_stalledLoadings >= kStalledLoadings) {
        leave("game_server_unreachable");
        return;
    }
    CCLog("the game server left the loading at %d of %d without an answer; logging in again",
          m_received, m_expected);
}
