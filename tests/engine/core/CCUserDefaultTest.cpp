/*
 * Exercises the persistent settings store against a real UserDefault.xml in a sandboxed writable
 * directory. Setters change memory, flush or a purge writes the file, and the first
 * sharedUserDefault call after a purge loads it again. The tests therefore check both sides:
 * getters for what the store believes, and an independent XML read for what reached the disk. They
 * cover reading rules, damaged files, refused input, failing writes and survival across processes.
 */
#include "engine/core/CCUserDefault.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FileSandbox.h"

namespace fs = std::filesystem;

namespace {

class UserDefault : public ::testing::Test {
protected:
    std::string filePath() const { return sandbox.writable().file("UserDefault.xml"); }

    // Gives the raw bytes, for checks on markup that a parser would hide. A file that cannot be
    // opened gives an empty text.
    std::string fileText() const {
        std::ifstream in(filePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The root's name and its child elements as name=text, read by an XML reader on its own.
    std::vector<std::string> fileEntries() const {
        std::vector<std::string> entries;
        // No network access is allowed while parsing. A file that cannot be parsed gives one
        // marker entry, which no expected list contains, so the comparison fails instead of
        // crashing.
        xmlDoc* document = xmlReadFile(filePath().c_str(), nullptr, XML_PARSE_NONET);
        if (!document) return {"<unreadable>"};
        xmlNode* root = xmlDocGetRootElement(document);
        entries.push_back(reinterpret_cast<const char*>(root->name));
        for (xmlNode* node = root->children; node; node = node->next) {
            // Whitespace between elements shows up as text nodes, which are not settings.
            if (node->type != XML_ELEMENT_NODE) continue;
            // libxml2 allocates this buffer for the caller. The text is copied into the entry
            // before the buffer is freed.
            xmlChar* content = xmlNodeGetContent(node);
            entries.push_back(std::string(reinterpret_cast<const char*>(node->name)) + "=" +
                              reinterpret_cast<const char*>(content));
            xmlFree(content);
        }
        xmlFreeDoc(document);
        return entries;
    }

    // Runs the body in a child process that ends without purging the store, as a game that
    // is stopped; false when the child failed.
    template <typename Body>
    bool inAnotherProcess(Body body) {
        // The child gets its own copy of memory, so a store it creates is unknown to the parent.
        // The parent must not have touched the store before the fork, or it would answer from
        // memory instead of from the file.
        const pid_t child = fork();
        if (child == 0) {
            body();
            // _exit skips static destructors and exit handlers, so nothing gets a late chance to
            // flush the store or remove the sandbox. The code is 0 whatever an EXPECT in the body
            // found, so checks belong in the parent.
            _exit(0);
        }
        int status = 0;
        // A failed fork, a child ended by a signal and a non-zero exit code all count as failure.
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

    FileSandbox sandbox;
};

TEST_F(UserDefault, AFreshStartWritesARootOnlyFileAndAnswersDefaults) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    ASSERT_NE(store, nullptr);
    // The file exists as soon as the store is first asked for, before anything is set or flushed.
    EXPECT_EQ(fileEntries(), std::vector<std::string>{"userDefaultRoot"});
    struct stat info;
    ASSERT_EQ(stat(filePath().c_str(), &info), 0);
    // Only the owner may read or write the settings.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The same missing key gives a different default each time, so a default is not remembered as
    // a value.
    EXPECT_TRUE(store->getBoolForKey("enable_music", true));
    EXPECT_FALSE(store->getBoolForKey("enable_music", false));
    EXPECT_EQ(store->getIntegerForKey("languageid", 0), 0);
    EXPECT_EQ(store->getIntegerForKey("default_zone_id", 1), 1);
    EXPECT_EQ(store->getStringForKey("AccountName", "none"), "none");
    // A null key behaves like a missing one.
    EXPECT_EQ(store->getStringForKey(nullptr, "null key"), "null key");
}

TEST_F(UserDefault, ValuesAreStoredAsTextAndReadByTheirRules) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    store->setIntegerForKey("lobbylevel", -5);
    store->setBoolForKey("enable_music", true);
    store->setBoolForKey("enable_sfx", false);
    store->setStringForKey("AccountName", "Kim & <Lee>");
    store->setStringForKey("numberish", "12abc");
    store->setStringForKey("one", "1");
    store->setStringForKey("empty", "");
    store->flush();
    // Entries appear in the order in which they were first set. The ampersand and angle brackets
    // survive the trip through XML escaping.
    EXPECT_EQ(fileEntries(),
              (std::vector<std::string>{"userDefaultRoot", "lobbylevel=-5", "enable_music=true",
                                        "enable_sfx=false", "AccountName=Kim & <Lee>",
                                        "numberish=12abc", "one=1", "empty="}));

    EXPECT_EQ(store->getIntegerForKey("lobbylevel", 0), -5);
    EXPECT_TRUE(store->getBoolForKey("enable_music", false));
    EXPECT_FALSE(store->getBoolForKey("enable_sfx", true));
    EXPECT_EQ(store->getStringForKey("AccountName"), "Kim & <Lee>");
    // Integers follow the leading digits, so "12abc" gives 12. A stored text without digits gives
    // 0, not the default, because the key exists.
    EXPECT_EQ(store->getIntegerForKey("numberish", 0), 12);
    EXPECT_EQ(store->getIntegerForKey("AccountName", 7), 0);  // no digits
    EXPECT_FALSE(store->getBoolForKey("one", true));          // only "true" is true
    EXPECT_EQ(store->getIntegerForKey("one", 0), 1);
    // An empty value counts as absent for texts and booleans, so the default answers. Integers
    // differ, as the last check shows.
    EXPECT_EQ(store->getStringForKey("empty", "default"), "default");
    EXPECT_TRUE(store->getBoolForKey("empty", true));
    EXPECT_EQ(store->getIntegerForKey("empty", 9), 0);  // there, without digits: not the default
}

TEST_F(UserDefault, ASecondWriteReplacesAndNewKeysAreAppended) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    store->setStringForKey("a", "first");
    store->setStringForKey("b", "second");
    // Setting "a" again changes the value in place: it stays ahead of "b" and no second element
    // appears.
    store->setStringForKey("a", "again");
    store->setIntegerForKey("c", 3);
    store->flush();
    EXPECT_EQ(fileEntries(),
              (std::vector<std::string>{"userDefaultRoot", "a=again", "b=second", "c=3"}));
}

TEST_F(UserDefault, AFlushedStoreIsReadByTheNextProcess) {
    ASSERT_TRUE(inAnotherProcess([] {
        CCUserDefault* store = CCUserDefault::sharedUserDefault();
        store->setStringForKey("AccountName", "player");
        store->setIntegerForKey("languageid", 3);
        store->setBoolForKey("enable_sfx", false);
        store->flush();
        // This change is made after the flush and exists only in the child's memory, so it must be
        // gone when the child ends.
        store->setStringForKey("unflushed", "lost");
    }));
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    EXPECT_EQ(store->getStringForKey("AccountName"), "player");
    EXPECT_EQ(store->getIntegerForKey("languageid", 0), 3);
    EXPECT_FALSE(store->getBoolForKey("enable_sfx", true));
    EXPECT_EQ(store->getStringForKey("unflushed", "default"), "default");
    // A finished flush leaves no temporary file beside the settings.
    EXPECT_FALSE(fs::exists(filePath() + ".tmp"));
}

TEST_F(UserDefault, PurgingFlushes) {
    CCUserDefault::sharedUserDefault()->setIntegerForKey("HeroInfoPageNum", 1);
    CCUserDefault::purgeSharedUserDefault();
    // Nothing called flush, so the entry can only have been written by the purge. The next line
    // then gets a new store that reads it from the file.
    EXPECT_EQ(fileEntries(), (std::vector<std::string>{"userDefaultRoot", "HeroInfoPageNum=1"}));
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("HeroInfoPageNum", 0), 1);
}

TEST_F(UserDefault, TheStoredBooleanOneReadsAsFalse) {
    // The file is written before the store is first used, because the store loads it when it is
    // created.
    sandbox.writable().write("UserDefault.xml",
                             "<?xml version=\"1.0\"?>\n<userDefaultRoot><enable_music>1"
                             "</enable_music><enable_sfx>true</enable_sfx></userDefaultRoot>\n");
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    // The default is true, so false here proves that the stored "1" was found and judged, not
    // skipped.
    EXPECT_FALSE(store->getBoolForKey("enable_music", true));
    EXPECT_TRUE(store->getBoolForKey("enable_sfx", false));
}

TEST_F(UserDefault, ADamagedFileIsKeptAsideAndLaterSettingsAreStored) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> kept;
    };
    // Each row lists what can still be rescued, in file order. In the truncated text even the
    // unclosed <c>3 counts as c=3. In the last row, d would expand to ten c, each ten b, each ten
    // a of ten characters: 10,000 characters in all. Only the "x" before that reference is kept,
    // while the earlier &amp;&#65; still becomes "&A".
    const Case cases[] = {
        {"empty", "", {}},
        {"not XML", "\x01\x02garbage", {}},
        {"no root element", "<?xml version=\"1.0\"?>\n", {}},
        {"truncated",
         "<?xml version=\"1.0\"?>\n<userDefaultRoot><a>1</a><b>2</b><c>3",
         {"a=1", "b=2", "c=3"}},
        // Entities are never expanded, and the DTD is dropped. Reading stops expanding even
        // the built-in entities at the first error, as for any damaged file.
        {"declares entities",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE userDefaultRoot [<!ENTITY a \"aaaaaaaaaa\">"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
         "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
         "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>\n"
         "<userDefaultRoot><plain>1</plain><amp>&amp;&#65;</amp><bomb>x&d;&amp;</bomb></"
         "userDefaultRoot>",
         {"plain=1", "amp=&A", "bomb=x"}},
    };
    for (const auto& c : cases) {
        // This has to come before the write. Purging a store flushes it, which could replace the
        // damaged text, and without a purge the old store would answer from memory.
        FileSandbox::purgeFileSingletons();
        sandbox.writable().write("UserDefault.xml", c.text);
        CCUserDefault* store = CCUserDefault::sharedUserDefault();
        ASSERT_NE(store, nullptr) << c.what;

        // The file set aside must match the damaged one byte for byte, so that nothing is lost
        // even where no entry could be rescued.
        std::ifstream aside(filePath() + ".damaged", std::ios::binary);
        std::stringstream asideText;
        asideText << aside.rdbuf();
        EXPECT_EQ(asideText.str(), c.text) << c.what;
        for (const auto& entry : c.kept) {
            // An entry is split at its first '=': "a=1" gives the key "a" and the value "1".
            const std::string key = entry.substr(0, entry.find('='));
            EXPECT_EQ(store->getStringForKey(key.c_str()), entry.substr(entry.find('=') + 1))
                << c.what;
        }

        store->setStringForKey("later", "kept");
        store->flush();
        // After the next flush, the file holds the rescued entries in their old order, followed by
        // the new one. This shows that a damaged start does not stop later saving.
        std::vector<std::string> expected{"userDefaultRoot"};
        expected.insert(expected.end(), c.kept.begin(), c.kept.end());
        expected.push_back("later=kept");
        EXPECT_EQ(fileEntries(), expected) << c.what;
        // The saved file must not carry the entity declarations along, or the next start would
        // meet them again.
        EXPECT_EQ(fileText().find("ENTITY"), std::string::npos) << c.what;
    }
}

TEST_F(UserDefault, KeysAndTextsThatXmlCannotHoldAreRefused) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    // The first three keys are no valid XML names: one has a space, one starts with a digit and
    // one is empty. Each refused call is skipped without affecting the others, as the valid last
    // entry shows.
    store->setStringForKey("two words", "x");
    store->setStringForKey("1st", "x");
    store->setStringForKey("", "x");
    store->setStringForKey("control", "bell\x07");
    // 0xC3 opens a two-byte UTF-8 sequence, but "(" cannot continue it.
    store->setStringForKey("broken", "\xC3(");
    // The explicit length of 3 keeps the NUL inside the string. Built from the literal alone, it
    // would end after "a".
    store->setStringForKey("nul", std::string("a\0b", 3));
    store->setStringForKey(nullptr, "x");
    // Text outside ASCII is accepted as long as it is valid UTF-8.
    store->setStringForKey("name", "\xE5\x90\x8D\xE5\xAD\x97 ok");
    store->flush();
    EXPECT_EQ(fileEntries(),
              (std::vector<std::string>{"userDefaultRoot", "name=\xE5\x90\x8D\xE5\xAD\x97 ok"}));
}

TEST_F(UserDefault, AnUncreatableFileKeepsTheSettingsInMemoryForTheRun) {
    const std::string blocked = sandbox.writable().file("blocked");
    sandbox.writable().write("blocked", "a file where the directory should be");
    // The variable must be set before the store is first used. It points to a regular file, so no
    // settings file can be created below it.
    setenv("VS_WRITABLE_DIR", blocked.c_str(), 1);
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getIntegerForKey("languageid", 3), 3);
    store->setIntegerForKey("languageid", 2);
    store->flush();
    // A failed flush does not discard the store. The same object remains and still answers with
    // the changed value 2.
    EXPECT_EQ(CCUserDefault::sharedUserDefault(), store);
    EXPECT_EQ(store->getIntegerForKey("languageid", 0), 2);

    // The store goes without writing; the next one looks at the writable directory afresh.
    CCUserDefault::purgeSharedUserDefault();
    // Purging also tries to write, and that must not replace the file that is in the way.
    EXPECT_TRUE(fs::is_regular_file(blocked));
    setenv("VS_WRITABLE_DIR", sandbox.writable().path().c_str(), 1);
    CCUserDefault::sharedUserDefault()->setIntegerForKey("languageid", 4);
    CCUserDefault::sharedUserDefault()->flush();
    // The new store holds only its own value 4. The 2 set during the blocked run lived in memory
    // and went with the old store.
    EXPECT_EQ(fileEntries(), (std::vector<std::string>{"userDefaultRoot", "languageid=4"}));
}

// A write that fails (the temporary file's place taken by a directory, as a full disk fails it)
// leaves the saved file as it was; the first failure is logged once and told once, also to a
// listener set after it; a success in between makes the next failure a new one.
TEST_F(UserDefault, AFailingWriteKeepsTheSavedFileAndIsToldOnce) {
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    store->setIntegerForKey("languageid", 2);
    store->flush();
    // The directory takes the name that the flush needs for its temporary file, so opening that
    // file fails while UserDefault.xml itself stays readable.
    const std::string blocker = filePath() + ".tmp";
    fs::create_directory(blocker);

    std::vector<std::string> told;
    store->setIntegerForKey("languageid", 3);
    testing::internal::CaptureStdout();
    // The first failure happens before any listener exists. It must be kept, so that the listener
    // set next still hears of it.
    store->flush();
    CCUserDefault::setWriteFaultListener(
        [&told](const std::string& reason) { told.push_back(reason); });
    // Twenty more failing flushes may add neither a message nor a log line.
    for (int i = 0; i < 20; ++i) store->flush();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(told, std::vector<std::string>{"Is a directory"});
    // Equal first and last positions mean that the phrase occurs at most once. The next check
    // requires the reason to be there, so an empty log cannot pass.
    EXPECT_EQ(log.find("cannot write"), log.rfind("cannot write")) << log;
    EXPECT_NE(log.find("Is a directory"), std::string::npos) << log;
    EXPECT_EQ(fileEntries(), (std::vector<std::string>{"userDefaultRoot", "languageid=2"}));

    fs::remove(blocker);
    // No setter is called before this flush. The value 3 from the failed attempt is still waiting
    // to be written and reaches the file now.
    store->flush();
    EXPECT_EQ(fileEntries(), (std::vector<std::string>{"userDefaultRoot", "languageid=3"}));
    fs::create_directory(blocker);
    store->setIntegerForKey("languageid", 4);
    // The success above ended the first fault, so this failure is a new one and is told. The flush
    // after it belongs to the same fault and adds nothing, which makes two in all.
    store->flush();
    store->flush();
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(fileEntries(), (std::vector<std::string>{"userDefaultRoot", "languageid=3"}));

    // The listener holds a reference to the local `told`, so it must be removed before the test
    // returns. The purge that follows may fail to write once more, with nobody listening.
    CCUserDefault::setWriteFaultListener(nullptr);
    CCUserDefault::purgeSharedUserDefault();
    fs::remove(blocker);
}

}  // namespace
