// The game's memory in the sample village against a bare window, each in a process of its own
// started from this program:
//   - the game: the program's own start-up (window, application run at 60 frames per second)
//     against loopback servers of this process with the sample player, on a copy of the built
//     sample pack; a script of taps leads it through the server choice into the village, where
//     it draws a number of frames;
//   - the bare window: an SDL2 window of the same size with a GL ES 2.0 context that draws one
//     textured quad with one shader program in each of as many frames as the game drew in all,
//     and presents them, in this program (the game's libraries loaded, unused);
//   - the minimal window: the same window and frames in a program of its own that links SDL2 and
//     GL ES 2.0 alone (minimal_window); and once more, clearing the frames without drawing, for
//     the figure against a program that never makes the GL driver compile a shader or draw.
// Each child reports its peak resident memory (the kernel's high-water mark) and its resident
// memory at the end split into anonymous pages and pages of files; the game also
// the time from its start to its first village frame and the CPU time of a village frame, of
// the whole process (the GL driver's rasterizer threads included) and of the game's thread.
// Counters in MiB, seconds and milliseconds; the differences are what the game adds to a window.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppController_YQ.h"
#include "app/AppDelegate.h"
#include "bench/app/BareWindow.h"
#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCArray.h"
#include "engine/http/CCHttpClient.h"
#include "engine/platform/AccountPlatformSDK.h"
#include "engine/platform/CCEGLView.h"
#include "engine/platform/CCEventLoop.h"
#include "game/account/SelectServerLayer.h"
#include "game/account/showSynchronizationScreen.h"
#include "game/village/GameScene.h"
#include "tests/support/TempDir.h"
#include "tests/support/TouchInjector.h"
#include "tools/loopback/LoopbackGameWorld.h"
#include "tools/loopback/LoopbackListServer.h"
#include "tools/loopback/LoopbackLoginServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The platform user the loopback login server accepts, as the game program logs it in.
constexpr char kPlatformUser[] = "loopback-player";
// The notice board's close button and the server choice's enter button, in design points.
constexpr float kCloseBoardX = 762, kCloseBoardY = 514;
constexpr float kEnterX = 512, kEnterY = 110;
// Frames between the taps (the board opens and closes in them), and the frames drawn in the
// village: the cloud has opened and the farmers are out at work.
constexpr int kSettleFrames = 30;
constexpr int kVillageFrames = 600;
// Beyond this many frames without reaching the village the run has failed.
constexpr long kMaxFrames = 60 * 120;

// CPU seconds of the process (all its threads, the GL driver's rasterizers among them) or of
// the calling thread alone (the game's own thread).
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The taps of a player from the logo into the village, one step per frame; ends the
// application run after the village frames, or when the village is not reached in time.
// Made with new; scheduled last of all updates until the run ends.
class VillageRoad : public CCObject {
public:
    VillageRoad() : m_start(std::chrono::steady_clock::now()) {
        CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, INT_MAX, false);
    }

    void update(float) override {
        ++m_frames;
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        switch (m_step) {
            case Step::kServerChoice:
                if (serverChoiceReady(scene)) next(Step::kCloseBoard, kSettleFrames);
                break;
            case Step::kCloseBoard:
                if (--m_wait == 0) {
                    tap(kCloseBoardX, kCloseBoardY);
                    next(Step::kEnter, kSettleFrames);
                }
                break;
            case Step::kEnter:
                if (--m_wait == 0) {
                    tap(kEnterX, kEnterY);
                    next(Step::kVillage, 0);
                }
                break;
            case Step::kVillage:
                if (dynamic_cast<GameScene*>(scene)) {
                    m_firstVillageFrame =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start)
                            .count();
                    m_villageCpu = cpuSeconds(RUSAGE_SELF);
                    m_villageThreadCpu = cpuSeconds(RUSAGE_THREAD);
                    next(Step::kInVillage, kVillageFrames);
                }
                break;
            case Step::kInVillage:
                if (--m_wait == 0) {
                    m_villageCpu = cpuSeconds(RUSAGE_SELF) - m_villageCpu;
                    m_villageThreadCpu = cpuSeconds(RUSAGE_THREAD) - m_villageThreadCpu;
                    m_reached = true;
                    end();
                }
                return;
        }
        if (m_frames >= kMaxFrames) end();
    }

    bool reached() const { return m_reached; }
    long frames() const { return m_frames; }
    double firstVillageFrame() const { return m_firstVillageFrame; }
    double villageFrameCpu() const { return m_villageCpu / kVillageFrames; }
    double villageFrameThreadCpu() const { return m_villageThreadCpu / kVillageFrames; }

private:
    enum class Step { kServerChoice, kCloseBoard, kEnter, kVillage, kInVillage };

    static bool serverChoiceReady(CCScene* scene) {
        if (!scene || !scene->getChildren()) return false;
        for (CCObject* child : *scene->getChildren())
            if (auto* choice = dynamic_cast<SelectServerLayer*>(child)) return choice->parsed();
        return false;
    }
    void next(Step step, int wait) {
        m_step = step;
        m_wait = wait;
    }
    static void tap(float x, float y) {
        TouchInjector touches(CCEGLView::sharedOpenGLView());
        touches.tap(1, CCPoint(x, y));
    }
    void end() {
        CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
        CCEventLoop::sharedEventLoop()->quit();
    }

    std::chrono::steady_clock::time_point m_start;
    Step m_step = Step::kServerChoice;
    int m_wait = 0;
    long m_frames = 0;
    bool m_reached = false;
    double m_firstVillageFrame = 0;
    double m_villageCpu = 0;
    double m_villageThreadCpu = 0;
};

// The game child: the program's start-up with the road's script. Writes its memory line, then
// "frames first process-cpu thread-cpu", to the result file; exits 1 when the village was not
// reached.
int runGame(const char* resultPath) {
    int status = 1;
    {
        AppDelegate application;
        installSynchronization();
        AccountPlatformSDK::shared().setUser(kPlatformUser, "Loopback");
        AppController* controller = new AppController_YQ();
        auto* road = new VillageRoad();
        controller->applicationDidFinishLaunching(application);
        std::ofstream result(resultPath);
        writeMemoryLine(result);
        result << ' ' << road->frames() << ' ' << road->firstVillageFrame() << ' '
               << road->villageFrameCpu() << ' ' << road->villageFrameThreadCpu() << '\n';
        if (road->reached()) status = 0;
        road->release();
        CCHttpClient::destroyInstance();
        CCEngineShutdown();
        controller->release();
    }
    return status;
}

// Starts the program (this one by default) as a child with the arguments and the variables added
// to the environment, its output going to the log file; answers its exit status (-1 when it did
// not start or exit).
int runChild(const std::vector<std::string>& arguments, const std::vector<std::string>& added,
             const std::string& log, const std::string& program = "/proc/self/exe") {
    std::vector<std::string> environment(added);
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr double kMiB = 1024.0 * 1024.0;

void BM_VillageAgainstBareWindow(benchmark::State& state) {
    LoopbackPlayerFile player;
    if (!player.load(DATA_SOURCE_DIR "/loopback/player.txt")) {
        state.SkipWithError("the sample player cannot be read");
        return;
    }
    LoopbackLoginServer login;
    LoopbackGameWorld world(player);
    LoopbackListServer lists(login.port());
    if (!login.ok() || !world.ok() || !lists.ok()) {
        state.SkipWithError("the loopback servers did not start");
        return;
    }
    login.expectToken(kPlatformUser);
    login.setGameServer(world.port(), player.playerId);
    // The pack, its server lists at this process's list server; the game's own writable
    // directory, so that nothing of an earlier run is remembered.
    TempDir bundle, writable;
    const fs::path pack = fs::path(bundle.path()) / "data";
    fs::copy(SAMPLE_PACK_DIR "/data", pack, fs::copy_options::recursive);
    const std::string options = readText(pack / "config/client.xml");
    bundle.write("data/config/client.xml",
                 std::regex_replace(options, std::regex("127\\.0\\.0\\.1:17452"),
                                    "127.0.0.1:" + std::to_string(lists.port())));
    const std::vector<std::string> variables = {"VS_BUNDLE_DIR=" + bundle.path(),
                                                "VS_WRITABLE_DIR=" + writable.path()};

    for (auto _ : state) {
        const std::string gameResult = writable.file("game.result");
        const std::string bareResult = writable.file("bare.result");
        const std::string minimalResult = writable.file("minimal.result");
        const std::string log = writable.file("child.log");
        if (runChild({"--village", gameResult}, variables, log) != 0) {
            std::fprintf(stderr, "%s", readText(log).c_str());
            state.SkipWithError("the game did not reach the village");
            return;
        }
        long long gamePeak = 0, gameAnon = 0, gameFile = 0, barePeak = 0, minimalPeak = 0,
                  minimalAnon = 0, minimalFile = 0;
        long frames = 0;
        double first = 0, frameCpu = 0, frameThreadCpu = 0;
        std::ifstream(gameResult) >> gamePeak >> gameAnon >> gameFile >> frames >> first >>
            frameCpu >> frameThreadCpu;
        // Under the sanitizers the windows are measured, not checked for leaks: the GL driver
        // they load is unloaded at exit with allocations of its own that the checker can no
        // longer name. Variables given first are the ones the child reads.
        std::vector<std::string> windowVariables = variables;
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        windowVariables.insert(
            windowVariables.begin(),
            std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") + ":detect_leaks=0");
        if (runChild({"--bare-window", std::to_string(frames), bareResult}, windowVariables, log) !=
                0 ||
            !(std::ifstream(bareResult) >> barePeak)) {
            std::fprintf(stderr, "%s", readText(log).c_str());
            state.SkipWithError("the bare window did not run");
            return;
        }
        long long clearPeak = 0;
        if (runChild({std::to_string(frames), minimalResult}, windowVariables, log,
                     MINIMAL_WINDOW) != 0 ||
            !(std::ifstream(minimalResult) >> minimalPeak >> minimalAnon >> minimalFile) ||
            runChild({std::to_string(frames), minimalResult, "--clear-only"}, windowVariables, log,
                     MINIMAL_WINDOW) != 0 ||
            !(std::ifstream(minimalResult) >> clearPeak)) {
            std::fprintf(stderr, "%s", readText(log).c_str());
            state.SkipWithError("the minimal window did not run");
            return;
        }
        state.counters["village_peak_MiB"] = gamePeak / kMiB;
        state.counters["bare_window_peak_MiB"] = barePeak / kMiB;
        state.counters["minimal_window_peak_MiB"] = minimalPeak / kMiB;
        state.counters["difference_MiB"] = (gamePeak - barePeak) / kMiB;
        state.counters["difference_to_minimal_MiB"] = (gamePeak - minimalPeak) / kMiB;
        // Against a minimal window that never draws: the GL driver's fixed cost of shaders and
        // of the first draw counts as the game's.
        state.counters["minimal_clear_window_peak_MiB"] = clearPeak / kMiB;
        state.counters["difference_to_clear_minimal_MiB"] = (gamePeak - clearPeak) / kMiB;
        // At the end of each run (the game's peak is its village, the end of its run): what the
        // game adds in anonymous memory (textures, its heap, the GL driver's compiled programs
        // and draw buffers, the sound mixer) and in pages of the code it runs.
        state.counters["anon_difference_to_minimal_MiB"] = (gameAnon - minimalAnon) / kMiB;
        state.counters["file_difference_to_minimal_MiB"] = (gameFile - minimalFile) / kMiB;
        state.counters["first_village_frame_s"] = first;
        state.counters["village_frame_cpu_ms"] = frameCpu * 1000;
        state.counters["village_frame_game_thread_cpu_ms"] = frameThreadCpu * 1000;
        state.counters["frames"] = static_cast<double>(frames);
    }
}
BENCHMARK(BM_VillageAgainstBareWindow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    // The game's two children; the environment names the display driver as the caller's does.
    if (argc == 3 && std::strcmp(argv[1], "--village") == 0) return runGame(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--bare-window") == 0)
        return runBareWindow(std::atol(argv[2]), BareFrame::kTexturedQuad, argv[3]);
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
