/*
 * Points the engine's file lookups at temporary directories through environment variables and
 * undoes it on destruction. The constructor saves the old values before it overwrites them and
 * swaps in a message box hook that records alerts; the destructor puts both back. The file
 * singletons are purged at either end, so that none carries a directory over from one environment
 * to the other.
 */
#include "tests/support/FileSandbox.h"

#include <cstdlib>

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCResourceKey.h"
#include "engine/core/CCUserDefault.h"
#include "engine/platform/CCPlatformDirectories.h"
#include "tests/support/EncipheredFile.h"

namespace {
const char* const kVariables[] = {CCPlatformDirectories::kBundleVariable,
                                  CCPlatformDirectories::kWritableVariable,
                                  CCResourceKey::kEnvironmentVariable};
}  // namespace

FileSandbox::FileSandbox() {
    purgeFileSingletons();
    for (const char* name : kVariables) {
        const char* value = std::getenv(name);
        // An unset variable is kept as nullopt, distinct from one set to empty text, so that the
        // destructor knows to unset it again.
        m_savedEnvironment.emplace_back(name,
                                        value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv(CCPlatformDirectories::kBundleVariable, m_bundle.path().c_str(), 1);
    setenv(CCPlatformDirectories::kWritableVariable, m_writable.path().c_str(), 1);
    setenv(CCResourceKey::kEnvironmentVariable, kTestResourceKey, 1);
    m_previousHook = setMessageBoxHook(
        [this](const std::string& title, const std::string& message, const std::string& button) {
            m_alerts.push_back({title, message, button});
        });
}

FileSandbox::~FileSandbox() {
    purgeFileSingletons();
    // The sandbox's hook captures this and must not stay installed once m_alerts is gone.
    setMessageBoxHook(std::move(m_previousHook));
    for (const auto& [name, value] : m_savedEnvironment) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}

void FileSandbox::purgeFileSingletons() {
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::purgeFileUtils();
    CCFileUtils::setPopupNotify(true);
}
