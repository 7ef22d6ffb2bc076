/*
 * Drives a scene change through closing and opening clouds, frame by frame, and checks pixels,
 * states, touches and the enter and exit counts along the way. A change takes a maker, flags and
 * sometimes a ready condition: the clouds close over the outgoing scene, wait while the game
 * session is connected and the condition is false, then call the maker, open over its scene and
 * hand it to the director. Tests that need the wait must call connectGame first, because with the
 * session down the clouds open as soon as they have closed.
 */
#include "game/ui/CloudScene.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCTouchDispatcher.h"
#include "game/data/ClientConfig.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/CloudMaskLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openPopup.h"
#include "tests/game/ui/UIRootScene.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/Traps.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// The scenes, the clouds and the button have colours of their own, so one pixel tells which of
// them is on top at that point.
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};      // the clouds
constexpr Rgba kYellow{255, 255, 0, 255};  // the return button

// The clouds: a blue full-screen layer whose "close" and "open" sequences (0.1 s each) slide
// it in from the left and out to the left.
const char* const kCloudLayout = R"(
sequence 0 close 0.1
sequence 1 open 0.1
node CCLayer {
  size contentSize 0 0 2
  node CCLayerColor {
    size contentSize 0 0 2
    colour color 0 0 255
    byte opacity 255
    timeline 0 { animate position position { key 0 1 -96 0  key 0.1 1 0 0 } }
    timeline 1 { animate position position { key 0 1 0 0  key 0.1 1 0 0 } }
  }
}
)";
// The mask over the clouds, its return button a 10 x 10 control at the bottom left covered by
// a yellow square.
const char* const kMaskLayout = R"(
node CloudMaskLayer {
  size contentSize 0 0 2
  node CoverButton root mReturnHomeBtn {
    node CCControlButton {
      integer tag 1000
      position position 5 5 0
      size preferedSize 10 10 0
      controlCallback ccControl "onClickedReturn" 1 32
    }
    node CCLayerColor {
      integer tag 2000
      size contentSize 10 10 0
      colour color 255 255 0
      byte opacity 255
    }
  }
}
)";

// A scene that counts how the director and the transition drive it.
class CountingScene : public CCScene {
public:
    // The caller gets an autoreleased scene that it does not own; a test that reads the counters
    // after the scene was replaced must retain it first.
    static CountingScene* create(const ccColor4B& colour) {
        auto* scene = new CountingScene();
        scene->init();
        scene->addChild(CCLayerColor::createWithColor(colour));
        scene->autorelease();
        return scene;
    }
    // Each hook counts first and then calls the base, which passes the event on to the children;
    // without that call the layers inside would miss it.
    void onEnter() override {
        ++entered;
        CCScene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        ++enterFinished;
        CCScene::onEnterTransitionDidFinish();
    }
    void onExit() override {
        ++exited;
        CCScene::onExit();
    }
    int entered = 0, enterFinished = 0, exited = 0;
};

// A layer of the incoming scene that counts the touches it is offered, at touch priority 0.
class TouchCounter : public CCLayer {
public:
    static TouchCounter* create() {
        auto* layer = new TouchCounter();
        layer->init();
        layer->setTouchMode(kCCTouchesOneByOne);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override {
        ++touched;
        return true;
    }
    int touched = 0;
};

// A layer that claims every touch at a touch priority of its own and counts them.
class PriorityCounter : public CCLayer {
public:
    static PriorityCounter* create(int priority) {
        auto* layer = new PriorityCounter(priority);
        layer->init();
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Replaces the base registration, so no touch mode has to be set: the layer joins as a
    // targeted delegate at its own priority. The last argument makes it swallow the touches it
    // claims, so they do not go on to delegates after it.
    void registerWithTouchDispatcher() override {
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority,
                                                                                true);
    }
    bool ccTouchBegan(CCTouch*, CCEvent*) override { return ++touched, true; }
    int touched = 0;

private:
    explicit PriorityCounter(int priority) : m_priority(priority) {}
    int m_priority;
};

// The running scene is red; the clouds close in 0.2 s (the circle) and their layouts are
// written. Frames are 10 ms.
class Clouds : public UITest {
protected:
    // The same value as cloud_scene_anim_time in SetUp; change both together. It covers the circle
    // only: the clouds are closed at about 0.3 s, which is why the tests run kCloseTime plus at
    // least 0.15 s before they expect kClosed.
    static constexpr float kCloseTime = 0.2f;

    void SetUp() override {
        UITest::SetUp();
        scene->addChild(CCLayerColor::createWithColor(ccc4(255, 0, 0, 255)));
        writeLayout("layout/common/yt.ccbi", kCloudLayout);
        writeLayout("layout/common/yt_mask.ccbi", kMaskLayout);
        resources.write("config/client.xml",
                        R"(<client><option name="cloud_scene_anim_time" value="0.2"/></client>)");
        loadClientConfig();
        // A UIRootScene stands for the village, so a test recognises it with a dynamic_cast to
        // that class.
        VillageScene::setMaker(&UIRootScene::make);
    }
    // Maker, session and client configuration are shared by the whole process; each is reset here
    // so that the next test does not start with a connected session or a 0.2 s closing time.
    void TearDown() override {
        VillageScene::setMaker(nullptr);
        SimpleNetSession::instance()->close();
        clientConfig().clear();
        UITest::TearDown();
    }

    // The game session connected to a loopback server of the test.
    void connectGame() {
        ASSERT_TRUE(server.ok()) << server.error();
        // Connected once the session's frame has seen the transport connected.
        connectGameSession(server.port());
    }
    // Enters through the clouds and runs the frame that starts them.
    CloudScene* enter(const CloudScene::SceneMaker& maker, int flags,
                      const CloudScene::ReadyCondition& ready = nullptr) {
        // The director swaps scenes at a frame, so the cloud scene is the running one only after
        // the step. The result is null when a scene of another class runs.
        CloudScene::enter(maker, flags, ready);
        frames->step();
        return dynamic_cast<CloudScene*>(director->getRunningScene());
    }
    // Runs frames for the seconds.
    void run(float seconds) { frames->step(static_cast<int>(seconds / kFrameTime + 0.5f)); }
    void pressReturn() {
        touches->tap(0, CCPoint(5, 5));
        frames->step();
    }
    // Asks for both the flag and the pixel: a button that is marked visible but covered by the
    // clouds does not count. (2, 2) lies inside its 10 x 10 square.
    bool returnButtonShown(CloudScene* cloud) const {
        return cloud->getMask()->returnButton()->isVisible() && pixel(2, 2) == kYellow;
    }

    // Made for each test, though only connectGame uses it. TearDown closes the session before this
    // member is destroyed.
    LoopbackGameServer server;
};

// One full change looked at in fixed moments: 0.12 s while closing, 0.34 s while opening, 0.47 s
// with the new scene in the centre and 0.67 s after the hand-over. The second moment is four
// frames past the closing at 0.3 s.
TEST_F(Clouds, CloseOverTheOutgoingSceneAndOpenOverTheIncomingOne) {
    CountingScene* incoming = nullptr;
    CloudScene* cloud = enter(
        [&] {
            incoming = CountingScene::create(ccc4(0, 255, 0, 255));
            return incoming;
        },
        CloudScene::kThroughCloud);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(pixel(0, 0), kRed) << "the hole covers the whole screen";
    EXPECT_EQ(pixel(48, 32), kRed);

    run(0.12f);  // the hole has shrunk past the corners, not past the centre
    EXPECT_EQ(pixel(0, 0), kBlue);
    EXPECT_EQ(pixel(95, 63), kBlue);
    EXPECT_EQ(pixel(48, 32), kRed) << "the outgoing scene, drawn beneath the clouds";
    EXPECT_EQ(cloud->getState(), CloudScene::kClosing);

    run(0.22f);  // closed at 0.3 s: the session is down, so nothing holds the clouds
    EXPECT_EQ(cloud->getState(), CloudScene::kOpening);
    EXPECT_EQ(cloud->getOutgoingScene(), nullptr);
    ASSERT_NE(incoming, nullptr);
    EXPECT_EQ(incoming->entered, 1) << "entered by the clouds";
    EXPECT_EQ(pixel(48, 32), kBlue);

    run(0.13f);  // "open" has run for 0.1 s; the hole has grown for some 0.05 s
    EXPECT_EQ(pixel(48, 32), kGreen) << "the incoming scene, drawn beneath the clouds";
    EXPECT_EQ(pixel(0, 0), kBlue);
    EXPECT_EQ(director->getRunningScene(), cloud);

    run(0.2f);
    EXPECT_EQ(director->getRunningScene(), incoming) << "handed over";
    EXPECT_EQ(pixel(0, 0), kGreen);
    EXPECT_EQ(incoming->entered, 1) << "never entered twice";
    EXPECT_EQ(incoming->enterFinished, 1);
    EXPECT_EQ(incoming->exited, 0);
}

TEST_F(Clouds, HandOverComesOnTheFrameAfterTheHoleOpened) {
    CountingScene* incoming = nullptr;
    CloudScene* cloud = enter(
        [&] {
            incoming = CountingScene::create(ccc4(0, 255, 0, 255));
            // The wrong scale and position make the moment visible: the clouds put both back when
            // the hole is open, and the loop below waits for the scale.
            incoming->setScale(0.5f);  // set right again once the hole has opened
            incoming->setPosition(CCPoint(10, 10));
            return incoming;
        },
        CloudScene::kThroughCloud | CloudScene::kCleanupOld);
    int frame = 0;
    // incoming is null until the clouds call the maker, hence the first check. The limit of 100
    // frames, 1 s, ends the loop if the scale is never restored.
    while (!(incoming && incoming->getScale() == 1.0f) && frame < 100) {
        frames->step();
        ++frame;
    }
    ASSERT_LT(frame, 100);
    EXPECT_EQ(incoming->getPosition().x, 0);
    EXPECT_EQ(pixel(0, 0), kGreen) << "the hole is open";
    EXPECT_EQ(director->getRunningScene(), cloud);
    frames->step();
    EXPECT_EQ(director->getRunningScene(), incoming) << "on the next frame";
    EXPECT_EQ(incoming->entered, 1);
}

TEST_F(Clouds, TheOutgoingSceneIsExitedAtOnceAndTheDirectorEntersNothing) {
    CountingScene* outgoing = CountingScene::create(ccc4(255, 0, 0, 255));
    director->replaceScene(outgoing);
    frames->step();
    ASSERT_EQ(outgoing->entered, 1);
    // The director gives up its reference when it replaces the scene; this one keeps the counters
    // readable until the release at the end.
    outgoing->retain();
    // Called directly and not through the enter helper, which would run a frame: exited must be 1
    // before any frame has passed.
    CloudScene::enter([] { return CCScene::create(); }, CloudScene::kThroughCloud);
    EXPECT_EQ(outgoing->exited, 1) << "on creation";
    frames->step();
    EXPECT_EQ(outgoing->exited, 1) << "not again by the director";
    EXPECT_EQ(outgoing->entered, 1);
    outgoing->release();
}

TEST_F(Clouds, ReadyConditionHoldsTheCloudsClosedWhileTheGameIsConnected) {
    connectGame();
    bool ready = false;
    CloudScene* cloud =
        enter([] { return CCScene::create(); },
              CloudScene::kThroughCloud | CloudScene::kNoReturnButton, [&] { return ready; });
    run(kCloseTime + 0.2f);
    EXPECT_EQ(cloud->getState(), CloudScene::kClosed);
    EXPECT_NE(cloud->getOutgoingScene(), nullptr) << "kept until the clouds leave it";
    run(1.0f);
    EXPECT_EQ(cloud->getState(), CloudScene::kClosed);
    EXPECT_EQ(cloud->getIncomingScene(), nullptr);
    // The lambda holds ready by reference and is asked again while the clouds are closed, so a
    // single step is enough to start the opening.
    ready = true;
    frames->step();
    EXPECT_EQ(cloud->getState(), CloudScene::kOpening);
    EXPECT_NE(cloud->getIncomingScene(), nullptr);
}

TEST_F(Clouds, ADroppedGameConnectionEndsTheWait) {
    connectGame();
    CloudScene* cloud =
        enter([] { return CCScene::create(); }, CloudScene::kThroughCloud, [] { return false; });
    run(kCloseTime + 0.5f);
    ASSERT_EQ(cloud->getState(), CloudScene::kClosed);
    server.dropClient();
    ASSERT_TRUE(waitUntil([] { return !SimpleNetSession::instance()->client().isConnected(); }));
    frames->step();
    EXPECT_EQ(cloud->getState(), CloudScene::kOpening) << "the condition is no longer asked";
}

TEST_F(Clouds, MaskTakesEveryTouchUntilTheIncomingSceneIsHandedOver) {
    TouchCounter* below = nullptr;
    CloudScene* cloud = enter(
        [&] {
            CCScene* next = CCScene::create();
            below = TouchCounter::create();
            next->addChild(below);
            return next;
        },
        CloudScene::kThroughCloud);
    run(0.4f);
    ASSERT_EQ(cloud->getState(), CloudScene::kOpening);
    ASSERT_NE(below, nullptr);
    touches->tap(0, centre());
    frames->step();
    EXPECT_EQ(below->touched, 0) << "the incoming scene is entered, but the mask is above it";
    run(0.5f);
    ASSERT_NE(director->getRunningScene(), cloud);
    // The same tap again, now without the mask: it reaches the layer, which shows that the first
    // one was held back and not badly aimed.
    touches->tap(0, centre());
    frames->step();
    EXPECT_EQ(below->touched, 1);
}

TEST_F(Clouds, NoLayerAfterTheMaskGetsATouchButTheReturnButtonDoes) {
    std::vector<PriorityCounter*> below;
    CloudScene* cloud = enter(
        [&] {
            CCScene* next = CCScene::create();
            // Touches go to lower priorities first. Even the layer at -1023 must come after the
            // mask, and the ones above 0 cover layers that are asked late.
            for (int priority : {-1023, -1, 0, 1, 2, 3}) {
                below.push_back(PriorityCounter::create(priority));
                next->addChild(below.back());
            }
            return next;
        },
        CloudScene::kThroughCloud);
    run(0.4f);
    ASSERT_EQ(cloud->getState(), CloudScene::kOpening) << "the incoming scene is entered";
    int returned = 0;
    cloud->getMask()->onReturn = [&] { ++returned; };
    // The button would still be hidden here, since its three seconds have not passed, and a hidden
    // button takes no press.
    cloud->getMask()->returnButton()->setVisible(true);
    touches->tap(0, centre());
    frames->step();
    pressReturn();
    EXPECT_EQ(returned, 1) << "the button at -1025 comes before the mask";
    ASSERT_EQ(below.size(), 6u);
    for (PriorityCounter* layer : below) EXPECT_EQ(layer->touched, 0);

    cloud->getMask()->onReturn = nullptr;
    pressReturn();
    EXPECT_EQ(cloud->getState(), CloudScene::kOpening) << "an empty handler does nothing";
}

TEST_F(Clouds, ReturnButtonShowsThreeSecondsAfterClosingUnlessFlagEight) {
    connectGame();
    struct Case {
        int flags;
        bool shows;
    };
    for (const Case c : {Case{CloudScene::kThroughCloud, true},
                         Case{CloudScene::kThroughCloud | CloudScene::kNoReturnButton, false}}) {
        // Declared inside the loop and captured by reference, so the clouds must be gone before
        // the body ends; the last run and check make certain of that. The next case then also
        // starts from an ordinary scene.
        bool ready = false;
        CloudScene* cloud = enter([] { return CCScene::create(); }, c.flags, [&] { return ready; });
        // Closing ends at about 0.3 s, so this is some 0.05 s into the wait. The next two runs
        // reach about 2.95 s and 3.15 s after closing, one on each side of the three seconds.
        run(kCloseTime + 0.15f);
        ASSERT_EQ(cloud->getState(), CloudScene::kClosed) << c.flags;
        run(2.9f);
        EXPECT_FALSE(returnButtonShown(cloud)) << c.flags;
        run(0.2f);
        EXPECT_EQ(returnButtonShown(cloud), c.shows) << c.flags;
        run(2.0f);
        EXPECT_EQ(returnButtonShown(cloud), c.shows) << c.flags;
        ready = true;
        run(1.0f);
        ASSERT_NE(director->getRunningScene(), cloud) << "the clouds have gone";
    }
}

TEST_F(Clouds, ReturnButtonLeadsToTheVillage) {
    connectGame();
    CloudScene* cloud =
        enter([] { return CCScene::create(); }, CloudScene::kThroughCloud, [] { return false; });
    run(kCloseTime + 0.2f);
    pressReturn();
    EXPECT_EQ(cloud->getState(), CloudScene::kClosed) << "the hidden button takes no press";
    run(3.0f);
    ASSERT_TRUE(returnButtonShown(cloud));
    // The condition is still false, so the press itself ends the wait; the maker given to enter is
    // passed over and the village comes instead.
    pressReturn();
    EXPECT_EQ(cloud->getState(), CloudScene::kOpening);
    auto* village = dynamic_cast<UIRootScene*>(cloud->getIncomingScene());
    ASSERT_NE(village, nullptr);
    EXPECT_FALSE(returnButtonShown(cloud));
    // The running scene is still the cloud scene, so getUIRoot has to look at the scene that it is
    // bringing in.
    EXPECT_EQ(getUIRoot(), village->uiRoot()) << "popups open in the village being entered";
    run(0.5f);
    EXPECT_EQ(director->getRunningScene(), village);
}

TEST_F(Clouds, PopupsOpenInTheVillageTheCloudsLeaveOrEnter) {
    director->replaceScene(UIRootScene::create());
    frames->step();
    auto* leaving = static_cast<UIRootScene*>(director->getRunningScene());
    connectGame();
    bool ready = false;
    CloudScene* cloud =
        enter([] { return CCScene::create(); }, CloudScene::kThroughCloud, [&] { return ready; });
    // While the clouds close, popups still belong to the village being left; its root is found
    // although the cloud scene is the running one.
    EXPECT_EQ(getUIRoot(), leaving->uiRoot());
    ready = true;
    run(kCloseTime + 0.2f);
    ASSERT_EQ(cloud->getState(), CloudScene::kOpening);
    EXPECT_EQ(getUIRoot(), nullptr) << "the village has been left and no village comes";
}

TEST_F(Clouds, WithoutTheCloudFlagTheSceneIsEnteredAtOnce) {
    CCScene* next = CCScene::create();
    CloudScene::enter([&] { return next; }, CloudScene::kCleanupOld);
    frames->step();
    EXPECT_EQ(director->getRunningScene(), next);

    CloudScene::enter([] { return nullptr; }, CloudScene::kCleanupOld);
    frames->step();
    EXPECT_NE(dynamic_cast<UIRootScene*>(director->getRunningScene()), nullptr)
        << "a maker that gives nothing leads to the village";
}

TEST_F(Clouds, AMakerThatGivesNothingLeadsToTheVillageThroughTheClouds) {
    CloudScene* cloud = enter([] { return nullptr; }, CloudScene::kThroughCloud);
    run(kCloseTime + 0.2f);
    EXPECT_NE(dynamic_cast<UIRootScene*>(cloud->getIncomingScene()), nullptr);
}

// Clouds that are missing or cannot be read are logged: the black hole alone closes over the
// outgoing scene and opens over the incoming one.
TEST_F(Clouds, WithoutTheirLayoutTheHoleAloneClosesAndOpens) {
    constexpr Rgba kBlack{0, 0, 0, 255};
    // First the file is removed, then it is written again with content that cannot be read; both
    // must end in the same picture.
    for (const bool missing : {true, false}) {
        if (missing)
            std::remove(resources.path("layout/common/yt.ccbi").c_str());
        else
            resources.write("layout/common/yt.ccbi", "broken");
        CountingScene* incoming = nullptr;
        testing::internal::CaptureStdout();
        CloudScene* cloud = enter(
            [&] {
                incoming = CountingScene::create(ccc4(0, 255, 0, 255));
                return incoming;
            },
            CloudScene::kThroughCloud);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_NE(cloud, nullptr) << missing;
        EXPECT_NE(log.find("yt.ccbi cannot be read"), std::string::npos) << missing;
        run(0.12f);
        EXPECT_EQ(pixel(0, 0), kBlack) << missing;
        EXPECT_EQ(pixel(48, 32), kRed) << missing;
        run(0.7f);
        EXPECT_EQ(director->getRunningScene(), incoming) << missing;
        ASSERT_NE(incoming, nullptr) << missing;
        EXPECT_EQ(incoming->entered, 1) << missing;
        EXPECT_EQ(pixel(0, 0), kGreen) << missing;
        EXPECT_EQ(pixel(48, 32), kGreen) << missing;
        // The next change starts from a red scene again.
        director->replaceScene(CountingScene::create(ccc4(255, 0, 0, 255)));
        frames->step();
    }
}

TEST_F(Clouds, ProgrammingErrorsTrap) {
    // A null maker traps, unlike a maker that returns null, which leads to the village.
    EXPECT_TRAPS(CloudScene::create(nullptr));
    EXPECT_TRAPS(CloudScene::enter(nullptr, CloudScene::kCleanupOld));
    // Both mask layouts below can be read, but they lack a return button of the right class.
    // Unlike the unreadable clouds above, this is not logged and survived.
    writeLayout("layout/common/yt_mask.ccbi", "node CloudMaskLayer { size contentSize 0 0 2 }");
    EXPECT_TRAPS(enter([] { return CCScene::create(); }, CloudScene::kThroughCloud))
        << "a mask without its return button";
    writeLayout("layout/common/yt_mask.ccbi", R"(node CloudMaskLayer {
        size contentSize 0 0 2
        node CCLayerColor root mReturnHomeBtn { } })");
    EXPECT_TRAPS(enter([] { return CCScene::create(); }, CloudScene::kThroughCloud))
        << "a return button of another class";
}

}  // namespace
