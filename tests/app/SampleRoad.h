// The game's road on the sample data pack, in-process and headless: the fixture that starts the
// real launch against the loopback login, game and server-list servers and steps frames of a
// fixed time step on a 256 x 192 surface (a quarter of the design size), and what its tests share.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppController_YQ.h"
#include "app/AppDelegate.h"
#include "engine/CCDirector.h"
#include "engine/CCProtocols.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/http/CCHttpClient.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/platform/AccountPlatformSDK.h"
#include "engine/platform/CCEGLView.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "game/account/GameSettingLayer.h"
#include "game/account/LanguageList.h"
#include "game/account/LanguageSettingLayer.h"
#include "game/account/SelectServerLayer.h"
#include "game/account/SynScene.h"
#include "game/account/showSynchronizationScreen.h"
#include "game/battle/CombatView.h"
#include "game/battle/ReplayView.h"
#include "game/data/AchievementManager.h"
#include "game/data/ChangeLangScene.h"
#include "game/data/InstructionSystem.h"
#include "game/data/LanguageData.h"
#include "game/data/LanguageSetting.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/SocialStore.h"
#include "game/data/StringTable.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/ClientStateRegistry.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/TcpClient.h"
#include "game/foundation/WebViewBridge.h"
#include "game/foundation/WebViewLayer.h"
#include "game/foundation/tagDWORDTime.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroTip.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/CallboardLayer.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SlideControl.h"
#include "game/ui/TouchesMonitor.h"
#include "game/ui/openPopup.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/VisitView.h"
#include "game/village/ZeroLayer.h"
#include "game/village/hudCovers.h"
#include "game/world/MyScrollView.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "tests/app/EnglishWords.h"
#include "tests/app/LiveLegibility.h"
#include "tests/app/PointFrame.h"
#include "tests/app/SampleRoadFaultLine.h"
#include "tests/app/TextContrast.h"
#include "tests/game/data/followTestDirector.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/SurfaceViewTest.h"
#include "tests/support/TouchInjector.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/LoopbackGameWorld.h"
#include "tools/loopback/LoopbackListServer.h"
#include "tools/loopback/LoopbackLoginServer.h"
#include "tools/loopback/LoopbackSocial.h"
#include "tools/loopback/LoopbackVisit.h"

namespace sample_road {

namespace fs = std::filesystem;

inline constexpr int kSurfaceWidth = 256;
inline constexpr int kSurfaceHeight = 192;
// The language id of Simplified Chinese.
inline constexpr int32_t kChineseLanguage = 1;
// The platform user the loopback login server accepts, as the game program logs it in.
inline constexpr char kPlatformUser[] = "loopback-player";
// That user's nickname on the platform.
inline constexpr char kPlatformNickname[] = "Loopback";
// The server's time, fixed so that every run shows and computes the same.
inline constexpr uint32_t kServerTime = (13u << 26) | (6u << 22) | (1u << 17) | (12u << 12);
// The server choice's enter button, in design points.
inline const CCPoint kEnterButton(512, 110);
// The seed of the village's random moves, and the frames it runs before its picture: the
// cloud has opened and the farmers are out at work.
inline constexpr unsigned kVillageSeed = 49;
inline constexpr int kVillageFrames = 240;
// The sample village's lobby, under upgrade, and the child of its progress node that frames
// the bar.
inline constexpr int32_t kLobbyId = 1;
inline constexpr int kBarFrameTag = 1;
// A player the loopback server answers a visit for with its neighbour's village (a stranger's:
// none of the sample friends), and the visit HUD's way home, in design points.
inline constexpr uint32_t kNeighbour = 2002;
inline const CCPoint kHomeButton(955, 70);
// The attack notice's retry button, in design points.
inline const CCPoint kRetryButton(512, 284);
// The close button of the notice board, which opens over the server choice.
inline const CCPoint kCloseBoardButton(762, 514);

inline std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the string table answers for a key it lacks ends so.
inline constexpr char kMissingText[] = " not found in string table";
// The labels of the tree that show a text the string table lacks.
inline void collectMissingTexts(CCNode* node, std::vector<std::string>& found) {
    if (auto* label = dynamic_cast<CCLabelProtocol*>(node)) {
        const char* text = label->getString();
        if (text && std::strstr(text, kMissingText)) found.emplace_back(text);
    }
    if (!node->getChildren()) return;
    for (CCObject* child : *node->getChildren())
        collectMissingTexts(static_cast<CCNode*>(child), found);
}

// The lost-connection box (the idle watch's notice, whose OK starts a new login) open under
// the node, or null.
inline CommonMsgboxEx* lostConnectionBox(CCNode* node) {
    if (auto* box = dynamic_cast<CommonMsgboxEx*>(node))
        if (box->getTag() == TouchesMonitor::kIdleBoxTag) return box;
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            if (CommonMsgboxEx* box = lostConnectionBox(static_cast<CCNode*>(child))) return box;
    return nullptr;
}

// The first node of the tree of that class, or null.
template <class Node>
Node* findInTree(CCNode* node) {
    if (auto* found = dynamic_cast<Node*>(node)) return found;
    if (!node->getChildren()) return nullptr;
    for (CCObject* child : *node->getChildren())
        if (Node* found = findInTree<Node>(static_cast<CCNode*>(child))) return found;
    return nullptr;
}

// Every node of the tree of that class, in tree order.
template <class Node>
void collectInTree(CCNode* node, std::vector<Node*>& found) {
    if (auto* match = dynamic_cast<Node*>(node)) found.push_back(match);
    if (!node->getChildren()) return;
    for (CCObject* child : *node->getChildren()) collectInTree(static_cast<CCNode*>(child), found);
}

// Each texture the tree draws with: its sprites', batches' and labels', its nine-part
// pictures' and its progress bars'.
inline void forEachTexture(CCNode* node, const std::function<void(const CCTexture2D*)>& visit) {
    if (auto* drawn = dynamic_cast<CCTextureProtocol*>(node); drawn && drawn->getTexture())
        visit(drawn->getTexture());
    if (auto* nine = dynamic_cast<CCScale9Sprite*>(node); nine && nine->getBatchNode())
        forEachTexture(nine->getBatchNode(), visit);
    if (auto* bar = dynamic_cast<CCProgressTimer*>(node); bar && bar->getSprite())
        forEachTexture(bar->getSprite(), visit);
    if (!node->getChildren()) return;
    for (CCObject* child : *node->getChildren()) forEachTexture(static_cast<CCNode*>(child), visit);
}

// The width and height a PNG file's header gives, or nothing for a file that is none.
inline std::optional<std::pair<unsigned, unsigned>> pngSize(const fs::path& path) {
    constexpr size_t kHeader = 24;  // signature, the IHDR chunk's length and type, its size
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[kHeader];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), kHeader) ||
        std::memcmp(header, kSignature, sizeof kSignature) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    const auto word = [&header](size_t at) {
        return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) |
               (unsigned(header[at + 2]) << 8) | unsigned(header[at + 3]);
    };
    return std::make_pair(word(16), word(20));
}

// The maps the scene shows (the village's, a visit's, a fight's, a replay's), whose people move
// by themselves.
inline std::vector<SceneView*> sceneWorlds(CCScene* scene) {
    std::vector<SceneView*> worlds;
    if (auto* village = findInTree<GameView>(scene)) worlds.push_back(village->sceneView());
    if (auto* visit = findInTree<VisitView>(scene)) worlds.push_back(visit->sceneView());
    if (auto* fight = findInTree<CombatView>(scene)) worlds.push_back(fight->sceneView());
    if (auto* replay = findInTree<ReplayView>(scene)) worlds.push_back(replay->sceneView());
    return worlds;
}

// The heroes the console's card list shows, in its order.
inline std::vector<int32_t> consoleHeroes(HeroConsoleLayer* console) {
    std::vector<int32_t> heroes;
    if (CCArray* cards = console->heroList()->getContainer()->getChildren())
        for (CCObject* card : *cards)
            if (auto* tip = dynamic_cast<HeroTip*>(card)) heroes.push_back(tip->heroType());
    return heroes;
}

// The popup of the class open under the UI root once it is there, or null when it never came.
template <class Popup>
Popup* awaitPopup(FrameStepper& frames, const char* className) {
    Popup* popup = nullptr;
    frames.stepUntil([&] {
        popup = dynamic_cast<Popup*>(findPopup(className, getUIRoot()));
        return popup != nullptr;
    });
    return popup;
}

// The social panel opened by a tap (the finger given) on the village HUD's button, once its
// friend list holds the rows given and the further condition holds; null when it never does.
inline SocialMainLayer* openSocialPanel(
    FrameStepper& frames, TouchInjector& touches, int finger, unsigned friendRows,
    const std::function<bool()>& also = [] { return true; }) {
    CCNode* hud = findPopup("ZeroLayer", getUIRoot());
    if (!hud) return nullptr;
    touches.tap(finger, controlFinder::centreOf(
                            controlFinder::controlCalling(hud, hud, "onClickedSocial")));
    SocialMainLayer* panel = nullptr;
    const bool shown = frames.stepUntil([&] {
        panel = dynamic_cast<SocialMainLayer*>(findPopup("SocialMainLayer", getUIRoot()));
        return panel && panel->friendList()->getContainer()->getChildrenCount() == friendRows &&
               also();
    });
    return shown ? panel : nullptr;
}

// The building menu of the village's building, opened by a tap (touch 1) on its picture where
// the HUD leaves it seen (the point nearest its middle), its buttons risen; null (a failure
// reported) when it does not open for that building.
inline BuildingMenuLayer* tapBuilding(GameView* village, int32_t buildingId, TouchInjector& touches,
                                      FrameStepper& frames) {
    UnitView* unit = village->sceneView()->findUnitView(village->unitOfBuilding(buildingId));
    if (!unit || !unit->body() || !unit->body()->getChildren()) {
        ADD_FAILURE() << "building " << buildingId << " shows no picture";
        return nullptr;
    }
    auto* picture = static_cast<CCNode*>(unit->body()->getChildren()->objectAtIndex(0));
    // The point of the picture nearest its middle (of a grid of this many steps a side) that the
    // HUD leaves seen.
    constexpr int kSteps = 8;
    CCNode* hud = findPopup("ZeroLayer", getUIRoot());
    const auto seenPoint = [&]() -> std::optional<CCPoint> {
        const CCRect box = nodeBoxes::worldBox(picture);
        std::optional<CCPoint> seen;
        int nearest = 0;
        for (int row = 1; row < kSteps; ++row)
            for (int column = 1; column < kSteps; ++column) {
                const CCPoint point(box.getMinX() + box.size.width * column / kSteps,
                                    box.getMinY() + box.size.height * row / kSteps);
                if (hud && hudCovers(hud, CCRect(point.x, point.y, 0, 0))) continue;
                const int distance = std::abs(row - kSteps / 2) + std::abs(column - kSteps / 2);
                if (!seen || distance < nearest) {
                    seen = point;
                    nearest = distance;
                }
            }
        return seen;
    };
    std::optional<CCPoint> seen = seenPoint();
    if (!seen) {
        // Under the HUD, as a player finds it: the map dragged to bring it to the middle.
        const CCRect box = nodeBoxes::worldBox(picture);
        const CCSize window = CCDirector::sharedDirector()->getVisibleSize();
        const CCPoint origin = CCDirector::sharedDirector()->getVisibleOrigin();
        village->sceneView()->scrollBy(origin.x + window.width / 2 - box.getMidX(),
                                       origin.y + window.height / 2 - box.getMidY());
        frames.step(30);
        seen = seenPoint();
    }
    if (!seen) {
        ADD_FAILURE() << "building " << buildingId << " lies under the HUD";
        return nullptr;
    }
    touches.tap(1, *seen);
    frames.step(30);  // the buttons have risen
    BuildingMenuLayer* menu = village->buildingMenu();
    if (!menu || menu->currentBuilding() != buildingId) {
        ADD_FAILURE() << "no menu for building " << buildingId;
        return nullptr;
    }
    return menu;
}

// The point of a risen button of the building menu.
inline CCPoint menuButtonCentre(BuildingMenuLayer* menu, BuildingMenuLayer::Button button) {
    return menu->button(button)->convertToWorldSpace(
        CCPoint(BuildingMenuLayer::kButtonWidth / 2, BuildingMenuLayer::kButtonHeight / 2));
}

// An entry of a building's menu pressed in the running village: the building tapped
// (tapBuilding), the entry's button tapped (touch 2) and frames run until the popup of the class
// is open under the UI root. The popup, or null (a failure reported) when the village, the
// menu, its entry or the popup is missing.
template <class Popup>
Popup* openFromBuildingMenu(FrameStepper& frames, TouchInjector& touches, int32_t buildingId,
                            BuildingMenuLayer::Button entry, const char* className) {
    auto* scene = dynamic_cast<GameScene*>(CCDirector::sharedDirector()->getRunningScene());
    if (!scene) {
        ADD_FAILURE() << "not in the village";
        return nullptr;
    }
    BuildingMenuLayer* menu = tapBuilding(scene->getView(), buildingId, touches, frames);
    if (!menu) return nullptr;
    if (!menu->shows(entry)) {
        ADD_FAILURE() << "the menu of building " << buildingId << " lacks the entry " << entry;
        return nullptr;
    }
    touches.tap(2, menuButtonCentre(menu, entry));
    Popup* popup = awaitPopup<Popup>(frames, className);
    if (!popup) ADD_FAILURE() << className << " did not open";
    return popup;
}

// A sample player of data/loopback (the one ./run's server has by default), at the fixed time.
inline LoopbackPlayerFile samplePlayer(const std::string& name = "player") {
    LoopbackPlayerFile player;
    EXPECT_TRUE(player.load(DATA_SOURCE_DIR "/loopback/" + name + ".txt"));
    player.serverTime = kServerTime;
    return player;
}

// The player file's hero of the type (the first hero, failing the test, when it has none).
inline LoopbackPlayerFile::Hero& heroOf(LoopbackPlayerFile& player, int16_t type) {
    for (LoopbackPlayerFile::Hero& hero : player.heroes)
        if (hero.type == type) return hero;
    ADD_FAILURE() << "the sample player lacks hero " << type;
    return player.heroes.front();
}

// The sample player with a hero at each raising step: the mage (quality 4, 5 stars) takes
// stars; the ranger, at the 4 stars that cap quality 1 and with a skill, steps beyond; the
// guardian, at 6 stars and quality 3, is promoted.
inline LoopbackPlayerFile raisingStepsPlayer() {
    constexpr int16_t kRanger = 11, kGuardian = 12;
    LoopbackPlayerFile player = samplePlayer();
    LoopbackPlayerFile::Hero& ranger = heroOf(player, kRanger);
    ranger.quality = 1;
    ranger.star = 4;
    ranger.skill = 1;
    LoopbackPlayerFile::Hero& guardian = heroOf(player, kGuardian);
    guardian.quality = 3;
    guardian.star = 6;
    return player;
}

// The built pack in the sandbox's bundle, its server lists at the test's list server.
class SampleRoad : public SurfaceViewTest {
protected:
    explicit SampleRoad(const std::string& player = "player") : SampleRoad(samplePlayer(player)) {}
    // On a surface of another shape than the design's, the game shows what its window shows.
    explicit SampleRoad(const LoopbackPlayerFile& player, int width = kSurfaceWidth,
                        int height = kSurfaceHeight)
        : SurfaceViewTest(width, height), world(player) {}

    void SetUp() override {
        SurfaceViewTest::SetUp();
        ASSERT_TRUE(login.ok() && world.ok() && lists.ok());
        login.expectToken(kPlatformUser);
        login.setGameServer(world.port(), world.player().playerId);
        const fs::path pack = fs::path(sandbox.bundle().path()) / "data";
        fs::copy(SAMPLE_PACK_DIR "/data", pack, fs::copy_options::recursive);
        // The server lists' address and the notice board's page name the test's list server,
        // in every language's options.
        for (const char* file : {"config/client.xml", "local/enus/config/client.xml"})
            sandbox.bundle().write(
                std::string("data/") + file,
                std::regex_replace(readText(pack / file), std::regex("127\\.0\\.0\\.1:17452"),
                                   "127.0.0.1:" + std::to_string(lists.port())));

        // The game session lives for the process; this test's director polls it, as the
        // program's only director does. Right before the session takes in what arrived, each
        // frame waits until the loopback peers have answered all that the game sent.
        CCScheduler* scheduler = director->getScheduler();
        scheduler->unscheduleUpdateForTarget(SimpleNetSession::instance());
        frames.emplace();
        frames->settleEachFrame([this] { return peersSettled(); });
        // Pictures and readings are taken on a step's last frame, which is drawn.
        frames->drawOnlyLastFrames();
        scheduler->scheduleUpdateForTarget(SimpleNetSession::instance(), 0, false);
        installSynchronization();
        // The platform's user is the process's: each test starts signed out, as a fresh
        // program does, whatever channel the test before it signed in on.
        EXPECT_FALSE(AccountPlatformSDK::shared().isLoggedIn());
        EXPECT_EQ(AccountPlatform::instance()->token(), "");
        EXPECT_EQ(AccountPlatform::instance()->nickname(), "");
        AccountPlatformSDK::shared().setUser(kPlatformUser, kPlatformNickname);
        // The local clock stands still unless a test moves it: every run computes the same.
        localNow = tagDWORDTime::fromValue(kServerTime);
        ServerClock::instance()->setLocalClock([this] { return localNow; });
        // What the game keeps for a run of the program starts clear, as in a fresh program: no
        // box told before the launch loads the string tables speaks a former launch's texts.
        PlayerState::instance()->contestPrizeOpened = 0;
        StringTable::shared().clear();
        controller = new AppController_YQ();
        controller->initPlatform();
        testing::internal::CaptureStdout();
    }
    void TearDown() override {
        endLog();
        // What gtest printed while the output was captured, failures included.
        if (HasFailure()) std::fprintf(stderr, "%s", log->c_str());
        SimpleNetSession::instance()->close();
        CCHttpClient::destroyInstance();
        frames.reset();
        controller->release();
        AccountPlatform::instance()->setReady(false);
        // Signed out of the platform: a program of another channel never had this user, and
        // the own channel's rename proposes no platform nickname.
        AccountPlatformSDK::shared().leave();
        AccountPlatform::instance()->setToken("");
        AccountPlatform::instance()->setNickname("");
        // The channel the build signs in on: choosing English in the settings moves the
        // platform to the channel that offers every language, whose server list the next test's
        // road does not find.
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        ServerClock::instance()->setLocalClock(nullptr);
        // Whatever the game started of its guide (the newcomer's scripts, a hint, the battle
        // guide) stops with this test's director: switched off there, its chains dropped.
        InstructionSystem::instance()->resetRunState();
        // The synchronisation screen opener names this test's director, which goes with it.
        SynchronizationRequests::instance()->setOpener(nullptr);
        // The session's client state (the player, the heroes) is the process's: the next test
        // starts from none of this one's.
        ClientStateRegistry::instance()->resetAll();
        // The bought soul drop is the client's own, kept across a resynchronisation (a
        // language's reload), which brings nothing of it back: it goes with the test.
        PlayerState::instance()->soulDropKind = 0;
        PlayerState::instance()->soulDropBoughtTime = tagDWORDTime();
        // What the player read outlives a new login, not the launch.
        AchievementManager::instance()->forgetSeen();
        SocialStore::instance()->forgetRead();
        pointFrame.reset();  // its GL buffers go before the context
        SurfaceViewTest::TearDown();
        // The caches name the files of this test's sandbox, which goes with it.
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        CCLabelBMFont::purgeCachedData();
    }

    // Whether the game's peers have answered all that it sent: the HTTP worker has finished
    // every request, and the loopback server the game's connection is on (login or game) has
    // handled every request and the game holds every frame it sent.
    bool peersSettled() {
        const CCHttpClient* http = CCHttpClient::getInstance();
        if (http->getOutstandingRequestCount() > http->getWaitingResponseCount()) return false;
        SimpleNetSession* session = SimpleNetSession::instance();
        if (session->isConnecting()) return false;
        const TcpClient& client = session->client();
        if (!client.isConnected()) return true;
        LoopbackGameServer* server = client.port() == world.port()   ? &world.server()
                                     : client.port() == login.port() ? &login.server()
                                                                     : nullptr;
        return !server || server->exchangeSettled(static_cast<size_t>(client.messagesSent()),
                                                  static_cast<size_t>(client.framesReceived()));
    }

    // The purchase flow's orders go to the list server's order desk, which credits each paid
    // pack at the game server.
    void openTheOrderDesk() {
        controller->setBillNoURL("http://127.0.0.1:" + std::to_string(lists.port()) +
                                 LoopbackListServer::kOrderTarget);
        lists.orders().onOrder(
            [this](int32_t account, int32_t goods) { return world.creditOrder(account, goods); });
    }

    template <class Scene>
    bool showing() const {
        return dynamic_cast<Scene*>(director->getRunningScene()) != nullptr;
    }
    SelectServerLayer* serverChoice() const {
        CCScene* scene = director->getRunningScene();
        if (!scene || !scene->getChildren()) return nullptr;
        for (CCObject* child : *scene->getChildren())
            if (auto* layer = dynamic_cast<SelectServerLayer*>(child)) return layer;
        return nullptr;
    }

    // Compares the frame with the stored picture of the screen, or stores it when asked to.
    void expectScreen(const std::string& name) {
        const RgbaImage frame = readFrame();
        const std::string stored = SCREENS_DIR "/" + name + ".png";
        if (std::getenv("VS_REWRITE_SCREENS")) {
            ASSERT_TRUE(frame.writePng(stored)) << stored;
            return;
        }
        RgbaImage expected;
        ASSERT_TRUE(RgbaImage::readPng(stored, expected)) << "no stored picture " << stored;
        if (frame == expected) return;
        const std::string seen = sandbox.writable().file(name + ".png");
        frame.writePng(seen);
        ADD_FAILURE() << "the " << name << " screen differs from " << stored << "; drawn: " << seen
                      << " (kept while the test runs; see the file's head on rewriting)";
    }

    // Runs the road to the village door, comparing each screen with its picture when asked.
    // No screen on the way shows a text the string table lacks.
    void playToTheVillage(bool pictures) {
        const auto expectScreen = [this, pictures](const std::string& name) {
            std::vector<std::string> missing;
            collectMissingTexts(director->getRunningScene(), missing);
            EXPECT_EQ(missing, std::vector<std::string>()) << name;
            if (pictures) this->expectScreen(name);
        };
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        followTestDirector(director);
        frames->step(60);  // the logo has faded in
        expectScreen("logo");

        ASSERT_TRUE(frames->stepUntil([this] {
            SelectServerLayer* choice = serverChoice();
            return choice && choice->parsed();
        }));
        // The board's page arrives over HTTP beside the list; its text is on the board once the
        // page has loaded.
        ASSERT_TRUE(frames->stepUntil([this] {
            auto* page = findInTree<WebViewLayer>(director->getRunningScene());
            return page && page->getBridge()->isUserInteractionEnabled();
        }));
        frames->step(30);  // the list is read and the server chosen
        expectScreen("notice_board");

        // The buttons are tapped where the screen shows them, in a window of any shape.
        TouchInjector touches(glView);
        auto* board = findInTree<CallboardLayer>(director->getRunningScene());
        ASSERT_NE(board, nullptr);
        CCControl* close = controlFinder::controlCalling(board, board, "onClickedClose");
        ASSERT_NE(close, nullptr);
        touches.tap(1, controlFinder::centreOf(close));
        frames->step(30);  // the board has closed
        expectScreen("server_choice");
        touches.tap(2, controlFinder::centreOf(serverChoice()->enterButton()->getControl()));
        frames->step();
        ASSERT_TRUE(showing<SynScene>());
        expectScreen("loading");

        enterSeeded<GameScene>();
        expectScreen("village");
    }
    // The village draws its people's and animals' moves from the C library's generator: seeded
    // before every frame until the scene is there, it is the same on every run. Then the frames
    // that bring the farmers out.
    template <class Scene>
    void enterSeeded() {
        ASSERT_TRUE(frames->stepUntil([this] {
            if (showing<Scene>()) return true;
            std::srand(kVillageSeed);
            return false;
        }));
        frames->step(kVillageFrames);
    }
    // The texture a picture file of the pack gives, when the scene draws one of its size: the
    // others are not loaded (a launch would decode every picture of the pack); null for those
    // and for a file that is no PNG.
    std::function<CCTexture2D*(const std::string&)> drawnTextures(CCScene* scene) {
        std::set<std::pair<unsigned, unsigned>> drawnSizes;
        forEachTexture(scene, [&drawnSizes](const CCTexture2D* texture) {
            drawnSizes.emplace(texture->getPixelsWide(), texture->getPixelsHigh());
        });
        return [this, drawnSizes](const std::string& path) -> CCTexture2D* {
            if (fs::path(path).extension() != ".png") return nullptr;
            // The file the language in force shows under the name, as the cache finds it.
            CCFileUtils* files = CCFileUtils::sharedFileUtils();
            const auto [known, added] =
                packPictureSizes.try_emplace({files->getResourceDirectory(), path});
            if (added) known->second = pngSize(files->fullPathFromRelativePath(path));
            const std::optional<std::pair<unsigned, unsigned>>& size = known->second;
            if (!size || !drawnSizes.count(*size)) return nullptr;
            return CCTextureCache::sharedTextureCache()->addImage(path.c_str());
        };
    }
    // The pictures of the pack that the scene draws, as the language in force shows them, for
    // the legibility rules.
    legibility::Pictures picturesOf(CCScene* scene) {
        readThePacksPictures();
        return legibility::texturesOf(wordedPictures, seeThroughPictures, drawnTextures(scene),
                                      mirroredPictures, paintedColours, markedPictures);
    }
    void readThePacksPictures() {
        if (!wordedPictures.empty()) return;
        wordedPictures = legibility::wordedPictures(DATA_SOURCE_DIR);
        seeThroughPictures = legibility::seeThroughPictures(DATA_SOURCE_DIR);
        mirroredPictures = legibility::mirroredPictures(DATA_SOURCE_DIR);
        paintedColours = legibility::paintedColours(DATA_SOURCE_DIR);
        markedPictures = legibility::markedPictures(DATA_SOURCE_DIR);
    }
    // Whether the player can pay the amount in the currency a picture of the scene is the icon
    // of (gold, wood, meat or diamonds, their icons in any of the pack's sizes); none for a
    // picture of no currency.
    std::function<std::optional<bool>(CCNode*, long long)> paymentsOf(CCScene* scene) {
        readThePacksPictures();
        static const std::regex kIconFile("c_(jinbi|mutou|roupai|zuan)[0-9]*\\.png");
        static const std::regex kIconFrame("c_icon_(gold|wood|meat|diamond)\\.png");
        static const std::map<std::string, int32_t> kTypes = {
            {"jinbi", ResourceMgr::kGold},  {"mutou", ResourceMgr::kWood},
            {"roupai", ResourceMgr::kMeat}, {"zuan", ResourceMgr::kDiamonds},
            {"gold", ResourceMgr::kGold},   {"wood", ResourceMgr::kWood},
            {"meat", ResourceMgr::kMeat},   {"diamond", ResourceMgr::kDiamonds}};
        std::map<const CCTexture2D*, int32_t> files;
        const auto textureOf = drawnTextures(scene);
        for (const auto& [path, colour] : paintedColours) {
            std::smatch icon;
            const std::string name = fs::path(path).filename().string();
            if (std::regex_match(name, icon, kIconFile))
                if (CCTexture2D* texture = textureOf(path)) files[texture] = kTypes.at(icon[1]);
        }
        std::vector<std::pair<CCSpriteFrame*, int32_t>> frames;
        for (const char* name :
             {"c_icon_gold.png", "c_icon_wood.png", "c_icon_meat.png", "c_icon_diamond.png"}) {
            std::cmatch icon;
            std::regex_match(name, icon, kIconFrame);
            if (CCSpriteFrame* frame =
                    CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name))
                frames.emplace_back(frame, kTypes.at(icon[1]));
        }
        return [files, frames](CCNode* picture, long long amount) -> std::optional<bool> {
            auto* sprite = dynamic_cast<CCSprite*>(picture);
            if (!sprite) return std::nullopt;
            std::optional<int32_t> type;
            if (auto file = files.find(sprite->getTexture()); file != files.end())
                type = file->second;
            for (const auto& [frame, frameType] : frames)
                if (sprite->isFrameDisplayed(frame)) type = frameType;
            if (!type) return std::nullopt;
            return amount <= INT32_MAX &&
                   ResourceMgr::instance()->isEnough(*type, static_cast<int32_t>(amount), false);
        };
    }
    // What a player cannot read on the running scene, popups included, by the legibility rules
    // (LiveLegibility.h), every figure with its caption and everything inside the window, and
    // by the colour rule (TextContrast.h) on the scene drawn at the design's size. The map of a
    // village, a fight or a replay scrolls under the screens and is left out. One line a fault.
    std::vector<std::string> legibilityFaults() {
        CCScene* scene = director->getRunningScene();
        if (!scene) return {"no scene runs"};
        const legibility::Pictures pictures = picturesOf(scene);
        std::set<const CCNode*> skipped;
        const std::vector<SceneView*> worlds = sceneWorlds(scene);
        for (SceneView* world : worlds)
            if (world)
                skipped.insert({world->scrollView(), world->screenMask(), world->weatherNode()});
        legibility::Rules rules;
        rules.visible = visibleArea();
        rules.wholeScreen = true;
        rules.figures = true;
        rules.rowsScroll = true;
        rules.canPay = paymentsOf(scene);
        legibility::Reading reading = legibility::read(scene, pictures, rules, skipped);
        // --- English words in the Chinese game ---
        // The native boxes shown since the last reading are read with the screen.
        const std::vector<FileSandbox::Alert> boxes(sandbox.alerts().begin() + alertsRead,
                                                    sandbox.alerts().end());
        alertsRead = sandbox.alerts().size();
        if (LanguageSetting::instance()->current() == kChineseLanguage) {
            std::vector<CCNode*> maps;
            for (SceneView* world : worlds)
                if (world) maps.push_back(world->scrollView());
            for (std::string& fault :
                 english_words::faults(scene, reading.labels, maps, pictures, serverWords()))
                reading.faults.push_back(std::move(fault));
            for (std::string& fault : english_words::alertFaults(boxes, serverWords()))
                reading.faults.push_back(std::move(fault));
        }
        // --- end of the English words ---
        // One frame buffer serves the launch's readings while the visible area stays.
        if (!pointFrame || !pointFrame->area().equals(rules.visible))
            pointFrame.emplace(rules.visible);
        if (!pointFrame->ok())
            return {"no frame buffer of the design's size to read the colours on"};
        for (std::string& fault : legibility::contrastFaults(
                 reading.labels, rules.visible,
                 [this, scene](RgbaImage&image, const CCRect&part) {
                     pointFrame->draw(scene, image, part);
                 },
                 drawings))
            reading.faults.push_back(std::move(fault));
        return reading.faults;
    }
    // The words in Latin letters that the server and the account platform supply: the players'
    // names, their signatures and their chat lines, the platform's user and nickname.
    std::set<std::string> serverWords() const {
        std::vector<std::string> texts = loopbacksocial::sampleTexts();
        texts.insert(texts.end(), serverTexts.begin(), serverTexts.end());
        texts.push_back(world.player().name);
        texts.push_back(kNeighbourName);
        texts.push_back(kPlatformUser);
        texts.push_back(kPlatformNickname);
        std::set<std::string> words;
        for (const std::string& text : texts)
            for (const std::string& word : english_words::latinWords(text)) words.insert(word);
        return words;
    }
    // The part of the design the window shows, in design points.
    CCRect visibleArea() const {
        return CCRect(director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                      director->getVisibleSize().width, director->getVisibleSize().height);
    }
    // Each fault a player would meet on the screen now shown, named by the screen, the language
    // in force, the visible design area and the node.
    void expectLegible(const std::string& screen) {
        const std::string where =
            std::string(LanguageSetting::instance()->current() == 2 ? " [en " : " [zh ") +
            std::to_string(int(director->getVisibleSize().width)) + "x" +
            std::to_string(int(director->getVisibleSize().height)) + "]: ";
        // With LEGIBILITY_SHOTS set to a folder, the screen is drawn there at the design's size
        // for a person to see.
        if (const char* folder = std::getenv("LEGIBILITY_SHOTS"))
            PointFrame(visibleArea())
                .draw(director->getRunningScene())
                .writePng((fs::path(folder) / (screen + where.substr(0, where.find(']')) + "].png"))
                              .string());
        std::string found;
        for (const std::string& fault : legibilityFaults()) found += screen + where + fault + "\n";
        EXPECT_EQ(found, "") << found;
    }

    // English chosen from the village's HUD on the settings' language page, on a channel that
    // offers every language, until the game reloads the account (the synchronisation shows).
    void chooseEnglishInTheSettings(TouchInjector& touches, int settleFrames) {
        constexpr int32_t kEnglishId = 2;
        AccountPlatform::instance()->setChannelId(LanguageData::kAllLanguagesChannel);
        LanguageData::instance()->load();
        auto* shown = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
        ASSERT_NE(shown, nullptr);
        touches.tap(1, controlFinder::centreOf(
                           controlFinder::controlCalling(shown, shown, "onClickedGameSetting")));
        auto* panel = awaitPopup<GameSettingLayer>(*frames, "GameSettingLayer");
        ASSERT_NE(panel, nullptr);
        frames->step(settleFrames);
        touches.tap(1, controlFinder::centreOf(
                           controlFinder::controlCalling(panel, panel, "onLanguageSet")));
        frames->step(settleFrames);
        LanguageList* english = nullptr;
        for (CCObject* child : *panel->languageList()->getContainer()->getChildren())
            if (auto* row = dynamic_cast<LanguageList*>(child))
                if (row->languageId() == kEnglishId) english = row;
        ASSERT_NE(english, nullptr);
        touches.tap(1, controlFinder::centreOf(english->button()));
        auto* confirm = awaitPopup<LanguageSettingLayer>(*frames, "LanguageSettingLayer");
        ASSERT_NE(confirm, nullptr);
        frames->step(settleFrames);
        touches.tap(1, controlFinder::centreOf(
                           controlFinder::controlCalling(confirm, confirm, "onClickedOK")));
        ASSERT_TRUE(frames->stepUntil([this] { return showing<ChangeLangScene>(); }));
        ASSERT_TRUE(frames->stepUntil([this] { return showing<SynScene>(); }));
    }

    // The log since the test began; the output is no longer captured.
    const std::string& endLog() {
        if (!log) log = testing::internal::GetCapturedStdout();
        return *log;
    }

    FileSandbox sandbox;
    LoopbackLoginServer login;
    LoopbackGameWorld world;
    LoopbackListServer lists{login.port()};
    AppDelegate application;
    AppController_YQ* controller = nullptr;
    std::optional<FrameStepper> frames;
    // The colour readings' frame buffer, made at the first reading, and the drawings they
    // compare.
    std::optional<PointFrame> pointFrame;
    legibility::Drawings drawings;
    std::optional<std::string> log;
    tagDWORDTime localNow;
    // The pack's pictures with words, those that show what lies under them and those it paints
    // mirrored, the colours it paints its pictures and letters in and the single characters
    // that mark some, read once.
    std::map<std::string, legibility::Words> wordedPictures;
    std::set<std::string> seeThroughPictures;
    std::map<std::string, bool> mirroredPictures;
    std::map<std::string, Rgba> paintedColours;
    std::map<std::string, std::string> markedPictures;
    // The size of each picture of the pack the readings looked at, by the language's resource
    // directory and the picture's name (none for a file that is no PNG).
    std::map<std::pair<std::string, std::string>, std::optional<std::pair<unsigned, unsigned>>>
        packPictureSizes;
    // Texts a test shows as the server's (a friend's message it sets), besides the loopback's.
    std::vector<std::string> serverTexts;
    // The native boxes the readings have read, of the sandbox's.
    size_t alertsRead = 0;
};

inline std::vector<std::string> sampleRoadFaultLines(const std::string& log) {
    return logLinesMatching(log, kSampleRoadFaultLine);
}

}  // namespace sample_road
