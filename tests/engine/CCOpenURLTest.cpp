/*
 * These tests cover three outcomes of CCOpenURL: the address goes to an installed hook, is merely
 * logged, or is passed to the desktop's opener. The hook and the environment belong to the whole
 * process, so a test swaps in its own hook, keeps the one setOpenURLHook returns and puts it back
 * at the end, while ScopedEnv does the same for variables.
 */
#include "engine/platform/CCOpenURL.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

// Sets an environment variable (or removes it, for null) for the scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied before the change, since setenv and unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    // Empty means the variable was not set, which differs from being set to an empty string: the
    // destructor then removes it.
    std::optional<std::string> m_old;
};

TEST(OpenURL, OnlyHttpAndHttpsAddressesWithoutSpacesOrControlsAreOpened) {
    std::vector<std::string> opened;
    CCOpenURLHook previous = setOpenURLHook([&](const std::string& url) { opened.push_back(url); });
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {"http://notice.example/board?channel=3", true},
        {"https://help.example/", true},
        {"HTTPS://HELP.EXAMPLE/", true},
        {"ftp://files.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help http://x/", false},
        {"http://", false},
        {"", false},
        {"http://a b/", false},
        {"http://a/\nb", false},
        {std::string("http://a/\0b", 11), false},
        {"http://a/\x7f", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(CCOpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{})
            << c.url;
    }
    setOpenURLHook(std::move(previous));
}

TEST(OpenURL, WithoutAHookOrADisplayThePageIsOnlyLogged) {
    CCOpenURLHook previous = setOpenURLHook(nullptr);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(CCOpenURL("http://notice.example/"));  // the tests run offscreen
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Engine: engine: open page: http://notice.example/\n");
    setOpenURLHook(std::move(previous));
}

TEST(OpenURL, TheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    TempDir dir;
    const std::string record = dir.file("argv.txt");
    // A test double of the desktop's opener that writes down how it was called.
    dir.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record +
                                  ".part'\n"
                                  "mv '" +
                                  record + ".part' '" + record + "'\n");
    ASSERT_EQ(chmod(dir.file("bin/xdg-open").c_str(), 0755), 0);

    // The double's directory comes first so that it is found before a real opener; the rest of
    // PATH stays because the script needs mv.
    const std::string path =
        dir.file("bin") + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    ScopedEnv pathEnv("PATH", path.c_str());
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnv display("DISPLAY", ":0");
    CCOpenURLHook previous = setOpenURLHook(nullptr);

    // A shell would split this at the semicolon, ampersand and pipe and expand ${HOME} and $(id).
    // The record must show one argument, unchanged.
    const std::string url = "http://a.example/x?q=1;touch${HOME}/pwned&r=$(id)|'\"`";
    EXPECT_TRUE(CCOpenURL(url));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::ifstream in;
    // The script writes to a ".part" file and renames it, so once the record can be opened it is
    // complete.
    while (!(in = std::ifstream(record)).is_open()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the opener never ran";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + url + "\n");
    setOpenURLHook(std::move(previous));
}

}  // namespace
