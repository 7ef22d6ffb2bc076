// The sample pack's art descriptions against each other: every file of the pack is written by
// one source only. Two descriptions naming one path would leave the pack with whichever the
// build happened to run last.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tools/pack/ArtText.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The pack paths a description writes.
std::vector<std::string> writtenBy(const art::Description& d) {
    std::vector<std::string> paths;
    for (const art::Picture& picture : d.pictures) paths.push_back(picture.path);
    for (const art::Atlas& atlas : d.atlases) {
        paths.push_back(atlas.list);
        paths.push_back(folderOf(atlas.list) + atlas.texture);
    }
    for (const art::Font& font : d.fonts) {
        paths.push_back(font.path);
        paths.push_back(font.path.substr(0, font.path.size() - 4) + ".png");
    }
    for (const art::Sound& sound : d.sounds) paths.push_back(sound.path);
    return paths;
}

TEST(SampleArt, EveryPackFileHasOneSource) {
    const fs::path root(DATA_SOURCE_DIR);
    std::map<std::string, std::string> sourceOf;  // pack path -> the source writing it
    auto claim = [&](const std::string& packPath, const std::string& source) {
        const auto [it, fresh] = sourceOf.emplace(packPath, source);
        EXPECT_TRUE(fresh) << packPath << " is written by both " << it->second << " and " << source;
    };
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string source = entry.path().lexically_relative(root).generic_string();
        if (source == "README.md" || source == "CMakeLists.txt" ||
            source.rfind("loopback/", 0) == 0)
            continue;
        const std::string extension = entry.path().extension().string();
        if (extension == ".art") {
            art::Description description;
            ASSERT_NO_THROW(description = art::parse(readText(entry.path()))) << source;
            for (const std::string& path : writtenBy(description)) claim(path, source);
        } else if (extension == ".layout") {
            claim(source.substr(0, source.size() - extension.size()) + ".ccbi", source);
        } else {
            claim(source, source);
        }
    }
}

}  // namespace
