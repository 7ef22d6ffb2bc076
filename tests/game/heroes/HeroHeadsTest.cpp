/*
 * Checks the two portrait widgets, the full hero head and the small one, from layouts reduced to
 * the nodes they bind. The fixture's read function writes a layout, reads it with the widget's
 * loader and hangs the widget under the UI root. The tests then set a hero and compare labels,
 * marks and displayed frames. Images have to be written before the step that looks them up.
 */
#include <gtest/gtest.h>

#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/ui/HeroHeadPic.h"
#include "game/ui/SmallHeroHead.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/heroes/HeroScreensTest.h"

namespace {

// mSel has no visibility entry, so it starts visible; the first test relies on this before it
// calls setSelected.
const std::string kHeadLayout =
    "node HeroHeadPic {\n  size contentSize 20 20 0\n"
    "  node CCSprite root mIcon { }\n  node CCSprite root mQtBG { }\n"
    "  node CCNode root mElite { }\n  node CCNode root mSel { }\n"
    "  node CCLabelBMFont root mStar { fntFile fntFile \"fonts/box.fnt\" }\n"
    "  node CCControlButton root mButton { size preferedSize 10 10 0 }\n}\n";

const std::string kSmallLayout =
    "node SmallHeroHead {\n  size contentSize 30 30 0\n"
    "  node CCSprite root mIcon { }\n  node CCSprite root mElite { }\n"
    "  node CCSprite root mPad { spriteFrame displayFrame \"\" \"layout/layoutpic/pad.png\" }\n"
    "  node CCScale9Sprite root mQtBG { spriteFrame spriteFrame \"\" "
    "\"layout/layoutpic/pad.png\" }\n"
    "  node CCLabelBMFont root mLevel { fntFile fntFile \"fonts/box.fnt\" }\n}\n";

class HeroHeadsTest : public HeroScreensTest {
protected:
    // The root keeps the widget alive after the read. The result is null when the layout can't be
    // read or its root isn't a T.
    template <class T, class Loader>
    T* read(const char* path, const std::string& layout, const char* className) {
        writeLayout(path, layout);
        auto* node =
            dynamic_cast<T*>(readWithLoaders({{className, Loader::loader()}}, path, nullptr, 0));
        if (node) village->uiRoot()->addChild(node);
        return node;
    }

    // Compares with the frame cached under that name, so a sprite with another frame fails even if
    // it looks the same.
    static bool shows(CCSprite* sprite, const std::string& frame) {
        return sprite->isFrameDisplayed(
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame.c_str()));
    }
};

TEST_F(HeroHeadsTest, AHeadShowsTheHeldHerosStarsQualityAndEliteMark) {
    writeImage(UIHelpers::itemFramePath(3), 4, 4, kWhite);
    // The quality comes before the stars: quality 3 picks the frame written above, and 7 is the
    // star label's text.
    heroes->addHeroWith(101, 3, 7, true);
    auto* head =
        read<HeroHeadPic, HeroHeadPicLoader>(HeroHeadPic::kLayout, kHeadLayout, "HeroHeadPic");
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->selectionMark()->isVisible()) << "the layout's own visibility until set";
    head->setHero(101);
    EXPECT_STREQ(head->starLabel()->getString(), "7");
    EXPECT_TRUE(head->eliteMark()->isVisible());
    EXPECT_TRUE(shows(head->qualityFrame(), UIHelpers::itemFramePath(3)));
    head->setSelected(false);
    EXPECT_FALSE(head->selectionMark()->isVisible());
}

TEST_F(HeroHeadsTest, ASmallHeadOfQualityZeroKeepsItsFrames) {
    writeImage("layout/layoutpic/pad.png", 4, 4, kWhite);
    auto* head = read<SmallHeroHead, SmallHeroHeadLoader>(SmallHeroHead::kLayout, kSmallLayout,
                                                          "SmallHeroHead");
    ASSERT_NE(head, nullptr);
    head->setLevel(12);
    EXPECT_STREQ(head->levelLabel()->getString(), "12");
    // The pad has to keep the frame its layout gave it.
    head->setHero(0);
    EXPECT_TRUE(shows(head->pad(), "layout/layoutpic/pad.png"));
}

}  // namespace
