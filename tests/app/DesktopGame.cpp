/*
 * Gives each test a private desktop: the constructor sets up the loopback servers and display and
 * copies the sample pack, pointing its list addresses at the test's own list server, and start()
 * spawns the game with a controlled environment. A test then alternates input with waits. Input
 * goes through toScreen, which scales a design point by the size of the last screenshot, and
 * waitFor refreshes that screenshot on its way round. fault() runs in every round of a wait and
 * also reaps the game if it has ended. Whatever reaps the process sets m_game to -1, which tells
 * the other methods that there is nothing left to signal. Call setUpError() before start(), since
 * without a display there is no input driver.
 */
#include "tests/app/DesktopGame.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "game/foundation/hashName.h"
#include "tests/app/SampleRoadFaultLine.h"

// POSIX leaves it to the program to declare this variable; no header is required to do so.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The address the pack's client options give for the server lists (and the notice board's
// page): ./run's loopback server. The test's own list server stands in for it, and for the
// lucky-draw site, which the game otherwise looks for at the same address.
const std::regex kPackListAddress("127\\.0\\.0\\.1:17452");
const std::regex kOptionsEnd("</client>");
// Between two screenshots of a wait.
constexpr int kShotPauseMs = 100;
// How long the game has to end once asked, before it is killed.
constexpr int kEndSeconds = 10;
// Between two looks at a game that was asked to end.
constexpr int kEndPollMs = 10;
// The variables the game gets from the test, whatever the test's own environment says.
const char* const kOwnVariables[] = {
    "DISPLAY",        "SDL_VIDEODRIVER", "ALSOFT_DRIVERS", "VS_BUNDLE_DIR",   "VS_WRITABLE_DIR",
    "VS_FRAME_LIMIT", "VS_CHANNEL",      "VS_ORDER_URL",   "VS_RESOURCE_KEY", "WAYLAND_DISPLAY"};

// A file that cannot be opened reads as an empty string, so the log can be asked for before the
// game has created it.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A failed load is not reported here; setUpError() notices it by the player id of 0.
LoopbackPlayerFile samplePlayer() {
    LoopbackPlayerFile player;
    player.load(DATA_SOURCE_DIR "/loopback/player.txt");
    return player;
}

// The "=" is part of the comparison, so a longer name with the same start does not match:
// "DISPLAY=:0" is named DISPLAY, "DISPLAY_X=1" is not.
bool named(const std::string& variable, const std::string& name) {
    return variable.compare(0, name.size() + 1, name + "=") == 0;
}

}  // namespace

// The member initialisers have run by now, so every server already has its port. The lists take
// login's port, which is why login must stay declared before them.
DesktopGame::DesktopGame() : world(samplePlayer()) {
    login.expectToken(kPlatformUser);
    // The token is the name's hash written as a signed decimal: a hash of 0xFFFFFFFF would be sent
    // as "-1".
    login.acceptToken(std::to_string(static_cast<int32_t>(hashName(kPlatformUser))));
    login.setGameServer(world.port(), world.player().playerId);
    // The edits below go to this copy and leave the sample pack as it is. The copy throws if it
    // fails, which ends the constructor.
    const fs::path pack = fs::path(m_bundle.path()) / "data";
    fs::copy(SAMPLE_PACK_DIR "/data", pack, fs::copy_options::recursive);
    const std::string address = "127.0.0.1:" + std::to_string(lists.port());
    const std::string options = std::regex_replace(readText((pack / "config/client.xml").string()),
                                                   kPackListAddress, address);
    m_bundle.write("data/config/client.xml",
                   std::regex_replace(options, kOptionsEnd,
                                      "  <option name=\"lucky_draw_site\" value=\"http://" +
                                          address + "\"/>\n</client>"));
    // The English options name the English pages of the same lists.
    const char* const english = "local/enus/config/client.xml";
    m_bundle.write(
        std::string("data/") + english,
        std::regex_replace(readText((pack / english).string()), kPackListAddress, address));
    // Left empty without a display, so nothing may use m_input until setUpError() has returned an
    // empty string.
    if (m_display.ok()) m_input.emplace(m_display.name());
}

DesktopGame::~DesktopGame() {
    stop();
}

// The order matters: m_input exists only if the display is up, so the display is asked first.
std::string DesktopGame::setUpError() const {
    if (!m_display.ok()) return m_display.error();
    if (!m_input->ok()) return m_input->error();
    if (!login.ok() || !world.ok() || !lists.ok()) return "the loopback servers do not listen";
    if (world.player().playerId == 0) return "no sample player in " DATA_SOURCE_DIR "/loopback";
    return "";
}

::testing::AssertionResult DesktopGame::start(const std::vector<std::string>& environment) {
    std::vector<std::string> variables = {
        "DISPLAY=" + m_display.name(),
        "SDL_VIDEODRIVER=x11",
        "ALSOFT_DRIVERS=null",
        "VS_BUNDLE_DIR=" + m_bundle.path(),
        "VS_WRITABLE_DIR=" + m_writable.path(),
        "VS_ORDER_URL=http://127.0.0.1:" + std::to_string(lists.port()) +
            LoopbackListServer::kOrderTarget};
    variables.insert(variables.end(), environment.begin(), environment.end());
    // The inherited environment comes last, without the names the test owns. One that is not set
    // above, such as VS_FRAME_LIMIT, is therefore absent unless the caller passes it.
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable(*entry);
        if (std::none_of(std::begin(kOwnVariables), std::end(kOwnVariables),
                         [&](const char* name) { return named(variable, name); }))
            variables.push_back(variable);
    }
    // The pointers lead into the strings of `variables`, so they are taken only after the last
    // push_back: a reallocation would leave them dangling. The closing null marks the end for
    // posix_spawn.
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::string program = GAME_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    const std::string logFile = m_writable.file("game.log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after stdout has been opened, so both streams share one file and one write position
    // and neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawn(&m_game, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error instead of setting errno. A program that fails only in the
    // child may instead show up as an exit with status 127, which fault() then reports.
    if (spawned != 0) {
        m_game = -1;
        return ::testing::AssertionFailure() << "the game program " << program << " does not start";
    }
    return ::testing::AssertionSuccess();
}

// May be called again at any time. The guard is essential: kill() with -1 would signal every
// process the test may signal, and with 0 its own process group.
void DesktopGame::stop() {
    if (m_game <= 0) return;
    kill(m_game, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kEndSeconds);
    // With WNOHANG, 0 means still running; the pid or an error ends the loop.
    while (waitpid(m_game, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            // SIGKILL cannot be caught, so the blocking wait after it returns and leaves no
            // zombie.
            kill(m_game, SIGKILL);
            waitpid(m_game, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kShotPauseMs));
    }
    // Once reaped, the pid may be given to another process and must not be signalled again.
    m_game = -1;
}

// The smaller ratio fits the whole design area, and half of the spare room goes on each side; y is
// flipped, as windows count from the top. At 1280 x 800 the scale is 800/768 = 1.0417 and the side
// margin (1280 - 1066.7) / 2 = 106.7, so design (0, 0) becomes (107, 800), one row below the last.
void DesktopGame::toWindow(int width, int height, DesignPoint at, int& x, int& y) {
    const float scale = std::min(width / kDesignWidth, height / kDesignHeight);
    x = static_cast<int>(std::lround((width - kDesignWidth * scale) / 2 + at.x * scale));
    y = static_cast<int>(
        std::lround((height - kDesignHeight * scale) / 2 + (kDesignHeight - at.y) * scale));
}

// The inverse of toWindow, up to its rounding to whole pixels. At 1024 x 768, pixel (80, 688)
// gives design (80, 80). The size must not be zero, as the scale divides.
DesignPoint DesktopGame::toDesign(int width, int height, int x, int y) {
    const float scale = std::min(width / kDesignWidth, height / kDesignHeight);
    return {(x - (width - kDesignWidth * scale) / 2) / scale,
            kDesignHeight - (y - (height - kDesignHeight * scale) / 2) / scale};
}

// The scale comes from the last screenshot, the origin from the window as it stands now. After a
// change of size, a wait must come before the next tap, or the point is scaled for the old size.
// Returns false while there is no window.
bool DesktopGame::toScreen(DesignPoint at, int& x, int& y) {
    if (m_lastShot.width() == 0 && !m_display.screenshot(kTitle, m_lastShot)) return false;
    int left = 0, top = 0;
    if (!m_display.windowOrigin(kTitle, left, top)) return false;
    toWindow(m_lastShot.width(), m_lastShot.height(), at, x, y);
    x += left;
    y += top;
    return true;
}

// Does nothing, and reports nothing, while the window cannot be found; playUntil covers such a
// lost tap by tapping again.
void DesktopGame::tap(DesignPoint at) {
    int x = 0, y = 0;
    if (toScreen(at, x, y)) m_input->click(x, y);
}

void DesktopGame::pointAt(DesignPoint at) {
    int x = 0, y = 0;
    if (toScreen(at, x, y)) m_input->moveTo(x, y);
}

void DesktopGame::wheel(int notches) {
    m_input->wheel(notches);
}

bool DesktopGame::type(const std::string& text) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kHandToKeysMs));
    return m_input->type(text);
}

bool DesktopGame::pressKey(unsigned long keysym) {
    return m_input->key(keysym);
}

bool DesktopGame::focus() {
    return m_display.focusWindow(kTitle);
}

::testing::AssertionResult DesktopGame::maximize() {
    const std::string error = m_display.startWindowManager();
    if (!error.empty()) return ::testing::AssertionFailure() << error;
    if (!m_display.maximizeWindow(kTitle))
        return ::testing::AssertionFailure() << "no window to maximise";
    // Waiting here also brings m_lastShot to the new size, so that later taps are scaled to it.
    return waitFor("the window maximised", [](const RgbaImage& shot) {
        return shot.width() == kScreenWidth && shot.height() > kDesignHeight;
    });
}

// Starts at once, without the pause that type() makes.
bool DesktopGame::flood(const std::u32string& text, size_t burst, int pauseMs) {
    return m_input->flood(text, burst, pauseMs);
}

bool DesktopGame::resize(int width, int height) {
    return m_display.resizeWindow(kTitle, width, height);
}

std::unique_ptr<FrameWatch> DesktopGame::watchFrames(std::string& failure) const {
    const unsigned long window = m_display.findWindow(kTitle);
    if (!window) {
        failure = "the game has no window to watch";
        return nullptr;
    }
    auto watch = std::make_unique<FrameWatch>(m_display.name(), window);
    if (!watch->ok()) {
        failure = watch->error();
        return nullptr;
    }
    return watch;
}

// Each time is when a look first noticed the event, so it is late by up to one poll and the looks
// themselves. Without a running game all three stay at -1.
DesktopGame::Ending DesktopGame::endBySignal(int seconds) {
    Ending ending;
    if (m_game <= 0) return ending;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point signalled = Clock::now();
    const auto since = [&] {
        return std::chrono::duration<double>(Clock::now() - signalled).count();
    };
    kill(m_game, SIGTERM);
    while (ending.exited < 0 && since() < seconds) {
        if (ending.windowGone < 0 && m_display.findWindow(kTitle) == 0) ending.windowGone = since();
        if (ending.mainReturned < 0 && log().find(kLastLogLine) != std::string::npos)
            ending.mainReturned = since();
        if (waitpid(m_game, nullptr, WNOHANG) == m_game) {
            ending.exited = since();
            m_game = -1;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(kEndPollMs));
        }
    }
    // An end between two looks: the window went and main returned by then at the latest.
    if (ending.exited >= 0) {
        if (ending.windowGone < 0) ending.windowGone = ending.exited;
        // The line is still required here: a game that crashed never wrote it, and mainReturned
        // stays negative.
        if (ending.mainReturned < 0 && log().find(kLastLogLine) != std::string::npos)
            ending.mainReturned = ending.exited;
    }
    // Does nothing if the game was reaped above. Otherwise it asks once more, allows up to
    // kEndSeconds and then kills.
    stop();
    return ending;
}

Rgba DesktopGame::pixelAt(const RgbaImage& shot, DesignPoint at) const {
    int x = 0, y = 0;
    toWindow(shot.width(), shot.height(), at, x, y);
    // A point on the area's lower edge falls just outside: at 1024 x 768, design y 0 maps to row
    // 768, while the last row is 767.
    x = std::clamp(x, 0, shot.width() - 1);
    y = std::clamp(y, 0, shot.height() - 1);
    return shot.at(x, y);
}

// Alpha is not compared. With a tolerance of 24, a red of 207 still matches 231, and 206 does not.
bool DesktopGame::near(const Rgba& pixel, const Rgba& colour) {
    return std::abs(pixel.r - colour.r) <= kColourTolerance &&
           std::abs(pixel.g - colour.g) <= kColourTolerance &&
           std::abs(pixel.b - colour.b) <= kColourTolerance;
}

bool DesktopGame::shows(const RgbaImage& shot, const std::vector<Look>& looks) const {
    // An empty picture has no pixel that pixelAt could clamp to. With a picture, an empty list of
    // looks passes.
    if (shot.width() == 0) return false;
    return std::all_of(looks.begin(), looks.end(),
                       [&](const Look& look) { return near(pixelAt(shot, look.at), look.colour); });
}

std::string DesktopGame::log() const {
    return readText(m_writable.file("game.log"));
}

std::vector<std::string> DesktopGame::faultLines() const {
    return logLinesMatching(log(), kSampleRoadFaultLine);
}

std::vector<std::string> DesktopGame::nativeBoxes() const {
    return m_display.otherWindowTitles(kTitle);
}

// Not a mere query: it reaps an ended game. Only the call that does so can tell the status or
// signal; later ones say that the game is not running.
std::string DesktopGame::fault() {
    if (m_game <= 0) return "the game is not running";
    int status = 0;
    if (waitpid(m_game, &status, WNOHANG) == m_game) {
        m_game = -1;
        // Without WUNTRACED, waitpid reports only processes that ended, so one that did not exit
        // was ended by a signal.
        return WIFEXITED(status)
                   ? "the game ended with status " + std::to_string(WEXITSTATUS(status))
                   : "the game was ended by signal " + std::to_string(WTERMSIG(status));
    }
    // The game's window has no title until the game names it: before, it is no box.
    const std::vector<std::string> boxes =
        m_lastShot.width() > 0 ? nativeBoxes() : std::vector<std::string>();
    if (!boxes.empty()) {
        std::string titles;
        for (const std::string& title : boxes) titles += " \"" + title + "\"";
        return "a native box shows:" + titles;
    }
    // The whole log is read each time, so one fault line fails every later wait too.
    const std::vector<std::string> faults = faultLines();
    if (!faults.empty()) return "the log tells of a fault: " + faults.front();
    return "";
}

bool DesktopGame::screenshot(RgbaImage& shot) const {
    return m_display.screenshot(kTitle, shot);
}

::testing::AssertionResult DesktopGame::waitFor(const std::string& what,
                                                const std::function<bool(const RgbaImage&)>& check,
                                                int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string failure;
    while (failure.empty()) {
        RgbaImage shot;
        // No window yet is no failure; the wait goes on until the time is up.
        if (m_display.screenshot(kTitle, shot)) {
            // Stored before the check, because taps made inside the check and fault() both rely on
            // it.
            m_lastShot = std::move(shot);
            if (check(m_lastShot)) {
                // A matching picture is not enough: a box, a fault line or the game's end still
                // fails the wait.
                failure = fault();
                if (failure.empty()) return ::testing::AssertionSuccess();
                break;
            }
        }
        failure = fault();
        // Tested after the screenshot, so even a wait of 0 seconds looks once.
        if (failure.empty() && std::chrono::steady_clock::now() >= deadline)
            failure = "it did not show within " + std::to_string(seconds) + " s";
        if (failure.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(kShotPauseMs));
    }
    // The whole screen as the player sees it, a box over the game's window included.
    const std::string picture =
        m_writable.file("failed_" + std::to_string(++m_failedShots) + ".png");
    RgbaImage screen;
    if (m_display.screenshotScreen(screen)) screen.writePng(picture);
    return ::testing::AssertionFailure()
           << "waiting for " << what << ": " << failure << " (the screen then: " << picture << ")";
}

::testing::AssertionResult DesktopGame::waitFor(const std::string& what,
                                                const std::vector<Look>& looks, int seconds) {
    return waitFor(
        what, [this, &looks](const RgbaImage& shot) { return shows(shot, looks); }, seconds);
}

::testing::AssertionResult DesktopGame::playUntil(
    const std::function<void()>& taps, const std::string& what,
    const std::function<bool(const RgbaImage&)>& check,
    const std::function<bool(const RgbaImage&)>& lost, int seconds) {
    taps();
    auto retap = std::chrono::steady_clock::now() + std::chrono::seconds(kRetapSeconds);
    return waitFor(
        what,
        [&](const RgbaImage& shot) {
            // Checked first, so that a screen that has arrived is not tapped again, even when a
            // retap is due.
            if (check(shot)) return true;
            // Taps at 0 s that are still lost at 4 s are left alone; from 10 s on they are played
            // again. The next 10 s count from the end of that replay, while the overall time limit
            // keeps running.
            if (std::chrono::steady_clock::now() >= retap && lost(shot)) {
                taps();
                retap = std::chrono::steady_clock::now() + std::chrono::seconds(kRetapSeconds);
            }
            return false;
        },
        seconds);
}

::testing::AssertionResult DesktopGame::tapUntil(DesignPoint at, const std::string& what,
                                                 const std::vector<Look>& looks,
                                                 const std::vector<Look>& before) {
    return playUntil([this, at] { tap(at); }, what,
                     [this, &looks](const RgbaImage& shot) { return shows(shot, looks); },
                     [this, &before](const RgbaImage& shot) { return shows(shot, before); });
}
