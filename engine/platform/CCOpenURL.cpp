#include "engine/platform/CCOpenURL.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <strings.h>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/CCCommon.h"
#include "engine/platform/CCHasDisplay.h"

extern char** environ;

namespace {
// The desktop's opener, looked up on PATH.
constexpr const char* kOpener = "xdg-open";
// Descriptors from here up (the game's sockets and files) are closed in the opener.
constexpr int kFirstDescriptorToClose = 3;

CCOpenURLHook& openURLInstalledHook() {
    static CCOpenURLHook hook;
    return hook;
}

bool hasScheme(const std::string& url, const char* scheme) {
    const size_t length = std::strlen(scheme);
    return url.size() > length && strncasecmp(url.c_str(), scheme, length) == 0;
}

bool isOpenable(const std::string& url) {
    if (!hasScheme(url, "http://") && !hasScheme(url, "https://")) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

// Starts the opener without waiting for it (it may stay as the browser itself); a thread of
// its own reaps it when it ends.
bool spawnOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addclosefrom_np(&actions, kFirstDescriptorToClose);
    std::string argument = url;
    char* argv[] = {const_cast<char*>(kOpener), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, kOpener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        CCLog("engine: %s could not start: %s", kOpener, std::strerror(error));
        return false;
    }
    try {
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    } catch (const std::system_error& reaperError) {
        // The page opens all the same; the opener stays unreaped until the game ends.
        CCLog("engine: %s not reaped: %s", kOpener, reaperError.what());
    }
    return true;
}
}  // namespace

bool CCOpenURL(const std::string& url) {
    if (!isOpenable(url)) {
        CCLog("engine: not an http or https address, not opened: %s", url.c_str());
        return false;
    }
    const CCOpenURLHook& hook = openURLInstalledHook();
    if (hook || !CCHasDisplay()) {
        CCLog("engine: open page: %s", url.c_str());
        if (!hook) return false;
        hook(url);
        return true;
    }
    return spawnOpener(url);
}

CCOpenURLHook setOpenURLHook(CCOpenURLHook hook) {
    return std::exchange(openURLInstalledHook(), std::move(hook));
}
