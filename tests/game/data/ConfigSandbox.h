#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/FileSandbox.h"

// A file sandbox whose resource directory "data" holds a copy of tests/fixtures/config (laid out
// as the game's resource directory: "config/…" and the English override "local/enus/…"), with
// the default file system unset and no language directory, before and after the test.
class ConfigSandbox : public ::testing::Test {
protected:
    ConfigSandbox();
    ~ConfigSandbox() override;

    // Replaces or removes a resource file of the copy.
    void write(const std::string& path, const std::string& bytes) const;
    void remove(const std::string& path) const;

    FileSandbox sandbox;
};
