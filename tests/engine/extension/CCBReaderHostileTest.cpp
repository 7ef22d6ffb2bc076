// Layouts written to hurt: files that nest themselves or multiply their nodes, timelines of a
// hundred thousand keyframes, easing options and floats that the curves and conversions cannot
// take. Each is refused or bounded, with a line in the log.
#include <string>

#include <gtest/gtest.h>

#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBFile.h"
#include "engine/extension/CCBReader.h"
#include "tests/engine/extension/LayoutTest.h"
#include "tools/ccb_writer/CCBWriter.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

class HostileLayouts : public LayoutTest {
protected:
    static CCNode* child(CCNode* node, unsigned int index) {
        return static_cast<CCNode*>(node->getChildren()->objectAtIndex(index));
    }
    static size_t occurrences(const std::string& text, const std::string& part) {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
};

TEST_F(HostileLayouts, ALayoutNamedByItselfOrByALayoutItIsNestedInIsNotReadAgain) {
    // A hundred bytes: four placeholders of the file itself, which the nesting limit alone let
    // grow to 4^8 nested reads.
    writeLayout("layout/self.ccbi", R"(
        node CCNode {
          node CCBFile { ccbFile ccbFile "layout/self.ccbi" }
          node CCBFile { ccbFile ccbFile "layout/self.ccbi" }
          node CCBFile { ccbFile ccbFile "layout/self.ccbi" }
          node CCBFile { ccbFile ccbFile "layout/self.ccbi" }
        })");
    CCNode* root = nullptr;
    std::string log = logOf([&] { root = read("layout/self.ccbi"); });
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 4u);
    for (unsigned int i = 0; i < 4; ++i) {
        auto* placeholder = dynamic_cast<CCBFile*>(child(root, i));
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->getEmbeddedNode(), nullptr);
        EXPECT_EQ(placeholder->getChildrenCount(), 0u);
    }
    EXPECT_EQ(occurrences(log, "Layout layout/self.ccbi is nested in itself; not read"), 4u) << log;

    // A ring of two: the outer file comes back inside the inner one.
    writeLayout("layout/a.ccbi", R"(node CCNode { node CCBFile { ccbFile ccbFile "layout/b" } })");
    writeLayout("layout/b.ccbi", R"(node CCNode { node CCBFile { ccbFile ccbFile "layout/a" } })");
    log = logOf([&] { root = read("layout/a.ccbi"); });
    ASSERT_NE(root, nullptr);
    CCNode* inner = child(root, 0);
    EXPECT_EQ(dynamic_cast<CCBFile*>(inner), nullptr);  // b's root took the placeholder's place
    auto* back = dynamic_cast<CCBFile*>(child(inner, 0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getEmbeddedNode(), nullptr);
    EXPECT_EQ(occurrences(log, "Layout layout/a.ccbi is nested in itself; not read"), 1u) << log;
}

TEST_F(HostileLayouts, NestingThatMultipliesItsNodesEndsAtTheNodeBudget) {
    // Level i holds four placeholders of level i + 1, the last level a single node: no file
    // names itself, and every level is within the nesting limit.
    auto writeLevels = [this](const std::string& prefix, int levels) {
        for (int i = 0; i < levels; ++i) {
            const std::string next = "\"layout/" + prefix + std::to_string(i + 1) + "\"";
            std::string text = "node CCNode {";
            for (int k = 0; k < 4; ++k) text += " node CCBFile { ccbFile ccbFile " + next + " }";
            writeLayout("layout/" + prefix + std::to_string(i) + ".ccbi", text + " }");
        }
        writeLayout("layout/" + prefix + std::to_string(levels) + ".ccbi", "node CCNode { }");
    };
    // Five levels: 1,705 placeholders and roots, 1,024 leaves.
    writeLevels("small", 5);
    CCNode* root = nullptr;
    std::string log = logOf([&] { root = read("layout/small0.ccbi"); });
    ASSERT_NE(root, nullptr) << log;
    CCNode* leaf = root;
    for (int level = 0; level < 5; ++level) leaf = child(leaf, 3);
    EXPECT_EQ(leaf->getChildrenCount(), 0u);

    // Eight levels would make 174,761 nodes.
    writeLevels("large", CCBReader::kMaxNestedLayoutDepth);
    log = logOf([&] { root = read("layout/large0.ccbi"); });
    EXPECT_EQ(root, nullptr);
    EXPECT_NE(log.find("more nodes than one read may make"), std::string::npos) << log;
}

TEST_F(HostileLayouts, AnOpacityTimelineOfAHundredThousandKeyframesRunsToItsLastValue) {
    // Keyframes every 10 ms over 1,000 s; the opacity steps up by one every thousand of them.
    constexpr int kKeyframes = 100000;
    ccbwriter::Layout layout;
    layout.sequences.push_back({1000, "long", 0, -1});
    layout.autoPlayId = 0;
    layout.root.className = "CCLayerColor";
    ccbwriter::AnimatedProperty opacity{"opacity", 12, {}};
    for (int k = 0; k < kKeyframes; ++k) {
        ccbwriter::Keyframe keyframe;
        keyframe.time = static_cast<float>(k) / 100;
        keyframe.value.numbers = {static_cast<double>(k / 1000)};
        opacity.keyframes.push_back(keyframe);
    }
    layout.root.timelines.push_back({0, {opacity}});
    CCNode* root = readBytes(ccbwriter::writeLayout(layout));
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    auto* rgba = dynamic_cast<CCRGBAProtocol*>(root);

    frames->step();  // the timeline's first step
    EXPECT_EQ(rgba->getOpacity(), 0);
    frames->stepBy(15);
    EXPECT_EQ(rgba->getOpacity(), 1);
    frames->stepBy(540.5f);
    EXPECT_EQ(rgba->getOpacity(), 55);
    frames->stepBy(500);  // past the end: every keyframe ran to its end in this frame
    EXPECT_EQ(rgba->getOpacity(), 99);
    EXPECT_EQ(root->getActionByTag(CCBAnimationManager::kCCBActionTag), nullptr);
    root->cleanup();
}

TEST_F(HostileLayouts, EasingOptionsTheCurvesCannotTakeAreReplaced) {
    // An in curve of rate -5 starts at infinity; elastic in and out curves divide by the period.
    writeLayout("layout/ease.ccbi", R"(
        sequence 0 "ease" 4
        autoplay 0
        node CCLayerColor {
          timeline 0 { animate byte opacity {
            key 0 2 -5 0
            key 1 5 0 255
            key 2 6 1e-30 0
            key 3 3 2 255
            key 4 1 0
          } }
        })");
    CCNode* root = nullptr;
    const std::string log = logOf([&] { root = read("layout/ease.ccbi"); });
    ASSERT_NE(root, nullptr);
    EXPECT_NE(log.find("Easing option -5 of easing type 2 in layout/ease.ccbi replaced by 0"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Easing option 0 of easing type 5"), std::string::npos) << log;
    EXPECT_NE(log.find("Easing option 1e-30 of easing type 6"), std::string::npos) << log;
    EXPECT_EQ(occurrences(log, "replaced by"), 3u) << log;  // rate 2 is a rate

    // Played frame by frame through every curve.
    scene->addChild(root);
    frames->step(4 * 60 + 1);
    EXPECT_EQ(dynamic_cast<CCRGBAProtocol*>(root)->getOpacity(), 0);
    root->cleanup();
}

TEST_F(HostileLayouts, FloatsNotFiniteOrBeyondAMillionAbandonTheRead) {
    const char* const refused[] = {
        "node CCScrollView { position position 1e30 0 0 }",
        "node CCScrollView { position position nan 0 0 }",
        "node CCScrollView { size contentSize 3.6e20 10 0 }",
        "node CCNode { lockedScale scale inf 1 0 }",
        R"(sequence 0 "s" 1  node CCNode { timeline 0 { animate byte opacity {
             key 0 2 nan 0  key 1 1 255 } } })",
        R"(sequence 0 "s" 1  node CCNode { timeline 0 { animate byte opacity {
             key -inf 1 0  key 1 1 255 } } })",
        R"(sequence 0 "s" 1e7  node CCNode { })",
    };
    for (const char* text : refused) {
        CCNode* root = nullptr;
        const std::string log =
            logOf([&] { root = readBytes(ccbwriter::compileLayoutText(text)); });
        EXPECT_EQ(root, nullptr) << text;
        EXPECT_NE(log.find("a float that is not finite or beyond a million"), std::string::npos)
            << text << ": " << log;
    }
    // A million itself is still a float of a layout.
    CCNode* root = readBytes(
        ccbwriter::compileLayoutText("node CCScrollView { position position -1e6 1e6 0 }"));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->getPosition().equals(CCPoint(-1e6f, 1e6f)));
}

}  // namespace
