#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/CCMessageBox.h"
#include "tests/support/TempDir.h"

// A bundle directory and a writable directory of the test's own: while the sandbox lives the
// environment names them (VS_BUNDLE_DIR, VS_WRITABLE_DIR), the resource key is the test key,
// and message boxes are caught instead of shown. The environment is restored at the end. The file
// utilities and the user defaults are purged when it starts and when it ends, so that each picks
// the directories up anew.
class FileSandbox {
public:
    struct Alert {
        std::string title;
        std::string message;
        std::string button;
    };

    FileSandbox();
    ~FileSandbox();
    FileSandbox(const FileSandbox&) = delete;
    FileSandbox& operator=(const FileSandbox&) = delete;

    const TempDir& bundle() const { return m_bundle; }
    const TempDir& writable() const { return m_writable; }
    const std::vector<Alert>& alerts() const { return m_alerts; }

    // Purges the file utilities and the user defaults (the next use makes them anew).
    static void purgeFileSingletons();

private:
    TempDir m_bundle;
    TempDir m_writable;
    std::vector<Alert> m_alerts;
    CCMessageBoxHook m_previousHook;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_savedEnvironment;
};
