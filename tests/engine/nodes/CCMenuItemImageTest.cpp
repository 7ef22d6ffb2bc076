/*
 * Presses and disables an image menu item built from sprite frames of one texture, and reads the
 * pixel at its centre to see which frame is showing.
 */
#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/nodes/CCMenu.h"
#include "engine/nodes/CCMenuItem.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCTexture2D.h"
#include "tests/engine/nodes/SpriteTest.h"

namespace {

class MenuItemImages : public SpriteTest {};

TEST_F(MenuItemImages, AnItemShowsItsNormalSelectedAndDisabledFrames) {
    // Three 10 x 10 frames side by side in one texture: red, green, blue.
    std::vector<Rgba> texels;
    // Each row holds 10 red, 10 green and 10 blue texels, so frame i starts at x = i * 10 and a
    // wrong frame shows as a wrong colour.
    for (int y = 0; y < 10; ++y)
        for (const Rgba& colour : {kRed, kGreen, kBlue}) texels.insert(texels.end(), 10, colour);
    CCTexture2D* strip = texture(30, 10, texels);
    auto frame = [&](int i) {
        return CCSpriteFrame::create(strip, CCRect(static_cast<float>(i * 10), 0, 10, 10));
    };

    CCMenuItemImage* item = CCMenuItemImage::create();
    item->setNormalSpriteFrame(frame(0));
    item->setSelectedSpriteFrame(frame(1));
    item->setDisabledSpriteFrame(frame(2));
    item->setNormalSpriteFrame(nullptr);  // no frame: the image stays
    EXPECT_TRUE(item->getContentSize().equals(CCSize(10, 10)));
    EXPECT_NE(dynamic_cast<CCSprite*>(item->getNormalImage()), nullptr);
    item->setPosition(CCPoint(30, 30));
    CCMenu* menu = CCMenu::create(item, nullptr);
    // With the menu at the origin, the item's position is also its place in the window: it covers
    // 25 to 35 both ways.
    menu->setPosition(CCPointZero);
    scene->addChild(menu);

    drawFrame();
    EXPECT_EQ(gl.readPixel(30, 30), kRed);
    touches->down(1, CCPoint(30, 30));
    drawFrame();
    EXPECT_EQ(gl.readPixel(30, 30), kGreen);
    touches->up(1, CCPoint(30, 30));
    drawFrame();
    EXPECT_EQ(gl.readPixel(30, 30), kRed);
    item->setEnabled(false);
    EXPECT_EQ(drawFrame(), 1u);  // the hidden images draw nothing
    EXPECT_EQ(gl.readPixel(30, 30), kBlue);
    // Just 5 pixels past the item's edge: the whole strip, drawn centred here, would reach to 45
    // and colour this pixel.
    EXPECT_EQ(gl.readPixel(40, 30), kClear);
}

}  // namespace
