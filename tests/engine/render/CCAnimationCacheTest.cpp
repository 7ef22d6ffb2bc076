/*
 * Loads animation lists from a sandbox into the shared animation cache and checks the frames,
 * timing, loops and user info that come out, then how an animation copies itself. A test writes a
 * list, loads it and looks animations up by name. Frame names are resolved through the shared
 * sprite-frame cache, so the frames have to be registered beforehand or by sprite sheets that the
 * list names. Both caches are shared objects that keep their contents from one load to the next,
 * which some tests rely on and one has to undo between its cases.
 */
#include "engine/render/CCAnimationCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CCArray.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCString.h"
#include "engine/render/CCAnimation.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "tests/engine/render/FrameCacheTest.h"
#include "tools/pack/PropertyListText.h"

namespace {

using Frame = FrameListWriter::Frame;

// A frame list "walk.plist" of three frames (registered by SetUp unless a test registers it
// through an animation list) and helpers to write animation lists.
class AnimationCache : public FrameCacheTest {
protected:
    // Writes the frame list without registering it. A test either calls registerFrames or lets an
    // animation list name walk.plist among its sprite sheets.
    void SetUp() override {
        FrameCacheTest::SetUp();
        FrameListWriter list(1, 64, 64);
        // The rectangles lie side by side at x 0, 8 and 16, so a frame can be told from its
        // neighbours by its rectangle alone.
        list.add(FrameListWriter::frame("walk_1.png", 0, 0, 8, 8))
            .add(FrameListWriter::frame("walk_2.png", 8, 0, 8, 8))
            .add(FrameListWriter::frame("walk_3.png", 16, 0, 8, 8));
        write(list, "walk.plist");
    }

    // Has to run before load when the list names no sprite sheets, because a frame name that is
    // not found is left out of the animation.
    void registerFrames() {
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("walk.plist");
    }

    // Every call writes the same file, so a later list replaces the earlier one and load reads the
    // latest.
    void writeAnimations(const std::string& topDict) const {
        sandbox.bundle().write("anims.plist", plist::document(topDict));
    }

    // Answers null for a name that is not registered. The cache keeps its reference, so a test
    // that needs the animation beyond a replacement must retain it.
    static CCAnimation* animation(const char* name) {
        return CCAnimationCache::sharedAnimationCache()->animationByName(name);
    }

    static void load() {
        CCAnimationCache::sharedAnimationCache()->addAnimationsWithFile("anims.plist");
    }
};

// Encodes the names as a property-list array of strings, used both for the frames of format 1 and
// for the sprite sheets.
std::string names(const std::vector<const char*>& frameNames) {
    std::vector<std::string> elements;
    for (const char* name : frameNames) elements.push_back(plist::string(name));
    return plist::array(elements);
}

// Builds one frame of a format 2 animation. The delay units are written as a string, so the loader
// has to convert text such as "2.5" to a number. The notification is expected as an already
// encoded element and its key is written only when one is given.
std::string frameEntry(const char* spriteFrame, const char* delayUnits,
                       const std::string& notification = "") {
    std::vector<std::pair<std::string, std::string>> entries = {
        {"spriteframe", plist::string(spriteFrame)}, {"delayUnits", plist::string(delayUnits)}};
    if (!notification.empty()) entries.emplace_back("notification", notification);
    return plist::dict(entries);
}

// The cast is unchecked and the index must be below the count, which is why the tests assert the
// number of frames before they call this.
CCAnimationFrame* frameAt(CCAnimation* animation, unsigned int index) {
    return static_cast<CCAnimationFrame*>(animation->getFrames()->objectAtIndex(index));
}

// Of the three names of "walk" one is unknown, which leaves two frames of one unit each: 2 units
// of 0.1 s last 0.2 s. The unknown name takes up no time and no slot.
TEST_F(AnimationCache, FormatOneGivesEachFoundFrameOneUnitAndPlaysOnce) {
    registerFrames();
    // There is no properties dictionary at all, and the list is still read as format 1. A
    // properties dictionary without a format is treated differently, as the sprite sheet test
    // shows.
    writeAnimations(plist::dict(
        {{"animations",
          plist::dict(
              {{"walk", plist::dict({{"frames", names({"walk_1.png", "nothing.png", "walk_3.png"})},
                                     {"delay", plist::real(0.1)}})},
               {"ghost",
                plist::dict({{"frames", names({"nothing.png"})}, {"delay", plist::real(0.5)}})},
               {"bare", plist::dict({{"delay", plist::real(0.5)}})}})}}));
    load();

    CCAnimation* walk = animation("walk");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->getFrames()->count(), 2u);
    EXPECT_FLOAT_EQ(frameAt(walk, 0)->getDelayUnits(), 1.0f);
    EXPECT_EQ(frameAt(walk, 0)->getUserInfo(), nullptr);
    EXPECT_FLOAT_EQ(walk->getTotalDelayUnits(), 2.0f);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.2f);
    // Format 1 has no loops key here and gives one play; format 2 gives 0 when the key is absent.
    EXPECT_EQ(walk->getLoops(), 1u);
    EXPECT_FALSE(walk->getRestoreOriginalFrame());

    // The animation holds copies of the cache's frames, sharing their texture.
    CCSpriteFrame* third =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("walk_3.png");
    // Index 1 is walk_3.png, since the missing middle name leaves no gap.
    CCSpriteFrame* shown = frameAt(walk, 1)->getSpriteFrame();
    EXPECT_NE(shown, third);
    EXPECT_TRUE(shown->getRectInPixels().equals(third->getRectInPixels()));
    EXPECT_EQ(shown->getTexture(), third->getTexture());

    EXPECT_EQ(animation("ghost"), nullptr);  // no frame found: not registered
    EXPECT_EQ(animation("bare"), nullptr);   // no frames key
}

TEST_F(AnimationCache, FormatTwoKeepsDelayUnitsLoopsTheRestoreFlagAndNotifications) {
    registerFrames();
    const std::string notification =
        plist::dict({{"event", plist::string("hit")}, {"damage", plist::integer(12)}});
    writeAnimations(plist::dict(
        {{"properties", plist::dict({{"format", plist::integer(2)}})},
         {"animations",
          plist::dict(
              {{"attack",
                plist::dict({{"frames", plist::array({frameEntry("walk_1.png", "1"),
                                                      frameEntry("lost.png", "4"),
                                                      frameEntry("walk_2.png", "2.5", notification),
                                                      plist::string("not a frame")})},
                             {"delayPerUnit", plist::real(0.2)},
                             {"loops", plist::integer(3)},
                             {"restoreOriginalFrame", plist::string("yes")}})},
               {"idle", plist::dict({{"frames", plist::array({frameEntry("walk_3.png", "1")})},
                                     {"delayPerUnit", plist::real(0.5)},
                                     {"restoreOriginalFrame", plist::boolean(false)}})},
               {"empty", plist::dict({{"frames", plist::array({frameEntry("lost.png", "1")})},
                                      {"delayPerUnit", plist::real(0.5)}})},
               {"bare", plist::dict({{"delayPerUnit", plist::real(0.5)}})}})}}));
    load();

    CCAnimation* attack = animation("attack");
    ASSERT_NE(attack, nullptr);
    ASSERT_EQ(attack->getFrames()->count(), 2u);
    EXPECT_FLOAT_EQ(frameAt(attack, 1)->getDelayUnits(), 2.5f);
    EXPECT_FLOAT_EQ(attack->getTotalDelayUnits(), 3.5f);
    EXPECT_FLOAT_EQ(attack->getDuration(), 0.7f);
    EXPECT_EQ(attack->getLoops(), 3u);
    // The flag was written as the string "yes", so text is accepted as well as a boolean.
    EXPECT_TRUE(attack->getRestoreOriginalFrame());
    EXPECT_EQ(frameAt(attack, 0)->getUserInfo(), nullptr);
    // The notification dictionary arrives as the user info of the frame that carried it. Its
    // integer is read back through a string, as valueForKey hands out strings.
    CCDictionary* info = frameAt(attack, 1)->getUserInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->valueForKey("event")->getCString(), "hit");
    EXPECT_EQ(info->valueForKey("damage")->intValue(), 12);

    CCAnimation* idle = animation("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->getLoops(), 0u);  // absent
    EXPECT_FALSE(idle->getRestoreOriginalFrame());

    // This differs from format 1, where an animation with no frame found is not registered. A
    // caller may therefore get an animation with zero frames and a duration of zero.
    CCAnimation* empty = animation("empty");  // registered without frames
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getFrames()->count(), 0u);
    EXPECT_FLOAT_EQ(empty->getDuration(), 0.0f);
    // A missing frames key still keeps the animation out, unlike a frames array in which nothing
    // was found.
    EXPECT_EQ(animation("bare"), nullptr);
}

// Frame names resolve as the sprite-frame cache resolves them: aliases and image files too.
TEST_F(AnimationCache, FrameNamesMayBeAliasesOrImageFiles) {
    // The frame is named body.png and the animation asks for it as body_alias. The list is not
    // registered by hand; the spritesheets key below has to do that.
    write(FrameListWriter(3, 64, 64).add(
              {"body.png", 0, 0, 8, 8, false, 0, 0, 0, 0, {"body_alias"}, {255, 255, 255, 255}}),
          "aliased.plist");
    // Only the picture is written, without a frame list, so "loose.png" can be resolved only as an
    // image file.
    FrameListWriter(1, 4, 4)
        .add(FrameListWriter::frame("x", 0, 0, 4, 4))
        .atlas()
        .writePng(bundlePath("loose.png"));
    writeAnimations(plist::dict(
        {{"properties",
          plist::dict({{"format", plist::integer(1)}, {"spritesheets", names({"aliased.plist"})}})},
         {"animations",
          plist::dict({{"mixed", plist::dict({{"frames", names({"body_alias", "loose.png"})},
                                              {"delay", plist::real(1)}})}})}}));
    load();

    CCAnimation* mixed = animation("mixed");
    ASSERT_NE(mixed, nullptr);
    ASSERT_EQ(mixed->getFrames()->count(), 2u);
    // Index 1 is the loose image, whose frame spans its full width of 4; the aliased frame would
    // give 8.
    EXPECT_FLOAT_EQ(frameAt(mixed, 1)->getSpriteFrame()->getRectInPixels().size.width, 4);
}

// Sprite sheets are registered (with their textures) even where no animation is added.
TEST_F(AnimationCache, SpriteSheetsAreRegisteredWhateverTheFormat) {
    // One properties dictionary, a label for the failure trace and whether the animation is
    // expected in the cache.
    struct Case {
        const char* what;
        std::string properties;
        bool added;
    };
    const std::string sheets = names({"walk.plist"});
    // The sheets are the same in each case and the format alone varies. An absent format inside
    // properties and an unsupported format both leave the animation out.
    const Case cases[] = {
        {"format 1", plist::dict({{"format", plist::integer(1)}, {"spritesheets", sheets}}), true},
        {"no format", plist::dict({{"spritesheets", sheets}}), false},
        {"format 3", plist::dict({{"format", plist::integer(3)}, {"spritesheets", sheets}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAnimations(plist::dict(
            {{"properties", c.properties},
             {"animations", plist::dict({{"walk", plist::dict({{"frames", names({"walk_2.png"})},
                                                               {"delay", plist::real(1)}})}})}}));
        load();
        CCSpriteFrame* frame =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("walk_2.png", false);
        // This test does not call registerFrames, so a frame found here was registered by the
        // load.
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(frame->getTexture(), nullptr);
        EXPECT_EQ(animation("walk") != nullptr, c.added);
        // Both caches are emptied after each case. Otherwise "walk" and its frames from the format
        // 1 case would still be found in the next ones.
        CCAnimationCache::purgeSharedAnimationCache();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    }
}

TEST_F(AnimationCache, ASecondLoadReplacesEveryAnimationWithAnEqualOne) {
    registerFrames();
    writeAnimations(plist::dict(
        {{"animations",
          plist::dict(
              {{"a", plist::dict({{"frames", names({"walk_1.png"})}, {"delay", plist::real(1)}})},
               {"b", plist::dict({{"frames", names({"walk_2.png", "walk_3.png"})},
                                  {"delay", plist::real(0.25)}})}})}}));
    load();
    CCAnimation* a = animation("a");
    CCAnimation* b = animation("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The references keep the first pair alive through the second load. They also keep a new
    // animation from landing at a freed address, which would make the pointer comparisons below
    // meaningless.
    a->retain();
    b->retain();

    load();
    EXPECT_NE(animation("a"), a);
    EXPECT_NE(animation("b"), b);
    EXPECT_EQ(animation("b")->getFrames()->count(), 2u);
    // Both versions hold two frames of one unit at 0.25 s, so each lasts 0.5 s.
    EXPECT_FLOAT_EQ(animation("b")->getDuration(), b->getDuration());
    a->release();
    b->release();
}

// Covers three bad inputs: no such file, an "animations" value of the wrong type and a list
// without that key. The animation added by hand afterwards shows that the cache still works.
TEST_F(AnimationCache, AListThatCannotBeReadAddsNothing) {
    CCAnimationCache::sharedAnimationCache()->addAnimationsWithFile("missing.plist");
    writeAnimations(plist::dict({{"animations", plist::string("not a dictionary")}}));
    load();
    writeAnimations(plist::dict({{"properties", plist::dict({{"format", plist::integer(1)}})}}));
    load();
    // A null frame array is accepted and gives an animation that can be registered.
    auto* direct = CCAnimation::create(nullptr, 0.5f, 1);
    CCAnimationCache::sharedAnimationCache()->addAnimation(direct, "direct");
    // Adding directly stores the very object that was passed, not a copy.
    EXPECT_EQ(animation("direct"), direct);
    EXPECT_EQ(animation("anything"), nullptr);
}

// Builds an animation by hand from two frames with user info, then checks which parts a copy
// duplicates and which it shares.
TEST_F(AnimationCache, ACopyHasEqualTimingAndCopiedFrames) {
    registerFrames();
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCArray* list = CCArray::create();
    for (const char* name : {"walk_1.png", "walk_2.png"}) {
        auto* frame = new CCAnimationFrame();
        auto* info = CCDictionary::create();
        // The info differs from frame to frame, so a copy that mixed up the frames would show.
        info->setObject(CCString::create(name), "name");
        frame->initWithSpriteFrame(frames->spriteFrameByName(name), 1.5f, info);
        list->addObject(frame);
        // The array took its own reference in addObject, so giving up the one from new leaves the
        // array as the frame's owner.
        frame->release();
    }
    CCAnimation* original = CCAnimation::create(list, 0.1f, 4);
    EXPECT_NE(original->getFrames()->objectAtIndex(0), list->objectAtIndex(0));  // copied in
    // The flag is not an argument of create, so it is set before copying to something other than
    // its default of false.
    original->setRestoreOriginalFrame(true);

    // The caller owns the copy and releases it at the end of the test.
    auto* copy = static_cast<CCAnimation*>(original->copy());
    // Two frames of 1.5 units each make 3.
    EXPECT_FLOAT_EQ(copy->getTotalDelayUnits(), 3.0f);
    EXPECT_FLOAT_EQ(copy->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(copy->getLoops(), 4u);
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
    ASSERT_EQ(copy->getFrames()->count(), 2u);
    // The animation frame, its sprite frame and its user info are new objects, while the texture
    // is shared. Changing a copied frame's info therefore does not reach the original's
    // dictionary.
    for (unsigned int i = 0; i < 2; ++i) {
        CCAnimationFrame* from = frameAt(original, i);
        CCAnimationFrame* to = frameAt(copy, i);
        EXPECT_NE(to, from);
        EXPECT_NE(to->getSpriteFrame(), from->getSpriteFrame());
        EXPECT_EQ(to->getSpriteFrame()->getTexture(), from->getSpriteFrame()->getTexture());
        EXPECT_NE(to->getUserInfo(), from->getUserInfo());
        EXPECT_STREQ(to->getUserInfo()->valueForKey("name")->getCString(),
                     from->getUserInfo()->valueForKey("name")->getCString());
    }
    copy->release();
}

}  // namespace
