#include "game/account/SynchronizationLayer.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/InBattleNoticeLayer.h"
#include "game/account/LogoScene.h"
#include "game/account/RelocateScene.h"
#include "game/account/ZVLoginScene.h"
#include "game/account/returnToServerChoice.h"
#include "game/account/serverSelection.h"
#include "game/account/switchScene.h"
#include "game/data/ClientConfig.h"
#include "game/data/Config.h"
#include "game/data/GroundItemManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/PlayerState.h"
#include "game/data/SavedAccount.h"
#include "game/data/ServerClock.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/SoundManager.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/ClientStateRegistry.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openPopup.h"

namespace {

constexpr uint32_t kHeader = 8;
// Where the proof result's fields lie.
constexpr size_t kSynchronizationLayerResultOffset = 8;
constexpr size_t kSynchronizationLayerPlayerIdOffset = 24;
constexpr size_t kSynchronizationLayerAddressOffset = 28;
constexpr size_t kSynchronizationLayerPortOffset = 32;
constexpr size_t kAccountOffset = 45;
constexpr size_t kAccountBytes = 32;
// The proof answer of a saved account that is no longer valid, and of a test device whose
// identifier is already known.
constexpr uint32_t kSavedAccountInvalid = 1;
constexpr uint32_t kDeviceKnown = 10;
// The selection's answers.
constexpr uint32_t kSelected = 0;
constexpr uint32_t kNoPlayer = 205;
constexpr uint32_t kUnderAttack = 206;
constexpr uint32_t kSettling = 207;
constexpr int32_t kSynchronizationLayerOwnChannel = 0;
constexpr int kNoticeZOrder = 2;
constexpr int32_t kSynchronizationLayerRelocateChannel = 4;
constexpr uint32_t kLoginKinds = SynchronizationLayer::kSelect | SynchronizationLayer::kTime |
                                 SynchronizationLayer::kPlayerData | SynchronizationLayer::kHeroes |
                                 SynchronizationLayer::kBuildings | SynchronizationLayer::kAnimals |
                                 SynchronizationLayer::kPlants | SynchronizationLayer::kPrices |
                                 SynchronizationLayer::kResearch;
constexpr uint32_t kResyncKinds = kLoginKinds & ~SynchronizationLayer::kSelect;
constexpr const char* kBarImage = "layout/layoutpic/c_loadlv.png";
constexpr const char* kDefaultBackground = "layout/layoutpic/c_logo.png";
constexpr const char* kTipsFile = "config/Loadingtip.xml";

int32_t countOf(uint32_t kinds) {
    int32_t n = 0;
    for (; kinds; kinds &= kinds - 1) ++n;
    return n;
}

CCUserDefault* synchronizationLayerDefaults() {
    return CCUserDefault::sharedUserDefault();
}

std::string dottedQuad(uint32_t address) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

int32_t zoneSetting() {
    return synchronizationLayerDefaults()->getIntegerForKey("default_zone_id", 1);
}

uint32_t versionHash() {
    return hashName(clientConfig().getString("client_version", nullptr, "0.6.0.5"));
}

void stopTutorial() {
    InstructionSystem::instance()->setEnabled(false);
    InstructionSystem::instance()->resetRunState();
}

}  // namespace

SynchronizationLayer* SynchronizationLayer::create(int32_t mode) {
    auto* layer = new SynchronizationLayer(mode);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->start();
    return layer;
}

SynchronizationLayer::SynchronizationLayer(int32_t mode)
    : m_mode(mode),
      m_login(new SimpleNetSession()),
      m_loadingWatch("the loading", [this] { onLoadingWaitEnded(); }) {
    subscribeAll(true);
}

SynchronizationLayer::~SynchronizationLayer() {
    subscribeAll(false);
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_login);
    m_login->close();
    m_login->release();
    // The shared HTTP client keeps running: a pending order-number answer must still arrive.
}

void SynchronizationLayer::subscribeAll(bool on) {
    const NetSubscription<SynchronizationLayer> messages[] = {
        {"NET_SIS_synchronize_time", &SynchronizationLayer::onSynchronizeTime,
         NetMsgSize::atLeast(12)},
        {"NET_L2C_proof_result", &SynchronizationLayer::onProofResult, NetMsgSize::atLeast(12)},
        {"NET_SIS_select_player", &SynchronizationLayer::onSelectPlayer, NetMsgSize::atLeast(16)},
        {"NET_SIS_join_game", &SynchronizationLayer::onJoinGame, NetMsgSize::atLeast(12)},
        {"NET_SIS_create_player", &SynchronizationLayer::onCreatePlayer, NetMsgSize::atLeast(12)},
        {"NET_SIS_get_player_data", &SynchronizationLayer::onPlayerData,
         NetMsgSize::atLeast(kHeader)},
        {"NET_SIS_send_hero_info", &SynchronizationLayer::onHeroInfo, NetMsgSize::atLeast(kHeader)},
        {"NET_SIS_get_player_building_data", &SynchronizationLayer::onBuildingData,
         NetMsgSize::atLeast(kHeader)},
        {"NET_SIS_send_animal_info", &SynchronizationLayer::onAnimalInfo,
         NetMsgSize::atLeast(kHeader)},
        {"NET_SIS_send_plant_info", &SynchronizationLayer::onPlantInfo,
         NetMsgSize::atLeast(kHeader)},
        {"NET_SIS_send_price_info", &SynchronizationLayer::onPriceInfo,
         NetMsgSize::atLeast(kHeader)},
        {"NET_SIS_send_privates_research_info", &SynchronizationLayer::onResearchInfo,
         NetMsgSize::atLeast(kHeader)},
    };
    GameEventBus* bus = GameEventBus::instance();
    NetDispatcher::instance()->setSubscribed(this, messages, on);
    if (on) {
        bus->subscribe(MsgboxResultEvent::kId, this, &SynchronizationLayer::onMsgbox);
        bus->subscribe(MsgboxExResultEvent::kId, this, &SynchronizationLayer::onMsgboxEx);
    } else {
        bus->unsubscribe(MsgboxResultEvent::kId, this, &SynchronizationLayer::onMsgbox);
        bus->unsubscribe(MsgboxExResultEvent::kId, this, &SynchronizationLayer::onMsgboxEx);
    }
}

void SynchronizationLayer::start() {
    m_received = 0;
    m_arrivedKinds = 0;
    m_entered = false;
    m_gameAttempts = 0;
    m_gameWait = kFirstGameConnectWait;
    m_proof.clear();
    m_loadingWatch.disarm();
    if (m_mode == kResync) {
        m_expectedKinds = kResyncKinds;
        m_expected = countOf(m_expectedKinds);
        m_state = kLoading;
        m_loadingWatch.arm();
        sendPlayerRequest("NET_SIC_synchronize_time");
        requestParts({1});
    } else if (m_mode == kLogin) {
        m_expectedKinds = kLoginKinds;
        m_expected = countOf(m_expectedKinds);
        m_state = kPause;
    } else {
        m_expectedKinds = kLoginKinds;
        m_expected = countOf(m_expectedKinds);
        const PlayerState* player = PlayerState::instance();
        SimpleNetSession::instance()->connect(dottedQuad(player->gameAddress),
                                              static_cast<int>(player->gamePort));
        SoundManager::instance()->play("login_success", "");
        m_state = kConnectGame;
        m_timer = 0;
    }
}

void SynchronizationLayer::onEnter() {
    CCLayer::onEnter();
    scheduleUpdate();
    resetClientState();
    if (CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView())
        view->setIMEKeyboardState(false);
    if (m_background) {
        const std::string image = channelBackgroundIcon();
        CCSprite* picture = CCSprite::create(image.empty() ? kDefaultBackground : image.c_str());
        if (picture) m_background->setDisplayFrame(picture->displayFrame());
    }
}

void SynchronizationLayer::onExit() {
    CCLayer::onExit();
    unscheduleUpdate();
    m_loadingWatch.disarm();
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_login);
}

// Every holder of the old session's state joined the list where it was made.
void SynchronizationLayer::resetClientState() {
    ClientStateRegistry::instance()->resetAll();
}

// --- Per-frame update -------------------------------------------------------------------------

void SynchronizationLayer::update(float dt) {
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
            if (channel == kSynchronizationLayerOwnChannel ||
                channel == kSynchronizationLayerRelocateChannel) {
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
            break;
        }
        case kConnectLogin:
            if (m_login->isConnected()) {
                sendProof();
                m_state = kWaitProof;
                m_timer = 0;
                break;
            }
            // The timer counts from the start of the last attempt.
            m_timer += dt;
            if (m_login->isConnecting() || m_timer < m_loginWait) break;
            m_timer = 0;
            m_loginWait = m_loginWait == 0 ? kFirstLoginRetrySeconds
                                           : std::min(m_loginWait * 2, kLongestLoginRetrySeconds);
            connectLogin();
            break;
        case kWaitProof:
            m_timer += dt;
            if (m_timer > kProofWaitSeconds) {
                CCLog("no proof result in %.0f s; logging in again", kProofWaitSeconds);
                m_login->close();
                m_state = kPause;
                m_timer = 0;
            }
            break;
        case kConnectGame: {
            SimpleNetSession* game = SimpleNetSession::instance();
            if (game->isConnected()) {
                m_login->close();
                NetWriter join("NET_SIC_join_game", 16);
                join.u32At(8, PlayerState::instance()->loginPlayerId);
                game->send(join.bytes().data(), join.size());
                m_state = kLoading;
                m_timer = 0;
                m_loadingWatch.arm();
                break;
            }
            m_timer += dt;
            if (m_timer <= m_gameWait) break;
            m_login->close();
            m_timer = 0;
            if (++m_gameAttempts >= kGameConnectAttempts) {
                game->close();
                leaveForServerChoice("game_server_unreachable");
                return;
            }
            // Each new attempt waits twice as long as the last.
            m_gameWait *= 2;
            const PlayerState* player = PlayerState::instance();
            game->connect(dottedQuad(player->gameAddress), static_cast<int>(player->gamePort));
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

void SynchronizationLayer::connectLogin() {
    const std::string host =
        synchronizationLayerDefaults()->getStringForKey("default_login_server_ip", "");
    in_addr address{};
    if (host.empty() || inet_pton(AF_INET, host.c_str(), &address) != 1) {
        leaveForServerChoice("login_server_unknown");
        return;
    }
    const int port = synchronizationLayerDefaults()->getIntegerForKey("default_login_server_port",
                                                                      kDefaultLoginPort);
    m_login->connect(host, port);
    AccountPlatform::instance()->setServerId(address.s_addr);
}

void SynchronizationLayer::leaveForServerChoice(const char* why) {
    m_state = kRefused;
    m_login->close();
    returnToServerChoice(why);
}

void SynchronizationLayer::sendProof() {
    const int32_t channel = AccountPlatform::instance()->channelId();
    if (channel != kSynchronizationLayerOwnChannel &&
        channel != kSynchronizationLayerRelocateChannel) {
        if (m_proof.empty()) CC_TRAP("no login proof to send");
        m_login->send(m_proof.data(), static_cast<uint32_t>(m_proof.size()));
        return;
    }
    const std::string defaultPassword = clientConfig().getString("default_pw", nullptr, "");
    if (clientConfig().getInt("adriod_test", nullptr, 0) != 0) {
        NetWriter proof("NET_C2L_proof", AccountPlatform::kAccountProofBytes);
        proof.textAt(8, 32, deviceId());
        proof.i32At(40, synchronizationLayerDefaults()->getIntegerForKey("MacExist", 0));
        proof.u32At(44, versionHash());
        proof.textAt(48, 36, passwordDigest(defaultPassword));
        proof.i32At(84, zoneSetting());
        m_login->send(proof.bytes().data(), proof.size());
        return;
    }
    if (channel == kSynchronizationLayerOwnChannel) {
        const std::vector<uint8_t> block = AccountPlatform::tokenBlock(
            synchronizationLayerDefaults()->getStringForKey("ZVGUID", ""));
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
        digest =
            storedPasswordDigest(synchronizationLayerDefaults()->getStringForKey("AccountPW", ""));
    } else {
        digest = passwordDigest(defaultPassword);
        synchronizationLayerDefaults()->setStringForKey("AccountPW", digest);
    }
    NetWriter proof("NET_C2L_proof", AccountPlatform::kAccountProofBytes);
    if (saved)
        proof.fieldAt(8, 32, synchronizationLayerDefaults()->getStringForKey("AccountName", ""));
    proof.i32At(40, saved ? 1 : 0);
    proof.u32At(44, versionHash());
    proof.textAt(48, 36, digest);
    proof.i32At(84, zoneSetting());
    m_login->send(proof.bytes().data(), proof.size());
}

// --- Messages ---------------------------------------------------------------------------------

void SynchronizationLayer::sendPlayerRequest(const char* name) {
    NetWriter request(name, kHeader);
    SimpleNetSession::instance()->send(request.bytes().data(), request.size());
}

void SynchronizationLayer::requestParts(std::initializer_list<uint32_t> parts) {
    for (uint32_t part : parts) {
        NetWriter request("NET_SIC_get_player_data", 12);
        request.u32At(8, part);
        SimpleNetSession::instance()->send(request.bytes().data(), request.size());
    }
}

void SynchronizationLayer::onProofResult(const NetMsg& msg, int) {
    const NetReader r(msg);
    uint32_t result = 0;
    r.u32At(kSynchronizationLayerResultOffset, result);
    const int32_t channel = AccountPlatform::instance()->channelId();
    if (result == 0) {
        PlayerState* player = PlayerState::instance();
        std::string account;
        r.textAt(kAccountOffset, kAccountBytes, account);
        r.u32At(kSynchronizationLayerAddressOffset, player->gameAddress);
        r.u32At(kSynchronizationLayerPortOffset, player->gamePort);
        r.u32At(kSynchronizationLayerPlayerIdOffset, player->loginPlayerId);
        player->sessionValid = 1;
        player->proofDone = 1;
        player->record().setAccountName(account);
        SimpleNetSession::instance()->connect(dottedQuad(player->gameAddress),
                                              static_cast<int>(player->gamePort));
        if (channel == kSynchronizationLayerRelocateChannel)
            synchronizationLayerDefaults()->setStringForKey("AccountName", account);
        setAccountSaved(true, true);
        SoundManager::instance()->play("login_success", "");
        m_state = kConnectGame;
        m_timer = 0;
        m_gameAttempts = 0;
        m_gameWait = kFirstGameConnectWait;
        return;
    }
    m_login->close();
    const bool testPath = clientConfig().getInt("adriod_test", nullptr, 0) != 0 &&
                          (channel == kSynchronizationLayerOwnChannel ||
                           channel == kSynchronizationLayerRelocateChannel);
    if (testPath) {
        if (result == kDeviceKnown) {
            synchronizationLayerDefaults()->setIntegerForKey("MacExist", 1);
            synchronizationLayerDefaults()->flush();
        } else {
            setAccountSaved(false, true);
        }
        stopTutorial();
        synchronizationLayerDefaults()->setBoolForKey("Logout", true);
        synchronizationLayerDefaults()->flush();
        SimpleNetSession::instance()->close();
        // The test login has no login screen: the logos lead to it again, with the device now
        // known when the server said so.
        switchScene(LogoScene::create(), true);
        return;
    }
    if ((channel == kSynchronizationLayerOwnChannel ||
         channel == kSynchronizationLayerRelocateChannel) &&
        result == kSavedAccountInvalid) {
        stopTutorial();
        SimpleNetSession::instance()->close();
        if (channel == kSynchronizationLayerRelocateChannel) {
            switchScene(RelocateScene::create(), true);
        } else {
            setZVAccountSaved(false, true);
            switchScene(ZVLoginScene::create(), true);
        }
        return;
    }
    m_state = kRefused;
    char key[32];
    std::snprintf(key, sizeof key, "login_error_%u", result);
    CommonMsgboxEx::show(this, kRefusalBoxTag, StringTable::shared().get("notice"),
                         StringTable::shared().get(key));
}

void SynchronizationLayer::onJoinGame(const NetMsg& msg, int) {
    uint32_t result = 1;
    NetReader(msg).u32At(8, result);
    SimpleNetSession* game = SimpleNetSession::instance();
    heard();
    if (result == 0 && game->isConnected()) {
        NetWriter select("NET_SIC_select_player", 12);
        select.u32At(8, PlayerState::instance()->loginPlayerId);
        game->send(select.bytes().data(), select.size());
    } else {
        CCLog("join refused (%u)", result);
        game->close();
    }
    m_timer = 0;
}

void SynchronizationLayer::onSelectPlayer(const NetMsg& msg, int) {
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
            NetWriter create("NET_SIC_create_player", 12);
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
            if (InBattleNoticeLayer* notice = openInBattleNotice()) notice->show(left, left < 1);
            break;
        }
        case kSettling:
            if (InBattleNoticeLayer* notice = openInBattleNotice()) notice->show(0, true);
            break;
        default: {
            CCLog("selection answered %u", result);
            CommonMsgboxEx::show(this, 0, StringTable::shared().get("notice"),
                                 StringTable::shared().get("select_player_failed"));
            break;
        }
    }
}

void SynchronizationLayer::onCreatePlayer(const NetMsg& msg, int) {
    uint32_t result = 1;
    NetReader(msg).u32At(8, result);
    heard();
    if (result == 0) {
        NetWriter select("NET_SIC_select_player", 12);
        select.u32At(8, PlayerState::instance()->loginPlayerId);
        SimpleNetSession::instance()->send(select.bytes().data(), select.size());
        return;
    }
    SimpleNetSession::instance()->close();
    m_timer = 0;
}

void SynchronizationLayer::onSynchronizeTime(const NetMsg& msg, int) {
    uint32_t value = 0;
    NetReader(msg).u32At(8, value);
    ServerClock::instance()->set(tagDWORDTime::fromValue(value));
    arrived(kTime);
}

void SynchronizationLayer::onPlayerData(const NetMsg& msg, int) {
    if (m_entered) return;
    PlayerState::instance()->applyPlayerData(msg);
    requestParts({2});
    arrived(kPlayerData);
}

void SynchronizationLayer::onHeroInfo(const NetMsg& msg, int) {
    if (m_entered) return;
    PlayerState::instance()->applyHeroList(msg);
    requestParts({5, 6, 7, 8, 9});
    arrived(kHeroes);
}

void SynchronizationLayer::onBuildingData(const NetMsg& msg, int) {
    if (m_entered) return;
    PlayerState::instance()->applyBuildingList(msg);
    requestParts({3});
    arrived(kBuildings);
}

void SynchronizationLayer::onAnimalInfo(const NetMsg& msg, int) {
    if (m_entered) return;
    PlayerState::instance()->applyAnimalList(msg);
    arrived(kAnimals);
}

void SynchronizationLayer::onPlantInfo(const NetMsg& msg, int) {
    if (m_entered) return;
    GroundItemManager::instance()->load(msg);
    arrived(kPlants);
}

void SynchronizationLayer::onPriceInfo(const NetMsg&, int) {
    arrived(kPrices);
}

void SynchronizationLayer::onResearchInfo(const NetMsg& msg, int) {
    if (m_entered) return;
    SoldierUpManager::instance()->load(msg);
    requestParts({4});
    arrived(kResearch);
}

// Counts a kind of initial data once; the loading ends when every expected kind is in, so that
// a message that comes twice cannot open the village early.
void SynchronizationLayer::arrived(Kind kind) {
    if (m_entered || !(m_expectedKinds & kind) || (m_arrivedKinds & kind)) return;
    heard();
    m_arrivedKinds |= kind;
    m_received = countOf(m_arrivedKinds);
    if (m_bar) m_bar->setPercentage(100.0f * m_received / m_expected);
    if (m_arrivedKinds != m_expectedKinds) return;
    m_entered = true;
    m_loadingWatch.disarm();
    CloudScene::enter(&VillageScene::make, CloudScene::kCleanupOld);
    PendingWorkQueue::instance()->rebuild();
}

void SynchronizationLayer::heard() {
    if (m_state != kLoading || m_entered) return;
    m_loadingWatch.arm();
}

// A lost session is the update's to handle (a new login); a silent one is closed here, so that
// the update starts the new login, unless a loading stalled before.
void SynchronizationLayer::onLoadingWaitEnded() {
    if (m_state != kLoading || m_entered) return;
    SimpleNetSession* game = SimpleNetSession::instance();
    if (!game->isConnected()) return;
    if (m_notice && m_notice->isVisible()) {
        m_loadingWatch.arm();
        return;
    }
    game->close();
    if (++m_stalledLoadings >= kStalledLoadings) {
        leaveForServerChoice("game_server_unreachable");
        return;
    }
    CCLog("the game server left the loading at %d of %d without an answer; logging in again",
          m_received, m_expected);
}

void SynchronizationLayer::onMsgbox(const GameEvent& event) {
    const auto& box = static_cast<const MsgboxResultEvent&>(event);
    if (box.tag != kSelectAgainBoxTag) return;
    NetWriter select("NET_SIC_select_player", 12);
    select.u32At(8, PlayerState::instance()->loginPlayerId);
    SimpleNetSession::instance()->send(select.bytes().data(), select.size());
}

void SynchronizationLayer::onMsgboxEx(const GameEvent& event) {
    const auto& box = static_cast<const MsgboxExResultEvent&>(event);
    if (box.tag != kRefusalBoxTag || m_state != kRefused) return;
    m_timer = kPauseSeconds;
    m_state = kPause;
}

InBattleNoticeLayer* SynchronizationLayer::openInBattleNotice() {
    if (!m_notice) {
        m_notice = dynamic_cast<InBattleNoticeLayer*>(openPopup(
            InBattleNoticeLayer::kLayout, "InBattleNoticeLayer",
            InBattleNoticeLayerLoader::loader(), nullptr, this, 0, 1, 0, kNoticeZOrder, 0));
        if (!m_notice) CCLog("synchronisation: the attack notice cannot be shown");
    }
    return m_notice;
}

// --- Layout -----------------------------------------------------------------------------------

void SynchronizationLayer::onLayoutBound() {
    m_ver->setString(clientConfig().getString("client_version", nullptr, "0.0.0.1"));
    if (CCSprite* bar = CCSprite::create(kBarImage)) {
        m_bar = CCProgressTimer::create(bar);
        m_bar->setType(kCCProgressTimerTypeBar);
        m_bar->setMidpoint(CCPoint(0, 0));
        m_bar->setBarChangeRate(CCPoint(1, 0));
        m_bar->setPercentage(0);
        m_bar->setPosition(CCPoint(m_root->getContentSize().width / 2, 0));
        m_root->addChild(m_bar);
    }
    showTip();
}

int32_t SynchronizationLayer::tipPick(int32_t count, uint64_t seedMs) {
    if (count <= 1) return 1;
    const uint32_t s = static_cast<uint32_t>(seedMs) * 1103515245u + 12345u;
    return static_cast<int32_t>((s >> 1) % static_cast<uint32_t>(count)) + 1;
}

void SynchronizationLayer::showTip() {
    int32_t level = synchronizationLayerDefaults()->getIntegerForKey("lobbylevel", 0);
    if (level == 0) level = 1;
    Config tips;
    std::vector<std::string> names;
    if (!tips.loadXml(kTipsFile, "name", &names)) return;
    const long low = 100L * level, high = low + 100;
    int32_t count = 0;
    for (const std::string& name : names) {
        char* end = nullptr;
        const long value = std::strtol(name.c_str(), &end, 10);
        if (!name.empty() && *end == '\0' && value > low && value < high) ++count;
    }
    if (count == 0) return;
    const std::string chosen =
        std::to_string(low + tipPick(count, ServerClock::instance()->localMilliseconds()));
    if (const char* text = tips.getString("value", chosen.c_str(), nullptr))
        m_text->setString(text);
}

// --- Loader -----------------------------------------------------------------------------------

SynchronizationLayerLoader* SynchronizationLayerLoader::loader(int32_t mode) {
    auto* made = autoreleasedLoader<SynchronizationLayerLoader>();
    made->m_mode = mode;
    return made;
}

CCNode* SynchronizationLayerLoader::createCCNode(CCNode*, CCBReader*) {
    return SynchronizationLayer::create(m_mode);
}
