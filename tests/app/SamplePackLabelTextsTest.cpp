// The sample pack's replacement texts of layout labels and its pictures with words, checked
// against the layouts and pictures they stand for: a label's index is its node path (the
// layout file, then the child numbers from 1), so a node added to a layout moves the indexes of
// the labels after it, and the language's text would land on another label or none.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ChineseText.h"
#include "tools/ccb_writer/LayoutText.h"
#include "tools/pack/ArtText.h"

namespace {

namespace label_texts {

namespace fs = std::filesystem;

const fs::path kData = DATA_SOURCE_DIR;

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The node paths of the labels of the tree whose text has Chinese words.
void collectChineseLabels(const ccbwriter::Node& node, const std::string& path,
                          std::set<std::string>& found) {
    for (const ccbwriter::Property& property : node.properties)
        if (property.name == "string" && !property.value.texts.empty() &&
            hasChinese(property.value.texts.front()))
            found.insert(path);
    for (size_t i = 0; i < node.children.size(); ++i)
        collectChineseLabels(node.children[i], path + "/" + std::to_string(i + 1), found);
}

// The values of an attribute of every row of a file, by another attribute of the row.
std::map<std::string, std::string> rows(const fs::path& file, const std::string& key,
                                        const std::string& value) {
    const std::string text = fileText(file);
    std::map<std::string, std::string> found;
    const std::regex row("<\\w+ " + key + "=\"([^\"]*)\"(?: " + value + "=\"([^\"]*)\")?\\s*/>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row);
         it != std::sregex_iterator(); ++it)
        found.emplace((*it)[1], (*it)[2]);
    return found;
}

std::set<std::string> keysOf(const std::map<std::string, std::string>& map) {
    std::set<std::string> keys;
    for (const auto& [key, value] : map) keys.insert(key);
    return keys;
}

// Every layout label with Chinese words has its row in the label-text file, and an English
// text; no row names a label that has none.
TEST(SamplePackLabelTexts, EveryChineseLabelOfTheLayoutsHasItsEnglishText) {
    std::set<std::string> labels;
    for (const auto& entry : fs::recursive_directory_iterator(kData)) {
        if (entry.path().extension() != ".layout") continue;
        const std::string relative = fs::relative(entry.path(), kData).replace_extension(".ccbi");
        const ccbwriter::Layout layout = ccbwriter::parseLayoutText(fileText(entry.path()));
        collectChineseLabels(layout.root, relative, labels);
    }
    ASSERT_FALSE(labels.empty());
    const auto named = rows(kData / "config/ccb_i18n.xml", "index", "string");
    const auto english = rows(kData / "local/enus/config/ccb_i18n.xml", "index", "string");
    // The language's own name stays in its own script: the settings write the current one.
    labels.erase("layout/interface/sz.ccbi/1/2/19");
    EXPECT_EQ(keysOf(named), labels);
    EXPECT_EQ(keysOf(english), labels);
    for (const auto& [index, text] : english)
        EXPECT_TRUE(!text.empty() && !hasChinese(text)) << index << ": " << text;
}

// Every picture with Chinese words is named by the file aliases and has its English stand-in,
// which the English aliases name, and the stand-in's words are English. The game shows the
// stand-in where it shows the picture, mirrored or not: it is painted mirrored as the picture
// is, so that its words read the right way round where the picture's do.
TEST(SamplePackLabelTexts, EveryPictureWithWordsHasItsEnglishStandIn) {
    const auto named = rows(kData / "config/file_mapping.xml", "name", "value");
    const auto english = rows(kData / "local/enus/config/file_mapping.xml", "name", "value");
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(keysOf(english), keysOf(named));
    std::map<std::string, std::string> pictures;  // the pictures' words, by path
    std::map<std::string, bool> mirrored;         // whether each is painted mirrored, by path
    for (const auto& entry : fs::recursive_directory_iterator(kData)) {
        if (entry.path().extension() != ".art") continue;
        const art::Description description = art::parse(fileText(entry.path()));
        for (const art::Picture& picture : description.pictures) {
            pictures[picture.path] = picture.label.text;
            mirrored[picture.path] = picture.mirrored;
        }
        // A frame of an atlas has no file of its own that an alias could replace.
        for (const art::Atlas& atlas : description.atlases)
            for (const art::Picture& frame : atlas.frames)
                EXPECT_FALSE(hasChinese(frame.label.text))
                    << frame.path << " (" << frame.label.text << ") in " << atlas.list
                    << " can have no English stand-in";
    }
    for (const auto& [path, words] : pictures)
        if (path.rfind("local/", 0) != 0 && hasChinese(words))
            EXPECT_TRUE(named.count(path)) << path << " (" << words << ") has no English stand-in";
    for (const auto& [name, value] : english) {
        // The aliases name the guide's script too, which is no picture.
        if (fs::path(name).extension() != ".png") continue;
        ASSERT_TRUE(pictures.count(name)) << name << " is no picture of the pack";
        EXPECT_TRUE(hasChinese(pictures[name])) << name << " carries no Chinese words";
        ASSERT_TRUE(pictures.count(value)) << value << " is no picture of the pack";
        EXPECT_FALSE(hasChinese(pictures[value])) << value << ": " << pictures[value];
        EXPECT_EQ(mirrored[value], mirrored[name])
            << value << " and " << name << " are not both mirrored or both plain";
    }
}

}  // namespace label_texts

}  // namespace
