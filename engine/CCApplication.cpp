/*
 * Connects the application object with the platform's services, mostly by handing each call to a
 * helper. The constructor publishes the object for sharedApplication, and run lets the launch
 * handler set the game up before it starts the director's calls and enters the event loop. Notices
 * go through a store object made afresh for each call, so nothing about them is kept here.
 */
#include "engine/CCApplication.h"

#include <cstring>

#include "engine/platform/CCDirectorCaller.h"
#include "engine/platform/CCEventLoop.h"
#include "engine/platform/CCLocalNotificationStore.h"
#include "engine/platform/CCMacAddress.h"
#include "engine/platform/CCOpenURL.h"
#include "engine/platform/CCPreferredLanguage.h"
#include "engine/platform/CCScreenSaver.h"

namespace {
CCApplication* s_sharedApplication = nullptr;

// What the registration for remote notifications answers on this platform.
constexpr char kNoRemoteNotifications[] = "remote notifications are not available on this system";

// The languages told apart, in the order they are compared.
struct LanguageCode {
    const char* code;
    ccLanguageType language;
};
constexpr LanguageCode kLanguages[] = {
    {"zh", kLanguageChinese}, {"en", kLanguageEnglish}, {"fr", kLanguageFrench},
    {"it", kLanguageItalian}, {"de", kLanguageGerman},  {"es", kLanguageSpanish},
    {"ru", kLanguageRussian}, {"ko", kLanguageKorean},
};
}  // namespace

CCApplication::CCApplication() {
    // A later application object takes the place of an earlier one, which is why the destructor
    // clears the pointer only if it is still its own.
    s_sharedApplication = this;
}

CCApplication::~CCApplication() {
    if (s_sharedApplication == this) s_sharedApplication = nullptr;
}

CCApplication* CCApplication::sharedApplication() {
    return s_sharedApplication;
}

int CCApplication::run() {
    // The handler must come first: once the event loop runs, control stays there until the loop
    // ends.
    if (!applicationDidFinishLaunching()) return 0;
    CCDirectorCaller::sharedDirectorCaller()->startMainLoop();
    CCEventLoop::sharedEventLoop()->run();
    return 0;
}

void CCApplication::setAnimationInterval(double interval) {
    CCDirectorCaller::sharedDirectorCaller()->setAnimationInterval(interval);
}

ccLanguageType CCApplication::getCurrentLanguage() {
    const std::string code = CCPreferredLanguage();
    // The whole code must match: "fr" gives French, while a code outside the table, or an empty
    // one, gives English.
    for (const LanguageCode& entry : kLanguages)
        if (code == entry.code) return entry.language;
    return kLanguageEnglish;
}

TargetPlatform CCApplication::getTargetPlatform() {
    return kTargetIphone;
}

void CCApplication::setIdleTimerEnabled(bool enabled) {
    CCSetScreenSaverEnabled(enabled);
}

void CCApplication::scheduleLocalNotification(const char* body, float seconds, const char* action,
                                              const char* key) {
    CCLocalNotification notice;
    notice.body = body ? body : "";
    // A null action or key leaves the notice's own default in place, whereas a null body becomes
    // empty text.
    if (action) notice.action = action;
    if (key) notice.key = key;
    CCLocalNotificationStore store;
    // The delay becomes a point in time on the store's clock: 30 seconds at a clock reading of
    // 1000 gives 1030.
    notice.fireDate = store.now() + static_cast<double>(seconds);
    store.schedule(notice);
}

void CCApplication::cancelLocalNotification(const char* key) {
    // A null key cancels nothing; it does not stand for all notices.
    if (!key) return;
    CCLocalNotificationStore().cancel(key);
}

void CCApplication::cancelAllLocalNotifications() {
    CCLocalNotificationStore().cancelAll();
}

void CCApplication::registerForRemoteNotifications(CCRemoteNotificationDelegate* delegate) {
    // Stored before the callback, so the delegate can already be read back from inside it. Null
    // clears the stored one.
    m_remoteNotificationDelegate = delegate;
    if (delegate) delegate->didFailToRegisterForRemoteNotifications(kNoRemoteNotifications);
}

void CCApplication::openURL(const char* url) {
    if (url) CCOpenURL(url);
}

std::string CCApplication::getMacAddress() {
    return CCMacAddress();
}
