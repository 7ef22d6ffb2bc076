// The sample pack's art descriptions against each other: every file of the pack is written by
// one source only. Two descriptions naming one path would leave the pack with whichever the
// build happened to run last. Against the tables: an item's picture names the item, in each
// language, so that a card or a cell showing it alone says what it is. And each picture with
// words, in every language, carries them whole and readable on itself.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tools/pack/ArtPainter.h"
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

// The value of each row's attribute, by the row's attribute keyed.
std::map<std::string, std::string> rowValues(const std::string& xml, const char* element,
                                             const char* key, const char* attribute) {
    std::map<std::string, std::string> values;
    const std::regex row(std::string("<") + element + "\\b[^>]*>");
    const std::regex keyed(std::string("\\b") + key + "=\"([^\"]*)\"");
    const std::regex wanted(std::string("\\b") + attribute + "=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), row); it != std::sregex_iterator();
         ++it) {
        const std::string text = it->str();
        std::smatch k, v;
        if (std::regex_search(text, k, keyed) && std::regex_search(text, v, wanted))
            values[k[1]] = v[1];
    }
    return values;
}

// The label of every picture the pack's descriptions draw, by its path.
std::map<std::string, std::string> pictureLabels(const fs::path& root) {
    std::map<std::string, std::string> labels;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".art") continue;
        const art::Description description = art::parse(readText(entry.path()));
        for (const art::Picture& picture : description.pictures)
            labels[picture.path] = picture.label.text;
        for (const art::Atlas& atlas : description.atlases)
            for (const art::Picture& frame : atlas.frames) labels[frame.path] = frame.label.text;
    }
    return labels;
}

TEST(SampleArt, EveryItemsPictureNamesTheItemInEachLanguage) {
    const fs::path root(DATA_SOURCE_DIR);
    const std::map<std::string, std::string> labels = pictureLabels(root);
    const std::string items = readText(root / "config/ItemData.xml");
    const std::map<std::string, std::string> icons = rowValues(items, "row", "id", "icon");
    const std::map<std::string, std::string> names = rowValues(items, "row", "id", "name");
    const std::map<std::string, std::string> english =
        rowValues(readText(root / "local/enus/config/ItemData.xml"), "row", "id", "name");
    const std::map<std::string, std::string> englishFiles =
        rowValues(readText(root / "local/enus/config/file_mapping.xml"), "file", "name", "value");
    ASSERT_FALSE(icons.empty());
    for (const auto& [id, icon] : icons) {
        SCOPED_TRACE("item " + id);
        const auto label = labels.find(icon);
        ASSERT_NE(label, labels.end()) << icon << " is drawn by no description";
        EXPECT_EQ(label->second, names.at(id));
        const auto mapped = englishFiles.find(icon);
        ASSERT_NE(mapped, englishFiles.end()) << icon << " has no English picture";
        ASSERT_NE(english.find(id), english.end()) << "no English name";
        const auto englishLabel = labels.find(mapped->second);
        ASSERT_NE(englishLabel, labels.end()) << mapped->second << " is drawn by no description";
        EXPECT_EQ(englishLabel->second, english.at(id));
    }
}

// The runs of letters of a text that no line may break: between blanks and ideographs.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // Three-byte characters from U+2E80 (lead 0xE2 0xBA) up are the CJK blocks.
        const bool ideograph =
            length == 3 &&
            (lead > 0xE2 || (lead == 0xE2 && static_cast<unsigned char>(text[i + 1]) >= 0xBA));
        if (text[i] == ' ' || ideograph) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += text.substr(i, length);
        }
        i += length;
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string withoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The picture's words lie whole and on it: the layout fits at a readable size, every word
// stands whole in one line, no letter is lost, and every letter's pixel lies where the painted
// shape covers the picture whole (on the picture, away from its rim, for a clear one).
void expectWordsWholeOnIt(const art::Picture& picture, const std::string& source) {
    SCOPED_TRACE(source + ": " + picture.path + " \"" + picture.label.text + "\"");
    const art::LabelLayout layout = art::layOutLabel(picture);
    EXPECT_TRUE(layout.fits) << "does not lie on the picture even at size " << layout.size;
    std::string joined;
    for (const std::string& line : layout.lines) joined += line;
    EXPECT_EQ(withoutBlanks(joined), withoutBlanks(picture.label.text));
    for (const std::string& word : wordsOf(picture.label.text)) {
        bool whole = false;
        for (const std::string& line : layout.lines)
            for (const std::string& lineWord : wordsOf(line)) whole |= lineWord == word;
        EXPECT_TRUE(whole) << "\"" << word << "\" is broken";
    }
    art::Picture bare = picture;
    bare.label.size = 0;
    bare.mirrored = false;
    const RgbaImage shape = art::paint(bare);
    const std::vector<uint8_t> ink = art::labelInk(picture, layout);
    const int w = picture.width, h = picture.height;
    uint8_t whole = 0;  // the alpha where the shape covers the picture whole
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) whole = std::max(whole, shape.at(x, y).a);
    int cut = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (ink[static_cast<size_t>(y) * w + x] < 64) continue;
            const bool on = picture.shape == art::Shape::Clear
                                ? x > 0 && y > 0 && x < w - 1 && y < h - 1
                                : shape.at(x, y).a == whole;
            cut += on ? 0 : 1;
        }
    EXPECT_EQ(cut, 0) << "letter pixels off the shape";
}

TEST(SampleArt, EveryPicturesWordsLieWholeOnItInEachLanguage) {
    const fs::path root(DATA_SOURCE_DIR);
    int worded = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".art") continue;
        const std::string source = entry.path().lexically_relative(root).generic_string();
        const art::Description description = art::parse(readText(entry.path()));
        std::vector<art::Picture> pictures = description.pictures;
        for (const art::Atlas& atlas : description.atlases)
            pictures.insert(pictures.end(), atlas.frames.begin(), atlas.frames.end());
        for (const art::Picture& picture : pictures) {
            if (picture.label.size == 0 || picture.label.text.empty()) continue;
            ++worded;
            expectWordsWholeOnIt(picture, source);
        }
    }
    EXPECT_GT(worded, 0);
}

}  // namespace
