/*
 * Exercises reading through the IFS interface, once over the resource bundle and once over the
 * writable directory, with both backed by a per-test sandbox. Each test first plants files there,
 * then asks for their size and content through the interface. The checks cover deciphering, the -1
 * answer for files that cannot be read, alias redirection and the choice of default file system.
 */
#include "game/foundation/IFS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCString.h"
#include "game/foundation/f_std_fs.h"
#include "game/foundation/f_writeable_fs.h"
#include "tests/support/EncipheredFile.h"
#include "tests/support/FileSandbox.h"

namespace {

class FileSystems : public ::testing::Test {
protected:
    void SetUp() override {
        // The pool must exist before a test calls CCDictionary::create or CCString::create, since
        // those objects are autoreleased into it; TearDown then purges it.
        CCPoolManager::sharedPoolManager()->push();
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
    }
    void TearDown() override { CCPoolManager::purgePoolManager(); }

    // The whole file as the file system reads it after asking its size; "<failed>" for -1.
    static std::string readAll(IFS& files, const char* path) {
        const int64_t size = files.size(path);
        // Stop here on -1, because the cast to size_t below would turn it into an enormous buffer
        // length.
        if (size < 0) return "<failed>";
        std::vector<char> buffer(static_cast<size_t>(size));
        EXPECT_EQ(files.read(buffer.data(), path), size);
        return std::string(buffer.begin(), buffer.end());
    }

    FileSandbox sandbox;
};

TEST_F(FileSystems, ResourceFilesAreReadWholeAndDeciphered) {
    sandbox.bundle().write("data/config/plain.xml", "<a/>");
    sandbox.bundle().write("data/config/secret.xml",
                           encipherResource("<root><row id=\"1\"/></root>", kTestResourceKey));
    sandbox.bundle().write("data/config/empty.xml", "");
    f_std_fs& files = *f_std_fs::instance();

    EXPECT_EQ(readAll(files, "config/plain.xml"), "<a/>");
    EXPECT_EQ(readAll(files, "config/secret.xml"), "<root><row id=\"1\"/></root>");
    // An empty file answers 0, which keeps it apart from a missing one at -1.
    EXPECT_EQ(files.size("config/empty.xml"), 0);
    EXPECT_EQ(files.read(nullptr, "config/plain.xml"), 4);  // no buffer: the length only
}

TEST_F(FileSystems, UnreadableFilesAnswerMinusOne) {
    // The stored length claims 4096 bytes while the content deciphers to the 4 bytes of "<a/>", so
    // the read has to fail.
    sandbox.bundle().write("data/config/damaged.xml",
                           withStoredLength(encipherResource("<a/>", kTestResourceKey), 4096));
    f_std_fs& files = *f_std_fs::instance();
    EXPECT_EQ(files.size("config/missing.xml"), -1);
    EXPECT_EQ(files.read(nullptr, "config/damaged.xml"), -1);
    EXPECT_EQ(f_writeable_fs().size("missing.xml"), -1);
}

TEST_F(FileSystems, TheAliasTableRedirectsResourceReadsButNotWritableOnes) {
    sandbox.bundle().write("data/config/client.xml", "base");
    sandbox.bundle().write("data/config/client_wide.xml", "wide");
    sandbox.writable().write("config/client.xml", "saved");
    auto* aliases = CCDictionary::create();
    // setObject takes the value first and the key second: a request for client.xml is answered
    // from client_wide.xml.
    aliases->setObject(CCString::create("config/client_wide.xml"), "config/client.xml");
    CCFileUtils::sharedFileUtils()->setFilenameAliasDictionary(aliases);

    EXPECT_EQ(readAll(*f_std_fs::instance(), "config/client.xml"), "wide");
    f_writeable_fs writable;
    EXPECT_EQ(readAll(writable, "config/client.xml"), "saved");
}

TEST_F(FileSystems, TheDefaultFileSystemIsTheResourceOneUntilStartUpSetsIt) {
    EXPECT_EQ(defaultFileSystem(), f_std_fs::instance());
    f_writeable_fs writable;
    setDefaultFileSystem(&writable);
    EXPECT_EQ(defaultFileSystem(), &writable);
    // Null brings the resource file system back. It has to be set before the local `writable` goes
    // out of scope, or the default would point at a dead object.
    setDefaultFileSystem(nullptr);
    EXPECT_EQ(defaultFileSystem(), f_std_fs::instance());
}

}  // namespace
