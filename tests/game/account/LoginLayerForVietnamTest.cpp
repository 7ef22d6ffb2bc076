/*
 * Walks through the regional login of channel 19, where the platform does the logging in and its
 * token may come much later. A press greys its button and starts the platform's login; once the
 * platform holds a token, the screen saves the regional server and asks for the synchronisation.
 * The fixture records that request instead of opening the next screen, so the tests can count how
 * often it is made. The platform and the opener are process-wide, and TearDown() puts them back.
 */
#include "game/account/LoginLayerForVietnam.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControlButton.h"
#include "game/account/LoginVietnamScene.h"
#include "game/account/serverSelection.h"
#include "game/data/ClientConfig.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AccountPlatformActionDelegate.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/game/ui/UITest.h"

namespace {

using namespace login_layouts;

// The channel's platform of the test: a login stays pending until the test gives a token.
class PendingPlatform : public AccountPlatformActionDelegate {
public:
    // Counts the call and supplies no token, so the login stays pending for as long as the test
    // wants.
    void login() override { ++logins; }
    void buy(int32_t) override {}
    int logins = 0;
};

// The regional login read from its written layout, on channel 19; the synchronisation screen is
// a recorder. Frames of 10 ms.
class RegionalLogin : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        writeLayout(LoginLayerForVietnam::kLayout, kVietnamLayout);
        writeImage(kButtonImage, 4, 4, kWhite);
        // The address given here is the one the login is expected to save. No port is configured,
        // so the 4303 checked later does not come from this file.
        resources.write("config/client.xml",
                        "<client><option name=\"server_ip\" value=\"10.1.2.3\"/></client>");
        loadClientConfig();
        platform->setChannelId(19);
        platform->setDelegate(&sdk);
        platform->setReady(true);
        platform->setToken("");
        // The recorder captures this fixture, so the former opener is kept and put back before the
        // fixture goes away.
        previousOpener = SynchronizationRequests::instance()->opener();
        SynchronizationRequests::instance()->setOpener(
            [this](int32_t mode, int32_t) { openings.push_back(mode); });
    }
    void TearDown() override {
        SynchronizationRequests::instance()->setOpener(previousOpener);
        // An empty scene takes over and two frames run while the delegate is still set, so the
        // login screen is gone before the platform it watches is reset.
        director->replaceScene(CCScene::create());
        frames->step(2);
        platform->setToken("");
        platform->setDelegate(nullptr);
        platform->setReady(false);
        platform->setLoginKind(0);
        platform->setChannelId(AccountPlatform::kBuildChannelId);
        clientConfig().clear();
        UITest::TearDown();
    }
    LoginLayerForVietnam* open() {
        LoginVietnamScene* regional = LoginVietnamScene::create();
        EXPECT_NE(regional, nullptr);
        // A gtest ASSERT cannot be used in a function that returns a value, hence the EXPECT
        // followed by an early return. The layer is the scene's first child and belongs to the
        // scene, so the pointer holds good until the scene is replaced.
        if (!regional) return nullptr;
        director->replaceScene(regional);
        frames->step();
        return dynamic_cast<LoginLayerForVietnam*>(
            static_cast<CCNode*>(regional->getChildren()->objectAtIndex(0)));
    }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }

    AccountPlatform* platform = AccountPlatform::instance();
    PendingPlatform sdk;
    std::vector<int32_t> openings;
    std::function<void(int32_t, int32_t)> previousOpener;
};

TEST_F(RegionalLogin, ATokenSavesTheRegionalServerAndEntersOnce) {
    LoginLayerForVietnam* layer = open();
    ASSERT_NE(layer, nullptr);
    touches->tap(0, kQuick);
    frames->step();
    EXPECT_TRUE(layer->quickButton()->isGrayScale());
    EXPECT_EQ(sdk.logins, 1);
    EXPECT_TRUE(platform->loginPending());
    EXPECT_EQ(platform->loginKind(), 0);
    EXPECT_EQ(platform->zoneId(), 1);
    EXPECT_TRUE(openings.empty());

    // A press while the login is pending only greys.
    touches->tap(0, kFacebook);
    touches->tap(0, kPartner);
    frames->step();
    EXPECT_TRUE(layer->facebookButton()->isGrayScale());
    // The Facebook press would have set the kind to 1 and started a second login. Both values
    // stand as the first press left them.
    EXPECT_EQ(sdk.logins, 1);
    EXPECT_EQ(platform->loginKind(), 0);
    EXPECT_TRUE(openings.empty());

    platform->setToken("regional-user");
    // Five frames run with the token held, so a screen that entered on each of them would record
    // several openings.
    frames->step(5);
    EXPECT_EQ(openings, std::vector<int32_t>{1}) << "once, not on every frame";
    EXPECT_EQ(defaults()->getStringForKey(kLoginServerIpKey, ""), "10.1.2.3");
    EXPECT_EQ(defaults()->getIntegerForKey(kLoginServerPortKey, 0), 4303);
    // The fallback of -1 differs from the expected 0, so a key that was never written cannot pass;
    // the fallbacks of the other three checks differ from their values in the same way.
    EXPECT_EQ(defaults()->getIntegerForKey(kLoginIdKey, -1), 0);
    EXPECT_EQ(defaults()->getIntegerForKey(kZoneIdKey, 0), 1);
}

TEST_F(RegionalLogin, ATokenHeldBeforeTheScreenEntersAtOnceAndFacebookSetsItsKind) {
    // The token is there before the screen opens, so it enters without any press.
    platform->setToken("regional-user");
    ASSERT_NE(open(), nullptr);
    frames->step(3);
    EXPECT_EQ(openings, std::vector<int32_t>{1});

    // The record and the token are emptied before the second screen opens, as it would otherwise
    // enter at once like the first.
    openings.clear();
    platform->setToken("");
    LoginLayerForVietnam* layer = open();
    ASSERT_NE(layer, nullptr);
    touches->tap(0, kFacebook);
    frames->step();
    EXPECT_EQ(platform->loginKind(), 1);
    // The kind is set by the press itself, while entering still waits for a token.
    EXPECT_FALSE(layer->entered());
}

}  // namespace
