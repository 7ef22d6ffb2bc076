/*
 * Loads property lists from a sandboxed bundle through CCDictionary and checks conversion,
 * rejection, the nesting limit and ownership. Each text is written to data/list.plist and found
 * again as "list.plist", because SetUp makes "data" the resource directory. Scalars come back as
 * CCString, containers as CCDictionary or CCArray. Pooled results stay usable until TearDown
 * purges the pools.
 */
#include "engine/core/CCPropertyList.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCString.h"
#include "tests/support/FileSandbox.h"

namespace {

// The counts and indexes in the tests depend on this text. It puts a date inside both a dict and
// an array, and includes an escaped ampersand and an empty string. The truncated case cuts it
// after 300 characters, inside the hero_01.png entry, so a longer head would move the cut.
const char kFrames[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>hero_01.png</key>
        <dict>
            <key>frame</key>
            <string>{{2,2},{64,96}}</string>
            <key>rotated</key>
            <true/>
            <key>trimmed</key>
            <false/>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key>
        <integer>2</integer>
        <key>scale</key>
        <real>0.5</real>
        <key>textureFileName</key>
        <string>heroes &amp; villains.png</string>
        <key>created</key>
        <date>2013-05-01T12:00:00Z</date>
        <key>thumbnail</key>
        <data>AAECAw==</data>
    </dict>
    <!-- arrays hold any value and skip dates and data alike -->
    <key>delays</key>
    <array>
        <integer>-3</integer>
        <real>1.0</real>
        <real>0.1</real>
        <date>2013-05-01T12:00:00Z</date>
        <array><string>nested</string></array>
        <dict><key>k</key><string></string></dict>
    </array>
</dict>
</plist>
)";

// A top dict whose one key holds arrays nested `depth` deep.
std::string nestedArraysIn(int depth) {
    // The surrounding dict counts towards the nesting as well, so `depth` arrays make depth + 1
    // nested containers.
    std::string body = "<plist><dict><key>a</key>";
    for (int i = 0; i < depth; ++i) body += "<array>";
    for (int i = 0; i < depth; ++i) body += "</array>";
    return body + "</dict></plist>";
}

class PropertyList : public ::testing::Test {
protected:
    void SetUp() override {
        // createWithContentsOfFile returns autoreleased objects, so a pool has to exist before a
        // test reads anything.
        CCPoolManager::sharedPoolManager()->push();
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
    }
    void TearDown() override { CCPoolManager::purgePoolManager(); }

    // Each call overwrites the same file. The returned dictionary belongs to the pool: do not
    // release it, and do not keep it beyond the test.
    CCDictionary* readText(const std::string& text) {
        sandbox.bundle().write("data/list.plist", text);
        return CCDictionary::createWithContentsOfFile("list.plist");
    }

    // A missing key or a value of another type gives the marker text, so a comparison fails with a
    // readable message instead of following a null pointer.
    static std::string text(CCObject* object) {
        auto* string = dynamic_cast<CCString*>(object);
        return string ? string->m_sString : "<not a string>";
    }

    FileSandbox sandbox;
};

TEST_F(PropertyList, ConvertsEveryValueKindInFileOrder) {
    CCDictionary* list = readText(kFrames);
    ASSERT_EQ(list->count(), 3u);
    // "frames" is the first key in the file, so the dictionary keeps the order of insertion.
    EXPECT_STREQ(list->firstElement()->getStrKey(), "frames");

    auto* frames = dynamic_cast<CCDictionary*>(list->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    auto* hero = dynamic_cast<CCDictionary*>(frames->objectForKey("hero_01.png"));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(text(hero->objectForKey("frame")), "{{2,2},{64,96}}");
    // Booleans have no type of their own after loading: true becomes the text "1" and false
    // becomes "0".
    EXPECT_EQ(text(hero->objectForKey("rotated")), "1");
    EXPECT_EQ(text(hero->objectForKey("trimmed")), "0");

    auto* metadata = dynamic_cast<CCDictionary*>(list->objectForKey("metadata"));
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(metadata->count(), 3u);  // the date and the data are left out
    EXPECT_EQ(text(metadata->objectForKey("format")), "2");
    EXPECT_EQ(text(metadata->objectForKey("scale")), "0.5");
    EXPECT_EQ(text(metadata->objectForKey("textureFileName")), "heroes & villains.png");

    auto* delays = dynamic_cast<CCArray*>(list->objectForKey("delays"));
    ASSERT_NE(delays, nullptr);
    // Six elements less the skipped date leave five. No gap remains, so the nested array moves
    // from position 4 in the file to index 3.
    ASSERT_EQ(delays->count(), 5u);
    EXPECT_EQ(text(delays->objectAtIndex(0)), "-3");
    // "1.0" comes back as "1" while "0.1" stays as it is, so a real is written anew from its value
    // and its source text is not kept.
    EXPECT_EQ(text(delays->objectAtIndex(1)), "1");
    EXPECT_EQ(text(delays->objectAtIndex(2)), "0.1");
    auto* nested = dynamic_cast<CCArray*>(delays->objectAtIndex(3));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(text(nested->objectAtIndex(0)), "nested");
    auto* inner = dynamic_cast<CCDictionary*>(delays->objectAtIndex(4));
    ASSERT_NE(inner, nullptr);
    // An empty string is still a value. Had it been dropped, the marker text would come back here.
    EXPECT_EQ(text(inner->objectForKey("k")), "");
}

TEST_F(PropertyList, UnreadableFilesGiveAnEmptyDictionary) {
    struct Case {
        const char* what;
        std::string text;
    };
    // A single bad entry empties the whole result; nothing read before the error is kept. The
    // numbers must be complete, so "12abc" is refused here although CCString::intValue would take
    // its leading 12.
    const Case cases[] = {
        {"not XML", "bplist00\x01\x02"},
        {"truncated", std::string(kFrames).substr(0, 300)},
        {"array at the top", "<plist><array><string>a</string></array></plist>"},
        {"key without a value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without a key", "<plist><dict><string>a</string></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><float>1</float></dict></plist>"},
        {"integer that is no number",
         "<plist><dict><key>a</key><integer>12abc</integer></dict></plist>"},
        {"integer beyond 64 bits",
         "<plist><dict><key>a</key><integer>99999999999999999999</integer></dict></plist>"},
        {"real that is no number", "<plist><dict><key>a</key><real>x</real></dict></plist>"},
        {"nested too deep", nestedArraysIn(CCPropertyList::kMaxDepth)},
    };
    for (const auto& c : cases) {
        CCDictionary* list = readText(c.text);
        // Failure is never reported as null, so callers may ask for count() straight away. The
        // price is that a failed read looks like an empty list.
        ASSERT_NE(list, nullptr) << c.what;
        EXPECT_EQ(list->count(), 0u) << c.what;
    }
    EXPECT_EQ(CCDictionary::createWithContentsOfFile("missing.plist")->count(), 0u);
    EXPECT_TRUE(sandbox.alerts().empty());  // property lists never show the read-failure box
}

TEST_F(PropertyList, TheDeepestAcceptedNestingReads) {
    // kMaxDepth - 1 arrays and the top dict make exactly kMaxDepth containers. With one more
    // array, the "nested too deep" case above is refused.
    EXPECT_EQ(readText(nestedArraysIn(CCPropertyList::kMaxDepth - 1))->count(), 1u);
}

TEST_F(PropertyList, TheThreadSafeCreatorHandsOverOwnership) {
    sandbox.bundle().write("data/list.plist", kFrames);
    CCDictionary* owned = CCDictionary::createWithContentsOfFileThreadSafe("list.plist");
    // One reference and no pending autorelease: the caller owns the dictionary and has to release
    // it, as happens below. The ordinary creator leaves that to the pool.
    EXPECT_EQ(owned->retainCount(), 1u);
    EXPECT_EQ(owned->m_uAutoReleaseCount, 0u);
    EXPECT_EQ(owned->count(), 3u);
    owned->release();

    CCDictionary* pooled = CCDictionary::createWithContentsOfFile("list.plist");
    EXPECT_EQ(pooled->m_uAutoReleaseCount, 1u);
}

}  // namespace
