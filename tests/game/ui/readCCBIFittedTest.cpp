#include "game/ui/readCCBIFitted.h"

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/data/ClientConfig.h"
#include "game/ui/ScreenFit.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/TestGLView.h"

namespace {

// A full-screen layer root (its size the container's, less the given points on each side)
// with a child 50 points high and one of no height.
std::string screenLayout(float less) {
    return "node CCLayer {\n"
           "  size contentSize " +
           std::to_string(less) + " " + std::to_string(less) +
           " 2\n"
           "  position position 7 9 0\n"
           "  node CCNode { size contentSize 20 50 0 }\n"
           "  node CCNode { size contentSize 20 0 0 }\n"
           "}\n";
}

class FittedLayouts : public UITest {
protected:
    void TearDown() override {
        forgetScreenFit();
        clientConfig().clear();
        UITest::TearDown();
    }

    // A window of the given size showing the 1024 x 768 design without borders; the screen fit
    // is taken anew from it.
    void useWindow(float width, float height) {
        auto* window = new TestGLView(width, height);
        director->setOpenGLView(window);
        window->setDesignResolutionSize(1024, 768, kResolutionNoBorder);
        forgetScreenFit();
    }

    CCNode* read(const char* path, int fullScreen, int noFit, int rotate) {
        auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
        reader->autorelease();
        return readCCBIFitted(reader, path, nullptr, fullScreen, noFit, rotate);
    }
};

TEST_F(FittedLayouts, AFullScreenRootIsPlacedAndScaledForTheFrame) {
    writeLayout("layout/interface/screen.ccbi", screenLayout(0));
    struct Case {
        float frameWidth, frameHeight;
        int noFit, rotate;
        CCSize size;       // the root's size as read
        CCPoint position;  // then given to it
        float scale;
        float rotation;
    };
    const float r = 1024.0f / 960;  // fitted
    const Case cases[] = {
        // 960 x 720: read at 960 x 720, scaled up by 1.0667 and moved by the half difference.
        {960, 720, 0, 0, CCSize(960, 720), CCPoint(32, 24), r, 0},
        {960, 720, 1, 0, CCSize(1024, 768), CCPoint(0, 0), 1, 0},
        // Turned: read on its side and moved to keep its centre.
        {960, 720, 0, 1, CCSize(720, 960), CCPoint(152, -96), r, -90},
        {960, 720, 1, 1, CCSize(768, 1024), CCPoint(128, -128), 1, -90},
        // A frame twice the design: out of the band, nothing fitted.
        {2048, 1536, 0, 0, CCSize(1024, 768), CCPoint(0, 0), 1, 0},
        // The design's own size: a ratio of 1 (inside the band) changes nothing.
        {1024, 768, 0, 0, CCSize(1024, 768), CCPoint(0, 0), 1, 0},
    };
    for (const Case& c : cases) {
        useWindow(c.frameWidth, c.frameHeight);
        CCNode* root = read("layout/interface/screen.ccbi", 1, c.noFit, c.rotate);
        ASSERT_NE(root, nullptr);
        const std::string where = std::to_string(c.frameWidth) + " noFit " +
                                  std::to_string(c.noFit) + " rotate " + std::to_string(c.rotate);
        EXPECT_FLOAT_EQ(root->getContentSize().width, c.size.width) << where;
        EXPECT_FLOAT_EQ(root->getContentSize().height, c.size.height) << where;
        EXPECT_FLOAT_EQ(root->getPositionX(), c.position.x) << where;
        EXPECT_FLOAT_EQ(root->getPositionY(), c.position.y) << where;
        EXPECT_FLOAT_EQ(root->getScaleX(), c.scale) << where;
        EXPECT_FLOAT_EQ(root->getScaleY(), c.scale) << where;
        EXPECT_FLOAT_EQ(root->getRotation(), c.rotation) << where;
    }
}

TEST_F(FittedLayouts, OnlyRootsWithinTwoPointsOfTheContainerAreFullScreen) {
    useWindow(960, 720);
    writeLayout("layout/interface/two.ccbi", screenLayout(2));
    writeLayout("layout/interface/twoandahalf.ccbi", screenLayout(2.5f));
    writeLayout("layout/common/cell.ccbi",
                "node CCNode { size contentSize 0 0 2\n position position 7 9 0 }");

    CCNode* two = read("layout/interface/two.ccbi", 1, 0, 0);
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two->getPositionX(), 32);
    EXPECT_FLOAT_EQ(two->getScale(), 1024.0f / 960);

    CCNode* further = read("layout/interface/twoandahalf.ccbi", 1, 0, 0);
    ASSERT_NE(further, nullptr);
    EXPECT_FLOAT_EQ(further->getPositionX(), 7);  // as the layout has it
    EXPECT_FLOAT_EQ(further->getScale(), 1);

    // Not a layer, or not asked to fit: returned as read.
    CCNode* cell = read("layout/common/cell.ccbi", 1, 0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->getPositionX(), 7);
    EXPECT_FLOAT_EQ(cell->getScale(), 1);
    CCNode* unasked = read("layout/interface/two.ccbi", 0, 0, 0);
    ASSERT_NE(unasked, nullptr);
    EXPECT_FLOAT_EQ(unasked->getPositionX(), 7);

    EXPECT_EQ(read("layout/interface/missing.ccbi", 1, 0, 0), nullptr);
}

TEST_F(FittedLayouts, WideScreensScaleTheChildrenOfLayoutsTheConfigurationNames) {
    resources.write("config/client.xml",
                    "<client><option name=\"#wide\" value=\"1\"/>"
                    "<option name=\"#off\" value=\"0\"/></client>");
    loadClientConfig();
    writeLayout("layout/interface/wide.ccbi", screenLayout(0));
    writeLayout("layout/interface/off.ccbi", screenLayout(0));
    writeLayout("layout/interface/plain.ccbi", screenLayout(0));

    useWindow(1136, 640);  // 16:9
    ASSERT_TRUE(isWideScreen());
    CCNode* wide = read("layout/interface/wide.ccbi", 1, 1, 0);
    ASSERT_NE(wide, nullptr);
    const float height = wide->getContentSize().height;
    auto child = [](CCNode* root, unsigned int i) {
        return static_cast<CCNode*>(root->getChildren()->objectAtIndex(i));
    };
    EXPECT_FLOAT_EQ(child(wide, 0)->getScaleX(), height / 50);
    EXPECT_FLOAT_EQ(child(wide, 0)->getScaleY(), height / 50);
    EXPECT_FLOAT_EQ(child(wide, 1)->getScale(), 1);  // no height: left alone
    for (const char* path : {"layout/interface/off.ccbi", "layout/interface/plain.ccbi"}) {
        CCNode* root = read(path, 1, 1, 0);
        ASSERT_NE(root, nullptr);
        EXPECT_FLOAT_EQ(child(root, 0)->getScale(), 1) << path;
    }

    useWindow(1024, 768);  // 4:3: no override
    CCNode* narrow = read("layout/interface/wide.ccbi", 1, 1, 0);
    ASSERT_NE(narrow, nullptr);
    EXPECT_FLOAT_EQ(child(narrow, 0)->getScale(), 1);
}

TEST_F(FittedLayouts, SmallLayoutsLoadWithTheEngineLoadersAlone) {
    writeLayout("eff/spark.ccbi", "node CCNode { size contentSize 3 4 0 }");
    writeLayout("eff/game.ccbi", "node CoverButton { }");
    CCNode* spark = loadCCBINode("eff/spark.ccbi");
    ASSERT_NE(spark, nullptr);
    EXPECT_FLOAT_EQ(spark->getContentSize().width, 3);
    EXPECT_EQ(loadCCBINode("eff/game.ccbi"), nullptr);  // no loader for a game class
    EXPECT_EQ(loadCCBINode("eff/none.ccbi"), nullptr);
}

}  // namespace
