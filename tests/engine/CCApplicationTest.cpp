/*
 * Exercises the application object and the platform services reached through it or beside it:
 * language choice, local and remote notifications, the hardware address, frame pacing and the
 * accelerometer. An application is the shared one only while it lives, so the tests that need one
 * build it on their own stack. Notices scheduled through the application are read back through
 * separately built store objects, which meet in a file inside the test's sandbox. Environment
 * variables and the display link's caller outlive a test, so they are restored or destroyed
 * explicitly.
 */
#include "engine/CCApplication.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCAccelerometer.h"
#include "engine/platform/CCDirectorCaller.h"
#include "engine/platform/CCLocalNotificationStore.h"
#include "tests/support/FileSandbox.h"

namespace {

// The smallest application that can be instantiated: it reports a successful launch and ignores
// moves to and from the background.
class IdleApplication : public CCApplication {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Sets environment variables for the test's time and puts the old values back after it.
class ScopedEnvironment {
public:
    // Restores in reverse order, so a variable set twice ends with its original value: the first
    // save holds it and is written last.
    ~ScopedEnvironment() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }
    // A null value unsets the variable, which differs from setting it to an empty string. The old
    // value is copied before the change, since the pointer from getenv may not survive setenv;
    // nullopt records that there was none.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(Application, TheSharedApplicationIsTheOneThatLives) {
    EXPECT_EQ(CCApplication::sharedApplication(), nullptr);
    {
        // The inner scope destroys the application before the last check, which expects the shared
        // pointer to be null again.
        IdleApplication application;
        EXPECT_EQ(CCApplication::sharedApplication(), &application);
        EXPECT_EQ(application.getTargetPlatform(), kTargetIphone);
    }
    EXPECT_EQ(CCApplication::sharedApplication(), nullptr);
}

TEST(Application, TheLanguageIsTheFirstPreferredOneOfTheLocale) {
    struct Case {
        const char* language;  // LANGUAGE
        const char* lang;      // LANG
        ccLanguageType expected;
    };
    // Only the language part counts, so region, encoding and modifier are ignored, as is letter
    // case ("IT"). In a list the first entry wins: "fr:de" gives French. An empty LANGUAGE falls
    // through to LANG, while a language without a match here ("pt_BR"), the "C" locale and no
    // setting at all give English.
    const Case cases[] = {
        {"zh_TW.UTF-8", nullptr, kLanguageChinese}, {"zh-Hant", nullptr, kLanguageChinese},
        {"pt_BR", nullptr, kLanguageEnglish},       {"ko", nullptr, kLanguageKorean},
        {"fr:de", nullptr, kLanguageFrench},        {"", "ru_RU.UTF-8", kLanguageRussian},
        {nullptr, "de_DE@euro", kLanguageGerman},   {nullptr, "C.UTF-8", kLanguageEnglish},
        {"IT", nullptr, kLanguageItalian},          {nullptr, nullptr, kLanguageEnglish},
    };
    IdleApplication application;
    for (const Case& c : cases) {
        // Built anew for each row, so one row's variables are undone before the next. LC_ALL and
        // LC_MESSAGES are cleared because they take precedence over LANG, and values from the
        // machine running the test would decide the result.
        ScopedEnvironment environment;
        environment.set("LANGUAGE", c.language);
        environment.set("LC_ALL", nullptr);
        environment.set("LC_MESSAGES", nullptr);
        environment.set("LANG", c.lang);
        EXPECT_EQ(application.getCurrentLanguage(), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(Application, LocalNotificationsAreKeptWithTheirActionAndKeyOnlyWhenGiven) {
    FileSandbox sandbox;
    IdleApplication application;
    // Scheduled out of order on purpose: the delays 7200, 60 and 3600 must come back sorted by
    // fire date as soon, unkeyed, later.
    application.scheduleLocalNotification("later", 7200, nullptr, "other");
    application.scheduleLocalNotification("soon", 60, "Play", "i miss u");
    application.scheduleLocalNotification("unkeyed", 3600, nullptr, nullptr);
    application.scheduleLocalNotification("fired", -5, nullptr, "i miss u");

    const std::vector<CCLocalNotification> notices = CCLocalNotificationStore().scheduled();
    ASSERT_EQ(notices.size(), 3u);  // the one whose time has passed has fired
    EXPECT_EQ(notices[0].body, "soon");
    EXPECT_EQ(notices[0].action, std::optional<std::string>("Play"));
    EXPECT_EQ(notices[0].key, std::optional<std::string>("i miss u"));
    EXPECT_EQ(notices[1].body, "unkeyed");
    EXPECT_EQ(notices[1].action, std::nullopt);
    EXPECT_EQ(notices[1].key, std::nullopt);
    EXPECT_EQ(notices[2].body, "later");
    // The clock is read again here, a little after scheduling, so the remaining time is slightly
    // under 7200; hence the tolerance of 5 seconds.
    EXPECT_NEAR(notices[2].fireDate - CCLocalNotificationStore().now(), 7200, 5);
}

TEST(Application, CancellingByKeyTakesExactMatchesOnlyAndLeavesUnkeyedNotices) {
    FileSandbox sandbox;
    IdleApplication application;
    application.scheduleLocalNotification("a", 60, nullptr, "i miss u");
    application.scheduleLocalNotification("b", 70, nullptr, nullptr);
    application.scheduleLocalNotification("c", 80, nullptr, "i miss u 2");
    application.scheduleLocalNotification("d", 90, nullptr, "I MISS U");
    application.scheduleLocalNotification("e", 100, nullptr, "i miss u");
    // Takes a and e. The notice without a key, the longer key that merely begins the same and the
    // one in capitals all stay.
    application.cancelLocalNotification("i miss u");

    std::vector<std::string> left;
    for (const CCLocalNotification& notice : CCLocalNotificationStore().scheduled())
        left.push_back(notice.body);
    EXPECT_EQ(left, (std::vector<std::string>{"b", "c", "d"}));
    application.cancelAllLocalNotifications();
    EXPECT_TRUE(CCLocalNotificationStore().scheduled().empty());
}

TEST(Application, TheNoticeStoreKeepsTheSoonestAndReadsABrokenFileAsEmpty) {
    FileSandbox sandbox;
    CCLocalNotificationStore store;
    const double now = store.now();
    // The bound is inclusive, so this schedules one notice more than the store keeps. Fire dates
    // fall by a second each time from now + 1000, so kMaxScheduled has to stay well below 1000 or
    // the last ones would already be past and be dropped for that reason.
    for (size_t i = 0; i <= CCLocalNotificationStore::kMaxScheduled; ++i) {
        CCLocalNotification notice;
        notice.body = std::to_string(i);
        notice.fireDate = now + 1000 - static_cast<double>(i);  // each sooner than the last
        store.schedule(notice);
    }
    const std::vector<CCLocalNotification> kept = store.scheduled();
    ASSERT_EQ(kept.size(), CCLocalNotificationStore::kMaxScheduled);
    // The notice scheduled last has the earliest date and so comes first.
    EXPECT_EQ(kept.front().body, std::to_string(CCLocalNotificationStore::kMaxScheduled));
    EXPECT_EQ(kept.back().body, "1");  // the latest one, "0", made way

    // Broken in two ways: the root element is never closed, and 1e400 is beyond the range of a
    // double.
    sandbox.writable().write(CCLocalNotificationStore::kFileName,
                             "<localNotifications><notification fireDate=\"1e400\"/>");
    EXPECT_TRUE(store.scheduled().empty());
    // Well-formed this time, but neither entry has a usable fire date, so both are left out.
    sandbox.writable().write(CCLocalNotificationStore::kFileName,
                             "<localNotifications><notification body=\"no date\"/>"
                             "<notification fireDate=\"x\" body=\"bad date\"/>"
                             "</localNotifications>");
    EXPECT_TRUE(store.scheduled().empty());
    // One byte over the limit, the smallest size that is too large.
    sandbox.writable().write(CCLocalNotificationStore::kFileName,
                             std::string(CCLocalNotificationStore::kMaxFileBytes + 1, ' '));
    EXPECT_TRUE(store.scheduled().empty());
}

TEST(Application, RemoteNotificationRegistrationFailsAtOnceOnThisSystem) {
    struct Delegate : CCRemoteNotificationDelegate {
        void didRegisterForRemoteNotifications(const std::string& token) override {
            tokens.push_back(token);
        }
        void didFailToRegisterForRemoteNotifications(const std::string& error) override {
            errors.push_back(error);
        }
        std::vector<std::string> tokens, errors;
    } delegate;
    // Declared after the delegate and therefore destroyed before it, so the pointer the
    // application holds does not outlive its object.
    IdleApplication application;
    application.registerForRemoteNotifications(&delegate);
    EXPECT_EQ(application.getRemoteNotificationDelegate(), &delegate);
    EXPECT_TRUE(delegate.tokens.empty());
    // Checked straight after the call, with no event loop run in between: the failure must arrive
    // before registration returns. The delegate stays set all the same.
    ASSERT_EQ(delegate.errors.size(), 1u);
    EXPECT_FALSE(delegate.errors[0].empty());
}

TEST(Application, TheHardwareAddressIsTwelveUpperCaseDigitsOrNothing) {
    IdleApplication application;
    const std::string address = application.getMacAddress();
    // An empty result is accepted, since a machine may have no suitable interface. Otherwise it is
    // six bytes at two digits each, without separators.
    if (!address.empty()) {
        ASSERT_EQ(address.size(), 12u);
        for (char c : address) EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'F')) << address;
        EXPECT_NE(address, "000000000000");
    }
    EXPECT_EQ(application.getMacAddress(), address);  // the same interface every time
}

TEST(Application, TheAnimationIntervalSetsTheDisplayLinksFrameInterval) {
    IdleApplication application;
    application.setAnimationInterval(1.0 / 30);
    // At 60 refreshes a second, an interval of 1/30 second is 60 / 30 = 2 refreshes for each
    // frame.
    EXPECT_EQ(CCDirectorCaller::sharedDirectorCaller()->getInterval(), 2);
    // The caller is shared by the whole process; destroying it keeps this interval from reaching
    // later tests.
    CCDirectorCaller::destroy();
}

TEST(Accelerometer, ASampleIsTurnedToTheInterfaceOrientation) {
    struct Receiver : CCAccelerometerDelegate {
        // Copies the sample, so the checks after the call do not depend on how long the pointer
        // stays valid.
        void didAccelerate(CCAcceleration* acceleration) override { got = *acceleration; }
        CCAcceleration got = {};
    } receiver;
    struct Case {
        CCInterfaceOrientation orientation;
        double x, y;
    };
    // The sample is x = 0.5, y = 0.25. The two differ in size and neither is zero, so a missed
    // swap or a wrong sign shows up. Portrait leaves them alone, landscape right expects (-y, x)
    // and landscape left (y, -x). These fractions are exact in binary, which allows comparing with
    // EXPECT_EQ.
    const Case cases[] = {
        {kCCInterfaceOrientationPortrait, 0.5, 0.25},
        {kCCInterfaceOrientationPortraitUpsideDown, -0.25, -0.5},
        {kCCInterfaceOrientationLandscapeRight, -0.25, 0.5},
        {kCCInterfaceOrientationLandscapeLeft, 0.25, -0.5},
    };
    AccelerometerDispatcher* dispatcher = AccelerometerDispatcher::sharedAccelerometerDispather();
    CCAccelerometer accelerometer;
    accelerometer.setDelegate(&receiver);
    for (const Case& c : cases) {
        dispatcher->accelerometerDidAccelerate({0.5, 0.25, -1.0, 12.5}, c.orientation);
        EXPECT_EQ(receiver.got.x, c.x) << c.orientation;
        EXPECT_EQ(receiver.got.y, c.y) << c.orientation;
        // Turning happens in the screen's plane, so z and the timestamp pass through unchanged.
        EXPECT_EQ(receiver.got.z, -1.0);
        EXPECT_EQ(receiver.got.timestamp, 12.5);
    }
    accelerometer.setDelegate(nullptr);
    // Zeroed first, so that a sample of ones still being delivered would be noticed.
    receiver.got = {};
    dispatcher->accelerometerDidAccelerate({1, 1, 1, 1}, kCCInterfaceOrientationPortrait);
    EXPECT_EQ(receiver.got.x, 0.0);  // nobody asked: ignored
}

}  // namespace
