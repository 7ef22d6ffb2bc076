#pragma once
#include <string>

// The languages the application tells apart; any other is English.
enum ccLanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese = 1,
    kLanguageFrench = 2,
    kLanguageItalian = 3,
    kLanguageGerman = 4,
    kLanguageSpanish = 5,
    kLanguageRussian = 6,
    kLanguageKorean = 7,
};

// The kinds of device the application tells apart.
enum TargetPlatform {
    kTargetIphone = 4,
    kTargetIpad = 5,
};

// Receives the answer to a registration for remote notifications.
class CCRemoteNotificationDelegate {
public:
    virtual ~CCRemoteNotificationDelegate() = default;
    // The device token as hexadecimal digits in groups, enclosed in "<" and ">".
    virtual void didRegisterForRemoteNotifications(const std::string& token) = 0;
    virtual void didFailToRegisterForRemoteNotifications(const std::string& error) = 0;
};

// What every application answers: its three life-cycle handlers and the shell's services.
class CCApplicationProtocol {
public:
    virtual ~CCApplicationProtocol() = default;

    // Sets the game up; false ends the run before the main loop starts.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    virtual void setAnimationInterval(double interval) = 0;
    virtual ccLanguageType getCurrentLanguage() = 0;
    virtual TargetPlatform getTargetPlatform() = 0;
};

// The process-wide application object, seam between the engine and the system. The game's
// application delegate derives from it; `run` launches it and then drives the director once per
// frame interval until the window is closed. Besides the animation interval, the language and
// the target platform it carries the idle timer, local notifications (kept in a store in the
// writable directory), remote-notification registration, opening a web address and the device's
// hardware address. The remote-notification delegate is not owned.
class CCApplication : public CCApplicationProtocol {
public:
    CCApplication();
    CCApplication(const CCApplication&) = delete;
    CCApplication& operator=(const CCApplication&) = delete;
    ~CCApplication() override;

    // The one application, or null before it is made.
    static CCApplication* sharedApplication();

    // Launches the application; when the launch handler answers true, starts the main loop and
    // runs it until the window closes. Answers 0 either way.
    int run();

    // Sets how often the display link calls the director.
    void setAnimationInterval(double interval) override;
    // The first preferred language of the user's locale.
    ccLanguageType getCurrentLanguage() override;
    // A desktop window is not a tablet: always kTargetIphone.
    TargetPlatform getTargetPlatform() override;
    // False keeps the screen from blanking (during a battle); true lets it again.
    virtual void setIdleTimerEnabled(bool enabled);
    // Schedules a notice `seconds` from now; the action and the key may be null.
    virtual void scheduleLocalNotification(const char* body, float seconds, const char* action,
                                           const char* key);
    // Cancels every scheduled notice whose key equals `key`.
    virtual void cancelLocalNotification(const char* key);
    virtual void cancelAllLocalNotifications();
    // Stores the delegate and registers. This platform has no remote-notification service:
    // the delegate hears at once that the registration failed.
    virtual void registerForRemoteNotifications(CCRemoteNotificationDelegate* delegate);
    // Opens an http or https address in the desktop's browser; anything else is refused.
    virtual void openURL(const char* url);
    // The hardware address of the first network interface that has one, as twelve upper-case
    // hexadecimal digits; empty when none can be read.
    virtual std::string getMacAddress();

    CCRemoteNotificationDelegate* getRemoteNotificationDelegate() const {
        return m_remoteNotificationDelegate;
    }

private:
    CCRemoteNotificationDelegate* m_remoteNotificationDelegate = nullptr;  // not owned
};
