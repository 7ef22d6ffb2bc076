#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "engine/CCApplication.h"

struct GameEvent;

// The game's engine application. Its launch puts the game together in a fixed order (engine
// settings, the manager singletons, every configuration table, language, texture lists, string
// tables, sounds) and runs the first scene; its background and foreground handlers schedule and
// cancel the game's local notifications, pause and resume the engine and the sounds, and after
// a return decide whether the game re-synchronises with the server or logs in again. It turns
// the push-notification device token into NET_SIC_change_token, and follows hero cooldowns and
// building upgrades with notices. One per process, made before the engine runs and gone after.
class AppDelegate : public CCApplication, public CCRemoteNotificationDelegate {
public:
    // The notices' keys, their text keys and the configuration that times them.
    static constexpr const char* kMissYouKey = "i miss u";
    static constexpr const char* kHeroCooldownKey = "max hero cd changed";
    static constexpr const char* kBuildingUpgradeKeyFormat = "[building_upgrade] id=%d";
    static constexpr const char* kActionTextKey = "notification_action_name";
    static constexpr const char* kAllHeroesReadyKey = "all_hero_ready";
    static constexpr int kMissYouNotices = 3;
    static constexpr float kMissYouDefaultHours[kMissYouNotices] = {48.0f, 96.0f, 114.0f};
    static constexpr int kQuietStartDefault = 0;
    static constexpr int kQuietEndDefault = 7;
    // A quiet-hours start above this is a broken setting.
    static constexpr int kQuietStartMax = 24;
    static constexpr int kMipmapShiftDefault = 1;
    // The return check: time away under this, with the connection up, changes nothing.
    static constexpr int32_t kResyncSeconds = 61;
    // The synchronisation screen's modes.
    static constexpr int32_t kModeLogin = 1;
    static constexpr int32_t kModeResync = 2;
    // The device-token message: its size and the token field's.
    static constexpr uint32_t kChangeTokenBytes = 136;
    static constexpr uint32_t kTokenFieldBytes = 128;
    // The first scene's music.
    static constexpr const char* kLogoMusic = "logo_music";

    // Wall-clock seconds since the epoch, for the notices' fire times.
    using WallClock = std::function<std::time_t()>;

    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    void didRegisterForRemoteNotifications(const std::string& token) override;
    void didFailToRegisterForRemoteNotifications(const std::string& error) override {}

    // Whether this machine's model starts, ignoring letter case, with one of the prefixes of
    // config "low_profile_machine_prefix".
    static bool isLowProfileDevice();
    // Whether `model` starts, ignoring letter case, with one of the prefixes of `list`,
    // separated by vertical bars. An empty list answers false; so does a list with an empty
    // piece (two bars in a row, or a bar first), which is logged as broken and replaced by the
    // empty default.
    static bool matchesLowProfilePrefix(const std::string& model, const std::string& list);

    // Schedules a notice through the application unless its fire time, `seconds` from the
    // wall clock's now, falls in the quiet hours of the local time zone.
    void scheduleNotification(const char* body, float seconds, const char* action, const char* key);
    // Whether a local hour lies in the quiet hours from `start` to `end` (an end above 24
    // reaches past midnight).
    static bool isQuietHour(int hour, int start, int end);
    // The quiet hours' start from the configuration; a value above 24 is logged and replaced
    // by the default.
    static int quietStartHour();

    void setWallClock(WallClock clock) { m_wallClock = std::move(clock); }
    // The node-dump diagnostics switch of the configuration ("dump_nodes" not 0).
    bool dumpNodes() const { return m_dumpNodes; }

private:
    void onHeroCooldownChanged(const GameEvent& event);
    void onBuildingUpgraded(const GameEvent& event);
    void createManagers();
    void loadTextureLists();
    static bool loadStringTables();
    void returnCheck();

    WallClock m_wallClock;
    bool m_subscribed = false;
    bool m_dumpNodes = false;
};
