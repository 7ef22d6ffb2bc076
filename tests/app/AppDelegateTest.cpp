/*
 * Takes the app delegate through leaving and returning with injected clocks, then reads the
 * effects from outside: notices in the notification store, synchronisation requests, and bytes at
 * a loopback server. Two clocks are kept apart: the delegate's wall clock decides the quiet hours,
 * and ServerClock's local clock measures the time away. The base fixture supplies the sandbox,
 * configuration and time zone, and the session fixture adds a live connection on top. Much of the
 * state sits in process-wide singletons, so each teardown has to undo what its setup or tests
 * changed. The pure range and prefix checks need no fixture.
 */
#include "app/AppDelegate.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCUserDefault.h"
#include "engine/platform/CCLocalNotificationStore.h"
#include "game/data/ClientConfig.h"
#include "game/data/LanguageSetting.h"
#include "game/data/ServerClock.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/ui/TouchesMonitor.h"
#include "tests/app/ClientConfigText.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

constexpr int kHour = 3600;

// Sets the process's time zone (a POSIX TZ text) for the scope of the object.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        // An empty optional means TZ was not set at all, which differs from set but empty, so the
        // variable is removed rather than restored as "".
        m_old ? setenv("TZ", m_old->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_old;
};

// Seconds since the epoch of a local time in the current time zone.
std::time_t localTime(int year, int month, int day, int hour, int minute) {
    // Zeroing the fields leaves the seconds at 0, so the times fall on whole minutes.
    std::tm fields{};
    // tm counts years from 1900 and months from 0: January 2026 becomes 126 and 0.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    // A negative value makes mktime work out daylight saving from the zone itself.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

// The delegate with the director, a sandbox of its own (client options, user defaults and the
// notification store) and a time zone eight hours east of UTC.
class AppDelegateTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
        writeClientConfig("");
        frames.emplace();
    }
    void TearDown() override {
        // These singletons outlive the test. The session fixture's clock lambda captures the
        // fixture, so it must be dropped before the fixture is destroyed.
        TouchesMonitor::instance()->watching = false;
        ServerClock::instance()->setLocalClock(nullptr);
        frames.reset();
        delegate.reset();
        clientConfig().clear();
        ViewTest::TearDown();
    }

    // Replaces the whole file and loads it again, so the file holds only the client version and
    // the rows of the latest call.
    void writeClientConfig(const std::string& options) {
        sandbox.bundle().write("data/config/client.xml", clientConfigText(options));
        loadClientConfig();
    }

    // The scheduled notices with the key, by their delay in whole hours from now.
    std::vector<long> scheduledHours(const std::string& key) const {
        // Rounding to the nearest hour keeps a 48-hour notice at 48 although a moment passes
        // between scheduling it and reading it here.
        CCLocalNotificationStore store;
        std::vector<long> hours;
        for (const CCLocalNotification& notice : store.scheduled())
            if (notice.key == key)
                hours.push_back(std::lround((notice.fireDate - store.now()) / kHour));
        return hours;
    }

    FileSandbox sandbox;
    // POSIX states the offset as what is added to local time to reach UTC, so -8 lies east.
    // Declared before the delegate, the zone is in force when the delegate is built and is
    // restored after it is gone.
    TimeZone zone{"CST-8"};
    // Built with the fixture, before SetUp runs; optional so that TearDown can destroy it ahead of
    // the base teardown.
    std::optional<AppDelegate> delegate{std::in_place};
    std::optional<FrameStepper> frames;
};

TEST_F(AppDelegateTest, QuietHoursAreJudgedOnEachNoticesOwnFireTime) {
    // Leaving at 21:30: the 48- and 96-hour notices fire at 21:30; one after 5.5 hours would
    // fire at 03:00, inside the default quiet hours 0 to 7.
    writeClientConfig("  <option name=\"i_miss_u_3\" value=\"5.5\"/>\n");
    delegate->setWallClock([] { return localTime(2026, 1, 5, 21, 30); });
    delegate->applicationDidEnterBackground();
    // Judged at the leaving time, 21:30, the 5.5-hour notice would have passed too and added a
    // third entry.
    EXPECT_EQ(scheduledHours(AppDelegate::kMissYouKey), (std::vector<long>{48, 96}));

    delegate->applicationWillEnterForeground();
    EXPECT_TRUE(scheduledHours(AppDelegate::kMissYouKey).empty());
}

TEST_F(AppDelegateTest, AnEndHourPastMidnightSilencesTheNightAndABadStartIsReplaced) {
    struct Case {
        const char* options;
        float delayHours;  // from 20:00
        bool scheduled;
    };
    // An end of 31 is 24 + 7, seven the next morning. 06:30 has hour 6, which counts as 30 and is
    // still quiet; 07:00 counts as 31 and is not, since the end is excluded.
    const Case cases[] = {
        {"start 22, end 31", 1.0f, true},    // 21:00
        {"start 22, end 31", 2.5f, false},   // 22:30
        {"start 22, end 31", 10.5f, false},  // 06:30
        {"start 22, end 31", 11.0f, true},   // 07:00
        {"start 30, end 7", 7.0f, false},    // 03:00: the start goes back to 0
        {"start 30, end 7", 16.0f, true},    // 12:00
    };
    delegate->setWallClock([] { return localTime(2026, 1, 5, 20, 0); });
    for (const Case& c : cases) {
        const bool late = std::string(c.options) == "start 22, end 31";
        // The second text sets no end hour: the "end 7" of its label is the default.
        writeClientConfig(
            late ? "  <option name=\"notification_ignore_start_hour\" value=\"22\"/>\n"
                   "  <option name=\"notification_ignore_end_hour\" value=\"31\"/>\n"
                 : "  <option name=\"notification_ignore_start_hour\" value=\"30\"/>\n");
        delegate->scheduleNotification("body", c.delayHours * kHour, "open", "case");
        EXPECT_EQ(scheduledHours("case").size(), c.scheduled ? 1u : 0u)
            << c.options << " after " << c.delayHours << " h";
        // Without this the next case would also count this one's notice.
        delegate->cancelLocalNotification("case");
    }
    // The configuration of the last case, with start 30, is still loaded here.
    EXPECT_EQ(AppDelegate::quietStartHour(), AppDelegate::kQuietStartDefault);
}

TEST(AppDelegateQuietHours, HourRanges) {
    struct Case {
        int hour, start, end;
        bool quiet;
    };
    // The start is inside the range and the end outside. Equal bounds make an empty range, so 12
    // in 12..12 is not quiet.
    const Case cases[] = {
        {0, 0, 7, true},    {6, 0, 7, true},     {7, 0, 7, false},    {23, 0, 7, false},
        {22, 22, 31, true}, {23, 22, 31, true},  {0, 22, 31, true},   {6, 22, 31, true},
        {7, 22, 31, false}, {21, 22, 31, false}, {12, 12, 12, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppDelegate::isQuietHour(c.hour, c.start, c.end), c.quiet)
            << c.hour << " in " << c.start << ".." << c.end;
}

TEST(AppDelegateLowProfile, PrefixesMatchTheModelsStartIgnoringCase) {
    struct Case {
        const char* model;
        const char* list;
        bool low;
    };
    // A broken list matches nothing, even when a good piece comes first: "iPhone3||iPod" is
    // refused for iPhone3,1 although its first piece fits.
    const Case cases[] = {
        {"iPhone3,1", "iphone3|ipod", true},
        {"IPOD4,1", "iphone3|ipod", true},      // upper-case model, lower-case prefix
        {"xiPhone3,1", "iPhone3", false},       // later in the text
        {"iPod4,1", "iPhone3|iPod|", true},     // a trailing bar ends the list
        {"iPhone3,1", "", false},               // no list
        {"iPhone3,1", "iPhone3||iPod", false},  // an empty piece: the list is broken
        {"iPhone3,1", "|iPhone3", false},
        {"iPh", "iPhone3", false},  // shorter than the prefix
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppDelegate::matchesLowProfilePrefix(c.model, c.list), c.low)
            << c.model << " / " << c.list;
}

// The delegate with the game session at the loopback server, driven by the director's frames.
class AppDelegateSessionTest : public AppDelegateTest {
protected:
    void SetUp() override {
        AppDelegateTest::SetUp();
        ASSERT_TRUE(server.ok()) << server.error();
        SimpleNetSession* session = SimpleNetSession::instance();
        // The game session outlives the tests' directors: it is scheduled on this one.
        director->getScheduler()->scheduleUpdateForTarget(session, 0, false);
        // Taken before connecting, so the wait below recognises this connection. Both ends are
        // awaited, as the client can be connected before the server has counted it.
        const int accepted = server.clientsAccepted();
        session->connect("127.0.0.1", server.port());
        ASSERT_TRUE(waitUntil([&] { return session->client().isConnected(); }));
        ASSERT_TRUE(waitUntil([&] { return server.clientsAccepted() == accepted + 1; }));
        frames->step();
        // Reads the member at each call, so moving `clock` moves the time the delegate sees.
        ServerClock::instance()->setLocalClock([this] { return clock; });
    }
    void TearDown() override {
        SimpleNetSession* session = SimpleNetSession::instance();
        session->close();
        // The session lives on, so it must leave this director's scheduler before the base
        // teardown.
        director->getScheduler()->unscheduleUpdateForTarget(session);
        AppDelegateTest::TearDown();
    }

    void disconnect() {
        SimpleNetSession::instance()->close();
        frames->step();
    }
    // Leaves at the clock's time and comes back `seconds` later; answers the synchronisation
    // modes asked for on the return.
    std::vector<int32_t> returnAfter(int32_t seconds) {
        delegate->applicationDidEnterBackground();
        // addSeconds takes an unsigned count, so going back is a subtraction on the raw value.
        // With the steps used here the seconds stay between 16 and 31, so it never crosses a
        // minute.
        if (seconds >= 0)
            tagDWORDTime::addSeconds(clock, clock, static_cast<uint32_t>(seconds));
        else
            clock = tagDWORDTime::fromValue(clock.value() - static_cast<uint32_t>(-seconds));
        // Comparing counts tells "nothing asked" from "the same mode asked again". Only the last
        // mode is answered, so two requests in one return would look like one.
        const int before = SynchronizationRequests::instance()->count();
        delegate->applicationWillEnterForeground();
        if (SynchronizationRequests::instance()->count() == before) return {};
        return {SynchronizationRequests::instance()->lastMode()};
    }

    LoopbackGameServer server;
    tagDWORDTime clock{2026, 1, 5, 12, 0, 30};
};

TEST_F(AppDelegateSessionTest, TheReturnCheckResynchronisesOrLogsInAgain) {
    EXPECT_TRUE(returnAfter(3600).empty()) << "not yet in the game";
    // Puts the player in the game as far as the return check is concerned; before it, even an hour
    // away asks for nothing.
    TouchesMonitor::instance()->watching = true;
    EXPECT_TRUE(returnAfter(60).empty());
    // The limit is exclusive: 60 seconds away asks for nothing, 61 resynchronises.
    EXPECT_EQ(returnAfter(61), (std::vector<int32_t>{AppDelegate::kModeResync}));
    EXPECT_TRUE(returnAfter(-10).empty()) << "the clock went backwards";
    EXPECT_FALSE(director->isPaused());

    disconnect();
    // Without a connection the 60-second limit does not apply: 5 seconds are enough for a login. A
    // clock gone backwards still asks for nothing.
    EXPECT_EQ(returnAfter(5), (std::vector<int32_t>{AppDelegate::kModeLogin}));
    EXPECT_TRUE(returnAfter(-10).empty()) << "the clock went backwards";
}

TEST_F(AppDelegateSessionTest, TheDeviceTokenReachesTheServerWithoutItsBrackets) {
    const std::string longToken = "<" + std::string(200, 'f') + ">";
    delegate->didRegisterForRemoteNotifications("<0a1b2c3d 4e5f6071 8293a4b5>");
    delegate->didRegisterForRemoteNotifications(longToken);
    ASSERT_TRUE(server.waitForRequests(2, 5000));
    const std::vector<Bytes> requests = server.requests();

    // The field is 128 bytes with a closing zero, so the 200 characters between the brackets are
    // cut to 127. The space inside the first token stays.
    const std::string tokens[] = {"0a1b2c3d 4e5f6071 8293a4b5", std::string(127, 'f')};
    for (size_t i = 0; i < 2; ++i) {
        const Bytes& message = requests[i];
        // Stops the test before the fixed offsets below could read past a shorter message: 8 bytes
        // of header and 128 of token.
        ASSERT_EQ(message.size(), 136u);
        // Little-endian. Each byte is widened to unsigned first, because shifting a promoted int
        // by 24 could reach its sign bit.
        auto u32 = [&message](size_t at) {
            return uint32_t(message[at]) | uint32_t(message[at + 1]) << 8 |
                   uint32_t(message[at + 2]) << 16 | uint32_t(message[at + 3]) << 24;
        };
        EXPECT_EQ(u32(0), messageId("NET_SIC_change_token"));
        EXPECT_EQ(u32(4), 136u);
        const std::string field(message.begin() + 8, message.end());
        // Compares the padding as well: the 26-character token must be followed by 102 zero bytes.
        EXPECT_EQ(field, tokens[i] + std::string(128 - tokens[i].size(), '\0')) << i;
    }
}

TEST_F(AppDelegateTest, ASavedLanguageOutsideOneToFourCountsAsTheFirst) {
    struct Case {
        int saved;
        int id;
    };
    // 0 and 7 lie on either side of the range, -2 is negative, and 4 is the highest value kept.
    for (const Case& c : {Case{0, 1}, Case{7, 1}, Case{-2, 1}, Case{2, 2}, Case{4, 4}}) {
        CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey,
                                                             c.saved);
        EXPECT_EQ(LanguageSetting::languageId(), c.id) << c.saved;
    }
}

}  // namespace
