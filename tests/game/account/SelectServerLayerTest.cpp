/*
 * Drives the server choice screen with simulated frames and taps and checks its labels, its grey
 * and visible states, the values it saves and its requests to open the synchronisation. The
 * fixture writes layouts and client options before a scene is made, since the scene is built from
 * the layouts and the list address comes from the host, channel and version. A test then registers
 * the answer for the list, opens the scene, runs frames until the list was read and taps at fixed
 * points. The HTTP client, channel id, client options and opener are process-wide, so TearDown
 * resets them for the next test.
 */
#include "game/account/SelectServerLayer.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/http/CCHttpClient.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/RelocateScene.h"
#include "game/account/SelelctServerScene.h"
#include "game/account/ServerBtn.h"
#include "game/account/ServerListLayer.h"
#include "game/account/ServerListRetry.h"
#include "game/account/XMLDownloader.h"
#include "game/account/serverSelection.h"
#include "game/account/switchScene.h"
#include "game/data/ClientConfig.h"
#include "game/data/StringTable.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/account/ServerChoiceLayouts.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

// Channel 3 asks for the "91" list, and 1.0.2 is the client_version that SetUp writes. If either
// changes, the request goes to a path with no registered answer.
constexpr const char* kListTarget = "/vuzodi/login_list_91_1.0.2.xml";
// The taps land slightly off centre but inside the 10 x 10 controls: enter covers 5..15, the list
// button 25..35 and the account button 45..55 across.
const CCPoint kEnterButton(12, 12);
const CCPoint kListButton(32, 12);
const CCPoint kAccountButton(52, 12);

// The ids are out of order on purpose. Server 4 is the first with state 1 and so becomes the
// default, while the buttons of the list must come out sorted by id. One has no zone, and Two and
// Six have no address, so these entries also depend on the parser's defaults.
const char* const kFiveServers = R"(<list>
  <login id="4" state="1" name="Four" ip="10.0.0.4" port="5004" zone="2"/>
  <login id="1" state="2" name="One" ip="10.0.0.1" port="5001"/>
  <login id="9" state="5" name="Nine" ip="10.0.0.9" port="5009" zone="7"/>
  <login id="2" state="0" name="Two"/>
  <login id="6" state="3" name="Six"/>
</list>)";

bool sameColour(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// The server choice of channel 3 read from its written layouts, its list served by the
// loopback HTTP server; the synchronisation screen is replaced by a recorder. Frames of 10 ms.
class ServerChoice : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error();
        writeLayout("layout/interface/comegame.ccbi", kComeGameLayout);
        writeLayout("layout/interface/serverchoice.ccbi", kServerListLayout);
        writeLayout("layout/common/serverchoice_btn.ccbi", kServerButtonLayout);
        writeLayout("layout/common/serverchoice_container.ccbi", kServerListContainerLayout);
        writeLayout("layout/interface/beginnewgame.ccbi", login_layouts::kRelocateLayout);
        writeImage("layout/layoutpic/c_logo.png", 4, 4, kWhite);
        const std::string host = server.url("").substr(std::string("http://").size());
        resources.write("config/client.xml",
                        "<client><option name=\"client_version\" value=\"1.0.2\"/>"
                        "<option name=\"update_server\" value=\"" +
                            host + "\"/></client>");
        loadClientConfig();
        AccountPlatform::instance()->setChannelId(3);
        // The opener belongs to a singleton that outlives the test, so the earlier one is kept
        // here for TearDown.
        previousOpener = SynchronizationRequests::instance()->opener();
        // The lambda captures the fixture, so it must be taken out again before the fixture is
        // destroyed.
        SynchronizationRequests::instance()->setOpener([this](int32_t mode, int32_t flag) {
            openings.push_back({mode, flag});
        });
    }
    void TearDown() override {
        SynchronizationRequests::instance()->setOpener(previousOpener);
        // Gives back the reference that open() took. The pointer is null in tests that open no
        // screen.
        if (layer) layer->release();
        // An empty scene takes the place of the screen under test, and two frames let the director
        // carry out the change before the HTTP client is destroyed.
        director->replaceScene(CCScene::create());
        frames->step(2);
        CCHttpClient::destroyInstance();
        clientConfig().clear();
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        UITest::TearDown();
    }

    // Runs a new server choice and keeps its layer.
    void open() {
        SelelctServerScene* choice = SelelctServerScene::create();
        ASSERT_NE(choice, nullptr);
        director->replaceScene(choice);
        frames->step();
        // The layer is expected as the first child of the scene; another type there gives null and
        // stops the test at the next assertion.
        layer = dynamic_cast<SelectServerLayer*>(
            static_cast<CCNode*>(choice->getChildren()->objectAtIndex(0)));
        ASSERT_NE(layer, nullptr);
        // The extra reference keeps the layer readable after its scene was replaced. It has to be
        // released once, by TearDown or by a test that opens the screen a second time.
        layer->retain();
        frames->step();  // the first update
    }
    // Opens the screen with the list served and runs frames until it was read.
    void openReady(const std::string& list) {
        // The answer has to be registered before the screen opens, because the screen asks for the
        // list on its own; otherwise that first request gets a 404.
        server.answer(kListTarget, LoopbackHttpServer::ok(list));
        // A failed ASSERT returns from the helper it stands in and no further, so callers wrap the
        // helper in this macro to stop as well.
        ASSERT_NO_FATAL_FAILURE(open());
        // parsed() also becomes true for a body that names no usable server, so it means that the
        // answer was processed and not that a server can be entered.
        ASSERT_TRUE(frames->stepUntil([&] { return layer->parsed(); }));
    }
    // The open list is a direct child of the layer and is found by its type; null therefore means
    // that no list is open.
    ServerListLayer* openList() const {
        for (CCObject* child : *layer->getChildren())
            if (auto* list = dynamic_cast<ServerListLayer*>(child)) return list;
        return nullptr;
    }
    void tap(const CCPoint& point) {
        touches->tap(0, point);
        // The frame after the touch lets its effects, such as a list closing or a scene changing,
        // take place before the caller checks them.
        frames->step();
    }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }

    // The four login-server values as the user-default file on disk holds them.
    struct Saved {
        std::string ip;
        int port, id, zone;
        bool operator==(const Saved& o) const {
            return ip == o.ip && port == o.port && id == o.id && zone == o.zone;
        }
    };
    // Reads the file itself and not CCUserDefault, so a value that was set but not yet written to
    // disk makes the comparison fail.
    static Saved savedFile() {
        TiXmlDocument document;
        const std::string path =
            CCFileUtils::sharedFileUtils()->getWriteablePath() + CCUserDefault::kFileName;
        // A file that is missing or does not parse gives an empty address and three zeros.
        if (!document.LoadFile(path.c_str())) return {};
        const TiXmlElement* root = document.RootElement();
        const auto text = [&](const char* key) -> std::string {
            const TiXmlElement* e = root ? root->FirstChildElement(key) : nullptr;
            // GetText() returns null for an element without text, and a std::string must not be
            // built from null. The empty string becomes 0 through atoi.
            return e && e->GetText() ? e->GetText() : "";
        };
        return {text(kLoginServerIpKey), std::atoi(text(kLoginServerPortKey).c_str()),
                std::atoi(text(kLoginIdKey).c_str()), std::atoi(text(kZoneIdKey).c_str())};
    }

    struct Opening {
        int32_t mode;
        int32_t flag;
    };
    LoopbackHttpServer server;
    SelectServerLayer* layer = nullptr;
    std::vector<Opening> openings;
    std::function<void(int32_t, int32_t)> previousOpener;
};

TEST_F(ServerChoice, WithoutItsLayoutTheScreenIsNotMadeAndTheRunningSceneStays) {
    // SetUp has already written this layout, so the test takes it away before the scene is made.
    std::remove(resources.path("layout/interface/comegame.ccbi").c_str());
    EXPECT_EQ(SelelctServerScene::create(), nullptr);
    CCScene* running = director->getRunningScene();
    // create() returns null here, and switchScene has to ignore it and leave the running scene in
    // place.
    switchScene(SelelctServerScene::create(), true);
    frames->step();
    EXPECT_EQ(director->getRunningScene(), running);
}

TEST_F(ServerChoice, AWritableDirectoryThatTakesNoFilesStillListsTheServersAndEnters) {
    // The path is taken while the normal directory is still in force. A regular file then stands
    // at that path, so nothing can be created beneath it.
    const std::string blocked = CCFileUtils::sharedFileUtils()->getWriteablePath() + "blocked";
    std::ofstream(blocked) << "a file where the directory should be";
    setenv("VS_WRITABLE_DIR", blocked.c_str(), 1);
    // Dropping the shared instance after the variable changed makes the next use build a new one,
    // with the blocked directory in place.
    CCUserDefault::purgeSharedUserDefault();
    ASSERT_NO_FATAL_FAILURE(openReady(kFiveServers));
    EXPECT_EQ(layer->downloader()->status(), XMLDownloader::kKeptInMemory);
    EXPECT_STREQ(layer->recommend()->getString(), "Four");
    // Saving to disk is impossible here, yet the chosen id can still be read from the values in
    // memory; the default 0 would show that it was not stored.
    EXPECT_EQ(defaults()->getIntegerForKey(kLoginIdKey, 0), 4);
    tap(kEnterButton);
    EXPECT_EQ(openings.size(), 1u);
}

TEST_F(ServerChoice, NotReadyUntilTheListIsReadThenEnterLogsInAnew) {
    // The request arrives but gets no answer, which holds the screen in its waiting state for the
    // whole test.
    server.answer(kListTarget, LoopbackHttpServer::stall());
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_STREQ(layer->version()->getString(), "1.0.2");
    EXPECT_TRUE(layer->warning()->isVisible());
    EXPECT_FALSE(layer->enterPad()->isVisible());
    EXPECT_TRUE(layer->listButton()->isVisible());
    EXPECT_TRUE(layer->enterButton()->getControl()->isGrayScale());
    tap(kEnterButton);
    tap(kListButton);
    EXPECT_TRUE(openings.empty());
    EXPECT_EQ(openList(), nullptr);
    // Both taps came while the first download was still running, so neither may cause a second
    // request.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, kListTarget);
}

TEST_F(ServerChoice, TheDefaultServerIsShownAndSavedAndEnterOpensTheSynchronisation) {
    ASSERT_NO_FATAL_FAILURE(openReady(kFiveServers));
    EXPECT_FALSE(layer->warning()->isVisible());
    EXPECT_TRUE(layer->enterPad()->isVisible());
    EXPECT_STREQ(layer->recommend()->getString(), "Four");
    EXPECT_EQ(layer->tips()->getString(), serverStateText(1));
    EXPECT_TRUE(sameColour(layer->tips()->getColor(), ccc3(28, 142, 9)));

    // Choosing the default server writes its address, port, id and zone to disk at once, before
    // enter is tapped.
    EXPECT_EQ(savedFile(), (Saved{"10.0.0.4", 5004, 4, 2}));

    EXPECT_FALSE(layer->enterButton()->getControl()->isGrayScale());
    tap(kEnterButton);
    ASSERT_EQ(openings.size(), 1u);
    // The recorder took the place of the real opener in SetUp, so these are the exact arguments
    // that enter hands over.
    EXPECT_EQ(openings[0].mode, 1);
    EXPECT_EQ(openings[0].flag, 0);
}

TEST_F(ServerChoice, TheListLaysOutTwoButtonsARowAndARowTapChoosesTheServer) {
    ASSERT_NO_FATAL_FAILURE(openReady(kFiveServers));
    tap(kListButton);
    ServerListLayer* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    CCScrollView* scroll = list->scrollView();
    // This height is also the top edge of the container, which the position checks and the scroll
    // offset below are measured from.
    EXPECT_FLOAT_EQ(scroll->getContentSize().height, 282);
    CCArray* buttons = scroll->getContainer()->getChildren();
    ASSERT_EQ(buttons->count(), 5u);
    // The order is by id, not the order 4, 1, 9, 2, 6 of the file.
    const int32_t ids[] = {1, 2, 4, 6, 9};
    for (unsigned int i = 0; i < 5; ++i) {
        auto* button = static_cast<ServerBtn*>(buttons->objectAtIndex(i));
        EXPECT_EQ(button->serverId(), ids[i]);
        // Left and top aligned: (w + 55) x (i mod 2) + 55 across, (h + 24) x (i div 2) + 24 down.
        const CCPoint topLeft = button->convertToWorldSpace(CCPoint(0, 10));
        // Both corners are taken in world space, so the current scroll offset cancels out in the
        // differences. A button is 10 high, which puts its top left corner at (0, 10).
        const CCPoint containerTop = scroll->getContainer()->convertToWorldSpace(CCPoint(0, 282));
        // For i = 3, the button of server 6, the column is 1 and the row is 1: 75 x 1 + 55 = 130
        // across and 34 x 1 + 24 = 58 down.
        EXPECT_FLOAT_EQ(topLeft.x - containerTop.x, 75.0f * (i % 2) + 55) << i;
        EXPECT_FLOAT_EQ(containerTop.y - topLeft.y, 34.0f * (i / 2) + 24) << i;
    }
    ASSERT_TRUE(list->savedServer()->isVisible());
    EXPECT_EQ(list->savedServer()->serverId(), 4);
    EXPECT_STREQ(list->savedServer()->title()->getString(), "Four");

    // Scrolled to the top, the first row's left button (server 1) lies at (55..75, 6..16).
    scroll->setContentOffset(CCPoint(0, -(282 - 40)), false);
    // The offset -242 brings the container's top at 282 level with the top of the view at 40, so
    // the first row spans 40 - 24 = 16 down to 6.
    frames->step();
    tap(CCPoint(65, 11));
    EXPECT_EQ(openList(), nullptr);
    EXPECT_STREQ(layer->recommend()->getString(), "One");
    EXPECT_TRUE(sameColour(layer->tips()->getColor(), ccc3(235, 82, 7)));
    // Server 1 has no zone in the list, so the default zone 1 is saved.
    EXPECT_EQ(savedFile(), (Saved{"10.0.0.1", 5001, 1, 1}));

    // The saved server's button at the top of the list chooses it again.
    tap(kListButton);
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(openList()->savedServer()->serverId(), 1);
    // The saved server's button sits at (60, 50) and its control is centred at (10, 5) within it,
    // which makes (70, 55) the middle of the control.
    tap(CCPoint(70, 55));
    EXPECT_EQ(openList(), nullptr);
    EXPECT_STREQ(layer->recommend()->getString(), "One");
}

TEST_F(ServerChoice, StateTextsAndColours) {
    // States 0, 2 and 3 have colours of their own, while 5 shares the green of state 1.
    const struct {
        int32_t state;
        ccColor3B colour;
    } cases[] = {{0, ccc3(64, 64, 64)},
                 {2, ccc3(235, 82, 7)},
                 {3, ccc3(226, 17, 17)},
                 {1, ccc3(28, 142, 9)},
                 {5, ccc3(28, 142, 9)}};
    for (const auto& c : cases) {
        EXPECT_TRUE(sameColour(serverStateColour(c.state), c.colour)) << c.state;
        const std::string key = "server_tips_" + std::to_string(c.state);
        EXPECT_EQ(serverStateText(c.state), StringTable::shared().get(key.c_str())) << c.state;
    }
}

TEST_F(ServerChoice, BackgroundIconIsTheChannelsFrameOrTheLogo) {
    // The pictures differ in size so that the width of the sprite tells which one was used: 4 is
    // the logo, 6 the own picture and 8 the regional one.
    writeImage("layout/layoutpic/own.png", 6, 6, kRed);
    writeImage("layout/layoutpic/regional.png", 8, 8, kRed);
    const struct {
        const char* options;
        int32_t channel;
        float side;
    } cases[] = {
        {"", 3, 4},  // nothing configured: the logo
        {R"(<option name="select_server_background_icon_" value="layout/layoutpic/own.png"/>)", 3,
         6},  // any channel but 19 takes channel 0's picture
        {R"(<option name="select_server_background_icon_vi" value="layout/layoutpic/regional.png"/>)",
         19, 8},
        {R"(<option name="select_server_background_icon_vi" value="layout/layoutpic/regional.png"/>)",
         3, 4},
    };
    for (const auto& c : cases) {
        resources.write("config/client.xml", std::string("<client>") + c.options + "</client>");
        // Loading must replace the earlier options. If own.png from the second case stayed
        // configured, the last case would give 6 and not the 4 of the logo.
        loadClientConfig();
        AccountPlatform::instance()->setChannelId(c.channel);
        CCSprite* sprite = CCSprite::create();
        applyBackgroundIcon(sprite);
        EXPECT_FLOAT_EQ(sprite->getTextureRect().size.width, c.side) << c.options << c.channel;
    }
}

TEST_F(ServerChoice, ASavedIdOfZeroLeavesTheSavedButtonHidden) {
    ASSERT_NO_FATAL_FAILURE(openReady(R"(<list><login id="0" state="1" name="Zero"/></list>)"));
    // Server 0 was selected as the default, but the list takes a saved id of 0 as no saved server.
    EXPECT_EQ(defaults()->getIntegerForKey(kLoginIdKey), 0);
    tap(kListButton);
    ASSERT_NE(openList(), nullptr);
    EXPECT_FALSE(openList()->savedServer()->isVisible());
    // The point is above the scroll view, which ends at 40, and left of the saved button, which
    // starts at 60, so it hits the panel alone.
    tap(CCPoint(10, 60));  // inside the panel: the list stays
    ASSERT_NE(openList(), nullptr);
}

TEST_F(ServerChoice, AFailedDownloadIsSaidAndAskedAgainUntilTheListComesThenEnterWorks) {
    ASSERT_NO_FATAL_FAILURE(open());  // nothing served yet: 404
    const XMLDownloader* downloader = layer->downloader();
    const auto failed = [&] { return downloader->status() == XMLDownloader::kNoAnswer; };
    ASSERT_TRUE(frames->stepUntil(failed));
    // The download has failed at this point; one more frame lets the layer notice the new status
    // and change its warning.
    frames->step();
    EXPECT_TRUE(layer->warning()->isVisible());
    EXPECT_FALSE(layer->parsed());
    auto* line = static_cast<CCLabelTTF*>(layer->warning()->getChildren()->objectAtIndex(0));
    EXPECT_STREQ(line->getString(), StringTable::shared().get(ServerListRetry::kFailedTextKey));

    // On its own the screen asks again once the failure is five seconds of frames old.
    frames->step(static_cast<int>(ServerListRetry::kRetrySeconds / kFrameTime) - 10);
    // With 5 seconds and frames of 10 ms this is 500 - 10 = 490 frames, just short of the retry,
    // so the failure and the single request must still stand.
    EXPECT_TRUE(failed());
    EXPECT_EQ(server.requests().size(), 1u);
    ASSERT_TRUE(frames->stepUntil([&] { return server.requests().size() == 2; }));
    ASSERT_TRUE(frames->stepUntil(failed));

    // A tap on the list button asks at once, and opens nothing; the line stays.
    tap(kListButton);
    // The request may still be under way or may already have been counted by the server, depending
    // on timing. Either one shows that the tap asked.
    EXPECT_TRUE(downloader->busy() || server.requests().size() == 3);
    EXPECT_EQ(openList(), nullptr);
    ASSERT_TRUE(frames->stepUntil(failed));
    EXPECT_STREQ(line->getString(), StringTable::shared().get(ServerListRetry::kFailedTextKey));

    // The update server is back: a tap on enter asks at once, the list is read, and the next
    // tap enters.
    server.answer(kListTarget, LoopbackHttpServer::ok(kFiveServers));
    tap(kEnterButton);
    // This tap came before there was a list, so it starts a download and does not enter as well.
    EXPECT_TRUE(openings.empty());
    EXPECT_TRUE(downloader->busy() || server.requests().size() == 4);
    ASSERT_TRUE(frames->stepUntil([&] { return layer->parsed(); }));
    frames->step();
    EXPECT_FALSE(layer->warning()->isVisible());
    EXPECT_TRUE(layer->enterPad()->isVisible());
    EXPECT_STREQ(layer->recommend()->getString(), "Four");
    tap(kEnterButton);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].mode, 1);
    // The four requests are the first one, the timed retry and the taps on list and enter. The tap
    // that entered added none.
    EXPECT_EQ(server.requests().size(), 4u);
}

// A list that arrives but names no server (not XML, or no entry the game can dial) is one that
// cannot be read: enter stays grey and does nothing, the warning says so, and the list is asked
// for again. A list whose servers leave none current keeps enter grey and says to choose one;
// the server chosen from the list enters.
TEST_F(ServerChoice, UntilAServerOfTheListIsCurrentEnterIsGreyAndTheScreenSaysWhy) {
    const std::string unreadable = StringTable::shared().get(ServerListRetry::kFailedTextKey);
    const struct {
        // The second body is valid XML, but "host" is not a numeric address, so its entry is left
        // out and the table stays empty as in the first case.
        const char* list;
    } broken[] = {{"this is no list"}, {R"(<list><login id="3" state="1" ip="host"/></list>)"}};
    for (const auto& c : broken) {
        SCOPED_TRACE(c.list);
        ASSERT_NO_FATAL_FAILURE(openReady(c.list));
        // The server keeps counting through both rounds and through automatic retries, so the tap
        // is measured against the count just before it.
        const size_t asked = server.requests().size();
        frames->step();
        EXPECT_TRUE(layer->enterButton()->getControl()->isGrayScale());
        EXPECT_TRUE(layer->warning()->isVisible());
        EXPECT_FALSE(layer->enterPad()->isVisible());
        auto* line = static_cast<CCLabelTTF*>(layer->warning()->getChildren()->objectAtIndex(0));
        EXPECT_EQ(line->getString(), unreadable);
        tap(kEnterButton);
        EXPECT_TRUE(openings.empty());
        EXPECT_TRUE(layer->downloader()->busy() || server.requests().size() == asked + 1)
            << "enter asks for the list again";
        // The download has to finish before the layer is given up, so that it does not run on into
        // the next round.
        ASSERT_TRUE(frames->stepUntil([&] { return !layer->downloader()->busy(); }));
        layer->release();
        // The null keeps TearDown from releasing the layer a second time if the next open() fails
        // before it sets the pointer.
        layer = nullptr;
    }

    // Servers, none of them open and none saved: the list offers them; choosing one enters.
    ASSERT_NO_FATAL_FAILURE(openReady(R"(<list><login id="5" state="0" name="Five"/></list>)"));
    frames->step();
    EXPECT_FALSE(layer->warning()->isVisible());
    EXPECT_STREQ(layer->recommend()->getString(),
                 StringTable::shared().get(ServerListRetry::kChooseTextKey));
    EXPECT_TRUE(layer->enterButton()->getControl()->isGrayScale());
    tap(kEnterButton);
    EXPECT_TRUE(openings.empty());
    tap(kListButton);
    ASSERT_NE(openList(), nullptr);
    CCArray* buttons = openList()->scrollView()->getContainer()->getChildren();
    ASSERT_EQ(buttons->count(), 1u);
    // The handler is called directly, which spares the test from scrolling the button into the
    // view first.
    static_cast<ServerBtn*>(buttons->objectAtIndex(0))->onClicked(nullptr, 0);
    frames->step();
    ASSERT_EQ(openList(), nullptr);
    EXPECT_STREQ(layer->recommend()->getString(), "Five");
    // The label already names the server here; another frame passes before enter is checked for
    // its colour.
    frames->step();
    EXPECT_FALSE(layer->enterButton()->getControl()->isGrayScale());
    tap(kEnterButton);
    EXPECT_EQ(openings.size(), 1u);
}

TEST_F(ServerChoice, AccountLoginShowsOnChannel4WithoutASavedAccountAndWorksBeforeTheList) {
    server.answer(kListTarget, LoopbackHttpServer::stall());
    // The value stays false for both channels, so the channel is what makes the difference between
    // the two halves.
    defaults()->setBoolForKey("AccountSaved", false);
    ASSERT_NO_FATAL_FAILURE(open());
    frames->step();
    EXPECT_FALSE(layer->oldFriend()->isVisible());  // channel 3: never

    // Destroying the client ends the stalled request of the first screen before the second one
    // sends its own.
    CCHttpClient::destroyInstance();
    layer->release();
    layer = nullptr;
    // The channel must be set before the screen opens, because it decides both the list that is
    // asked for and whether the account login shows.
    AccountPlatform::instance()->setChannelId(4);
    server.answer("/vuzodi/login_list_ky_1.0.2.xml", LoopbackHttpServer::stall());
    ASSERT_NO_FATAL_FAILURE(open());
    frames->step();
    EXPECT_TRUE(layer->oldFriend()->isVisible());
    tap(kAccountButton);
    frames->step();
    // The list is still stalled, so this change of scene shows that the account login does not
    // wait for it. The relocate scene is built from the layout written in SetUp.
    EXPECT_NE(dynamic_cast<RelocateScene*>(director->getRunningScene()), nullptr);
}

}  // namespace
