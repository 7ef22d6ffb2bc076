/*
 * Runs the game as the engine's application: the launch sets up the view, the managers, the
 * tables, the texts and the sounds and then starts the first scene, after which the class answers
 * life-cycle calls and game events. Local notices go through scheduleNotification, which drops
 * those due in quiet hours, and carry keys by which they are cancelled once they no longer apply.
 * Going to the background stores the server time in TouchesMonitor, and coming back compares
 * against it to choose between carrying on, a resync and a new login.
 */
#include "app/AppDelegate.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCKeypadDelegate.h"
#include "engine/CCKeypadDispatcher.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTFStatsFactory.h"
#include "engine/platform/CCDeviceModel.h"
#include "engine/platform/CCEGLView.h"
#include "engine/platform/CCMessageBox.h"
#include "engine/platform/CCPlatformDirectories.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "game/account/LogoScene.h"
#include "game/account/installAccountScreens.h"
#include "game/account/switchScene.h"
#include "game/battle/installBattleScreens.h"
#include "game/battle/sharedBattleHub.h"
#include "game/buildings/installBuildingScreens.h"
#include "game/data/AchievementManager.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/BuildingUpgradeManager.h"
#include "game/data/ClientConfig.h"
#include "game/data/Config.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/ItemManager.h"
#include "game/data/LanguageSetting.h"
#include "game/data/LotteryStore.h"
#include "game/data/RankStore.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/SocialStore.h"
#include "game/data/SoldierSlotState.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/SoundManager.h"
#include "game/data/StringTable.h"
#include "game/data/TexturePackIndex.h"
#include "game/data/VisitStore.h"
#include "game/data/heroRestTime.h"
#include "game/data/languageText.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AccountPlatformActionDelegate.h"
#include "game/foundation/DataTableSet.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/IFS.h"
#include "game/foundation/NetMsgHeader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/TcpClient.h"
#include "game/foundation/f_std_fs.h"
#include "game/foundation/hashName.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/guide/installGuideScreens.h"
#include "game/heroes/installHeroScreens.h"
#include "game/social/installSocialScreens.h"
#include "game/social/socialStoreScreens.h"
#include "game/store/RefusalBattleNotice.h"
#include "game/store/installStoreScreens.h"
#include "game/store/openRefusalBattleNotice.h"
#include "game/ui/DamagedFileNotice.h"
#include "game/ui/RefusalBattle.h"
#include "game/ui/SettingsWriteNotice.h"
#include "game/ui/TouchesMonitor.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openExchangeBox.h"
#include "game/ui/openPopup.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/installVillageScreens.h"

namespace {
constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 768;
constexpr double kAnimationInterval = 1.0 / 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kHoursPerDay = 24;
constexpr char kResourceDirectory[] = "data";
constexpr char kTableRowKey[] = "name";
constexpr char kDownscaleList[] = "config/downscale_textures.xml";
constexpr char kForce16BitList[] = "config/force_16_bits_textures.xml";
constexpr char kSoundTable[] = "config/audios.xml";
// What a bitmap-font label draws for a character its font does not have: "?".
constexpr uint16_t kMissingGlyphReplacement = 63;

// The back key (Escape here) is the account platform's: its back-key operation runs.
class KeyPadQuitDelegate : public CCObject, public CCKeypadDelegate {
public:
    void keyBackClicked() override {
        if (AccountPlatformActionDelegate* platform = AccountPlatform::instance()->delegate())
            platform->backKey();
    }
};

// A function-local static, so the object the keypad dispatcher is given lives until the program
// exits and needs no owner.
KeyPadQuitDelegate& keyPadQuitDelegate() {
    static KeyPadQuitDelegate delegate;
    return delegate;
}

// The names of an XML list keyed "name", in file order; empty when the file is missing.
std::vector<std::string> readNameList(const char* path) {
    Config list;
    std::vector<std::string> names;
    list.loadXml(path, kTableRowKey, &names);
    return names;
}

// Called before a step's work, so when a start hangs or crashes the last "launch:" line names the
// step it was in.
void appDelegateStep(const char* what) {
    CCLog("launch: %s", what);
}

// A writable directory that takes no files does not stop the game: the settings and the
// downloaded server list are kept in memory until it ends. The player is told, in the game's
// language, since nothing changed in this run will last.
// True when the directory takes files.
bool checkWritableDirectory() {
    // Needs the string tables loaded, since the box takes its texts from languageText; the launch
    // therefore calls this after loadStringTables. An empty problem text means the directory
    // works.
    const std::string directory = CCPlatformDirectories::cachesDirectory();
    const std::string problem = CCPlatformDirectories::writeProblem(directory);
    if (problem.empty()) return true;
    CCLog(
        "launch: the writable directory %s cannot be used (%s): settings and downloads are "
        "kept until the game ends",
        directory.c_str(), problem.c_str());
    // The player's box names neither the machine's path nor the system's words: both are in
    // the log line above.
    CCMessageBox(languageText("storage_not_writable").c_str(), languageText("notice").c_str(),
                 languageText("box_ok").c_str());
    return false;
}
}  // namespace

// The clock is held as a function, and scheduleNotification works out its firing times from it, so
// replacing it moves the quiet-hour decision too. The network start-up here is paired with the
// shutdown in the destructor.
AppDelegate::AppDelegate() : m_wallClock([] { return std::time(nullptr); }) {
    TcpClient::startUp();
}

AppDelegate::~AppDelegate() {
    // The subscriptions are made in applicationDidFinishLaunching, not in the constructor, so an
    // object that was never launched has none to remove. A launched one must remove them, because
    // the bus would otherwise keep calling a destroyed object.
    if (m_subscribed) {
        GameEventBus::instance()->unsubscribe(HeroCooldownChangedEvent::kId, this,
                                              &AppDelegate::onHeroCooldownChanged);
        GameEventBus::instance()->unsubscribe(BuildingUpgradedEvent::kId, this,
                                              &AppDelegate::onBuildingUpgraded);
    }
    SettingsWriteNotice::uninstall();
    DamagedFileNotice::uninstall();
    InstructionSystem::instance()->reset(false);
    releaseSharedBattleHub();
    if (SoundManager::instance()->isAudioEnabled()) Audio::SimpleAudioEngine::end();
    TcpClient::shutDown();
    clientConfig().clear();
}

bool AppDelegate::applicationDidFinishLaunching() {
    appDelegateStep("random seed");
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    GameEventBus::instance()->subscribe(HeroCooldownChangedEvent::kId, this,
                                        &AppDelegate::onHeroCooldownChanged);
    GameEventBus::instance()->subscribe(BuildingUpgradedEvent::kId, this,
                                        &AppDelegate::onBuildingUpgraded);
    m_subscribed = true;
    // The player is back, so the reminders left by the last run's move to the background no longer
    // apply.
    cancelLocalNotification(kMissYouKey);

    appDelegateStep("resource directory \"data\"");
    CCFileUtils::sharedFileUtils()->setResourceDirectory(kResourceDirectory);

    appDelegateStep("design resolution 1024x768, no border");
    CCDirector* director = CCDirector::sharedDirector();
    director->setStatsLabelFactory(std::make_unique<CCLabelTTFStatsFactory>());
    director->setOpenGLView(CCEGLView::sharedOpenGLView());
    CCEGLView::sharedOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                           kResolutionNoBorder);
    director->setContentScaleFactor(1.0f);
    director->getKeypadDispatcher()->addDelegate(&keyPadQuitDelegate());
    // Tells the texture loader that PVR colours are already multiplied by their alpha. It has to
    // be set before such textures load, or their translucent edges blend wrongly.
    CCTexture2D::PVRImagesHavePremultipliedAlpha(true);

    appDelegateStep("managers");
    createManagers();

    appDelegateStep("statistics off, animation interval 1/60");
    director->setDisplayStats(false);
    director->setAnimationInterval(kAnimationInterval);
    director->setProjection(kCCDirectorProjection2D);

    // A layout or a picture that is there but cannot be read is told as a damaged table is.
    DamagedFileNotice::install();

    appDelegateStep("build data tables");
    // The file system comes first because the table steps that follow read through it.
    setDefaultFileSystem(f_std_fs::instance());
    buildDataTables();

    appDelegateStep("language");
    LanguageSetting::load();

    appDelegateStep("texture lists");
    loadTextureLists();

    appDelegateStep("load data tables");
    DataTableSet::instance()->loadAll();

    appDelegateStep("string tables");
    // Not fatal: the launch goes on, and a text that is looked up and missing yields a
    // placeholder.
    if (!loadStringTables()) CCLog("launch: no string tables");
    // A directory that takes no files is told once, here; a save that fails later in the run
    // is told by the notice.
    if (checkWritableDirectory()) SettingsWriteNotice::install();
    VisitStore::instance()->initAchievements();
    // Any value but 0 turns this on; without the setting it stays off.
    m_dumpNodes = clientConfig().getInt("dump_nodes", nullptr, 0) != 0;

    appDelegateStep("sounds");
    SoundManager* sounds = SoundManager::instance();
    sounds->load(kSoundTable);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Both switches are on for a player who never saved a choice. They are applied before the logo
    // music is played, so that a player who turned music off does not hear it start.
    sounds->setMusicEnabled(defaults->getBoolForKey("enable_music", true));
    sounds->setEffectsEnabled(defaults->getBoolForKey("enable_sfx", true));
    sounds->play(kLogoMusic, "");
    CCControlButton::setClickCallback(&SoundManager::playButtonClick);

    appDelegateStep("first scene");
    // These hooks let the scenes reach code above them without including it. They are installed
    // before the first scene runs, so no scene can find them empty.
    VillageScene::setMaker(&GameScene::makeVillage);
    GameView::setNoticeScheduler(
        [](const char* body, float seconds, const char* action, const char* key) {
            // The cast is unchecked: it holds only while the process's one application object is
            // an AppDelegate. It is looked up at each call, so the lambda captures nothing and
            // fits a plain function pointer.
            static_cast<AppDelegate*>(CCApplication::sharedApplication())
                ->scheduleNotification(body, seconds, action, key);
        });
    GameView::setLogoutSwitch([] { switchScene(LogoScene::create(), true); });
    LogoScene* scene = LogoScene::create();
    // No logo scene means no game: the false goes back before the director is given anything to
    // run.
    if (!scene) return false;
    director->runWithScene(scene);
    appDelegateStep("LogoScene runs");
    return true;
}

// The instance() calls whose result is dropped are there for their side effect: they make sure the
// singletons exist from here on, instead of being built at first use in the middle of play. The
// installs and setters after them only hand over functions, which is why this can run before the
// data tables are loaded.
void AppDelegate::createManagers() {
    BuildingUpgradeManager::instance();
    ResourceMgr::instance();
    ExchangeWaiter::instance()->setBoxOpener(openExchangeBox);
    SoldierUpManager::instance();
    DefenceTimeManager::instance();
    InstanceManager::instance();
    ItemManager::instance();
    SocialStore::instance();
    GroundItemManager::instance();
    TouchesMonitor::instance();
    AchievementManager::instance();
    BattleRecordDownload::instance();
    RankStore::instance();
    LotteryStore::instance();
    SoldierSlotState::instance();
    // Every screen library fills its entries of the opener table here, through which the
    // screens open one another. The hero manager and the bag reach the hero screens through
    // what this installs, the treasure chests the popups of their gifts, the text-input popup
    // its account forms, and the village's upgrade effect through the UI root.
    installBattleScreens();
    installBuildingScreens();
    installHeroScreens();
    installSocialScreens();
    installStoreScreens();
    installAccountScreens();
    // The guide looks at the village through what this installs and names the nodes of the
    // widgets every screen shares and the map's units; each screen library's install gives it the
    // names of that library's screens and what its steps do there.
    installGuideScreens();
    installVillageScreens();
    // The social screens visit a player's village through the visit store; the social store
    // shows its cues, chat lines, requests and searches through the social screens.
    SocialStore::instance()->setVisitor(
        [](uint32_t playerId) { VisitStore::instance()->requestVisit(playerId); });
    SocialStore::instance()->setScreens(socialStoreScreens());
    // The store's shield cards open their confirmation, which lives above them.
    RefusalBattle::setNoticeOpener([](int32_t goodsId) {
        // The UI root is asked for when the card is tapped, not now, as no scene exists yet. If no
        // box could be opened there, nothing happens.
        if (RefusalBattleNotice* box = openRefusalBattleNotice(getUIRoot())) box->setGoods(goodsId);
    });
    // Copies the whole set, replaces one entry and puts it back, so the entries already installed
    // survive. It must stay after the screen installs: run earlier, it would copy a set they had
    // not filled yet.
    HeroManager::HeroScreens screens = HeroManager::instance()->screens();
    screens.showUpgradeEffect = [](int32_t type, int32_t kind, int32_t quality) {
        // The effect belongs to the village view; with any other scene as the UI root the cast
        // gives null and the effect is skipped.
        if (auto* village = dynamic_cast<GameView*>(getUIRoot()))
            village->showHeroUpgradeEffect(type, kind, quality);
    };
    HeroManager::instance()->setScreens(std::move(screens));
}

void AppDelegate::loadTextureLists() {
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    const bool lowProfile = isLowProfileDevice();
    // Only low-profile devices load the downscale list, while the 16-bit list on the next line
    // applies to every device.
    if (lowProfile) cache->setDownscaleTextures(readNameList(kDownscaleList));
    cache->setForce16BitTextures(readNameList(kForce16BitList));
    registerTexturePacks();
    CCLabelBMFont::replacementCharacter = kMissingGlyphReplacement;
    if (lowProfile) {
        const int32_t shift =
            clientConfig().getInt("low_profile_mipmap_shift", nullptr, kMipmapShiftDefault);
        // A negative setting counts as 0. Without the clamp, -1 would turn into 4294967295 in the
        // conversion to unsigned.
        CCTexture2D::setPVRMipmapShift(static_cast<unsigned>(std::max(shift, 0)));
    }
}

bool AppDelegate::loadStringTables() {
    StringTable& table = StringTable::shared();
    // Emptied first so that a reload cannot leave entries of an earlier load among the new ones.
    table.clear();
    return table.load();
}

bool AppDelegate::isLowProfileDevice() {
    const char* list = clientConfig().getString("low_profile_machine_prefix", nullptr, "");
    return matchesLowProfilePrefix(CCDeviceModel(), list);
}

// True when the model begins with one of the pieces of a list separated by "|", upper and lower
// case alike: "iPad1|iPod" matches "ipad1,1" but not "iPad2,1". The list is split completely
// before anything is compared, so one bad piece rejects the whole list even if an earlier piece
// would have matched.
bool AppDelegate::matchesLowProfilePrefix(const std::string& model, const std::string& list) {
    if (list.empty()) return false;
    std::vector<std::string> prefixes;
    size_t from = 0;
    for (;;) {
        const size_t bar = list.find('|', from);
        const std::string piece = list.substr(from, bar == std::string::npos ? bar : bar - from);
        // The last piece has no bar after it. It may be empty, so a trailing bar does no harm:
        // "iPad1|" is the same as "iPad1".
        if (bar == std::string::npos) {
            if (!piece.empty()) prefixes.push_back(piece);
            break;
        }
        // An empty prefix would match every model and make each device low-profile, so a leading
        // or doubled bar, as in "iPad1||iPod", switches the list off instead.
        if (piece.empty()) {
            CCLog(
                "config: low_profile_machine_prefix \"%s\" has an empty piece; no device is "
                "low-profile",
                list.c_str());
            return false;
        }
        prefixes.push_back(piece);
        from = bar + 1;
    }
    for (const std::string& prefix : prefixes)
        if (model.size() >= prefix.size() &&
            strncasecmp(model.c_str(), prefix.c_str(), prefix.size()) == 0)
            return true;
    return false;
}

int AppDelegate::quietStartHour() {
    const int start =
        clientConfig().getInt("notification_ignore_start_hour", nullptr, kQuietStartDefault);
    // A start that is too late is replaced by the default, not lowered to the maximum. There is no
    // lower check: a negative start passes through unchanged.
    if (start <= kQuietStartMax) return start;
    CCLog("config: notification_ignore_start_hour %d is above %d; %d is used", start,
          kQuietStartMax, kQuietStartDefault);
    return kQuietStartDefault;
}

// The end is counted on past midnight, so 22 to 32 means from 22:00 up to 8:00. Hour 23 falls in
// the second range; hour 3 falls in the first, which is the same window a day earlier, -2 to 8;
// hour 12 is in neither. The start belongs to the window and the end does not. An end written as 8
// with a start of 22 makes both ranges empty, so no hour is quiet.
bool AppDelegate::isQuietHour(int hour, int start, int end) {
    return (start - kHoursPerDay <= hour && hour < end - kHoursPerDay) ||
           (start <= hour && hour < end);
}

void AppDelegate::scheduleNotification(const char* body, float seconds, const char* action,
                                       const char* key) {
    // What counts is the local hour at which the notice would fire, not the present one: asked for
    // at 20:00 with 18000 seconds, it fires at 01:00 and is tested as hour 1. Fractions of a
    // second are cut off.
    const std::time_t fire = m_wallClock() + static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&fire, &local);
    const int end =
        clientConfig().getInt("notification_ignore_end_hour", nullptr, kQuietEndDefault);
    // A notice due in quiet hours is dropped, not moved to the end of them, and the caller is not
    // told.
    if (isQuietHour(local.tm_hour, quietStartHour(), end)) return;
    scheduleLocalNotification(body, seconds, action, key);
}

void AppDelegate::applicationDidEnterBackground() {
    // A missing text's placeholder lasts only until the next miss: both are copied.
    StringTable& texts = StringTable::shared();
    const std::string body = texts.get(kMissYouKey);
    const std::string action = texts.get(kActionTextKey);
    static const char* const kHourKeys[kMissYouNotices] = {"i_miss_u_1", "i_miss_u_2",
                                                           "i_miss_u_3"};
    for (int i = 0; i < kMissYouNotices; ++i) {
        // Each delay is set in hours, fractions allowed, and has its own default; 24 becomes 86400
        // seconds. The notices share one key, by which the return to the foreground cancels them,
        // and each is tested against the quiet hours separately, so some may be left out.
        const float hours = clientConfig().getFloat(kHourKeys[i], nullptr, kMissYouDefaultHours[i]);
        scheduleNotification(body.c_str(), hours * kSecondsPerHour, action.c_str(), kMissYouKey);
    }
    CCDirector* director = CCDirector::sharedDirector();
    director->pause();
    if (SoundManager::instance()->isAudioEnabled()) {
        Audio::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
        Audio::SimpleAudioEngine::sharedEngine()->stopAllEffects();
    }
    // Taken from the server clock because returnCheck subtracts it from that same clock; mixing in
    // the device's time would give a meaningless absence.
    TouchesMonitor::instance()->suspendTime = ServerClock::instance()->now();
    if (director->getOpenGLView()) director->getOpenGLView()->setIMEKeyboardState(false);
}

void AppDelegate::applicationWillEnterForeground() {
    cancelLocalNotification(kMissYouKey);
    CCDirector::sharedDirector()->resume();
    SoundManager* sounds = SoundManager::instance();
    // The track is started again from its beginning, looped, rather than resumed. Nothing plays if
    // the player has music off or no track was current.
    if (sounds->isAudioEnabled() && sounds->isMusicEnabled() && !sounds->currentMusic().empty())
        Audio::SimpleAudioEngine::sharedEngine()->playBackgroundMusic(
            sounds->currentMusic().c_str(), true);
    returnCheck();
}

// Decides what an absence costs. Less than kResyncSeconds with the connection still up changes
// nothing; exactly that long or longer asks for a resync; a lost connection asks for a login
// however short the absence was.
void AppDelegate::returnCheck() {
    TouchesMonitor* monitor = TouchesMonitor::instance();
    if (!monitor->watching) return;
    const int32_t away =
        tagDWORDTime::compare(ServerClock::instance()->now(), monitor->suspendTime);
    // A result of -1 is not taken as a length of time: it ends the check here, before the
    // connection is even looked at.
    if (away == -1) return;
    const bool connected = SimpleNetSession::instance()->isConnected();
    if (away < kResyncSeconds && connected) return;
    CCLog("return after %d s, %s: synchronisation", away, connected ? "connected" : "disconnected");
    showSynchronization(connected ? kModeResync : kModeLogin, 0);
}

// The token may come wrapped in angle brackets: "<ab12 cd34>" is sent as "ab12 cd34". Only the
// first of each bracket is removed, and spaces stay.
void AppDelegate::didRegisterForRemoteNotifications(const std::string& token) {
    std::string text = token;
    const size_t open = text.find('<');
    if (open != std::string::npos) text.erase(open, 1);
    const size_t close = text.find('>');
    if (close != std::string::npos) text.erase(close, 1);
    // The field keeps its last byte zero: a longer token is cut to fit.
    if (text.size() >= kTokenFieldBytes)
        CCLog("device token of %zu bytes cut to %u", text.size(), kTokenFieldBytes - 1);
    // The message has a fixed size whatever the token's length, and the text field starts right
    // behind the message header.
    NetWriter message("NET_SIC_change_token", kChangeTokenBytes);
    message.textAt(NetMsgHeader::kBytes, kTokenFieldBytes, text);
    SimpleNetSession::instance()->send(message.bytes().data(), message.size());
}

// Keeps a single notice for the moment when the last hero is rested. The event only says that
// something changed, so the time is worked out afresh from all heroes, and the old notice is
// cancelled first because its time is out of date.
void AppDelegate::onHeroCooldownChanged(const GameEvent&) {
    cancelLocalNotification(kHeroCooldownKey);
    int32_t longest = 0;
    for (const auto& entry : HeroManager::instance()->heroes()) {
        tagDWORDTime rested;
        int32_t seconds = 0;
        // The rest time is asked for the energy still missing up to full. With heroes needing 600,
        // 1800 and 0 seconds, the notice is set for 1800.
        heroRestTime(rested, tagHero::kFullEnergy - entry.second.energy, 0, seconds);
        if (seconds > longest) longest = seconds;
    }
    // With no heroes, or none still resting, the old notice stays cancelled and no new one is
    // made.
    if (longest <= 0) return;
    StringTable& texts = StringTable::shared();
    const std::string body = texts.get(kAllHeroesReadyKey);
    const std::string action = texts.get(kActionTextKey);
    scheduleNotification(body.c_str(), static_cast<float>(longest), action.c_str(),
                         kHeroCooldownKey);
}

void AppDelegate::onBuildingUpgraded(const GameEvent& event) {
    // The cast relies on the subscription: this handler is registered only under
    // BuildingUpgradedEvent::kId.
    const auto& upgraded = static_cast<const BuildingUpgradedEvent&>(event);
    char key[64];
    // The key carries the building's id, so only this building's notice is cancelled. It must be
    // spelled exactly as when the notice was scheduled, hence the shared format; snprintf keeps it
    // within the buffer.
    std::snprintf(key, sizeof key, kBuildingUpgradeKeyFormat, upgraded.buildingId);
    cancelLocalNotification(key);
}
