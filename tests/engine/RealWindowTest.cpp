#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/RgbaImage.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbDisplay.h"

extern char** environ;

namespace {

// The game's window and first picture: its logo, a light square of 256 design points, in the
// middle of a black 1024 x 768 design area fitted without borders, kept for an hour.
constexpr char kTitle[] = "Village Strategy";
constexpr Rgba kField = {0, 0, 0, 255};
constexpr Rgba kSquare = {232, 200, 96, 255};
constexpr int kLogoSide = 256;
constexpr char kClientConfig[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<client>\n"
    "  <option name=\"client_version\" value=\"0.6.0.5\"/>\n"
    "  <option name=\"logo_stay_time\" value=\"3600\"/>\n"
    "</client>\n";

// Passes of the headless run that finds the files the launch reads: a table that loads can
// name further files (the unit tables name theirs), so each pass may find more.
constexpr int kBundlePasses = 5;

// Runs the program headless on the bundle for two frames and answers what its message boxes
// said, in order; the paths of the XML files it could not read are added to `missing`.
std::vector<std::string> runHeadless(const std::string& program, const TempDir& bundle,
                                     const TempDir& writable, std::set<std::string>& missing) {
    const std::string command =
        "SDL_VIDEODRIVER=offscreen VS_FRAME_LIMIT=2 VS_BUNDLE_DIR=" + bundle.path() +
        " VS_WRITABLE_DIR=" + writable.path() + " " + program + " 2>&1";
    std::vector<std::string> boxes;
    FILE* output = popen(command.c_str(), "r");
    if (!output) return {"the program could not be run headless"};
    const std::string box = "message box: ";
    const std::string failed = "Get data from file(";
    const std::string failedEnd = ") failed!";
    char line[4096];
    while (std::fgets(line, sizeof line, output)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const size_t boxAt = text.find(box);
        if (boxAt != std::string::npos) boxes.push_back(text.substr(boxAt + box.size()));
        const size_t at = text.find(failed);
        const size_t end = text.find(failedEnd, at);
        if (at == std::string::npos || end == std::string::npos) continue;
        const std::string path = text.substr(at + failed.size(), end - at - failed.size());
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".xml") == 0) missing.insert(path);
    }
    pclose(output);
    return boxes;
}

// A resource tree with the client options, the logo, and every other XML file the launch reads
// (headless runs of the program tell which) as a table of one row without values. A file that
// cannot be read shows a modal message box, and so does a table without a row (damaged data);
// a row without values loads and hands no loader a figure to check. Answers the message boxes
// of the last headless run: none when the bundle is whole.
std::vector<std::string> writeBundle(const std::string& program, const TempDir& bundle,
                                     const TempDir& writable) {
    bundle.write("data/config/client.xml", kClientConfig);
    std::filesystem::create_directories(bundle.file("data/sprit/logo"));
    std::vector<uint8_t> pixels;
    for (int i = 0; i < kLogoSide * kLogoSide; ++i)
        pixels.insert(pixels.end(), {kSquare.r, kSquare.g, kSquare.b, kSquare.a});
    RgbaImage(kLogoSide, kLogoSide, std::move(pixels))
        .writePng(bundle.file("data/sprit/logo/logo.png"));

    std::set<std::string> written;
    std::vector<std::string> boxes;
    for (int pass = 0; pass < kBundlePasses; ++pass) {
        std::set<std::string> missing;
        boxes = runHeadless(program, bundle, writable, missing);
        if (missing.empty()) break;
        for (const std::string& path : missing) {
            if (!written.insert(path).second) continue;
            std::filesystem::create_directories(
                std::filesystem::path(bundle.file("data/" + path)).parent_path());
            bundle.write("data/" + path, "<?xml version=\"1.0\"?>\n<rows><row/></rows>\n");
        }
    }
    return boxes;
}

// Seconds the program has to show a frame, and to end once its window is closed.
constexpr int kWaitSeconds = 30;

std::string gameProgram() {
    // The tests run from <build>/tests/engine; the program is <build>/app/game.
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path().parent_path() / "app" / "game").string();
}

// The program under the given display and on the given directories, with the rest of the
// environment as it is.
pid_t startGame(const std::string& program, const std::string& display, const TempDir& bundle,
                const TempDir& writable) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        if (variable.rfind("DISPLAY=", 0) == 0 || variable.rfind("SDL_VIDEODRIVER=", 0) == 0 ||
            variable.rfind("VS_FRAME_LIMIT=", 0) == 0 || variable.rfind("VS_BUNDLE_DIR=", 0) == 0 ||
            variable.rfind("VS_WRITABLE_DIR=", 0) == 0)
            continue;
        environment.push_back(variable);
    }
    environment.push_back("DISPLAY=" + display);
    environment.push_back("SDL_VIDEODRIVER=x11");
    environment.push_back("VS_BUNDLE_DIR=" + bundle.path());
    environment.push_back("VS_WRITABLE_DIR=" + writable.path());
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The title of a mapped top-level window other than the game's: a native message box, which
// stops the game until OK is pressed. Empty while there is none.
std::string boxTitle(const XvfbDisplay& display) {
    for (const std::string& title : display.otherWindowTitles(kTitle))
        if (!title.empty()) return title;
    return "";
}

// Waits for a screenshot of the window that passes the check; a native box ends the wait at
// once, its title in `box`.
template <typename Check>
bool waitForFrame(const XvfbDisplay& display, RgbaImage& shot, std::string& box, Check check) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        box = boxTitle(display);
        if (!box.empty()) return false;
        if (display.screenshot(kTitle, shot) && check(shot)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The exit status of the process once it ends, or -1 (after killing it) when it does not.
int waitForExit(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Ends the program at once: it is held by a native box and would not end by itself.
void killGame(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST(RealWindow, TheGameDrawsInAnXWindowFollowsItsSizeAndEndsCleanlyWhenClosed) {
    if (!XvfbDisplay::installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display(1280, 1024);
    ASSERT_TRUE(display.ok()) << display.error();
    const std::string program = gameProgram();
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    TempDir bundle, writable;
    const std::vector<std::string> headlessBoxes = writeBundle(program, bundle, writable);
    ASSERT_TRUE(headlessBoxes.empty()) << "the bundle still shows a box: " << headlessBoxes[0];
    const pid_t game = startGame(program, display.name(), bundle, writable);
    ASSERT_GT(game, 0);

    // 1024 x 768 pixels at scale 1: the square spans 384..639 and 256..511.
    RgbaImage shot;
    std::string box;
    const bool drawn = waitForFrame(display, shot, box, [](const RgbaImage& image) {
        return image.width() == 1024 && image.height() == 768 && image.at(512, 384) == kSquare;
    });
    if (!box.empty()) {
        killGame(game);
        FAIL() << "a native box titled \"" << box << "\" showed before the first frame";
    }
    if (drawn) {
        EXPECT_EQ(shot.at(0, 0), kField);
        EXPECT_EQ(shot.at(1023, 767), kField);
        EXPECT_EQ(shot.at(383, 256), kField);
        EXPECT_EQ(shot.at(384, 256), kSquare);
        EXPECT_EQ(shot.at(639, 511), kSquare);
        EXPECT_EQ(shot.at(640, 512), kField);

        // 800 x 600: the design is fitted again (scale 0.78125) and drawn at once; the
        // square is 200 pixels wide, in the middle.
        ASSERT_TRUE(display.resizeWindow(kTitle, 800, 600));
        const bool redrawn = waitForFrame(display, shot, box, [](const RgbaImage& image) {
            return image.width() == 800 && image.height() == 600 && image.at(300, 200) == kSquare &&
                   image.at(299, 200) == kField;
        });
        if (!box.empty()) {
            killGame(game);
            FAIL() << "a native box titled \"" << box << "\" showed after the resize";
        }
        EXPECT_TRUE(redrawn) << "no fitted frame after the resize";
        EXPECT_EQ(shot.at(499, 399), kSquare);
        EXPECT_EQ(shot.at(500, 400), kField);
    }
    EXPECT_TRUE(drawn) << "the window never showed the frame";

    ASSERT_TRUE(display.closeWindow(kTitle));
    EXPECT_EQ(waitForExit(game), 0);
}

}  // namespace
