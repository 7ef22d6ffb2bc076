#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "tests/layers/IncludeLayers.h"

namespace {

// The project's own tree keeps the direction of includes: every breach is listed with its file,
// line and include, and the count of breaches between each pair of folders after them.
TEST(SourceTreeLayersTest, NoFileIncludesAHigherLayerOrAnotherScreen) {
    ASSERT_TRUE(std::filesystem::is_directory(SOURCE_DIR "/game/ui")) << SOURCE_DIR;

    const std::vector<IncludeLayers::Breach> breaches = IncludeLayers(SOURCE_DIR).breaches();

    std::ostringstream report;
    std::map<std::string, int> perPair;
    for (const IncludeLayers::Breach& breach : breaches) {
        report << breach.file << ":" << breach.line << ": includes \"" << breach.header
               << "\": " << breach.why << "\n";
        ++perPair[breach.fileFolder + " -> " + breach.headerFolder];
    }
    for (const auto& [pair, count] : perPair) report << count << "  " << pair << "\n";
    EXPECT_TRUE(breaches.empty()) << breaches.size() << " includes break the order:\n"
                                  << report.str();
}

}  // namespace
