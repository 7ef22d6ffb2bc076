#include "tests/app/LiveLegibility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CCNode.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "tests/support/ViewTest.h"

namespace {

// The mirror rule on a picture with words and a label, each under a parent that turns left and
// right or not.
class LiveLegibilityMirror : public ViewTest {
protected:
    void TearDown() override {
        ViewTest::TearDown();
        CCTextureCache::purgeSharedTextureCache();
    }

    // A plain 40 x 20 picture that, to the rule, carries the word "Mage".
    CCTexture2D* wordedTexture() {
        const std::vector<uint32_t> texels(40 * 20, 0xff336699);
        auto* made = new CCTexture2D();
        EXPECT_TRUE(made->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 40, 20,
                                       CCSize(40, 20)));
        made->autorelease();
        return made;
    }

    static CCSprite* spriteOf(CCTexture2D* texture) {
        auto* sprite = new CCSprite();
        EXPECT_TRUE(sprite->initWithTexture(texture));
        sprite->autorelease();
        return sprite;
    }

    std::vector<std::string> faultsOf(CCNode* root) {
        legibility::Rules rules;
        rules.visible = CCRect(0, 0, 1000, 1000);
        return legibility::readingFaults(root, pictures, rules);
    }

    // A parent at the middle of the area, mirrored or not, holding the node.
    static CCNode* holder(CCNode* node, bool mirrored) {
        CCNode* parent = CCNode::create();
        parent->setPosition(CCPoint(500, 500));
        parent->setScaleX(mirrored ? -1.0f : 1.0f);
        parent->addChild(node);
        return parent;
    }

    static bool readsBackwards(const std::vector<std::string>& faults) {
        for (const std::string& fault : faults)
            if (fault.find("is drawn mirrored: its words read backwards") != std::string::npos)
                return true;
        return false;
    }

    legibility::Pictures pictures;
};

TEST_F(LiveLegibilityMirror, APictureWithWordsReadsBackwardsOnlyWhereNothingTurnsItBack) {
    struct Case {
        const char* what;
        bool parentMirrored;
        bool spriteFlipped;
        bool paintedMirrored;
        bool backwards;
    };
    const Case cases[] = {
        {"plain", false, false, false, false},
        {"under a mirrored parent", true, false, false, true},
        {"under a mirrored parent, flipped back", true, true, false, false},
        {"flipped on a plain parent", false, true, false, true},
        {"painted mirrored, under a mirrored parent", true, false, true, false},
        {"painted mirrored, on a plain parent", false, false, true, true},
    };
    for (const Case& c : cases) {
        CCTexture2D* texture = wordedTexture();
        pictures = {};
        pictures.words[texture] = {"Mage", CCSize(30, 12)};
        if (c.paintedMirrored) pictures.mirrored.insert(texture);
        CCSprite* sprite = spriteOf(texture);
        sprite->setFlipX(c.spriteFlipped);
        EXPECT_EQ(readsBackwards(faultsOf(holder(sprite, c.parentMirrored))), c.backwards)
            << c.what;
    }
}

TEST_F(LiveLegibilityMirror, APictureWithoutWordsMayBeMirrored) {
    CCSprite* sprite = spriteOf(wordedTexture());
    EXPECT_FALSE(readsBackwards(faultsOf(holder(sprite, true))));
}

TEST_F(LiveLegibilityMirror, ALabelReadsBackwardsUnderAMirrorUnlessFlippedBack) {
    for (const bool flipped : {false, true}) {
        CCLabelTTF* label = CCLabelTTF::create("Mage", "Arial", 16);
        label->setFlipX(flipped);
        EXPECT_EQ(readsBackwards(faultsOf(holder(label, true))), !flipped)
            << (flipped ? "flipped back" : "not flipped");
    }
    EXPECT_FALSE(readsBackwards(faultsOf(holder(CCLabelTTF::create("Mage", "Arial", 16), false))));
}

}  // namespace
