/*
 * Checks how resource paths are found, how plain and enciphered files are read, how failed reads
 * are reported and where writable files go. Each test works in a sandbox with its own bundle and
 * writable directories and a record of the alert boxes shown. The shared object remembers the
 * resource directory, the aliases and the paths already reported, and a purge drops all three; the
 * popup flag survives it. Tests that change the key or bundle setting purge the object afterwards,
 * so that the next use builds a new one.
 */
#include "engine/core/CCFileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCResourceKey.h"
#include "engine/core/CCString.h"
#include "tests/support/EncipheredFile.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class FileUtils : public ::testing::Test {
protected:
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { CCPoolManager::purgePoolManager(); }

    // Asks for the shared object every time, because tests purge it and a kept pointer would then
    // be stale.
    CCFileUtils* files() { return CCFileUtils::sharedFileUtils(); }

    // The bytes getFileData hands out for the file, or "<failed>" when it gives none.
    std::string read(const std::string& path) {
        // Starts at an odd value so that the check below proves a failed read sets the size to 0.
        unsigned long size = 12345;
        // The caller owns the returned array and has to free it with delete[], which this pointer
        // type does.
        std::unique_ptr<unsigned char[]> data(files()->getFileData(path.c_str(), "r", &size));
        // Only a null pointer means failure. An empty file gives a buffer with size 0, and the two
        // must stay distinct.
        if (!data) {
            EXPECT_EQ(size, 0u);
            return "<failed>";
        }
        // Built from the size, so zero bytes inside the data do not cut the comparison short.
        return std::string(reinterpret_cast<const char*>(data.get()), size);
    }

    std::string readWritten(const std::string& name, const std::string& bytes) {
        sandbox.bundle().write(name, bytes);
        return read(sandbox.bundle().file(name));
    }

    FileSandbox sandbox;
};

TEST_F(FileUtils, LooksUnderTheResourceDirectoryFirstThenAtTheRoot) {
    const TempDir& bundle = sandbox.bundle();
    files()->setResourceDirectory("data");
    // The setter adds the missing slash, so lookups can simply put the directory in front of a
    // name.
    EXPECT_EQ(files()->getResourceDirectory(), "data/");

    // The file exists nowhere yet, and a name that cannot be found comes back as it was passed.
    EXPECT_EQ(files()->fullPathFromRelativePath("config/client.xml"), "config/client.xml");
    bundle.write("config/client.xml", "root");
    EXPECT_EQ(files()->fullPathFromRelativePath("config/client.xml"),
              bundle.file("config/client.xml"));
    bundle.write("data/config/client.xml", "data");
    // Both copies exist now, and the one under the resource directory wins.
    EXPECT_EQ(files()->fullPathFromRelativePath("config/client.xml"),
              bundle.file("data/config/client.xml"));

    bundle.write("data/top.png", "");
    EXPECT_EQ(files()->fullPathFromRelativePath("top.png"), bundle.file("data/top.png"));
    // An absolute path is returned as it stands, without a search in the bundle.
    EXPECT_EQ(files()->fullPathFromRelativePath("/etc/hostname"), "/etc/hostname");
}

TEST_F(FileUtils, ResourceDirectoryKeepsOneSlashAndMayBeEmpty) {
    files()->setResourceDirectory("data/");
    EXPECT_EQ(files()->getResourceDirectory(), "data/");
    // Empty stays empty and does not turn into a lone slash; lookups then go straight to the
    // bundle's root.
    files()->setResourceDirectory("");
    EXPECT_EQ(files()->getResourceDirectory(), "");
    sandbox.bundle().write("fonts/a.fnt", "");
    EXPECT_EQ(files()->fullPathFromRelativePath("fonts/a.fnt"),
              sandbox.bundle().file("fonts/a.fnt"));
}

TEST_F(FileUtils, AliasesRedirectLookupsAndAreReplacedWhole) {
    files()->setResourceDirectory("data");
    // Only the aliased target is written, so a lookup of ui/button.png can succeed through the
    // alias alone.
    sandbox.bundle().write("data/ui/button_en.png", "");
    auto* aliases = CCDictionary::create();
    aliases->setObject(CCString::create("ui/button_en.png"), "ui/button.png");
    files()->setFilenameAliasDictionary(aliases);
    // The file utilities hold a reference of their own, which is given back when the dictionary is
    // replaced by null below.
    EXPECT_EQ(aliases->retainCount(), 2u);

    EXPECT_EQ(files()->resolveFilenameAlias("ui/button.png"), "ui/button_en.png");
    EXPECT_EQ(files()->resolveFilenameAlias("ui/other.png"), "ui/other.png");
    EXPECT_EQ(files()->fullPathFromRelativePath("ui/button.png"),
              sandbox.bundle().file("data/ui/button_en.png"));
    // Neither an alias nor a file matches, so the name comes back unchanged.
    EXPECT_EQ(files()->fullPathFromRelativePath("ui/missing.png"), "ui/missing.png");

    files()->setFilenameAliasDictionary(nullptr);
    EXPECT_EQ(aliases->retainCount(), 1u);
    EXPECT_EQ(files()->resolveFilenameAlias("ui/button.png"), "ui/button.png");
}

TEST_F(FileUtils, FullPathFromRelativeFileUsesTheReferencesDirectory) {
    files()->setResourceDirectory("data");
    sandbox.bundle().write("data/fonts/a.fnt", "");
    // The directory comes from the resolved reference, data/fonts/ in the bundle, and the new name
    // is put behind it. a.png itself does not exist and need not.
    EXPECT_STREQ(files()->fullPathFromRelativeFile("a.png", "fonts/a.fnt"),
                 sandbox.bundle().file("data/fonts/a.png").c_str());
    // A reference that resolves to no directory leaves the file name alone.
    EXPECT_STREQ(files()->fullPathFromRelativeFile("a.png", "nowhere.fnt"), "a.png");
}

TEST_F(FileUtils, PurgeForgetsTheDirectoryAndTheAliases) {
    files()->setResourceDirectory("data");
    files()->setFilenameAliasDictionary(CCDictionary::create());
    CCFileUtils::purgeFileUtils();
    // This call already works on a new object, created after the purge.
    EXPECT_EQ(files()->getResourceDirectory(), "");
    EXPECT_EQ(files()->resolveFilenameAlias("x"), "x");
}

TEST_F(FileUtils, AMissingFileFailsWithTheNotificationBoxWhenPopupsAreOn) {
    const std::string missing = sandbox.bundle().file("nothing.xml");
    EXPECT_EQ(read(missing), "<failed>");
    ASSERT_EQ(sandbox.alerts().size(), 1u);
    EXPECT_EQ(sandbox.alerts()[0].title, "Notification");
    EXPECT_EQ(sandbox.alerts()[0].message, "Get data from file(" + missing + ") failed!");
    EXPECT_EQ(sandbox.alerts()[0].button, "OK");

    EXPECT_EQ(read(sandbox.bundle().path()), "<failed>");  // a directory is no file
    EXPECT_EQ(sandbox.alerts().size(), 2u);

    CCFileUtils::setPopupNotify(false);
    EXPECT_FALSE(CCFileUtils::isPopupNotify());
    // With popups off the read still fails in the same way; only the box is left out, so the count
    // stays at 2.
    EXPECT_EQ(read(sandbox.bundle().file("other.xml")), "<failed>");
    EXPECT_EQ(sandbox.alerts().size(), 2u);
    CCFileUtils::purgeFileUtils();  // the flag belongs to the process, not to the object
    EXPECT_FALSE(CCFileUtils::isPopupNotify());
}

// The game's teller tells of a path's first failure in place of the box; popups off, nothing.
TEST_F(FileUtils, AnInstalledTellerTellsAPathsFirstFailureInPlaceOfTheBox) {
    std::vector<std::string> told;
    // The setter hands back the teller it replaces, which is put back below. The lambda refers to
    // a local vector, so it must not stay installed after the test.
    CCFileUtils::ReadFailureTeller previous = CCFileUtils::setReadFailureTeller(
        [&told](const std::string& path) { told.push_back(path); });
    const std::string missing = sandbox.bundle().file("nothing.xml");
    EXPECT_EQ(read(missing), "<failed>");
    EXPECT_EQ(read(missing), "<failed>");
    CCFileUtils::setPopupNotify(false);
    EXPECT_EQ(read(sandbox.bundle().file("other.xml")), "<failed>");
    CCFileUtils::setPopupNotify(true);
    CCFileUtils::setReadFailureTeller(std::move(previous));
    // Three failures but one entry: the repeated path is not told twice, and nothing is told while
    // popups are off.
    EXPECT_EQ(told, std::vector<std::string>{missing});
    EXPECT_TRUE(sandbox.alerts().empty());
}

TEST_F(FileUtils, APathShowsItsBoxAtItsFirstFailureAndIsLoggedAfterwards) {
    const std::string arrow = sandbox.bundle().file("arrow.png");
    // This name ends with the other one. Matching told paths by the end of their names would
    // wrongly rob it of its own box.
    const std::string towerArrow = sandbox.bundle().file("tower_arrow.png");
    const std::string again = "Engine: engine: Get data from file(" + arrow +
                              ") failed! (its box showed the first time)\n";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(read(arrow), "<failed>");
    EXPECT_EQ(read(arrow), "<failed>");
    EXPECT_EQ(read(towerArrow), "<failed>");
    EXPECT_EQ(read(arrow), "<failed>");
    const std::string logged = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(sandbox.alerts().size(), 2u);
    EXPECT_EQ(sandbox.alerts()[0].message, "Get data from file(" + arrow + ") failed!");
    EXPECT_EQ(sandbox.alerts()[1].message, "Get data from file(" + towerArrow + ") failed!");
    const size_t first = logged.find(again);
    ASSERT_NE(first, std::string::npos) << logged;
    // The second search starts behind the first hit, so it proves that both later failures of
    // arrow.png were logged, not just one.
    EXPECT_NE(logged.find(again, first + again.size()), std::string::npos) << logged;

    // The paths told belong to the object: a new one shows the box again.
    CCFileUtils::purgeFileUtils();
    EXPECT_EQ(read(arrow), "<failed>");
    EXPECT_EQ(sandbox.alerts().size(), 3u);
}

TEST_F(FileUtils, PlainFilesComeBackUnchanged) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // An enciphered file ends with four length bytes and the tag zrwa. These cases come close
    // without meeting that: seven bytes are one too few, and a tag followed by another byte is not
    // at the end. The explicit lengths keep the zero bytes in the strings.
    const Case cases[] = {
        {"empty", ""},
        {"text", "<root a=\"1\"/>"},
        {"seven bytes ending with the tag", std::string("abczrwa")},
        {"tag not at the end", std::string("\x05\0\0\0zrwa!", 9)},
        {"binary", std::string("\0\1\2\3\4\5\6\7\x08\x09", 10)},
    };
    for (const auto& c : cases) EXPECT_EQ(readWritten("plain.bin", c.bytes), c.bytes) << c.what;
    EXPECT_TRUE(sandbox.alerts().empty());
}

TEST_F(FileUtils, EncipheredFilesOfEveryLengthReadBackPlain) {
    std::string plain;
    // Lengths 0 to 64 cover each remainder modulo 8, from no whole block up to eight of them.
    for (int length = 0; length <= 64; ++length) {
        const std::string file = encipherResource(plain, kTestResourceKey);
        ASSERT_EQ(file.size(), plain.size() + CCFileUtils::kTrailerBytes);
        // Below eight bytes there is no whole block, so the body is stored plain and would be
        // equal.
        if (length >= 8) {
            EXPECT_NE(file.substr(0, 8), plain.substr(0, 8)) << length;
        }
        EXPECT_EQ(readWritten("res.bin", file), plain) << length;
        // Adds one byte for the next round. At length 2 it is 65 + 2 + 64 = 131, so values above
        // 127 are covered as well.
        plain.push_back(static_cast<char>('A' + length % 26 + (length % 3) * 32));
    }
}

TEST_F(FileUtils, WholeBlocksAreDecipheredAndTheTailIsStoredPlain) {
    // 20 body bytes: two blocks enciphered, the last four as they stand.
    const std::string plain = "0123456789abcdefWXYZ";
    const std::string file = encipherResource(plain, kTestResourceKey);
    // The 20 body bytes plus a trailer of 8: four for the length and four for the tag.
    ASSERT_EQ(file.size(), 28u);
    EXPECT_EQ(file.substr(16, 4), "WXYZ");
    EXPECT_EQ(readWritten("tail.bin", file), plain);

    // Eight bytes, a zero length and the tag: empty, and a success.
    EXPECT_EQ(readWritten("zero.bin", std::string("\0\0\0\0zrwa", 8)), "");
    // A shorter stored length cuts the deciphered text.
    EXPECT_EQ(readWritten("short.bin", withStoredLength(file, 10)), "0123456789");
    // An empty result and a shortened one are both successes and raise no alert.
    EXPECT_TRUE(sandbox.alerts().empty());
}

TEST_F(FileUtils, AStoredLengthBeyondTheBodyFailsTheRead) {
    const std::string file = encipherResource("0123456789abcdefWXYZ", kTestResourceKey);
    // The body has 20 bytes, so 21 is the smallest length that is too large and 28 is the whole
    // file. 0xFFFFFFFF would wrap round to 7 if the trailer's 8 were added to it in 32 bits.
    for (uint32_t stored : {21u, 28u, 0xFFFFFFFFu}) {
        const std::string name = "damaged" + std::to_string(stored) + ".bin";
        EXPECT_EQ(readWritten(name, withStoredLength(file, stored)), "<failed>") << stored;
    }
    // A trailer with no body that claims one byte.
    EXPECT_EQ(readWritten("lonely.bin", std::string("\1\0\0\0zrwa", 8)), "<failed>");
    // Three damaged files and the lonely one. Their paths differ, so each gets its own box.
    ASSERT_EQ(sandbox.alerts().size(), 4u);
    EXPECT_EQ(sandbox.alerts()[0].message,
              "Get data from file(" + sandbox.bundle().file("damaged21.bin") + ") failed!");
}

TEST_F(FileUtils, TheKeyComesFromTheSettingAndAnotherKeyReadsGarbage) {
    // Exactly 16 bytes, two whole blocks. A plain tail would read back the same under any key and
    // blur the comparison.
    const std::string plain = "the same sixteen";
    const std::string file = encipherResource(plain, kTestResourceKey);
    EXPECT_EQ(readWritten("k.bin", file), plain);

    unsetenv(CCResourceKey::kEnvironmentVariable);  // the built-in key
    // Makes the next read start from a new object under the changed setting.
    CCFileUtils::purgeFileUtils();
    EXPECT_NE(readWritten("k.bin", file), plain);

    setenv(CCResourceKey::kEnvironmentVariable, "not a key", 1);  // ignored: the built-in key
    CCFileUtils::purgeFileUtils();
    EXPECT_NE(readWritten("k.bin", file), plain);
    // Enciphered with the key that is current now, the text reads back plain: the malformed
    // setting was passed over and did not stop reading.
    EXPECT_EQ(readWritten("k.bin", encipherResource(plain, CCResourceKey::current())), plain);
}

TEST(ResourceKey, OnlyGuidsInBracesAreKeys) {
    struct Case {
        const char* text;
        bool wellFormed;
    };
    // Both letter cases are accepted. The text with a G and the one with a shifted dash have the
    // right length of 38, so a check of the length alone would let them through.
    const Case cases[] = {
        {"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}", true},
        {"{abcdef01-2345-6789-abcd-ef0123456789}", true},
        {"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0", false},
        {"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F}", false},
        {"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1FG}", false},
        {"{0F1E2D3C4-B5A-6978-8796-A5B4C3D2E1F0}", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCResourceKey::isWellFormed(c.text), c.wellFormed) << c.text;
    // Whatever key is in use has to pass the same test as a configured one.
    EXPECT_TRUE(CCResourceKey::isWellFormed(CCResourceKey::current()));
}

TEST_F(FileUtils, StringsReadFromFilesArriveDeciphered) {
    // Nine bytes with a zero in the middle; read as a C string, the text ends after "head".
    sandbox.bundle().write("plain.txt", std::string("head\0tail", 9));
    sandbox.bundle().write("secret.txt", encipherResource("deciphered text", kTestResourceKey));
    EXPECT_STREQ(CCString::createWithContentsOfFile(sandbox.bundle().file("plain.txt").c_str())
                     ->getCString(),
                 "head");
    EXPECT_STREQ(CCString::createWithContentsOfFile(sandbox.bundle().file("secret.txt").c_str())
                     ->getCString(),
                 "deciphered text");
    EXPECT_EQ(CCString::createWithContentsOfFile(sandbox.bundle().file("none.txt").c_str()),
              nullptr);
    // Only the missing file raised an alert.
    EXPECT_EQ(sandbox.alerts().size(), 1u);
}

TEST_F(FileUtils, TheWritablePathIsTheConfiguredDirectoryWithASlash) {
    EXPECT_EQ(files()->getWriteablePath(), sandbox.writable().path() + "/");

    const std::string nested = sandbox.writable().file("a/b");
    // No purge follows, yet the next call gives the new directory, so the path cannot have been
    // remembered from the call before. Both levels of a/b are created on the way.
    setenv("VS_WRITABLE_DIR", nested.c_str(), 1);
    EXPECT_EQ(files()->getWriteablePath(), nested + "/");
    EXPECT_TRUE(fs::is_directory(nested));

    // Without the setting: under the XDG cache directory, created when missing.
    unsetenv("VS_WRITABLE_DIR");
    const char* savedCache = std::getenv("XDG_CACHE_HOME");
    // Copied before setenv runs, because the pointer from getenv may no longer be valid after it.
    const std::string cache = savedCache ? savedCache : "";
    setenv("XDG_CACHE_HOME", sandbox.writable().file("cache").c_str(), 1);
    EXPECT_EQ(files()->getWriteablePath(), sandbox.writable().file("cache/village_strategy/"));
    EXPECT_TRUE(fs::is_directory(sandbox.writable().file("cache/village_strategy")));
    // The old pointer serves only as a flag here. It keeps a variable that was unset apart from
    // one that was set but empty, so the process gets back exactly what it had.
    if (savedCache)
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

TEST_F(FileUtils, WithoutTheSettingTheBundleIsTheProgramsDirectory) {
    unsetenv("VS_BUNDLE_DIR");
    // A new object has to be built for the bundle directory to be worked out without the setting.
    CCFileUtils::purgeFileUtils();
    // On Linux this link names the running program, a file that is sure to exist in the program's
    // directory. Finding it by its bare name shows that this directory is the bundle.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(files()->fullPathFromRelativePath(program.filename().string()), program.string());
}

}  // namespace
