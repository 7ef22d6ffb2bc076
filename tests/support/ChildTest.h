#pragma once
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

extern char** environ;

// Runs one test of this very test program in a fresh process, with variables added to (or
// replacing those of) the environment; for tests that need a library set up differently from
// the start (OpenAL reads its configuration once per process). The child's test is named
// DISABLED_… so that it runs only when asked for here. The parent's own selection (a shard of a
// sharded run, a filter from the environment) is not passed on: it could leave the child with
// no test to run, which gtest reports as a pass. Answers the child's exit status: 0 when the
// test passed, -1 when it could not be started or did not exit.
inline int runTestInChild(const std::string& testName,
                          const std::vector<std::pair<std::string, std::string>>& variables) {
    static const char* const kSelection[] = {
        "GTEST_TOTAL_SHARDS=", "GTEST_SHARD_INDEX=", "GTEST_FILTER="};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const char* selection : kSelection)
            replaced = replaced || text.rfind(selection, 0) == 0;
        for (const auto& variable : variables)
            replaced =
                replaced || text.compare(0, variable.first.size() + 1, variable.first + "=") == 0;
        if (!replaced) environment.push_back(text);
    }
    for (const auto& variable : variables)
        environment.push_back(variable.first + "=" + variable.second);

    std::vector<std::string> arguments = {"/proc/self/exe", "--gtest_filter=" + testName,
                                          "--gtest_also_run_disabled_tests"};
    std::vector<char*> argv, envp;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (auto& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
