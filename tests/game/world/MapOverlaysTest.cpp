/*
 * Checks the two overlays a scene view draws on its map: the deployment region made of cells and
 * the circles of a shot range. Tests attach a view, hand it cells or radii, step frames and then
 * compare node state, vertex arrays and pixels read back from the rendered frame. Frames must be
 * stepped after a change, since the vertices are built and the fades advance only as frames run.
 * Pixels are mostly judged against the plain ground colour, which means that no overlay covers
 * them.
 */
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "game/world/RegionCell.h"
#include "game/world/RegionDisplayNode.h"
#include "game/world/SceneView.h"
#include "game/world/ShotRangeDisplayNode.h"
#include "tests/game/world/MapTest.h"

using cc_engine::cc_point;

namespace {

// The range and region overlays on the test map; the map's centre, simulation point
// (1100, 1100), lies at the view's centre.
class MapOverlays : public MapTest {
protected:
    // Every cell of the ground diamond, no side flagged.
    static std::vector<RegionCell> wholeGround() {
        // Cells 2 to 41 on both axes, 40 x 40 = 1600 cells, matching the forty ground tiles a
        // side.
        std::vector<RegionCell> cells;
        for (int y = 2; y < 42; ++y)
            for (int x = 2; x < 42; ++x) cells.push_back(RegionCell{x, y});
        return cells;
    }
    Rgba middle() const { return pixel(kWidth / 2, kHeight / 2); }
    int opacity() const { return sceneView->regionNode()->getOpacity(); }
    // Runs frames for the seconds.
    void run(float seconds) { frames->step(static_cast<int>(std::lround(seconds / kFrameTime))); }
};

TEST_F(MapOverlays, TheRegionsOpacityIsItsAlphaAndItsColourStaysWhite) {
    RegionDisplayNode* node = RegionDisplayNode::create();
    EXPECT_FLOAT_EQ(node->alpha(), 1.0f);
    node->setOpacity(128);
    // 128 / 255 = 0.50196; the opacity must also come back as 128, so the conversion to a float
    // and back may not lose a step.
    EXPECT_NEAR(node->alpha(), 0.50196f, 1e-5f);
    EXPECT_EQ(node->getOpacity(), 128);
    // Both setters are accepted but have no effect: the colour reads back white and the modify-RGB
    // flag stays false.
    node->setColor(ccColor3B{1, 2, 3});
    const ccColor3B colour = node->getColor();
    EXPECT_EQ((std::vector<int>{colour.r, colour.g, colour.b}), (std::vector<int>{255, 255, 255}));
    node->setOpacityModifyRGB(true);
    EXPECT_FALSE(node->isOpacityModifyRGB());
}

TEST_F(MapOverlays, TheVillageRegionWaitsForAFlashABattleRegionShowsAtOnce) {
    const std::vector<RegionCell> cells = wholeGround();
    struct Case {
        int mode;
        int opacity;
        ccColor4F fill, line;
    };
    // Mode 0 is the village and mode 1 the battle. One channel of each colour is compared, enough
    // to tell the modes apart: fill green is 0.81 against 0.67, line red 1.0 against 0.84.
    const Case cases[] = {
        {0, 0, {0.75f, 0.81f, 0.55f, 0.3f}, {1.0f, 1.0f, 1.0f, 0.3f}},
        {1, 255, {0.73f, 0.67f, 0.29f, 0.3f}, {0.84f, 0.18f, 0.01f, 0.3f}},
    };
    for (const Case& c : cases) {
        SceneView* view = attachedView("test", c.mode);
        view->setRegionCells(&cells);
        RegionDisplayNode* region = view->regionNode();
        ASSERT_NE(region, nullptr);
        EXPECT_EQ(region->getParent(), view->mapLayer());
        EXPECT_EQ(region->getZOrder(), 0);
        EXPECT_EQ(region->getOpacity(), c.opacity) << c.mode;
        EXPECT_FLOAT_EQ(region->fillColor().g, c.fill.g) << c.mode;
        EXPECT_FLOAT_EQ(region->lineColor().r, c.line.r) << c.mode;
        frames->step();
        // Compares two truths, so it checks both ways: an invisible region must leave the ground
        // colour untouched, and a visible one must change it.
        EXPECT_EQ(middle() == kGround, c.opacity == 0) << c.mode;
        EXPECT_EQ(region->fillVertices().empty(), c.opacity == 0)
            << c.mode << ": nothing is built while invisible";
    }
}

TEST_F(MapOverlays, AFlashShowsForASecondFadesLinearlyOverTheNextAndASecondFlashRestarts) {
    const std::vector<RegionCell> cells = wholeGround();
    SceneView* view = attachedView();
    view->setRegionCells(&cells);
    view->flashRegion();
    run(0.5f);
    EXPECT_EQ(opacity(), 255);
    const Rgba shown = middle();
    EXPECT_NE(shown, kGround);
    // The flash is now 1.4 s old: a full second at 255, then 0.4 s of the fade, leaving 255 * 0.6
    // = 153. The next 0.2 s brings it to 102. The tolerance of 4 equals about 0.016 s of fading,
    // room for the rounding to whole frames.
    run(0.9f);
    EXPECT_NEAR(opacity(), 255 * 0.6, 4) << "0.4 s into the fade";
    run(0.2f);
    EXPECT_NEAR(opacity(), 255 * 0.4, 4);
    view->flashRegion();
    frames->step();
    EXPECT_EQ(opacity(), 255) << "a second flash restarts at full";
    EXPECT_EQ(middle(), shown);
    // Stops just short of the restarted flash's full second. The 1.1 s that follow carry it past
    // two seconds in total, where the fade has ended and the ground shows again.
    run(0.95f);
    EXPECT_EQ(opacity(), 255);
    run(1.1f);
    EXPECT_EQ(opacity(), 0);
    EXPECT_EQ(middle(), kGround);
}

// A battle's outline, which a refused deployment flashes, shows in its own colour over the
// ground: drawn at the fill's faint alpha, the ground swallowed it and a player saw nothing.
TEST_F(MapOverlays, ABattlesFlashedOutlineShowsInItsOwnColourOverTheGround) {
    // A block of cells outlined on its outside.
    std::vector<RegionCell> cells;
    // A block of 16 x 16 cells. The four flags after x and y mark the left, right, lower and upper
    // sides, so each is set only along the matching edge of the block.
    for (int y = 14; y < 30; ++y)
        for (int x = 14; x < 30; ++x)
            cells.push_back(RegionCell{x, y, x == 14, x == 29, y == 14, y == 29});
    SceneView* view = attachedView("test", 1);
    view->setRegionCells(&cells);
    RegionDisplayNode* region = view->regionNode();
    // A battle region starts at full opacity, so it is hidden first. Whatever the later frame
    // shows is then the work of the flash.
    region->setOpacity(0);
    frames->step();
    view->flashRegion();
    frames->step();
    const ccColor4F line = region->lineColor();
    // The casts cut off the fraction: a red of 0.84 gives 214.2 and so 214. The alpha of 255 only
    // completes the value and is not compared below.
    const Rgba outline{static_cast<uint8_t>(line.r * 255), static_cast<uint8_t>(line.g * 255),
                       static_cast<uint8_t>(line.b * 255), 255};
    // How far a channel may stray from the line's colour: a blend's rounding, no more.
    constexpr int kTolerance = 8;
    const RgbaImage frame = gl.readFrame();
    int drawn = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const Rgba pixel = frame.at(x, y);
            // Each matching pixel adds 1, as the joined comparisons convert to 0 or 1. All three
            // channels must match, so the ground or the fill cannot count by agreeing in one.
            drawn += std::abs(pixel.r - outline.r) <= kTolerance &&
                     std::abs(pixel.g - outline.g) <= kTolerance &&
                     std::abs(pixel.b - outline.b) <= kTolerance;
        }
    EXPECT_GT(drawn, 0) << "the outline is lost in the ground";
}

TEST_F(MapOverlays, EveryCellIsTwoTrianglesAndOnlyFlaggedSidesAreOutlined) {
    // A 3 x 3 block outlined on its outside, beside a lone cell without flags.
    std::vector<RegionCell> cells;
    for (int y = 20; y < 23; ++y)
        for (int x = 20; x < 23; ++x)
            cells.push_back(RegionCell{x, y, x == 20, x == 22, y == 20, y == 22});
    cells.push_back(RegionCell{30, 30});
    SceneView* view = attachedView("test", 1);
    view->setRegionCells(&cells);
    frames->step();
    RegionDisplayNode* region = view->regionNode();
    // Ten cells of six vertices with two coordinates each make 120 floats. The outline has 12
    // sides of two ends and two coordinates, 48 floats, to which the lone cell adds nothing.
    ASSERT_EQ(region->fillVertices().size(), cells.size() * 6 * 2);
    EXPECT_EQ(region->lineVertices().size(), 12u * 2 * 2) << "the twelve outer sides only";

    // Converts simulation points to layer points, the space of the vertex arrays. Cell 20 starts
    // at 20 * 50 = 1000 and ends at 1050.
    const auto at = [&](int x, int y) { return view->mapToLayer(cc_point<int>{x, y}); };
    // The first cell: triangles c0 c1 c2 and c0 c2 c3, then its left side c0-c3 and its lower
    // side c0-c1.
    const CCPoint fill[] = {at(1000, 1000), at(1050, 1000), at(1050, 1050),
                            at(1000, 1000), at(1050, 1050), at(1000, 1050)};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(region->fillVertices()[2 * i], fill[i].x) << i;
        EXPECT_FLOAT_EQ(region->fillVertices()[2 * i + 1], fill[i].y) << i;
    }
    const CCPoint lines[] = {at(1000, 1000), at(1000, 1050), at(1000, 1000), at(1050, 1000)};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(region->lineVertices()[2 * i], lines[i].x) << i;
        EXPECT_FLOAT_EQ(region->lineVertices()[2 * i + 1], lines[i].y) << i;
    }

    // An unchanged capacity after another frame shows that the arrays are refilled in place rather
    // than allocated anew while the cells stay the same.
    const size_t capacity = region->fillVertices().capacity();
    frames->step();
    EXPECT_EQ(region->fillVertices().size(), cells.size() * 6 * 2) << "rebuilt, not appended";
    EXPECT_EQ(region->fillVertices().capacity(), capacity);
}

TEST_F(MapOverlays, RangeCirclesDrawOnlyForPositiveRadii) {
    SceneView* view = attachedView();
    ShotRangeDisplayNode* range = view->shotRangeNode();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->getZOrder(), 11);
    EXPECT_FALSE(range->isVisible()) << "hidden until shown";
    struct Case {
        float radius, minRadius;
        bool outer, inner;
    };
    // Each circle depends on its own radius alone, so {0, 300} draws the inner one without an
    // outer one. Zero and negative radii draw nothing.
    const Case cases[] = {
        {0, 0, false, false},   {-300, 0, false, false}, {600, 0, true, false},
        {600, 300, true, true}, {0, 300, false, true},
    };
    const cc_point<int> centre{1100, 1100};
    // A pixel of the outer ring alone, 450 units to the right of the centre.
    const CCPoint ring = view->mapToWorld(cc_point<int>{1550, 1100});
    for (const Case& c : cases) {
        view->showShotRange(centre, c.radius, c.minRadius);
        EXPECT_TRUE(range->isVisible());
        frames->step();
        const Rgba inside = middle();
        const Rgba onRing = pixel(static_cast<int>(ring.x), static_cast<int>(ring.y));
        EXPECT_EQ(onRing != kGround, c.outer) << c.radius << " " << c.minRadius;
        // The centre lies within both circles, so either of them is enough to change its colour.
        EXPECT_EQ(inside != kGround, c.outer || c.inner) << c.radius << " " << c.minRadius;
        // Holds in the case without an outer circle too: the ring pixel is then plain ground,
        // whose red is 0.
        if (c.inner) EXPECT_GT(inside.r, onRing.r) << "the minimum range is red";
    }
    view->hideShotRange();
    frames->step();
    EXPECT_FALSE(range->isVisible());
    EXPECT_EQ(middle(), kGround);
}

}  // namespace
