/*
 * Draws water nodes in a running scene and checks their wave offsets, the pixels they leave, the
 * draw calls they make and the texture units afterwards. The fixture fills a sandboxed bundle with
 * the shader and two images before the scene starts. A test then creates a node by file name,
 * sizes it, adds it to the scene and steps frames. Draw calls are read from a global counter that
 * is zeroed just before the measured frame.
 */
#include "engine/nodes/WaterNode.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/RgbaImage.h"
#include "tests/support/ViewTest.h"

namespace {

constexpr Rgba kBlue{0, 0, 255, 255};

// The water shader of the fixtures and two textures in a sandboxed bundle: "water.png", solid
// blue, and "noise.png", a mid-grey 4 x 4 tile.
class Water : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        std::filesystem::create_directories(sandbox.bundle().file("config"));
        std::filesystem::copy(std::string(RENDER_FIXTURE_DIR) + "/config/water.fsh",
                              sandbox.bundle().file("config/water.fsh"));
        writeSolid("water.png", kBlue);
        writeSolid("noise.png", Rgba{128, 128, 128, 255});
        scene = CCScene::create();
        director->runWithScene(scene);
        // The stepper is made once the scene has been handed to the director. One frame passes
        // before the test body, so that nodes are added to a scene that is already running.
        frames.emplace();
        frames->step();
    }
    void TearDown() override {
        // The stepper goes before the base class takes down the view, the reverse of the order in
        // SetUp.
        frames.reset();
        ViewTest::TearDown();
    }
    void writeSolid(const std::string& name, Rgba colour) {
        std::vector<uint8_t> pixels;
        // Sixteen rounds of four channels give the 64 bytes of a 4 x 4 image.
        for (int i = 0; i < 16; ++i)
            pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
        RgbaImage(4, 4, pixels).writePng(sandbox.bundle().file(name));
    }
    // Calm water: no ripple, so every pixel shows the water texture.
    static WaterNode* calmWater(const char* waterFile = "water.png") {
        return WaterNode::create(waterFile, "noise.png", 0, 0.1f, 0.1f);
    }
    unsigned int drawsOfOneFrame() {
        // Zeroed first, so that draws of earlier frames, such as the one in SetUp, are not
        // counted.
        CCDirector::g_uNumberOfDraws = 0;
        frames->step();
        return CCDirector::g_uNumberOfDraws;
    }

    FileSandbox sandbox;
    CCScene* scene = nullptr;
    std::optional<FrameStepper> frames;
};

TEST_F(Water, BothOffsetsAdvanceByTheWaveSpeedWhileInTheScene) {
    WaterNode* water = calmWater();
    water->retain();  // outlives the frames' autorelease pools
    water->setContentSize(CCSize(10, 10));
    frames->step(10);
    EXPECT_EQ(water->getWaveOffset0(), 0);  // not in the scene: still

    scene->addChild(water);
    frames->step(120);
    // 120 steps give 0.2, about 0.00167 a step; the tolerance absorbs the rounding of that many
    // float additions.
    EXPECT_NEAR(water->getWaveOffset0(), 0.2f, 1e-4);
    EXPECT_EQ(water->getWaveOffset0(), water->getWaveOffset1());

    // Removed without cleanup, so leaving the scene must be enough to stop the offsets. The retain
    // above keeps the pointer valid for the reads that follow.
    scene->removeChild(water, false);
    const float stopped = water->getWaveOffset0();
    frames->step(10);
    EXPECT_EQ(water->getWaveOffset0(), stopped);
    water->release();
}

TEST_F(Water, PlacedAsTheVillageViewPlacesItTheQuadCoversTheLayer) {
    CCNode* layer = CCNode::create();
    layer->setContentSize(CCSize(40, 30));
    layer->setPosition(CCPoint(20, 10));
    WaterNode* water = calmWater();
    water->setContentSize(layer->getContentSize());
    water->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Half of 40 x 30 with a centred anchor puts the water's lower left corner on the layer's. On
    // the surface it covers x 20 to 59 and y 10 to 39, and the probes below sit just inside and
    // just outside that.
    water->setPosition(CCPoint(20, 15));
    layer->addChild(water);
    scene->addChild(layer);
    EXPECT_EQ(drawsOfOneFrame(), 1u);

    EXPECT_EQ(gl.readPixel(20, 10), kBlue);
    EXPECT_EQ(gl.readPixel(59, 39), kBlue);
    EXPECT_NE(gl.readPixel(19, 20), kBlue);
    EXPECT_NE(gl.readPixel(60, 20), kBlue);
    EXPECT_NE(gl.readPixel(40, 40), kBlue);
}

TEST_F(Water, TheNodeTransformIsAppliedOnce) {
    WaterNode* water = calmWater();
    water->setContentSize(CCSize(20, 20));
    water->setPosition(CCPoint(10, 5));
    scene->addChild(water);
    frames->step();
    EXPECT_EQ(gl.readPixel(10, 5), kBlue);
    EXPECT_EQ(gl.readPixel(29, 24), kBlue);
    // The quad covers x 10 to 29 and y 5 to 24. Moved by (10, 5) twice it would cover x 20 to 39
    // and y 10 to 29, which includes this pixel.
    EXPECT_NE(gl.readPixel(35, 27), kBlue);  // where a second transform would put it
}

TEST_F(Water, OnePointSquareOrMissingTextureDrawsNothing) {
    struct Case {
        const char* waterFile;
        CCSize size;
        unsigned int draws;
    };
    // The first two cases share a width of 1, so the width alone does not decide whether the node
    // draws.
    const Case cases[] = {{"water.png", CCSize(1, 1), 0},
                          {"water.png", CCSize(1, 2), 1},
                          {"missing.png", CCSize(10, 10), 0}};
    for (const Case& c : cases) {
        WaterNode* water = calmWater(c.waterFile);
        water->setContentSize(c.size);
        // The node of the previous case must go, or its draws would be counted with this one's.
        scene->removeAllChildrenWithCleanup(true);
        scene->addChild(water);
        EXPECT_EQ(drawsOfOneFrame(), c.draws) << c.waterFile << " " << c.size.height;
    }
}

TEST_F(Water, NoNoiseTextureNamedDrawsNothingAndReadsNoFile) {
    WaterNode* water = WaterNode::create("water.png", "", 0, 0.1f, 0.1f);
    water->setContentSize(CCSize(10, 10));
    scene->addChild(water);
    EXPECT_EQ(drawsOfOneFrame(), 0u);
    EXPECT_TRUE(sandbox.alerts().empty());
}

TEST_F(Water, AfterDrawingUnitZeroIsActiveAndUnitOneHoldsNoTexture) {
    WaterNode* water = calmWater();
    water->setContentSize(CCSize(10, 10));
    scene->addChild(water);
    frames->step();
    // A start value of -1 keeps a query that writes nothing from passing as the expected 0 below.
    GLint value = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE0);
    // The texture binding is answered for the active unit, so unit 1 has to be selected before
    // asking. Unit 0 is made active again at the end.
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(value, 0);
    glActiveTexture(GL_TEXTURE0);
}

TEST_F(Water, AShaderFileThatDoesNotBuildDrawsNothing) {
    // Replaces the sandbox's copy from SetUp before the node is created; the fixture file itself
    // is untouched.
    sandbox.bundle().write("config/water.fsh", "#version 100\nvoid main() { broken }\n");
    WaterNode* water = calmWater();
    water->setContentSize(CCSize(10, 10));
    scene->addChild(water);
    EXPECT_EQ(drawsOfOneFrame(), 0u);
}

}  // namespace
