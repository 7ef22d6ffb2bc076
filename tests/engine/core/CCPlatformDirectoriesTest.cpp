/*
 * Checks that the write probe reports the system's error text for an unusable directory, reports
 * nothing for a usable one, and cleans up after itself.
 */
#include "engine/platform/CCPlatformDirectories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace {

// Directories that take no files name their reason; one that does keeps nothing of the probe.
TEST(PlatformDirectories, AWriteProblemNamesTheSystemsReason) {
    TempDir directory;
    directory.write("file", "a file where a directory should be");
    struct Case {
        std::string path;
        const char* reason;
    };
    // An empty reason means that files can be written there. A regular file stands in for a
    // directory to provoke the second error.
    const Case cases[] = {
        {directory.path(), ""},
        {directory.file("file"), "Not a directory"},
        {directory.file("missing"), "No such file or directory"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCPlatformDirectories::writeProblem(c.path), c.reason) << c.path;
    // The one entry left is the file written at the start.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
