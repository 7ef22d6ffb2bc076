#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppController_YQ.h"
#include "app/AppDelegate.h"
#include "app/FrameLimit.h"
#include "app/PlatformAnswers.h"
#include "engine/CCEngineShutdown.h"
#include "engine/core/CCCommon.h"
#include "engine/http/CCHttpClient.h"
#include "engine/platform/AccountPlatformSDK.h"
#include "game/account/showSynchronizationScreen.h"
#include "game/foundation/AccountPlatform.h"

// Under the leak checker (the sanitizer builds): on X11 the window system's input-method link
// keeps a D-Bus connection whose buffers only D-Bus's own shutdown frees, which nothing calls
// at exit. That one library's memory is not reported as leaked; everything else still is.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {
// Set to a number of frames, the program ends by itself after drawing them: a run without a
// display (SDL_VIDEODRIVER=offscreen) has no window to close.
constexpr char kFrameLimitVariable[] = "VS_FRAME_LIMIT";

// Whether a window system is there, or a video driver (offscreen) was asked for by name. SDL
// would otherwise fall back on a driver that shows nothing, and the program would run unseen.
bool canShowWindow() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

// The distribution channel to play, 0 to 19; the build's own when unset.
constexpr char kChannelVariable[] = "VS_CHANNEL";

int32_t channelSetting() {
    const char* text = std::getenv(kChannelVariable);
    if (!text || !*text) return AccountPlatform::kBuildChannelId;
    char* end = nullptr;
    errno = 0;
    const long channel = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || channel < 0 || channel >= AccountPlatform::kChannelCount) {
        std::fprintf(stderr, "%s must be a channel number from 0 to %d\n", kChannelVariable,
                     AccountPlatform::kChannelCount - 1);
        std::exit(2);
    }
    return static_cast<int32_t>(channel);
}

// The operator's order address of the purchases (./run names the loopback server's); without
// it an order request finds no server and the purchase ends unpaid.
constexpr char kOrderUrlVariable[] = "VS_ORDER_URL";

std::string orderUrl() {
    const char* text = std::getenv(kOrderUrlVariable);
    return text ? text : "";
}

long frameLimit() {
    const char* text = std::getenv(kFrameLimitVariable);
    if (!text || !*text) return 0;
    char* end = nullptr;
    errno = 0;
    const long frames = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || frames <= 0) {
        std::fprintf(stderr, "%s must be a positive number of frames\n", kFrameLimitVariable);
        std::exit(2);
    }
    return frames;
}
}  // namespace

// The game program: the application delegate and the shell's controller, which opens the
// 1024 x 768 window and runs the game at 60 frames per second until the window is closed.
int main() {
    const long frames = frameLimit();
    AccountPlatform::instance()->setChannelId(channelSetting());
    if (!canShowWindow()) {
        std::fprintf(stderr,
                     "No window can be opened. Without a display, run with "
                     "SDL_VIDEODRIVER=offscreen (and %s to stop after some frames).\n",
                     kFrameLimitVariable);
        return 1;
    }
    // The delegate lives for the whole run and goes after the engine has ended, so that
    // nothing it releases outlives the GL context.
    AppDelegate application;
    installSynchronization();
    // The platform substitute logs in the loopback server's default platform user.
    AccountPlatformSDK::shared().setUser("loopback-player", "Loopback");
    auto* controller = new AppController_YQ();
    controller->setBillNoURL(orderUrl());
    if (frames > 0) (new FrameLimit(frames))->release();  // the scheduler keeps it
    (new PlatformAnswers())->release();                   // and this one
    const bool launched = controller->applicationDidFinishLaunching(application);
    // Everything that holds GL objects goes while the context is still there.
    CCHttpClient::destroyInstance();
    CCEngineShutdown();
    controller->release();
    // What runs after main (static destructors, and in the sanitizer builds their exit checks)
    // can take a while: the log tells where the program's own end was.
    CCLog("the game has ended");
    return launched ? 0 : 1;
}
