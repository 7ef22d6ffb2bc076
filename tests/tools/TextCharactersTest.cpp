#include "tools/pack/textCharacters.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

// The characters above ASCII, where the texts differ from the fonts' common ground.
std::set<char32_t> beyondAscii(const std::set<char32_t>& characters) {
    std::set<char32_t> out;
    for (char32_t c : characters)
        if (c > 0x7E) out.insert(c);
    return out;
}

// A table's attribute values (character references read as the game reads them) and element
// texts count, its comments do not; a layout counts whole; an unreadable or broken file is
// passed over without stopping the others.
TEST(TextCharacters, GathersTheTextsOfTablesAndLayouts) {
    TempDir dir;
    dir.write("config/BuildClientInfo.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- 铁 -->\n"
              "<rows><row type=\"2\" name=\"金&#x77FF;\"/><note>木</note></rows>");
    dir.write("layout/mcdj.layout", "node CCLabelBMFont { text string \"大厅\" }\n");
    dir.write("config/broken.xml", "<rows><row name=\"石\"");
    const std::set<char32_t> characters =
        art::textCharacters({dir.file("config/BuildClientInfo.xml"), dir.file("layout/mcdj.layout"),
                             dir.file("config/missing.xml"), dir.file("config/broken.xml")});
    EXPECT_EQ(beyondAscii(characters),
              (std::set<char32_t>{0x91D1, 0x77FF, 0x6728, 0x5927, 0x5385}));
    EXPECT_EQ(characters.count(U'\n'), 0u);
    EXPECT_EQ(characters.count(U'"'), 1u);
}

}  // namespace
