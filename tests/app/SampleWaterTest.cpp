// The sea around the sample village's island as the village draws it: the water picture of the
// pack's map, the noise texture and wave factors of its client options, its water shader. The
// water's shore is the diamond hole of the water picture; the ripples may move the shore a
// little, but the sea beyond it stays whole and the island inside it stays dry while the waves
// run.
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCFileUtils.h"
#include "engine/nodes/WaterNode.h"
#include "engine/render/CCTextureCache.h"
#include "game/data/ClientConfig.h"
#include "game/foundation/IFS.h"
#include "game/foundation/f_std_fs.h"
#include "game/world/MapDesc.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/SurfaceViewTest.h"

namespace {

namespace fs = std::filesystem;

// The surface: half the water picture's size, so that a line a texel or two wide still shows.
constexpr int kSampleWaterSurfaceWidth = 512;
constexpr int kSampleWaterSurfaceHeight = 384;
// How far, in the shore's own measure (0 at the island's centre, 1 on the shore), the ripples
// may carry the shore in or out: beyond it lies open sea, inside it dry land.
constexpr float kRippleReach = 0.1f;
// The waves' moments looked at, a second apart.
constexpr int kMoments = 4;
constexpr int kFramesPerMoment = 60;

class SampleWater : public SurfaceViewTest {
protected:
    SampleWater() : SurfaceViewTest(kSampleWaterSurfaceWidth, kSampleWaterSurfaceHeight) {}

    void SetUp() override {
        SurfaceViewTest::SetUp();
        fs::copy(SAMPLE_PACK_DIR "/data", fs::path(sandbox.bundle().path()) / "data",
                 fs::copy_options::recursive);
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
        setDefaultFileSystem(f_std_fs::instance());
        loadClientConfig();
        frames.emplace();
    }
    void TearDown() override {
        frames.reset();
        clientConfig().clear();
        setDefaultFileSystem(nullptr);
        SurfaceViewTest::TearDown();
        CCTextureCache::purgeSharedTextureCache();
    }

    FileSandbox sandbox;
    std::optional<FrameStepper> frames;
};

// Where a pixel of the surface lies against the shore: below 1 inside the water picture's
// diamond hole, above 1 outside it.
float shoreMeasure(int x, int y) {
    const float u = (x + 0.5f) / kSampleWaterSurfaceWidth,
                v = (y + 0.5f) / kSampleWaterSurfaceHeight;
    return std::fabs(u - 0.5f) * 2 + std::fabs(v - 0.5f) * 2;
}

TEST_F(SampleWater, TheSeaAroundTheIslandIsWholeAndTheIslandDryWhileTheWavesRun) {
    MapDesc map;
    readMapDesc(map, "default");
    const Config& options = clientConfig();
    WaterNode* water =
        WaterNode::create(map.water.c_str(), options.getString("noise_texture", nullptr, ""),
                          options.getFloat("noise_factor", nullptr, 0.1f),
                          options.getFloat("wave_length_factor", nullptr, 0.1f),
                          options.getFloat("wave_speed", nullptr, 0.1f));
    ASSERT_NE(water, nullptr);
    water->setAnchorPoint(CCPoint(0.5f, 0.5f));
    water->setContentSize(CCSize(kSampleWaterSurfaceWidth, kSampleWaterSurfaceHeight));
    water->setPosition(CCPoint(kSampleWaterSurfaceWidth * 0.5f, kSampleWaterSurfaceHeight * 0.5f));
    CCScene* scene = CCScene::create();
    scene->addChild(water);
    director->runWithScene(scene);

    for (int moment = 0; moment < kMoments; ++moment) {
        frames->step(kFramesPerMoment);
        const RgbaImage frame = readFrame();
        const Rgba land = frame.at(kSampleWaterSurfaceWidth / 2, kSampleWaterSurfaceHeight / 2);
        int gaps = 0, floods = 0;
        std::ostringstream firstGap, firstFlood;
        for (int y = 0; y < kSampleWaterSurfaceHeight; ++y)
            for (int x = 0; x < kSampleWaterSurfaceWidth; ++x) {
                const float measure = shoreMeasure(x, y);
                const Rgba pixel = frame.at(x, y);
                // Water is blue over whatever lies under it; the land shows the background.
                const bool wet = pixel.b > land.b + 60 && pixel.b > pixel.r + 60;
                const bool gap = measure > 1 + kRippleReach && !wet;
                const bool flood = measure < 1 - kRippleReach && pixel != land;
                if (gap && gaps == 0) firstGap << "(" << x << ", " << y << ") " << pixel;
                if (flood && floods == 0) firstFlood << "(" << x << ", " << y << ") " << pixel;
                gaps += gap;
                floods += flood;
            }
        EXPECT_EQ(gaps, 0) << "moment " << moment << ": the sea has gaps, first at "
                           << firstGap.str();
        EXPECT_EQ(floods, 0) << "moment " << moment << ": water on the island, first at "
                             << firstFlood.str();
    }
}

}  // namespace
