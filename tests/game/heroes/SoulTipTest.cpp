/*
 * Checks the item tile and the hero upgrade effect layer, each built by readWithLoaders from a
 * layout the test writes first. The tile test sets items on one tile and follows its click to the
 * popup it opens. The touch test sends taps through the dispatcher and reads a counting layer
 * underneath to learn whether the effect layer took them.
 */
#include "game/ui/SoulTip.h"

#include <gtest/gtest.h>

#include "engine/CCTouchDispatcher.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/heroes/ConvertOneLayer.h"
#include "game/heroes/HeroUpgradeEffectNode.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/heroes/HeroScreensTest.h"

namespace {

const std::string kTipLayout =
    "node SoulTip {\n  size contentSize 20 20 0\n"
    "  node CCSprite { integer tag 1000 }\n  node CCSprite { integer tag 2000 }\n"
    "  node CCControlButton { integer tag 8080 size preferedSize 10 10 0 }\n}\n";

// Counts the touches that reach it beneath the popups (priority 3).
class Beneath : public CCLayer {
public:
    static Beneath* create() {
        auto* layer = new Beneath();
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        layer->setTouchMode(kCCTouchesOneByOne);
        layer->setTouchPriority(3);
        return layer;
    }
    // Returning true claims the touch, so one tap that gets this far adds one to the count.
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        ++claimed;
        return true;
    }
    int claimed = 0;
};

class SoulTipTest : public HeroScreensTest {
protected:
    // Returns null when the layout's root is not built as a SoulTip, so callers assert first. The
    // UI root holds the tile.
    SoulTip* tip(int32_t item) {
        writeLayout("layout/common/soul_tip.ccbi", kTipLayout);
        auto* node = dynamic_cast<SoulTip*>(readWithLoaders(
            {{"SoulTip", SoulTipLoader::loader()}}, "layout/common/soul_tip.ccbi", nullptr, 0));
        if (node) {
            village->uiRoot()->addChild(node);
            node->setItem(item);
        }
        return node;
    }

    static bool shows(CCSprite* sprite, const char* frame) {
        return sprite->isFrameDisplayed(
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
    }
};

TEST_F(SoulTipTest, TheTileFramesTheItemInItsColourAndLeadsToItsSource) {
    // Written before the tile is built, so the frame image exists when setItem picks one.
    writeImage("layout/layoutpic/c_lh_lanzhao.png", 4, 4, kWhite);
    SoulTip* soul = tip(7002);
    ASSERT_NE(soul, nullptr);
    ASSERT_NE(soul->infoControl(), nullptr);
    EXPECT_TRUE(shows(soul->frame(), "layout/layoutpic/c_lh_lanzhao.png")) << "colour 2 blue";

    CCLayer* root = village->uiRoot();
    // Counted with the tile already attached: an equal count afterwards means the click added no
    // popup.
    const unsigned int before = root->getChildrenCount();
    soul->setItem(8300);  // nothing composes into it
    soul->onClickedHeroSpiritInfo(nullptr, 0);
    EXPECT_EQ(root->getChildrenCount(), before);

    soul->setItem(7002);
    soul->onClickedHeroSpiritInfo(nullptr, 0);
    ASSERT_NE(popup<ConvertOneLayer>("ConvertOneLayer"), nullptr);
    // The popup is for 7001, the source, not for the 7002 on the tile.
    EXPECT_EQ(popup<ConvertOneLayer>("ConvertOneLayer")->itemId(), 7001);
}

TEST_F(SoulTipTest, TheEffectLayerSwallowsTouchesOnlyWhileShown) {
    Beneath* beneath = Beneath::create();
    village->addChild(beneath);
    writeLayout("layout/interface/heroremove.ccbi",
                "node HeroUpgradeEffectNode {\n  size contentSize 100 100 1\n}\n");
    auto* effect = dynamic_cast<HeroUpgradeEffectNode*>(
        readWithLoaders({{"HeroUpgradeEffectNode", HeroUpgradeEffectNodeLoader::loader()}},
                        "layout/interface/heroremove.ccbi", nullptr, 0));
    ASSERT_NE(effect, nullptr);
    // Hiding this parent instead of the effect itself shows that visibility is judged through the
    // ancestors.
    CCLayer* holder = CCLayer::create();
    holder->addChild(effect);
    village->uiRoot()->addChild(holder);
    frames->step();
    touches->tap(1, centre());
    EXPECT_EQ(beneath->claimed, 0) << "swallowed while shown";
    holder->setVisible(false);
    touches->tap(1, centre());
    // The same tap now arrives, so the zero above was not a tap that missed.
    EXPECT_EQ(beneath->claimed, 1) << "a hidden ancestor lets it through";
}

}  // namespace
