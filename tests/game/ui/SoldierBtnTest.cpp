/*
 * Checks that SoldierBtn shows a soldier's icon, count and level, and redraws only the parts whose
 * values changed. The fixture writes a bitmap font, two icons and the soldier tables, loads
 * SoldierData from them, and each test then reads a button from a generated layout. Tests compare
 * label texts and sprite frames directly, so they need no rendered frame.
 */
#include "game/ui/SoldierBtn.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/SoldierData.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/RgbaImage.h"

namespace {

// The button with both marks, or without "mp" when asked.
std::string soldierLayout(bool withAttackMark) {
    // The inner node is left open here so that the optional "mp" sprite can be added as a sibling
    // of "hp"; the return statement closes both nodes.
    std::string layout =
        "node SoldierBtn {\n  size contentSize 10 10 0\n"
        "  node CCControlButton { integer tag 1000 size preferedSize 10 10 0 }\n"
        "  node CCNode {\n    integer tag 2000\n"
        "    node CCLabelBMFont root mNum { fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n"
        "    node CCLabelBMFont root mLevel { fntFile fntFile \"fonts/box.fnt\" text string \"\" "
        "}\n"
        "    node CCSprite root mIcon { }\n    node CCSprite root hp { }\n"
        "    node CCNode root mSel { }\n";
    if (withAttackMark) layout += "    node CCSprite root mp { }\n";
    return layout + "  }\n}\n";
}

// Soldier types 0 ("axe") and 1 ("bow") have rows; type 5 has none.
class SoldierBtnTest : public UITest {
protected:
    void SetUp() override {
        // The base set-up runs first, because the resource and image writers used below belong to
        // it.
        UITest::SetUp();
        std::string font =
            "common lineHeight=8 base=8 scaleW=4 scaleH=8 pages=1\n"
            "page id=0 file=\"box.png\"\n";
        // Characters 32 to 126 share one 4 x 8 glyph, so any plain text such as "X 12" can be laid
        // out.
        for (int c = 32; c < 127; ++c)
            font += "char id=" + std::to_string(c) +
                    " x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n";
        resources.write("fonts/box.fnt", font);
        writeImage("fonts/box.png", 4, 8, kWhite);
        writeImage("axe1.png", 4, 4, kWhite);
        writeImage("bow1.png", 4, 4, kRed);
        resources.write("config/table/CreatePrivatesInfo.xml",
                        "<rows><row id='1' type='1' cost='10'/><row id='2' type='2' cost='10'/>"
                        "</rows>");
        // The icon file is the pic_name followed by "1.png": 'axe' leads to axe1.png, written
        // above.
        resources.write(
            "config/PrivatesClientInfo.xml",
            "<rows><row type='0' pic_name='axe'/><row type='1' pic_name='bow'/></rows>");
        // Created and loaded only once the tables are written, since load() reads them.
        soldiers.emplace();
        soldiers->load();
    }

    void TearDown() override {
        // The soldier data goes before the base fixture is taken down, the reverse of the order in
        // SetUp.
        soldiers.reset();
        UITest::TearDown();
    }

    SoldierBtn* read(bool withAttackMark = true) {
        writeLayout(SoldierBtn::kLayout, soldierLayout(withAttackMark));
        auto* button = dynamic_cast<SoldierBtn*>(readWithLoaders(
            {{"SoldierBtn", SoldierBtnLoader::loader()}}, SoldierBtn::kLayout, nullptr, 0));
        // A root of another class gives null, which is not added to the scene, so callers assert
        // on the result before using it.
        if (button) scene->addChild(button);
        return button;
    }

    // The frame must already be in the shared cache under its file name; this fixture only writes
    // the image files.
    static bool shows(CCSprite* sprite, const char* frame) {
        return sprite->isFrameDisplayed(
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
    }

    std::optional<SoldierData> soldiers;
};

TEST_F(SoldierBtnTest, TheFirstSettingDrawsAllAndLaterOnesOnlyWhatChanged) {
    SoldierBtn* button = read();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->attackMark()->isVisible());
    EXPECT_FALSE(button->hpMark()->isVisible());

    // All three values are zero, yet everything must be drawn: a first setting may not be mistaken
    // for an unchanged one.
    button->setSoldier(0, 0, 0);
    EXPECT_TRUE(shows(button->icon(), "axe1.png"));
    EXPECT_STREQ(button->countLabel()->getString(), "X 0") << "0 is shown like any count";
    EXPECT_STREQ(button->levelLabel()->getString(), "0");

    // A label written behind the button's back shows which setter drew again.
    button->countLabel()->setString("kept");
    button->levelLabel()->setString("kept");
    // Only the level differs, 3 instead of 0, so the count label keeps the planted text while the
    // level label is written again.
    button->setSoldier(0, 0, 3);
    EXPECT_STREQ(button->countLabel()->getString(), "kept");
    EXPECT_STREQ(button->levelLabel()->getString(), "3");
    button->setCount(12);
    EXPECT_STREQ(button->countLabel()->getString(), "X 12");

    // Count and level stay at 12 and 3, so the new type alone has to change the icon.
    button->setSoldier(1, 12, 3);
    EXPECT_TRUE(shows(button->icon(), "bow1.png"));
}

TEST_F(SoldierBtnTest, ATypeWithoutARowIsStoredButKeepsTheIcon) {
    SoldierBtn* button = read();
    ASSERT_NE(button, nullptr);
    button->setSoldier(1, 2, 1);
    // Type 5 has no picture to switch to, so the bow stays although the stored type becomes 5.
    button->setSoldier(5, 2, 1);
    EXPECT_EQ(button->soldierType(), 5);
    EXPECT_TRUE(shows(button->icon(), "bow1.png"));
    // Repeating the same values must leave the old icon alone as well.
    button->setSoldier(5, 2, 1);
    EXPECT_TRUE(shows(button->icon(), "bow1.png"));
}

TEST_F(SoldierBtnTest, ALayoutWithoutTheAttackMarkKeepsTheOtherShown) {
    SoldierBtn* button = read(false);
    ASSERT_NE(button, nullptr);
    // The accessor returns null when the layout has no "mp", so its users must check it. With both
    // marks present, both start hidden; here the remaining one stays visible.
    EXPECT_EQ(button->attackMark(), nullptr);
    EXPECT_TRUE(button->hpMark()->isVisible());
}

}  // namespace
