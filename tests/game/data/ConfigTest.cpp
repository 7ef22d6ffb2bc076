/*
 * Checks how Config turns the rows of an XML file into values looked up by attribute and row key.
 * A test writes or picks a file in the sandbox copy, loads it into the fixture's store and queries
 * the store, sometimes also the row keys that the load listed. The first value stored under a key
 * stays, so the order of loads within a test matters. A language directory has to be set before
 * loadXml for its override to take part. The last test covers the mapping from language id to
 * directory.
 */
#include "game/data/Config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/LanguageDirectory.h"
#include "game/foundation/hashName.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

using Keys = std::vector<std::string>;

class ConfigStore : public ConfigSandbox {
protected:
    Config store;
    // Filled only when a test passes it to loadXml; the failing loads below leave it empty.
    Keys keys;
};

TEST_F(ConfigStore, RowsAreTheRootsChildElementsReadByAttributeAndRowKey) {
    ASSERT_TRUE(store.loadXml("config/items.xml", "id", &keys));
    EXPECT_STREQ(store.getString("name", "7"), "Axe");
    EXPECT_EQ(store.getInt("id", "7"), 7);
    EXPECT_STREQ(store.getString("7"), "3");  // "value" is also stored under the row key alone
    EXPECT_STREQ(store.getString("name", "9"), "Bow");  // whatever the row's tag
    // Repeated keys are listed again; a row without the key attribute is passed over.
    EXPECT_EQ(keys, (Keys{"7", "8", "7", "9"}));
    // With no default given, a missing value is null and not an empty string, so callers must
    // check before using it.
    EXPECT_EQ(store.getString("name", "no key"), nullptr);
}

TEST_F(ConfigStore, AnEmptyAttributeIsNotStoredAndAnswersTheDefault) {
    ASSERT_TRUE(store.loadXml("config/items.xml", "id"));
    EXPECT_STREQ(store.getString("name", "8", "unnamed"), "unnamed");
    // A null row key looks up "8" alone, the place where a row's "value" would be. Nothing is
    // stored there, so the default 5 comes back.
    EXPECT_EQ(store.getInt("8", nullptr, 5), 5);
    EXPECT_EQ(store.getInt("price", "8", 5), -40);
}

// Rows sharing a key merge attribute by attribute: the later row cannot change the name, but an
// attribute the earlier one lacks is still added.
TEST_F(ConfigStore, ARepeatedRowKeyKeepsTheFirstValuesAndAddsTheOthers) {
    ASSERT_TRUE(store.loadXml("config/items.xml", "id"));
    EXPECT_STREQ(store.getString("name", "7"), "Axe");
    EXPECT_STREQ(store.getString("colour", "7"), "red");
}

TEST_F(ConfigStore, NumbersParseAsStrtolAndStrtofDo) {
    write("config/numbers.xml",
          "<n><r id=\"1\" a=\"12abc\" b=\"abc\" c=\" +25 \" d=\"-7.5e1x\" e=\"99999999999\" "
          "f=\"-99999999999\" g=\"0x1F\"/></n>");
    ASSERT_TRUE(store.loadXml("config/numbers.xml", "id"));
    struct Case {
        const char* attribute;
        int32_t integer;
        float real;
    };
    // Integer and float reading stop at different places. For d, "-7.5e1x", the integer ends at
    // the dot and gives -7, while the float takes the exponent too and gives -75 before the x.
    const Case cases[] = {
        {"a", 12, 12.0f},
        {"b", 0, 0.0f},
        {"c", 25, 25.0f},
        {"d", -7, -75.0f},
        {"e", INT32_MAX, 99999999999.0f},  // bounded as a 32-bit long is
        {"f", INT32_MIN, -99999999999.0f},
        {"g", 0, 31.0f},  // base 10: the integer stops at the x; strtof reads hex
    };
    // The defaults 42 and 4.5 match no expected result, so the zeros for b show that text without
    // digits counts as present and reads as 0; only a missing attribute yields the default.
    for (const auto& c : cases) {
        EXPECT_EQ(store.getInt(c.attribute, "1", 42), c.integer) << c.attribute;
        EXPECT_FLOAT_EQ(store.getFloat(c.attribute, "1", 4.5f), c.real) << c.attribute;
    }
    EXPECT_EQ(store.getInt("missing", "1", 42), 42);
    EXPECT_FLOAT_EQ(store.getFloat("missing", "1", 4.5f), 4.5f);
    // getIntOf takes no default: a missing value reads as 0 and cannot be told from a stored zero.
    EXPECT_EQ(store.getIntOf("missing", "1"), 0);
    EXPECT_EQ(store.getIntOf("id", "1"), 1);
}

TEST_F(ConfigStore, TheLanguageFileWinsPerAttributeAndItsExtraRowsAreAppended) {
    setLanguageDirectory(languageDirectoryOf(2));
    ASSERT_TRUE(store.loadXml("config/items.xml", "id", &keys));
    EXPECT_STREQ(store.getString("name", "7"), "Hatchet");
    EXPECT_STREQ(store.getString("colour", "7"), "red");  // only the base row has it
    EXPECT_EQ(store.getInt("price", "7"), 12);
    EXPECT_STREQ(store.getString("name", "10"), "Spear");
    // The base file's keys come first, and the override adds only 10. Its row 7 changes a value
    // without being listed once more.
    EXPECT_EQ(keys, (Keys{"7", "8", "7", "9", "10"}));
    EXPECT_TRUE(sandbox.alerts().empty());
}

// Having no override for a language is normal: the load still succeeds on the base file alone and
// raises no alert.
TEST_F(ConfigStore, AMissingLanguageFileIsSilent) {
    setLanguageDirectory(languageDirectoryOf(3));
    ASSERT_TRUE(store.loadXml("config/items.xml", "id", &keys));
    EXPECT_STREQ(store.getString("name", "7"), "Axe");
    EXPECT_EQ(keys, (Keys{"7", "8", "7", "9"}));
    EXPECT_TRUE(sandbox.alerts().empty());
}

TEST_F(ConfigStore, AMissingBaseFileFailsWithoutReadingTheLanguageFile) {
    setLanguageDirectory(languageDirectoryOf(2));
    remove("config/items.xml");
    EXPECT_FALSE(store.loadXml("config/items.xml", "id", &keys));
    // Row 10 exists only in the language file, so a null here proves that file was not taken in.
    EXPECT_EQ(store.getString("name", "10"), nullptr);
    EXPECT_TRUE(keys.empty());
    // The one message is the file utilities' own, for the base file.
    ASSERT_EQ(sandbox.alerts().size(), 1u);
    EXPECT_NE(sandbox.alerts()[0].message.find("config/items.xml"), std::string::npos);
    EXPECT_EQ(sandbox.alerts()[0].message.find("local/"), std::string::npos);
}

TEST_F(ConfigStore, BrokenFilesFailAndLeaveTheStoreAsItWas) {
    ASSERT_TRUE(store.loadXml("config/items.xml", "id"));
    // The text is 68 bytes long, so the truncated case cuts it at 34, exactly after the complete
    // first row. That row must not be reported either, which the empty keys confirm. The binary
    // case gives its length of 16 explicitly, because its zero bytes would otherwise end the
    // string early.
    const std::string items =
        "<items><item id=\"7\" name=\"Other\"/><item id=\"11\" name=\"New\"/></items>";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated", items.substr(0, items.size() / 2)},
        {"no root", "<!-- nothing -->"},
        {"no rows", "<items>text only</items>"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"duplicate attribute", "<items><item id=\"11\" id=\"12\"/></items>"},
    };
    for (const auto& c : cases) {
        write("config/broken.xml", c.bytes);
        EXPECT_FALSE(store.loadXml("config/broken.xml", "id", &keys)) << c.what;
    }
    EXPECT_TRUE(keys.empty());
    EXPECT_STREQ(store.getString("name", "7"), "Axe");

    // Loading into a filled store adds only the keys not yet there.
    write("config/broken.xml", items);
    // Row 7 of this file says "Other" but loses to the stored "Axe"; row 11 is new and gets in.
    ASSERT_TRUE(store.loadXml("config/broken.xml", "id"));
    EXPECT_STREQ(store.getString("name", "7"), "Axe");
    EXPECT_STREQ(store.getString("name", "11"), "New");
}

// A true result does not prove that anything was read: for a path that is not .xml it comes with
// no keys, with or without a language directory.
TEST_F(ConfigStore, APathWithoutXmlReadsNothingAndCountsAsRead) {
    EXPECT_TRUE(store.loadXml("config/items.bin", "id", &keys));
    EXPECT_TRUE(keys.empty());
    setLanguageDirectory(languageDirectoryOf(2));
    EXPECT_TRUE(store.loadXml("config/items.bin", "id", &keys));
    EXPECT_TRUE(keys.empty());
}

// The attribute and row key joined by a space make 3001 + 1 + 5000 = 8002 bytes, far beyond a
// small fixed buffer, and the value is longer still.
TEST_F(ConfigStore, KeysAndValuesOfAnyLengthWork) {
    const std::string rowKey(5000, 'k');
    const std::string attribute = "a" + std::string(3000, 'n');
    const std::string value(100000, 'v');
    write("config/long.xml", "<r><row id=\"" + rowKey + "\" " + attribute + "=\"" + value +
                                 "\" value=\"" + value + "\"/></r>");
    ASSERT_TRUE(store.loadXml("config/long.xml", "id", &keys));
    EXPECT_EQ(keys, Keys{rowKey});
    EXPECT_EQ(store.getString(attribute.c_str(), rowKey.c_str()), value);
    EXPECT_EQ(store.getString(rowKey.c_str()), value);
}

TEST_F(ConfigStore, OfTwoKeysWithOneHashTheFirstValueStays) {
    // "name 14591828" and "name 40040200" hash alike: the second row's name is lost.
    ASSERT_EQ(hashName("name 14591828"), hashName("name 40040200"));
    write("config/collide.xml",
          "<r><row id=\"14591828\" name=\"first\"/><row id=\"40040200\" name=\"second\"/></r>");
    ASSERT_TRUE(store.loadXml("config/collide.xml", "id"));
    // The lookup goes by hash alone, so asking for the second row's name answers with the first
    // row's text instead of null.
    EXPECT_STREQ(store.getString("name", "40040200"), "first");

    // The value comes first and the whole composed key second. A direct set follows the same rule
    // as a load and does not overwrite.
    store.set("again", "name 14591828");
    EXPECT_STREQ(store.getString("name", "14591828"), "first");
}

TEST_F(ConfigStore, ClearEmptiesTheValuesAndReleasesTheOverride) {
    setLanguageDirectory(languageDirectoryOf(2));
    ASSERT_TRUE(store.loadXml("config/items.xml", "id"));
    store.clear();
    EXPECT_EQ(store.getString("name", "7"), nullptr);
    EXPECT_EQ(store.getString("name", "10"), nullptr);

    // Had clear left "Hatchet" behind, it would win over the base file's "Axe" on this second
    // load, since stored values are kept.
    setLanguageDirectory(std::nullopt);
    ASSERT_TRUE(store.loadXml("config/items.xml", "id"));
    EXPECT_STREQ(store.getString("name", "7"), "Axe");
}

TEST_F(ConfigStore, KeysAroundTheLengthComposedWithoutAllocatingAreFound) {
    // "<attribute> <row key>" of 1022 to 1025 bytes: the last that fits a 1 KiB buffer with its
    // terminating zero, and the first that does not.
    std::string rows;
    std::vector<std::string> attributes;
    for (size_t length = 1022; length <= 1025; ++length) {
        // For 1022 this gives one 'a' and 1016 'n', 1017 bytes, and the space and four-byte row
        // key bring it to 1022. Each value is its own length, so a lookup that cut the key short
        // and hit a neighbour would show.
        attributes.push_back("a" + std::string(length - 1 - 1 - 4, 'n'));  // 4: the row key
        rows += "<row id=\"1234\" " + attributes.back() + "=\"" + std::to_string(length) + "\"/>";
    }
    write("config/edges.xml", "<r>" + rows + "</r>");
    ASSERT_TRUE(store.loadXml("config/edges.xml", "id"));
    for (size_t i = 0; i < attributes.size(); ++i)
        EXPECT_EQ(store.getInt(attributes[i].c_str(), "1234"), static_cast<int32_t>(1022 + i));
}

// The tab and line break in a are written as character references because XML turns literal ones
// in an attribute into spaces. In h the leading zeros do not mean octal, and a second sign or a
// space after the sign, as in k and j, leaves no number and gives 0.
TEST_F(ConfigStore, EdgesOfTheIntegerReadingAreStrtolsBoundedTo32And64Bits) {
    write("config/edges.xml",
          "<n><r id=\"1\" a=\"&#9;&#10; 7\" b=\"-2147483648\" c=\"-2147483649\" "
          "d=\"2147483647\" e=\"2147483648\" f=\"+\" g=\"-\" h=\" -0012x3\" "
          "i=\"123456789012345678901234567890\" j=\"- 5\" k=\"+-5\" "
          "l=\"-123456789012345678901234567890\"/></n>");
    ASSERT_TRUE(store.loadXml("config/edges.xml", "id"));
    const struct {
        const char* attribute;
        int32_t integer;
        int64_t wide;
    } cases[] = {
        {"a", 7, 7},
        {"b", INT32_MIN, INT32_MIN},
        {"c", INT32_MIN, -2147483649LL},
        {"d", INT32_MAX, INT32_MAX},
        {"e", INT32_MAX, 2147483648LL},
        {"f", 0, 0},
        {"g", 0, 0},
        {"h", -12, -12},
        {"i", INT32_MAX, INT64_MAX},
        {"j", 0, 0},
        {"k", 0, 0},
        {"l", INT32_MIN, INT64_MIN},
    };
    // Reading each text in both widths shows that the bounds apply separately: e is cut to
    // INT32_MAX by getInt but stays 2147483648 in getLong.
    for (const auto& c : cases) {
        EXPECT_EQ(store.getInt(c.attribute, "1", 42), c.integer) << c.attribute;
        EXPECT_EQ(store.getLong(c.attribute, "1", 42), c.wide) << c.attribute;
    }
    EXPECT_EQ(store.getLong("missing", "1", -5), -5);
}

TEST_F(ConfigStore, ThousandsOfValuesAreAllFoundAndStayPutAsMoreAreLoaded) {
    std::string rows;
    for (int i = 0; i < 5000; ++i) {
        const std::string n = std::to_string(i);
        rows += "<row id=\"" + n + "\" name=\"n" + n + "\" level=\"" + n + "\"/>";
    }
    write("config/many.xml", "<r>" + rows + "</r>");
    ASSERT_TRUE(store.loadXml("config/items.xml", "id"));
    // This pointer is kept across a load that adds thousands of values, so the store may not move
    // or free its texts while it grows.
    const char* axe = store.getString("name", "7");
    ASSERT_STREQ(axe, "Axe");
    ASSERT_TRUE(store.loadXml("config/many.xml", "id", &keys));
    ASSERT_EQ(keys.size(), 5000u);
    EXPECT_STREQ(axe, "Axe");  // the text handed out before still reads as it did
    EXPECT_STREQ(store.getString("name", "7"), "Axe");  // the first file's row stays
    // Row 7 is skipped because its name is already "Axe". Row 8 can be checked because its empty
    // name in items.xml was not stored, so "n8" finds the place free; the step of 7 passes over
    // row 9, which is "Bow".
    for (int i = 8; i < 5000; i += 7) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(store.getString("name", n.c_str()), "n" + n);
        EXPECT_EQ(store.getInt("level", n.c_str()), i);
    }
    EXPECT_EQ(store.getString("name", "5000"), nullptr);
}

TEST(LanguageDirectories, IdsOutsideOneToFourCountAsOne) {
    const struct {
        uint32_t id;
        const char* directory;
    } cases[] = {{1, "local/zhcn/"}, {2, "local/enus/"}, {3, "local/vi/"},
                 {4, "local/zhtw/"}, {0, "local/zhcn/"}, {5, "local/zhcn/"}};
    for (const auto& c : cases) EXPECT_STREQ(languageDirectoryOf(c.id), c.directory) << c.id;
}

}  // namespace
