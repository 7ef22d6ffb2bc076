/*
 * Feeds the layout reader damaged bytes and checks that such a read gives no root and, nearly
 * everywhere, logs the cause. The bytes are either compiled layout text, cut short or holding an
 * entry the reader cannot take, or a header built by hand with raw numbers behind it. The
 * fixture's reads() runs the reader and overwrites the shared log, which logged() then searches,
 * so logged() speaks of the latest reads() alone. The last test names a file that does not exist
 * and drives the reader directly.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/CCNode.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "tests/engine/extension/LayoutTest.h"
#include "tools/ccb_writer/CCBWriter.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

class MalformedLayouts : public LayoutTest {
protected:
    // Reads the bytes; answers whether a root came back, and keeps the log. The root is cleaned
    // up as a dropped screen is, which ends its running sequence.
    bool reads(const std::string& bytes) {
        CCNode* root = nullptr;
        log = logOf([&] { root = readBytes(bytes); });
        if (root) root->cleanup();
        return root != nullptr;
    }
    bool logged(const std::string& text) const { return log.find(text) != std::string::npos; }

    // The header and a string table of the texts, no sequences, no auto-play: what comes next
    // is the root node record.
    static ccbwriter::Encoder header(const std::vector<std::string>& strings) {
        ccbwriter::Encoder out;
        out.bytes("ibcc");
        out.unsignedInt(3);
        out.unsignedInt(static_cast<uint32_t>(strings.size()));
        for (const std::string& text : strings) {
            // The length goes out as a zero byte and then one size byte, so a text must be shorter
            // than 256 bytes.
            out.byte(0);
            out.byte(static_cast<uint8_t>(text.size()));
            out.bytes(text);
        }
        out.unsignedInt(0);
        out.signedInt(-1);
        return out;
    }

    std::string log;
};

TEST_F(MalformedLayouts, EveryTruncationIsRefusedWithoutHarm) {
    solidFrame("f.png", 2, 2, kRed);
    const std::string whole = ccbwriter::compileLayoutText(R"(
        sequence 0 "intro" 1.5 chain 0
        autoplay 0
        node CCLayerColor root self {
          size contentSize 50 50 1
          colour color 10 20 30
          extra float speed 2.5
          timeline 0 { animate byte opacity { key 0 1 0  key 1.5 3 2.5 255 } }
          node CCSprite owner icon {
            spriteFrame displayFrame "" "f.png"
            timeline 0 { animate position position { key 0 1 0 0  key 1 9 10 10 } }
            position position 3.25 -7 4
          }
          node CCMenu { node CCMenuItemImage { menuCallback block "x" 1 } }
          node ParticleExt { floatVar life 1 0.5 colourVar startColor 1 1 1 1 0 0 0 0 }
        })");
    // The uncut file has to read first; otherwise the refusals below would say nothing about the
    // cut.
    ASSERT_TRUE(reads(whole)) << log;
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(reads(whole.substr(0, length))) << length;
        // Cuts of up to 8 bytes need only be refused; the log line is asked for from 9 bytes on.
        if (length > 8) {
            EXPECT_TRUE(logged("CCBReader: Damaged layout file")) << length << ": " << log;
        }
    }
}

TEST_F(MalformedLayouts, AStringIndexOutOfRangeAbandonsTheRead) {
    ccbwriter::Encoder file = header({"CCNode"});
    file.unsignedInt(5);  // the root's class: no string 5
    EXPECT_FALSE(reads(file.data()));
    EXPECT_TRUE(logged("string index out of range")) << log;
}

TEST_F(MalformedLayouts, APropertyTypeWithoutValueLayoutAbandonsTheRead) {
    // With no layout for type 27 the reader cannot tell where the value ends, so it gives up the
    // file instead of skipping one property.
    EXPECT_FALSE(reads(
        ccbwriter::compileLayoutText("node CCNode { integer tag 1  27 mystery  integer tag 2 }")));
    EXPECT_TRUE(logged("Unexpected property type: '27'!")) << log;
    EXPECT_TRUE(logged("a property type without a value layout")) << log;
}

TEST_F(MalformedLayouts, AClassWithoutLoaderAbandonsTheRead) {
    // The name differs from CCSprite in case alone, which shows that loaders are looked up by
    // exact spelling. Its siblings on both sides are readable, yet the whole tree is dropped.
    EXPECT_FALSE(reads(ccbwriter::compileLayoutText(
        "node CCNode { node CCNode { } node ccsprite { } node CCNode { } }")));
    EXPECT_TRUE(logged("no corresponding node loader for ccsprite")) << log;
}

TEST_F(MalformedLayouts, CountsBeyondTheDataEndTheReadAtOnce) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Writes a root node up to one of its counts and makes that count huge. The zeros fill the
    // counts before it: with 2 of them, timelines and properties are empty and the extra
    // properties claim 0xFFFFFFFF entries.
    auto hugeAfter = [](std::vector<std::string> strings, int zeros) {
        ccbwriter::Encoder file = header(strings);
        file.unsignedInt(0);  // class CCNode
        file.unsignedInt(0);  // no member
        for (int i = 0; i < zeros; ++i) file.unsignedInt(0);
        file.unsignedInt(0xFFFFFFFFu);
        return file.data();
    };
    // Built without header(), which would already have written a valid string count.
    ccbwriter::Encoder strings;
    strings.bytes("ibcc");
    strings.unsignedInt(3);
    strings.unsignedInt(0xFFFFFFFFu);
    const Case cases[] = {
        {"strings", strings.data()},
        {"timelines", hugeAfter({"CCNode"}, 0)},
        {"properties", hugeAfter({"CCNode"}, 1)},
        {"extra properties", hugeAfter({"CCNode"}, 2)},
        {"children", hugeAfter({"CCNode"}, 3)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(reads(c.bytes)) << c.what;
        EXPECT_TRUE(logged("CCBReader: Damaged layout file")) << c.what << ": " << log;
    }
}

TEST_F(MalformedLayouts, NodesNestedTooDeepAbandonTheRead) {
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "node CCNode { ";
        for (int i = 0; i < depth; ++i) text += "} ";
        return ccbwriter::compileLayoutText(text);
    };
    // The limit counts levels below the root, so a chain of kMaxNodeDepth + 1 nodes is the longest
    // that reads.
    EXPECT_TRUE(reads(nested(CCBReader::kMaxNodeDepth + 1))) << log;
    EXPECT_FALSE(reads(nested(CCBReader::kMaxNodeDepth + 2)));
    EXPECT_TRUE(logged("nodes nested too deep")) << log;
}

TEST_F(MalformedLayouts, AMissingFileGivesNoRootButAManager) {
    auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    reader->autorelease();
    CCBAnimationManager* out = nullptr;
    CCNode* root = nullptr;
    logOf([&] { root = reader->readNodeGraphFromFile("layout/absent.ccbi", nullptr, &out); });
    EXPECT_EQ(root, nullptr);
    EXPECT_NE(out, nullptr);
    // The manager handed out is the reader's own, even though the read failed.
    EXPECT_EQ(out, reader->getAnimationManager());
}

}  // namespace
