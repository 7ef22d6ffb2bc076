/*
 * Checks how the lucky-draw page builds its web address, how the page and its closing notice take
 * turns, and when the guide opens the page. The fixture writes a site on a local port into the
 * client configuration and saves a login server address; pageUrl joins these with the player's id.
 * The page is then driven by taps and its address read back from the web view it holds.
 * Configuration, saved settings, channel and event bus are shared by the whole process, so
 * TearDown undoes what a test changed there.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/core/CCUserDefault.h"
#include "game/data/ClientConfig.h"
#include "game/data/InstructionSystem.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/WebViewBridge.h"
#include "game/foundation/WebViewLayer.h"
#include "game/social/GoodLuckPrizeLayer.h"
#include "game/social/GoodLuckPrizeNotice.h"
#include "game/ui/openPopup.h"
#include "tests/game/social/RewardLayouts.h"
#include "tests/game/social/RewardScreenTest.h"
#include "tests/support/RefusingPort.h"

namespace {

namespace rl = reward_layouts;

class LuckyDraw : public RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        // A fatal failure here ends the set-up before the port number is used and keeps the test
        // body from running.
        ASSERT_TRUE(refusing.ok());
        site = "http://127.0.0.1:" + std::to_string(refusing.port());
        useSite(site);
        CCUserDefault::sharedUserDefault()->setStringForKey("default_login_server_ip", "10.1.2.3");
        GameEventBus::instance()->subscribe(GuideProgressEvent::kId, this, &LuckyDraw::onProgress);
    }
    void TearDown() override {
        // The bus holds a pointer to this fixture and outlives it, so a subscription left behind
        // would call into a destroyed object.
        GameEventBus::instance()->unsubscribe(GuideProgressEvent::kId, this,
                                              &LuckyDraw::onProgress);
        CCUserDefault::sharedUserDefault()->setStringForKey("default_login_server_ip", "");
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        guide.reset();
        clientConfig().clear();
        RewardScreenTest::TearDown();
    }
    // Replaces the configuration file and reloads it, so a test can change the site midway.
    void useSite(const std::string& value) {
        resources.write("config/client.xml", "<client><option name=\"lucky_draw_site\" value=\"" +
                                                 value + "\"/></client>");
        loadClientConfig();
    }
    void onProgress(const GameEvent&) { ++progress; }
    // Null when no such popup is open, which the tests use to tell open from closed.
    static GoodLuckPrizeLayer* page() {
        return dynamic_cast<GoodLuckPrizeLayer*>(findPopup("GoodLuckPrizeLayer", nullptr));
    }
    static GoodLuckPrizeNotice* notice() {
        return dynamic_cast<GoodLuckPrizeNotice*>(findPopup("GoodLuckPrizeNotice", nullptr));
    }
    // The address the page's web view loads; "" without a web view.
    static std::string pageAddress(GoodLuckPrizeLayer* shown) {
        CCArray* children = shown->webViewNode()->getChildren();
        if (!children || children->count() == 0) return "";
        auto* web = dynamic_cast<WebViewLayer*>(children->objectAtIndex(0));
        return web ? web->getBridge()->getURL() : "";
    }

    RefusingPort refusing;
    std::string site;
    std::optional<InstructionSystem> guide;
    int progress = 0;
};

// 2147483648 is one past the largest signed 32-bit number, so an id printed as signed would come
// out negative. In the last case the space, & and = become %20, %26 and %3D; left raw, the & would
// end the serverip value early.
TEST_F(LuckyDraw, ThePageAddressCarriesThePlayerAndTheServerEncoded) {
    struct Case {
        uint32_t player;
        const char* server;
        const char* query;
    };
    const Case cases[] = {
        {7, "10.1.2.3", "/cj/index.php?id=7&serverip=10.1.2.3"},
        {2147483648u, "10.1.2.3", "/cj/index.php?id=2147483648&serverip=10.1.2.3"},
        {4294967295u, "a b&c=d", "/cj/index.php?id=4294967295&serverip=a%20b%26c%3Dd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoodLuckPrizeLayer::pageUrl(c.player, c.server), site + c.query);

    // Refusals return an empty address and write a line to standard output, captured here to check
    // the reason given for each kind.
    testing::internal::CaptureStdout();
    EXPECT_EQ(GoodLuckPrizeLayer::pageUrl(7, ""), "");
    for (const char* refused : {"file:///etc", "javascript:alert(1)", "ftp://host"}) {
        useSite(refused);
        EXPECT_EQ(GoodLuckPrizeLayer::pageUrl(7, "10.1.2.3"), "") << refused;
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("no login server is saved"), std::string::npos);
    EXPECT_NE(log.find("no web address"), std::string::npos);
    // With no site configured at all, the built-in default takes over instead of a refusal.
    clientConfig().clear();
    EXPECT_EQ(GoodLuckPrizeLayer::pageUrl(7, "s"),
              std::string(GoodLuckPrizeLayer::kDefaultSite) + "/cj/index.php?id=7&serverip=s");
}

// The page loads the player's address; closing it asks, going back loads it anew, leaving tells
// the guide once and ends the lucky draw with neither popup open.
TEST_F(LuckyDraw, ThePageAndItsNoticeReplaceEachOtherUntilThePlayerLeaves) {
    // Above 2147483647, so the id must stay unsigned all the way from the login state to the
    // address.
    state->loginPlayerId = 3000000000u;
    GoodLuckPrizeLayer* first = GoodLuckPrizeLayer::open();
    ASSERT_NE(first, nullptr);
    frames->step();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(pageAddress(first), site + "/cj/index.php?id=3000000000&serverip=10.1.2.3");

    tap(rl::kPageClose);
    EXPECT_EQ(page(), nullptr);
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->isVisible());
    touches->tap(0, login_layouts::kOutside);
    frames->step();
    EXPECT_NE(notice(), nullptr) << "a tap outside closes nothing";

    tap(rl::kNoticeBack);
    EXPECT_EQ(notice(), nullptr);
    GoodLuckPrizeLayer* again = page();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pageAddress(again), site + "/cj/index.php?id=3000000000&serverip=10.1.2.3");
    touches->tap(0, login_layouts::kOutside);
    frames->step();
    EXPECT_EQ(page(), again);

    // The guide is created only now, so its pending lucky draw is still open when the player
    // leaves.
    guide.emplace();
    ASSERT_TRUE(guide->goodLuckPending());
    tap(rl::kPageClose);
    tap(rl::kNoticeLeave);
    // The count runs from SetUp, so 1 also shows that the earlier close and return published no
    // progress.
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(page(), nullptr);
    EXPECT_EQ(notice(), nullptr);
    EXPECT_FALSE(guide->goodLuckPending());
}

TEST_F(LuckyDraw, NoSavedServerOpensNoPage) {
    CCUserDefault::sharedUserDefault()->setStringForKey("default_login_server_ip", "");
    GoodLuckPrizeLayer* shown = GoodLuckPrizeLayer::open();
    // The layer itself still opens; it just has no address to load.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(pageAddress(shown), "");
}

// The guide opens the page after the first name change on a platform channel only.
TEST_F(LuckyDraw, TheFirstNameChangeOpensThePageOnPlatformChannels) {
    guide.emplace();
    InstructionSystem::Screens screens;
    // The guide reaches the page through this callback, so the test supplies the real opening
    // function.
    screens.openGoodLuckPrize = [] { GoodLuckPrizeLayer::open(); };
    guide->setScreens(screens);
    NetWriter changed("NET_SIS_change_name", 12);
    struct Case {
        int32_t channel;
        bool opens;
    };
    // The channel that opens the page comes last, because nothing closes it between rounds and a
    // later case would find it still open.
    for (const Case& c : {Case{0, false}, Case{19, false}, Case{3, true}}) {
        // Clearing the flags makes the name change count as the first one again in each round.
        state->record().setGuideFlags(0);
        AccountPlatform::instance()->setChannelId(c.channel);
        deliver(changed.bytes(), "NET_SIS_change_name");
        EXPECT_EQ(page() != nullptr, c.opens) << "channel " << c.channel;
    }
}

}  // namespace
