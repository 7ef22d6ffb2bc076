/*
 * Reads and writes the saved account's entries in the user defaults and picks the device's
 * identifier. A writer called without flush leaves writing the file to a later flush, so several
 * changes can share one.
 */
#include "game/data/SavedAccount.h"

#include "engine/CCApplication.h"
#include "engine/core/CCUserDefault.h"
#include "game/data/ClientConfig.h"

namespace {

CCUserDefault* defaults() {
    return CCUserDefault::sharedUserDefault();
}

void flushIf(bool flush) {
    if (flush) defaults()->flush();
}

}  // namespace

void saveAccount(const std::string& name, const std::string& digest, bool flush) {
    defaults()->setStringForKey("AccountName", name);
    defaults()->setStringForKey("AccountPW", digest);
    flushIf(flush);
}

void setAccountSaved(bool saved, bool flush) {
    defaults()->setBoolForKey("AccountSaved", saved);
    flushIf(flush);
}

void setZVAccountSaved(bool saved, bool flush) {
    defaults()->setBoolForKey("ZVAccountSaved", saved);
    flushIf(flush);
}

bool accountSaved() {
    return defaults()->getBoolForKey("AccountSaved", false);
}

bool zvAccountSaved() {
    return defaults()->getBoolForKey("ZVAccountSaved", false);
}

std::string deviceId() {
    // The default is an empty string, not null, because the next line reads its first character.
    const char* fake = clientConfig().getString("fake_mac", nullptr, "");
    if (*fake) return fake;
    // Without an application object the identifier is empty.
    return CCApplication::sharedApplication() ? CCApplication::sharedApplication()->getMacAddress()
                                              : std::string();
}
