#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/ClientConfigText.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/RgbaImage.h"

namespace {

// The logo stays longer than the few frames of a run: the fixture has no layout of the server
// choice that follows it, and a game without one ends.
const std::string kLongLogo = "  <option name=\"logo_stay_time\" value=\"60\"/>\n";

// The game program run headless on a copy of the configuration fixture, for a few frames.
class GameProgram : public ::testing::Test {
protected:
    GameProgram() {
        std::filesystem::copy(CONFIG_FIXTURE_DIR, sandbox.bundle().file("data"),
                              std::filesystem::copy_options::recursive);
        std::ifstream copied(sandbox.bundle().file("data/config/client.xml"));
        std::string options((std::istreambuf_iterator<char>(copied)),
                            std::istreambuf_iterator<char>());
        options.insert(options.find("</client>"), kLongLogo);
        sandbox.bundle().write("data/config/client.xml", options);
        std::filesystem::create_directories(sandbox.bundle().file("data/sprit/logo"));
        const RgbaImage logo(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255));
        logo.writePng(sandbox.bundle().file("data/sprit/logo/logo.png"));
    }

    // The client options: these rows after the long logo's.
    void writeClientConfig(const std::string& options) const {
        sandbox.bundle().write("data/config/client.xml", clientConfigText(kLongLogo + options));
    }

    // Runs the program (the sandbox's directories are in the environment) and keeps its log
    // lines; answers its exit status. The sanitized program is run with the test programs'
    // setting of the leak checker (tests/support/AsanDefaultOptions.cpp): its tracking of the
    // GL driver's thread-local storage misreads it and crashes the tracer at exit, as the heap
    // happens to lie.
    int run(int frames) {
        const std::string command =
            "ASAN_OPTIONS=\"${ASAN_OPTIONS}:intercept_tls_get_addr=0\" "
            "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null VS_FRAME_LIMIT=" +
            std::to_string(frames) + " " + GAME_PROGRAM + " 2>&1";
        FILE* output = popen(command.c_str(), "r");
        if (!output) return -1;
        char line[4096];
        while (std::fgets(line, sizeof line, output)) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            log.push_back(text);
        }
        const int status = pclose(output);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The log lines that contain one of the texts, each reduced to the text it contains.
    std::vector<std::string> linesWith(const std::vector<std::string>& texts) const {
        std::vector<std::string> found;
        for (const std::string& line : log)
            for (const std::string& text : texts)
                if (line.find(text) != std::string::npos) found.push_back(text);
        return found;
    }
    std::string wholeLog() const {
        std::ostringstream all;
        for (const std::string& line : log) all << line << '\n';
        return all.str();
    }

    FileSandbox sandbox;
    std::vector<std::string> log;
};

const std::vector<std::string> kLaunchSteps = {
    "launch: crash reports",
    "launch: window and GL view",
    "launch: network test",
    "launch: analytics",
    "launch: engine",
    "launch: random seed",
    "launch: resource directory \"data\"",
    "launch: design resolution 1024x768, no border",
    "launch: managers",
    "launch: statistics off, animation interval 1/60",
    "launch: build data tables",
    "launch: language",
    "launch: texture lists",
    "launch: load data tables",
    "launch: string tables",
    "launch: sounds",
    "launch: first scene",
    "launch: LogoScene runs",
    "frame limit: 5 frames",
};

TEST_F(GameProgram, LaunchesInOrderRunsTheFirstSceneAndEndsCleanly) {
    ASSERT_EQ(run(5), 0) << wholeLog();
    EXPECT_EQ(linesWith(kLaunchSteps), kLaunchSteps) << wholeLog();
    EXPECT_EQ(linesWith({"language 1: local/zhcn/"}).size(), 1u) << wholeLog();
    EXPECT_TRUE(linesWith({"cannot be read"}).empty()) << wholeLog();  // the logo shows
}

TEST_F(GameProgram, ABrokenDeviceListIsLoggedAndTheLaunchGoesOn) {
    writeClientConfig("  <option name=\"low_profile_machine_prefix\" value=\"iPhone3||x86\"/>\n");
    ASSERT_EQ(run(5), 0) << wholeLog();
    EXPECT_EQ(linesWith({"low_profile_machine_prefix \"iPhone3||x86\" has an empty piece"}).size(),
              1u)
        << wholeLog();
    EXPECT_EQ(linesWith(kLaunchSteps), kLaunchSteps) << wholeLog();
}

TEST_F(GameProgram, AWritableDirectoryThatTakesNoFilesIsNamedAndTheLaunchGoesOn) {
    const std::string blocked = sandbox.writable().file("blocked");
    sandbox.writable().write("blocked", "a file where the directory should be");
    setenv("VS_WRITABLE_DIR", blocked.c_str(), 1);
    ASSERT_EQ(run(5), 0) << wholeLog();
    EXPECT_EQ(linesWith(kLaunchSteps), kLaunchSteps) << wholeLog();
    // The settings store finds it first (the language is saved); the launch names it in the
    // log once the string tables, in which its box speaks, are loaded. The player's box, in
    // the game's language, names neither the machine's path nor the system's error.
    const std::string box = "engine: message box: 提示: 本设备无法保存任何内容。";
    EXPECT_EQ(linesWith({"launch: the writable directory " + blocked +
                             " cannot be used (Not a directory)",
                         box, "settings are kept until the game ends"}),
              (std::vector<std::string>{
                  "settings are kept until the game ends",
                  "launch: the writable directory " + blocked + " cannot be used (Not a directory)",
                  box}))
        << wholeLog();
    for (const std::string& line : log)
        if (line.find("message box") != std::string::npos)
            EXPECT_TRUE(line.find(blocked) == std::string::npos &&
                        line.find("Not a directory") == std::string::npos)
                << line;
}

TEST_F(GameProgram, WithoutTheServerChoiceLayoutTheGameSaysItsDataIsDamagedAndEnds) {
    // The logo's default tenth of a second; the run ends long before its frame limit.
    sandbox.bundle().write("data/config/client.xml", clientConfigText(""));
    ASSERT_EQ(run(600), 0) << wholeLog();
    const std::string box =
        "engine: message box: 提示: 游戏数据已损坏（layout/interface/comegame.ccbi 无法读取）。 "
        "无法显示服务器选择，游戏无法继续，即将结束。";
    EXPECT_EQ(linesWith({box, "logo: no login scene can be shown; the game ends", "frame limit"}),
              (std::vector<std::string>{box, "logo: no login scene can be shown; the game ends"}))
        << wholeLog();
}

}  // namespace
