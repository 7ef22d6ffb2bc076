/*
 * Builds unit sprites from small layout texts and checks what states, barrel angles and storage
 * fills make of them. A state and a direction are resolved to a sequence name, a mirroring and the
 * direction really shown; setState then plays that sequence, switches particles and passes states
 * on to attached soldiers. The barrel and storage tests compare displayed frames, while the last
 * tests cover the tree walks for highlight, flash and colour shift. Tests register the frames a
 * layout needs before they load it.
 */
#include "game/world/UnitSprite.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/CCActionInterval.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBSequence.h"
#include "engine/nodes/CCParticleSystem.h"
#include "engine/render/CCSpriteFrame.h"
#include "tests/game/world/MapUnitsTest.h"

namespace {

// A body whose timeline shows one frame per sequence; std_2 shows a frame red on its left half
// and blue on its right. Of the names only std_0, std_2, run_4, kat, xle and xlc are states in
// columns 0..4.
const char* const kBodyLayout = R"(
sequence 0 std_0 1
sequence 1 std_2 1
sequence 2 run_4 1
sequence 3 kat 1
sequence 4 kat_7 1
sequence 5 foo_1 1
sequence 6 xle 1
sequence 7 xlc 1
node UnitSprite {
  spriteFrame displayFrame "" "red.png"
  timeline 0 { animate spriteFrame displayFrame { key 0 1 "" "red.png" } }
  timeline 1 { animate spriteFrame displayFrame { key 0 1 "" "split.png" } }
}
)";

// A soldier with a standing, an attacking and a ready sequence.
const char* const kSoldierLayout = R"(
sequence 0 std_0 1
sequence 1 kat_0 1
sequence 2 rdy_0 1
node UnitSprite {
  spriteFrame displayFrame "" "red.png"
  timeline 0 { animate spriteFrame displayFrame { key 0 1 "" "red.png" } }
}
)";

class UnitSprites : public MapUnitsTest {
protected:
    void SetUp() override {
        MapUnitsTest::SetUp();
        red = solidFrame("red.png", kRed);
        splitFrame("split.png", kRed, kBlue, 16, 8);
        writeLayout("unit/soldier.ccbi", kSoldierLayout);
    }

    // Reads the description as a unit sprite and puts it on the running scene, which cleans
    // it up at the end.
    UnitSprite* load(const std::string& description,
                     const std::map<std::string, float>* speeds = nullptr) {
        // Every call overwrites the same file, so a layout lasts there only until the next load.
        // The result is null when the layout cannot be turned into a unit sprite; otherwise the
        // scene keeps the sprite alive.
        writeLayout("unit/body.ccbi", description);
        UnitSprite* sprite = UnitSprite::createFromLayout("unit/body.ccbi", speeds);
        if (sprite) scene->addChild(sprite);
        return sprite;
    }
    static std::string running(UnitSprite* sprite) {
        CCBSequence* sequence = sprite->animationManager()->getRunningSequence();
        return sequence ? sequence->getName() : "";
    }
    static UnitSprite* soldier(UnitSprite* sprite, unsigned int index) {
        return static_cast<UnitSprite*>(sprite->soldiers()->objectAtIndex(index));
    }

    CCSpriteFrame* red = nullptr;
};

// Sequences exist for columns 0 to 4 only; the directions beyond are drawn mirrored, 6 from column
// 2. When the wanted column is missing, the nearest one is taken, the lower one on a tie: state 0
// in direction 1 has std_0 and std_2 each one step away and takes std_0.
TEST_F(UnitSprites, StatesFindTheNearestColumnAndMirrorTheRightFacingDirections) {
    UnitSprite* sprite = load(kBodyLayout);
    ASSERT_NE(sprite, nullptr);
    ASSERT_TRUE(sprite->hasAnimations());

    struct Case {
        int state, direction;
        const char* name;  // null: no sequence
        bool mirrored;
        int shown;
    };
    const Case cases[] = {
        {0, 1, "std_0", false, 0},  // distance 1, the lower column first
        {0, 6, "std_2", true, 6},
        {1, 0, "run_4", false, 4},  // distance 4
        {2, 0, "kat", false, 0},    // no "_": column 0
        {2, 4, "kat", false, 0},    // kat_7 is no column
        {6, 3, "xle", false, 0},
        {8, 7, "xlc", true, 4},     // a mirrored fallback to column 0
                                    // shows 4
        {7, 0, nullptr, false, 0},  // "xlf": none in the layout
        {-1, 0, nullptr, false, 0},
        {18, 0, nullptr, false, 0},
        {0, -1, nullptr, false, 0},
        {0, 8, nullptr, false, 0},
    };
    for (const Case& c : cases) {
        std::string name;
        bool mirrored = false;
        int shown = -1;
        const bool found = sprite->findSequence(c.state, c.direction, name, mirrored, shown);
        ASSERT_EQ(found, c.name != nullptr) << c.state << " " << c.direction;
        // resolvedDirection must agree with the shown direction of findSequence and give -1 where
        // that fails. The outputs of a failed search are not read.
        EXPECT_EQ(sprite->resolvedDirection(c.state, c.direction), found ? c.shown : -1);
        if (!found) continue;
        EXPECT_EQ(name, c.name) << c.state << " " << c.direction;
        EXPECT_EQ(mirrored, c.mirrored) << c.state << " " << c.direction;
        EXPECT_EQ(shown, c.shown) << c.state << " " << c.direction;
    }

    sprite->setState(0, 6);
    EXPECT_EQ(running(sprite), "std_2");
    EXPECT_TRUE(sprite->isFlipX());
    sprite->setState(1, 0);
    EXPECT_EQ(running(sprite), "run_4");
    EXPECT_FALSE(sprite->isFlipX());
    sprite->setState(0, -1);  // keeps direction 0
    EXPECT_EQ(sprite->direction(), 0);
    EXPECT_EQ(running(sprite), "std_0");
    // A state without sequences leaves the running one and its mirroring.
    sprite->setState(0, 6);
    // State and direction are stored even though no sequence matches, so the sprite reports state
    // 7 while std_2 from direction 6 goes on showing.
    sprite->setState(7, 2);
    EXPECT_EQ(sprite->state(), 7);
    EXPECT_EQ(sprite->direction(), 2);
    EXPECT_EQ(running(sprite), "std_2");
    EXPECT_TRUE(sprite->isFlipX());
}

TEST_F(UnitSprites, DirectionSixDrawsColumnTwoMirrored) {
    UnitSprite* sprite = load(kBodyLayout);
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(centre());
    sprite->setScale(2);
    sprite->setState(0, 2);
    frames->step();
    // At scale 2 the 16 by 8 frame covers 32 by 16 pixels, so 4 pixels left and right of the
    // centre lie well inside the two halves.
    EXPECT_EQ(pixel(kWidth / 2 - 4, kHeight / 2), kRed);
    EXPECT_EQ(pixel(kWidth / 2 + 4, kHeight / 2), kBlue);
    sprite->setState(0, 6);
    frames->step();
    EXPECT_EQ(pixel(kWidth / 2 - 4, kHeight / 2), kBlue);
    EXPECT_EQ(pixel(kWidth / 2 + 4, kHeight / 2), kRed);
}

// The layout's only sequence is the auto-play one, and idle is not taken for a state, so it keeps
// running through the states set here. The particle systems still react: state 13 starts the one
// with tag 6 and stops the one with tag 7, state 14 does the reverse. A duration of -1 makes them
// endless, so a system found inactive was stopped by the state.
TEST_F(UnitSprites, ALoneAutoPlaySequenceIsNoStateButParticlesStillFollow) {
    UnitSprite* sprite = load(R"(
        sequence 0 idle 1
        autoplay 0
        node UnitSprite {
          spriteFrame displayFrame "" "red.png"
          timeline 0 { animate spriteFrame displayFrame { key 0 1 "" "red.png" } }
          node CCNode {
            node CCParticleSystemQuad { integer tag 6  float duration -1 }
          }
          node CCParticleSystemQuad { integer tag 7  float duration -1 }
          node CCSprite { integer tag 6 }
        })");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->hasAnimations());
    EXPECT_EQ(sprite->resolvedDirection(0, 0), -1);
    // Only particle systems count, wherever they lie in the tree.
    ASSERT_EQ(sprite->workParticles().size(), 1u);
    ASSERT_EQ(sprite->stopParticles().size(), 1u);
    CCParticleSystem* work = sprite->workParticles()[0];
    CCParticleSystem* idle = sprite->stopParticles()[0];

    sprite->setState(14, 0);
    EXPECT_FALSE(work->isActive());
    EXPECT_TRUE(idle->isActive());
    EXPECT_EQ(running(sprite), "idle");
    sprite->setState(13, 0);
    EXPECT_TRUE(work->isActive());
    EXPECT_FALSE(idle->isActive());
    sprite->setState(1, 0);  // other states leave the particles alone
    EXPECT_TRUE(work->isActive());
    EXPECT_FALSE(idle->isActive());
    EXPECT_EQ(running(sprite), "idle");
}

// autoplay names sequence 0, lei_0, yet std_0 is the one that starts. The speed table is keyed by
// the name without its column: at 2.0 the 0.4 s of run_0 take 0.2 s, so it is still running at the
// first check and over at the second, where at normal speed it would have 0.15 s to go.
TEST_F(UnitSprites, TheFirstStdSequenceAutoPlaysAndSpeedsApply) {
    const std::map<std::string, float> speeds{{"run", 2.0f}};
    UnitSprite* sprite = load(R"(
        sequence 0 lei_0 1
        sequence 1 std_0 0.4
        sequence 2 run_0 0.4
        autoplay 0
        node UnitSprite {
          spriteFrame displayFrame "" "red.png"
          timeline 0 { animate spriteFrame displayFrame { key 0 1 "" "red.png" } }
        })",
                              &speeds);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->hasAnimations());
    EXPECT_EQ(running(sprite), "std_0");
    sprite->setState(1, 0);
    frames->step(15);
    EXPECT_EQ(running(sprite), "run_0");
    frames->step(10);  // 0.25 s: the 0.4 s sequence at double speed is over
    EXPECT_EQ(running(sprite), "");
}

TEST_F(UnitSprites, BarrelFramesCoverHalfATurnAndMirrorTheOther) {
    CCSpriteFrame* barrel[4];
    for (int i = 0; i < 4; ++i)
        barrel[i] = solidFrame("sprit/building/gun_0" + std::to_string(i + 1) + ".png", kGreen);
    // The plain name gun is looked up in sprit/building with numbers from 01, whereas eff/one in
    // the next test is used as a path of its own.
    UnitSprite* sprite = load(R"(node UnitSprite { extra string barrel "gun" })");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->barrel(), nullptr);
    EXPECT_EQ(sprite->barrel()->getZOrder(), 1);
    ASSERT_EQ(sprite->barrelFrames()->count(), 4u);

    struct Case {
        float angle;
        int frame;
        bool mirrored;
    };
    // Unmirrored frames run from the first at -90 through 180 to the fourth at 90; the other half
    // turn, seen here at 0, reuses them mirrored. Angles outside one turn are brought back: -450 +
    // 360 = -90, and 269 - 360 = -91, which still shows the first frame.
    const Case cases[] = {{-90, 0, false}, {0, 2, true},     {90, 3, false},
                          {180, 1, false}, {-450, 0, false}, {269, 0, false}};
    for (const Case& c : cases) {
        sprite->setBarrelAngle(c.angle);
        EXPECT_TRUE(sprite->barrel()->isFrameDisplayed(barrel[c.frame])) << c.angle;
        EXPECT_EQ(sprite->barrel()->isFlipX(), c.mirrored) << c.angle;
    }
}

TEST_F(UnitSprites, ABarrelOfOneFrameNeverMirrorsAndOneWithoutFramesKeepsOnlyTheAngle) {
    CCSpriteFrame* only = solidFrame("eff/one_01.png", kGreen);
    UnitSprite* single = load(R"(node UnitSprite { extra string barrel "eff/one" })");
    ASSERT_NE(single, nullptr);
    ASSERT_EQ(single->barrelFrames()->count(), 1u);
    for (float angle : {0.0f, 45.0f, 180.0f, 300.0f}) {
        single->setBarrelAngle(angle);
        EXPECT_TRUE(single->barrel()->isFrameDisplayed(only)) << angle;
        EXPECT_FALSE(single->barrel()->isFlipX()) << angle;
    }

    // A child with tag 11 serves as the barrel even without frames. Setting the angle then only
    // stores it, and the child keeps its picture.
    UnitSprite* bare = load(R"(node UnitSprite {
        node CCSprite { integer tag 11  spriteFrame displayFrame "" "red.png" } })");
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(bare->barrel(), nullptr);
    bare->setBarrelAngle(30);
    EXPECT_EQ(bare->barrelAngle(), 30);
    EXPECT_TRUE(bare->barrel()->isFrameDisplayed(red));

    // No frame 01: no frames and, without a tag-11 child, no barrel.
    UnitSprite* none = load(R"(node UnitSprite { extra string barrel "missing" })");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->barrel(), nullptr);
    none->setBarrelAngle(10);
    EXPECT_EQ(none->barrelAngle(), 10);
}

TEST_F(UnitSprites, StorageShowsTheFirstFrameNotBelowTheFill) {
    CCSpriteFrame* fill[11] = {};
    for (int i : {1, 5, 10})
        fill[i] = solidFrame(i < 10 ? "sprit/building/silo_0" + std::to_string(i) + ".png"
                                    : "sprit/building/silo_10.png",
                             kGreen);
    // The second property finds no frames, the third no tag-2 child: both are dropped.
    UnitSprite* sprite = load(R"(node UnitSprite {
        extra string storage_a "silo"
        extra string storage_b "none"
        extra string storage_c "silo"
        node CCSprite { integer tag 2 }
        node CCNode { integer tag 2 }
        node CCSprite { integer tag 2 }
    })");
    ASSERT_NE(sprite, nullptr);
    // The plain CCNode is no candidate, so there are two sprites for three properties. storage_b
    // uses up the second although it finds no frames, which leaves none for storage_c; only
    // storage_a with the first sprite survives.
    ASSERT_EQ(sprite->storageEntries().size(), 1u);
    const UnitSprite::StorageEntry& entry = sprite->storageEntries()[0];
    EXPECT_EQ(entry.frameIndices, (std::vector<int>{1, 5, 10}));
    EXPECT_EQ(entry.currentIndex, -1);

    struct Case {
        float ratio;
        int frame;
    };
    // The fill is compared in tenths: 0.3 gives 3, and the first of 1, 5 and 10 that is not below
    // it is 5; 0.15 gives 1.5, which passes 1 by, so it shows 5 too. Above 1 the last frame stays.
    for (const Case& c :
         {Case{0.3f, 5}, Case{0.9f, 10}, Case{1.2f, 10}, Case{0, 1}, Case{0.15f, 5}}) {
        sprite->setStorageFill(c.ratio);
        EXPECT_EQ(sprite->storageEntries()[0].currentIndex, c.frame) << c.ratio;
        EXPECT_TRUE(entry.node->isFrameDisplayed(fill[c.frame])) << c.ratio;
    }
}

TEST_F(UnitSprites, AttackPicksOneRandomSoldierAndStopTurnsThemToTheViewer) {
    UnitSprite* sprite = load(R"(
        sequence 0 std_0 1
        sequence 1 kat_0 1
        node UnitSprite {
          extra string soldier "unit/soldier.ccbi"
          spriteFrame displayFrame "" "red.png"
          timeline 0 { animate spriteFrame displayFrame { key 0 1 "" "red.png" } }
          node CCNode { integer tag 3 }
          node CCNode { integer tag 3 }
          node CCNode { integer tag 3 }
        })");
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->soldiers()->count(), 3u);
    for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(soldier(sprite, i)->getParent()->getTag(), 3);

    // The same seed is set twice, so the number drawn here is the one setState draws first, and
    // the choice of the soldier has to use that draw. Dividing by 2^31 gives a value below 1, so
    // three times it cuts down to 0, 1 or 2. This counts on a RAND_MAX of 2^31 - 1.
    std::srand(7);
    const auto picked = static_cast<unsigned int>(3 * (std::rand() * 0x1p-31));
    std::srand(7);
    sprite->setState(2, 1);
    EXPECT_EQ(running(sprite), "kat_0");
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(soldier(sprite, i)->state(), i == picked ? 2 : 12) << i;
        EXPECT_EQ(soldier(sprite, i)->direction(), 1) << i;
    }
    EXPECT_EQ(running(soldier(sprite, picked)), "kat_0");

    // Stopping ignores the direction passed in as far as the soldiers go: the body gets 3, they
    // get 5.
    sprite->setState(14, 3);
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(soldier(sprite, i)->state(), 0) << i;
        EXPECT_EQ(soldier(sprite, i)->direction(), 5) << i;
    }
}

TEST_F(UnitSprites, AnAttackingBarrelRecoilsWhileTheBodyKeepsItsSequence) {
    for (int i = 1; i <= 4; ++i)
        solidFrame("sprit/building/gun_0" + std::to_string(i) + ".png", kGreen);
    UnitSprite* sprite = load(R"(
        sequence 0 std_0 1
        sequence 1 kat_0 1
        node UnitSprite {
          extra string attack "1"
          extra string barrel "gun"
          spriteFrame displayFrame "" "red.png"
          timeline 0 { animate spriteFrame displayFrame { key 0 1 "" "red.png" } }
        })");
    ASSERT_NE(sprite, nullptr);
    sprite->setState(0, 0);
    sprite->setBarrelAngle(0);  // aiming right: the kick goes left
    const CCPoint rest = sprite->barrel()->getPosition();
    // With the attack property the shot is shown by the barrel alone: the state becomes 2, but
    // kat_0 is not played even though the layout has it.
    sprite->setState(2, 0);
    EXPECT_EQ(running(sprite), "std_0");
    EXPECT_EQ(sprite->state(), 2);
    frames->step(9);  // 0.08 s of the 0.3 s recoil: near its 20-point peak
    EXPECT_LT(sprite->barrel()->getPositionX(), rest.x - 15);
    EXPECT_FLOAT_EQ(sprite->barrel()->getPositionY(), rest.y);
    frames->step(30);
    EXPECT_FLOAT_EQ(sprite->barrel()->getPositionX(), rest.x);
}

TEST_F(UnitSprites, SoldiersThatNameTheirOwnLayoutStopNesting) {
    writeLayout("unit/loop.ccbi", R"(node UnitSprite {
        extra string soldier "unit/loop.ccbi"
        node CCNode { integer tag 3 } })");
    UnitSprite* sprite = UnitSprite::createFromLayout("unit/loop.ccbi", nullptr);
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    int depth = 0;
    // Walks down the only soldier of each level until one has none. The root is not counted, so
    // five sprites exist in all; without a limit the layout would go on creating itself for ever.
    for (UnitSprite* s = sprite; s->soldiers()->count() == 1; s = soldier(s, 0)) ++depth;
    EXPECT_EQ(depth, 4);
}

TEST_F(UnitSprites, OnlyTreesOfOneTextureAreBatchable) {
    solidFrame("other.png", kGreen);
    struct Case {
        const char* child;
        bool batchable;
    };
    // A batch node draws its children from one texture, so a child from another texture, or one
    // that is no sprite, rules the whole tree out.
    const Case cases[] = {
        {R"(node CCSprite { spriteFrame displayFrame "" "red.png" })", true},
        {R"(node CCSprite { spriteFrame displayFrame "" "other.png" })", false},
        {R"(node CCNode {})", false},
    };
    for (const Case& c : cases) {
        UnitSprite* sprite = load(std::string(R"(node UnitSprite {
            spriteFrame displayFrame "" "red.png" )") +
                                  c.child + "}");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->isBatchable(), c.batchable) << c.child;
    }
}

TEST_F(UnitSprites, AnUnreadableLayoutOrAnotherRootGivesNull) {
    EXPECT_EQ(UnitSprite::createFromLayout("unit/absent.ccbi", nullptr), nullptr);
    writeLayout("unit/sprite.ccbi", R"(node CCSprite { spriteFrame displayFrame "" "red.png" })");
    EXPECT_EQ(UnitSprite::createFromLayout("unit/sprite.ccbi", nullptr), nullptr);
}

TEST_F(UnitSprites, HighlightBlinksOnceAndRestoresTheExactColour) {
    CCNode* root = CCNode::create();
    CCSprite* a = CCSprite::createWithSpriteFrame(red);
    CCNode* plain = CCNode::create();
    CCSprite* b = CCSprite::createWithSpriteFrame(red);
    a->setColor({10, 20, 30});
    b->setColor({200, 100, 50});
    root->addChild(a);
    root->addChild(plain);
    plain->addChild(b);
    scene->addChild(root);

    UnitSprite::setHighlight(true, root);
    frames->step(30);
    // Half way to grey; a second start would remember this colour.
    UnitSprite::setHighlight(true, root);
    frames->step(30);
    // Makes sure the blink has really changed the colour, or the restored values below would prove
    // nothing.
    EXPECT_NE(b->getColor().r, 200);
    UnitSprite::setHighlight(false, root);
    EXPECT_EQ(a->getColor().r, 10);
    EXPECT_EQ(a->getColor().g, 20);
    EXPECT_EQ(a->getColor().b, 30);
    EXPECT_EQ(b->getColor().r, 200);
    EXPECT_EQ(b->getColor().g, 100);
    EXPECT_EQ(b->getColor().b, 50);
    EXPECT_EQ(b->getActionByTag(UnitSprite::kHighlightActionTag), nullptr);

    UnitSprite::setHighlight(true, root);
    UnitSprite::setHighlight(true, root);
    // stopActionByTag removes one action at a time, so a second blink with the same tag would
    // still be found by the next line.
    b->stopActionByTag(UnitSprite::kHighlightActionTag);
    EXPECT_EQ(b->getActionByTag(UnitSprite::kHighlightActionTag), nullptr) << "two blinks";
}

TEST_F(UnitSprites, FlashSparesBlinkingNodesButVisitsTheirChildren) {
    CCNode* root = CCNode::create();
    CCSprite* highlighted = CCSprite::createWithSpriteFrame(red);
    CCSprite* under = CCSprite::createWithSpriteFrame(red);
    CCSprite* flashing = CCSprite::createWithSpriteFrame(red);
    CCSprite* plain = CCSprite::createWithSpriteFrame(red);
    root->addChild(highlighted);
    highlighted->addChild(under);
    root->addChild(flashing);
    root->addChild(plain);
    scene->addChild(root);
    UnitSprite::setHighlight(true, highlighted);
    // setHighlight goes down the tree and reaches this child as well, so its blink is stopped
    // again to leave its parent as the only blinking node.
    under->stopAllActions();
    // An action with the flash tag, even a plain delay, counts as a flash in progress and must not
    // be replaced by a new one.
    CCAction* earlier = CCDelayTime::create(5);
    earlier->setTag(UnitSprite::kFlashActionTag);
    flashing->runAction(earlier);

    UnitSprite::flash(root);
    EXPECT_EQ(highlighted->getActionByTag(UnitSprite::kFlashActionTag), nullptr);
    EXPECT_NE(under->getActionByTag(UnitSprite::kFlashActionTag), nullptr);
    EXPECT_EQ(flashing->getActionByTag(UnitSprite::kFlashActionTag), earlier);
    EXPECT_NE(plain->getActionByTag(UnitSprite::kFlashActionTag), nullptr);
    // The flash darkens to about 128 half way and returns to 255; after 122 frames in all it is
    // over and its action gone.
    frames->step(60);
    EXPECT_NEAR(plain->getColor().g, 128, 4);
    frames->step(62);
    EXPECT_EQ(plain->getColor().g, 255);
    EXPECT_EQ(plain->getActionByTag(UnitSprite::kFlashActionTag), nullptr);
}

TEST_F(UnitSprites, ColourShiftReachesTaggedChildrenButNotEffectParts) {
    UnitSprite* sprite = UnitSprite::create();
    scene->addChild(sprite);
    struct Case {
        int tag;
        bool shifted;
    };
    // Tags 127 and 128 sit on the two sides of the limit, and -1 is what a node without a tag has.
    const Case cases[] = {{-1, true}, {127, true}, {128, false}, {-2, false}};
    std::vector<CCSprite*> children;
    for (const Case& c : cases) {
        CCSprite* child = CCSprite::createWithSpriteFrame(red);
        sprite->addChild(child, 0, c.tag);
        children.push_back(child);
    }
    // Below an effect part the tree is still visited.
    CCSprite* belowEffect = CCSprite::createWithSpriteFrame(red);
    // children[2] is the one with tag 128, which is not shifted itself; its child with tag 5 must
    // be reached through it.
    children[2]->addChild(belowEffect, 0, 5);

    sprite->setColorShift({0.5f, 0, 0, 0});
    EXPECT_EQ(sprite->getColorShift().r, 0.5f);
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->getColorShift().r, cases[i].shifted ? 0.5f : 0.0f) << cases[i].tag;
    EXPECT_EQ(belowEffect->getColorShift().r, 0.5f);
}

}  // namespace
