/*
 * Drives the controller's network and version checks frame by frame against a loopback HTTP
 * server, taking the platform's ready flag as the sign of success. The fixture hooks the alert
 * box, so each alert is recorded and then answered by the test's `answer` or left open. Answers
 * from the server arrive over several frames, so tests step until the flag or an alert shows and
 * only then compare. The flag, the language and the hook are global state, which SetUp prepares
 * and TearDown puts back.
 */
#include "app/AppController.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCUserDefault.h"
#include "engine/http/CCHttpClient.h"
#include "engine/platform/CCAlertBox.h"
#include "game/data/LanguageSetting.h"
#include "game/foundation/AccountPlatform.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/ViewTest.h"

namespace {

// A controller that asks the loopback server for the version, with bundle version "1.9".
class LoopbackController : public AppController {
public:
    explicit LoopbackController(std::string url) : m_url(std::move(url)) {}
    std::string versionCheckURL() const override { return m_url; }
    std::string bundleVersion() const override { return "1.9"; }

private:
    std::string m_url;
};

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// Frames of the director with the controller's alerts answered by the test; the saved language
// is Simplified Chinese unless a test says otherwise, and is restored after it.
class AppControllerTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Read before saveLanguage(1) overwrites it; otherwise TearDown would restore the test's
        // own value.
        m_savedLanguage = defaults()->getIntegerForKey(LanguageSetting::kLanguageIdKey, 0);
        saveLanguage(1);
        ASSERT_TRUE(server.ok()) << server.error();
        // The flag lives in a shared instance; left true by an earlier test, it would end the
        // first wait at once.
        AccountPlatform::instance()->setReady(false);
        controller = new LoopbackController(server.url("/version"));
        frames.emplace();
        m_previousHook =
            setAlertBoxHook([this](const std::string& title, const std::string& message,
                                   const std::vector<std::string>& buttons) {
                // Recorded before it is answered, so `answer` gets the stored alert and may also
                // look at the whole list.
                alerts.push_back({title, message, buttons});
                return answer ? answer(alerts.back()) : kCCAlertNoAnswer;
            });
    }
    void TearDown() override {
        saveLanguage(m_savedLanguage);
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        setAlertBoxHook(m_previousHook);
        CCHttpClient::destroyInstance();
        frames.reset();
        // Gives up the reference that `new` made in SetUp.
        controller->release();
        AccountPlatform::instance()->setReady(false);
        ViewTest::TearDown();
    }

    bool ready() const { return AccountPlatform::instance()->isReady(); }
    static CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
    static void saveLanguage(int id) {
        defaults()->setIntegerForKey(LanguageSetting::kLanguageIdKey, id);
    }

    LoopbackHttpServer server;
    AppController* controller = nullptr;
    std::optional<FrameStepper> frames;
    std::vector<Alert> alerts;
    std::function<int(const Alert&)> answer;  // none: alerts go unanswered

private:
    CCAlertBoxHook m_previousHook;
    int m_savedLanguage = 0;
};

TEST_F(AppControllerTest, AnUnreadableVersionAlertsAndAsksAgain) {
    server.answer("/version", LoopbackHttpServer::ok("1.a"));
    answer = [this](const Alert&) {
        // The server's reply is mended before the alert is answered, so the second request
        // succeeds and the retrying ends.
        server.answer("/version", LoopbackHttpServer::ok("1.9"));
        return 0;
    };
    controller->checkVersion();
    ASSERT_TRUE(frames->stepUntil([this] { return ready(); }));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "");
    EXPECT_EQ(alerts[0].message, "获取版本信息失败");
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"确定"});
    // One request for the unreadable reply and one after the alert.
    EXPECT_EQ(server.requests().size(), 2u);
}

// The replies are measured against the bundle version 1.9. No `answer` is set, so an update alert
// stays open and the test can count on nothing following it.
TEST_F(AppControllerTest, VersionAnswersCompareAsNumbers) {
    struct Case {
        const char* answer;
        bool upToDate;
    };
    const Case cases[] = {
        {"1.9", true},    // equal
        {"1.8", true},    // older
        {"1.10", false},  // newer by number, though "1.10" < "1.9" as text
        {"2", false},
    };
    for (const Case& c : cases) {
        // Without this reset and the clearing of the alerts, the previous case's outcome would
        // satisfy the wait below immediately.
        AccountPlatform::instance()->setReady(false);
        alerts.clear();
        // The server's list grows over all the cases, so each one counts from where it began.
        const size_t asked = server.requests().size();
        server.answer("/version", LoopbackHttpServer::ok(c.answer));
        controller->checkVersion();
        ASSERT_TRUE(frames->stepUntil([&] { return ready() || !alerts.empty(); })) << c.answer;
        EXPECT_EQ(ready(), c.upToDate) << c.answer;
        if (!c.upToDate) {
            ASSERT_EQ(alerts.size(), 1u) << c.answer;
            EXPECT_EQ(alerts[0].title, "检测到新版本");
            EXPECT_EQ(alerts[0].message, "点击确定之后开始更新");
        }
        // A few more frames give an unwanted second request time to reach the server before the
        // count.
        frames->step(3);
        EXPECT_EQ(server.requests().size(), asked + 1) << c.answer;  // no further request
    }
}

TEST_F(AppControllerTest, TheNoNetworkAlertComesBackUntilTheNetworkIsThere) {
    int tests = 0;
    // The first test fails in the call below, the second after the first alert is answered, and
    // the third passes: three tests, two alerts.
    controller->setNetworkTest([&tests] { return ++tests >= 3; });
    answer = [](const Alert&) { return 0; };
    // The test never calls checkVersion() itself, yet expects to become ready, so a passed network
    // test has to lead on to the version check.
    server.answer("/version", LoopbackHttpServer::ok("1.9"));

    EXPECT_FALSE(controller->checkInternetWithAlert(true));
    EXPECT_TRUE(alerts.empty());  // the alert waits for the next frame
    ASSERT_TRUE(frames->stepUntil([this] { return ready(); }));
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[1].title, "请检查网络是否正确连接");
    EXPECT_EQ(alerts[1].message, "");
    EXPECT_EQ(alerts[1].buttons, std::vector<std::string>{"重试"});
    EXPECT_EQ(tests, 3);
}

// The alerts show before the string tables are read: they speak the saved language themselves,
// English for English and Simplified Chinese for any other.
TEST_F(AppControllerTest, TheAlertsSpeakTheSavedLanguage) {
    struct Case {
        int language;
        const char* noNetwork;
        const char* retry;
        const char* versionFailed;
        const char* ok;
    };
    // Language 4 stands for the languages other than English and expects the same texts as
    // language 1.
    const Case cases[] = {
        {1, "请检查网络是否正确连接", "重试", "获取版本信息失败", "确定"},
        {2, "Please check that the network is connected", "Retry",
         "Could not get the version information", "OK"},
        {4, "请检查网络是否正确连接", "重试", "获取版本信息失败", "确定"},
    };
    // Stays false throughout, and the alerts go unanswered, so each case ends with exactly one
    // alert of each sort.
    bool network = false;
    controller->setNetworkTest([&network] { return network; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        saveLanguage(c.language);
        alerts.clear();
        network = false;
        controller->checkInternetWithAlert(true);
        server.answer("/version", LoopbackHttpServer::ok("1.a"));
        controller->checkVersion();
        ASSERT_TRUE(frames->stepUntil([this] { return alerts.size() == 2; }));
        // The two alerts may come in either order; the one without a title is taken for the
        // version alert, as the network alert carries its text in the title.
        const Alert& noNetwork = alerts[0].title.empty() ? alerts[1] : alerts[0];
        const Alert& version = alerts[0].title.empty() ? alerts[0] : alerts[1];
        EXPECT_EQ(noNetwork.title, c.noNetwork);
        EXPECT_EQ(noNetwork.buttons, std::vector<std::string>{c.retry});
        EXPECT_EQ(version.message, c.versionFailed);
        EXPECT_EQ(version.buttons, std::vector<std::string>{c.ok});
    }
}

TEST_F(AppControllerTest, WithoutAVersionAddressThePlatformIsReadyAtOnce) {
    // The plain base class, not the loopback one, so no address is supplied.
    AppController* plain = new AppController();
    plain->checkVersion();
    // Checked without stepping a frame, so the flag must be set within the call itself.
    EXPECT_TRUE(ready());
    EXPECT_TRUE(server.requests().empty());
    plain->release();
}

// Needs no fixture, since only static functions are called.
TEST(AppController, NumericComparisonAndAnalyticsChannels) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Parts compare as numbers, so 9 is below 10 and "09" equals "9". When the shared parts are
    // equal the longer version is the greater, even if its extra part is zero: "1.0.0" is above
    // "1.0".
    const Case cases[] = {
        {"1.9", "1.10", -1},  {"1.10", "1.9", 1}, {"1.9", "1.9", 0},   {"1.09", "1.9", 0},
        {"1.9", "1.9.1", -1}, {"2", "10", -1},    {"1.0.0", "1.0", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppController::compareNumeric(c.a, c.b), c.order) << c.a << " " << c.b;

    EXPECT_EQ(AppController::analyticsChannel(1), "91");
    EXPECT_EQ(AppController::analyticsChannel(3), "yq");
    EXPECT_EQ(AppController::analyticsChannel(9), "qav");
    // Both 0 and 19 give this name, so a channel name cannot be turned back into its number.
    EXPECT_EQ(AppController::analyticsChannel(0), "App Store");
    EXPECT_EQ(AppController::analyticsChannel(19), "App Store");
}

}  // namespace
