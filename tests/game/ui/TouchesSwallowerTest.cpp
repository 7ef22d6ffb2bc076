/*
 * Checks that a swallower read from a layout dims its box and keeps touches from the screen
 * beneath it while it and its parent are visible. The fixture lays a full-window probe under the
 * layout, and two counters judge the taps: the probe's claims and the touch-downs the swallower
 * sends to its target.
 */
#include "game/ui/TouchesSwallower.h"

#include <gtest/gtest.h>

#include "engine/CCLayer.h"
#include "engine/CCScene.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "tests/game/ui/TouchProbe.h"
#include "tests/game/ui/UITest.h"

namespace {

// Counts the touch-downs a control sends.
class Downs : public CCObject {
public:
    void onDown(CCObject* sender, CCControlEvent event) { ++count; }
    int count = 0;
};

// A 40 x 30 swallower at (10, 10) in a layer over a probe of the whole window (the screen
// beneath, priority 3).
class Swallower : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        beneath = TouchProbe::create(3, kWidth, kHeight);
        beneath->ignoreAnchorPointForPosition(true);
        scene->addChild(beneath);
        writeLayout("layout/interface/zdss_xg01.ccbi", R"(
node CCLayer {
  node TouchesSwallower {
    integer tag 7
    size contentSize 40 30 0
    position position 10 10 0
  }
}
)");
        CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
        // The reader makes nodes by class name, so this name must match the one in the layout text
        // and be registered before the layout is read.
        library->registerCCNodeLoader("TouchesSwallower", TouchesSwallowerLoader::loader());
        auto* reader = new CCBReader(library);
        reader->autorelease();
        holder = reader->readNodeGraphFromFile("layout/interface/zdss_xg01.ccbi");
        ASSERT_NE(holder, nullptr);
        swallower = dynamic_cast<TouchesSwallower*>(holder->getChildByTag(7));
        ASSERT_NE(swallower, nullptr);
        swallower->addTarget(&downs, static_cast<SEL_CCControlHandler>(&Downs::onDown),
                             CCControlEventTouchDown);
        scene->addChild(holder);
        frames->step();
    }
    // Taps at the point; answers whether the screen beneath got it.
    bool reachesBeneath(float x, float y) {
        // The probe's count only grows, so comparing it with the earlier value tells about this
        // tap alone.
        const int before = beneath->claimed;
        touches->tap(0, CCPoint(x, y));
        frames->step();
        return beneath->claimed > before;
    }

    TouchProbe* beneath = nullptr;
    CCNode* holder = nullptr;
    TouchesSwallower* swallower = nullptr;
    Downs downs;
};

TEST_F(Swallower, DimsItsAreaAtOpacity160) {
    ASSERT_NE(swallower->getDimLayer(), nullptr);
    EXPECT_EQ(swallower->getDimLayer()->getOpacity(), TouchesSwallower::kDimOpacity);
    EXPECT_FLOAT_EQ(swallower->getDimLayer()->getContentSize().width, 40);
    EXPECT_FLOAT_EQ(swallower->getDimLayer()->getContentSize().height, 30);
    swallower->setOpacity(200);
    EXPECT_EQ(swallower->getDimLayer()->getOpacity(), 200);
}

TEST_F(Swallower, BlocksInsideItsAreaOnlyWhileVisible) {
    // The box covers x 10 to 50 and y 10 to 40: (30, 25) is its middle, while (70, 50) and (5, 5)
    // lie outside on either side.
    EXPECT_FALSE(reachesBeneath(30, 25));
    EXPECT_EQ(downs.count, 1);
    EXPECT_TRUE(reachesBeneath(70, 50));
    EXPECT_TRUE(reachesBeneath(5, 5));

    swallower->setVisible(false);
    EXPECT_TRUE(reachesBeneath(30, 25));
    swallower->setVisible(true);
    // The swallower's own flag is true again here; a hidden parent alone must be enough to let the
    // touch through.
    holder->setVisible(false);
    EXPECT_TRUE(reachesBeneath(30, 25));
    // Still the one touch-down from the first tap: a hidden swallower sends none.
    EXPECT_EQ(downs.count, 1);
}

}  // namespace
