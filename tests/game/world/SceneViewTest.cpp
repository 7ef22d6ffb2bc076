/*
 * Checks the scene view as a whole: its conversion between map, layer and screen points, the nodes
 * it sets up when attached, batching, zooming, scrolling and its teardown. Tests of pure geometry
 * build a view directly, while the others get one from attachedView, placed in the running scene.
 * Client settings are written or cleared before the view is made. After that, a test changes the
 * view and reads its nodes, its scroll view or the drawn pixels.
 */
#include "game/world/SceneView.h"
#include "game/world/scrollSceneViewBy.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/CCScene.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/render/CCTextureAtlas.h"
#include "game/data/ClientConfig.h"
#include "game/world/MyScrollView.h"
#include "game/world/RegionDisplayNode.h"
#include "game/world/ShotRangeDisplayNode.h"
#include "tests/game/world/MapTest.h"
#include "tests/support/Traps.h"

using cc_engine::cc_point;

namespace {

// Adds nothing to MapTest but a suite name for these tests.
class SceneViews : public MapTest {};

// The view's screen point of a map point, rounded to the pixel it falls in.
Rgba pixelAt(const GLTestContext& gl, SceneView* view, cc_point<int> point) {
    const CCPoint at = view->mapToWorld(point);
    // Floor rounds negative coordinates down, where a bare cast would pull -0.5 to pixel 0.
    return gl.readPixel(static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)));
}

TEST_F(SceneViews, DefaultTilesPlaceTheGroundDiamondAndItsDepths) {
    // Settings left in the shared config would change the geometry, so it is emptied before the
    // view is made.
    clientConfig().clear();
    SceneView view("");
    struct Case {
        cc_point<int> at;
        CCPoint layer;
        int depth;
    };
    // The rows fit layer x = 2560 + 1.28 (x - y), layer y = 0.96 (x + y - 200) and depth = 4840 -
    // layer y, cut to an integer. For (2199, 2199) that gives 0.96 x 4198 = 4030.08 and a depth of
    // 809.92, cut to 809. A point higher on the layer has a smaller depth, so it is drawn behind
    // nearer ones.
    const Case cases[] = {
        {{100, 100}, CCPoint(2560, 0), 4840},          // bottom corner
        {{2100, 2100}, CCPoint(2560, 3840), 1000},     // top corner
        {{2100, 100}, CCPoint(5120, 1920), 2920},      // right corner
        {{100, 2100}, CCPoint(0, 1920), 2920},         // left corner
        {{0, 0}, CCPoint(2560, -192), 5032},           // nearest to the viewer
        {{2199, 2199}, CCPoint(2560, 4030.08f), 809},  // farthest
    };
    for (const Case& c : cases) {
        const CCPoint layer = view.mapToLayer(c.at);
        EXPECT_NEAR(layer.x, c.layer.x, 1e-2) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(layer.y, c.layer.y, 1e-2) << c.at.x << "," << c.at.y;
        EXPECT_EQ(view.depthAt(c.at), c.depth) << c.at.x << "," << c.at.y;
    }
    const CCPoint raised = view.layerPointAt({100, 100}, 10);
    EXPECT_FLOAT_EQ(raised.y, 8) << "10 units up is 10 x 1.6 x 0.5 points";
}

TEST_F(SceneViews, NonPositiveTileSettingsFallBackToTheDefaults) {
    resources.write("config/client.xml", R"(<client>
  <option name="ground_tile_num" value="-3"/>
  <option name="ground_tile_width" value="0"/>
  <option name="ground_tile_height" value="-96"/>
</client>)");
    loadClientConfig();
    SceneView view("");
    EXPECT_FLOAT_EQ(view.groundWidth(), 5120);
    EXPECT_FLOAT_EQ(view.groundHeight(), 3840);
    // This is the same right corner as with an empty config, so the tile sizes behind the
    // projection fell back too, not just the reported ground size.
    const CCPoint right = view.mapToLayer({2100, 100});
    EXPECT_FLOAT_EQ(right.x, 5120);
    EXPECT_FLOAT_EQ(right.y, 1920);
}

TEST_F(SceneViews, ScreenPointsComeBackAsTheMapPointsOrOneLower) {
    SceneView* view = attachedView();
    const float zooms[] = {0.75f, 1.0f, 1.3f};
    const CCPoint scrolls[] = {CCPoint(0, 0), CCPoint(-7.3f, 3.1f)};
    for (float zoom : zooms) {
        for (const CCPoint& scroll : scrolls) {
            view->setZoom(zoom);
            // Fractional scrolls put the points between whole pixels, where rounding errors show
            // up.
            view->scrollBy(scroll.x, scroll.y);
            for (int x = 0; x < 2200; x += 157) {
                for (int y = 0; y < 2200; y += 211) {
                    // The way back to integers can lose one unit, so 157 may return as 157 or 156,
                    // but never as 158.
                    const cc_point<int> back = view->worldToMap(view->mapToWorld({x, y}));
                    EXPECT_TRUE(back.x == x || back.x == x - 1) << x << "," << y << " " << zoom;
                    EXPECT_TRUE(back.y == y || back.y == y - 1) << x << "," << y << " " << zoom;
                }
            }
        }
    }
    // Converting a float this large to an int is undefined in C++, so the value has to be limited
    // first. Either end of the range is accepted.
    const cc_point<int> far = view->worldToMap(CCPoint(1e30f, -1e30f));
    EXPECT_TRUE(far.x == INT32_MAX || far.x == INT32_MIN) << "far off the map stays in range";
}

TEST_F(SceneViews, TheGroundShowsInsideTheDiamondAndTheBorderOutside) {
    SceneView* view = attachedView();
    view->setZoom(SceneView::fitScale(view->borderNode()));
    EXPECT_FLOAT_EQ(view->scrollView()->getMinScale(), 0.75f);
    EXPECT_FLOAT_EQ(view->getZoom(), 0.75f);
    // One frame has to be drawn before there are pixels to read.
    frames->step();
    struct Probe {
        cc_point<int> inside, outside;
    };
    // 300 units are some 5 pixels here.
    const Probe corners[] = {
        {{400, 400}, {-200, -200}},    // bottom
        {{1800, 1800}, {2400, 2400}},  // top
        {{1800, 400}, {2400, -200}},   // right
        {{400, 1800}, {-200, 2400}},   // left
    };
    // Each corner is probed on both sides of the diamond's edge, so a ground that is shifted or
    // has the wrong size fails at one of them at least.
    for (const Probe& p : corners) {
        EXPECT_EQ(pixelAt(gl, view, p.inside), kGround) << p.inside.x << "," << p.inside.y;
        EXPECT_EQ(pixelAt(gl, view, p.outside), kBorder) << p.outside.x << "," << p.outside.y;
    }
}

TEST_F(SceneViews, AMapWithoutBorderKeepsTheConfiguredMinimumZoom) {
    // The setting has to be in place before attachedView makes the view.
    writeClientConfig(R"(<option name="scene_scale_min" value="0.4"/>)");
    SceneView* view = attachedView("bare");
    EXPECT_EQ(view->borderNode(), nullptr);
    EXPECT_NE(view->groundNode(), nullptr);
    EXPECT_FLOAT_EQ(view->scrollView()->getMinScale(), 0.4f);
    EXPECT_FLOAT_EQ(view->scrollView()->getContentSize().width, 0);
    // Nothing is checked after this. Zooming and drawing with a content width of 0 just has to run
    // through.
    view->zoomOut();
    frames->step();
}

TEST_F(SceneViews, AttachingCentresTheMapUnderAScreenMaskWithTheWeatherBehind) {
    SceneView* view = attachedView("test", 0);
    MyScrollView* scroll = view->scrollView();
    EXPECT_EQ(scroll->getParent(), scene);
    EXPECT_EQ(scroll->getZOrder(), -1);
    EXPECT_FLOAT_EQ(scroll->getContentSize().width, 128);
    EXPECT_FLOAT_EQ(scroll->getContentSize().height, 96);
    // Centred means the same overhang on both sides: -16 leaves 16 points hidden at each end, so
    // 96 of the 128 show across and 64 of the 96 show upwards.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().x, -16);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, -16);

    CCSprite* mask = view->screenMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getParent(), scene);
    EXPECT_EQ(mask->getZOrder(), 0);
    // The mask image is 4 points wide and high, so these scales stretch it over the whole screen.
    EXPECT_FLOAT_EQ(mask->getScaleX(), kWidth / 4.0f);
    EXPECT_FLOAT_EQ(mask->getScaleY(), kHeight / 4.0f);
    EXPECT_EQ(mask->getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA));

    ASSERT_NE(view->weatherNode(), nullptr);
    EXPECT_EQ(view->weatherNode()->getParent(), scene);
    // The weather has the same depth as the scroll view, so the order in which the two were added
    // decides which is drawn first. The mask at 0 lies over both.
    EXPECT_EQ(view->weatherNode()->getZOrder(), -1);

    EXPECT_EQ(view->regionNode()->getParent(), view->mapLayer());
    EXPECT_EQ(view->regionNode()->getOpacity(), 0) << "the village hides the region until flashed";
    EXPECT_EQ(view->shotRangeNode()->getZOrder(), 11);
    // A destination factor of zero makes the ground replace what is behind it instead of blending
    // with it.
    EXPECT_EQ(view->groundNode()->getBlendFunc().dst, static_cast<GLenum>(GL_ZERO));

    SceneView* battle = attachedView("test", 1);
    EXPECT_EQ(battle->regionNode()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(battle->regionNode()->lineColor().r, 0.84f);
}

TEST_F(SceneViews, BatchedNodesShareABatchPerTextureAtTheFirstNodesDepth) {
    writeImage("unit/a.png", 4, 4, kWhite);
    writeImage("unit/b.png", 4, 4, kRed);
    SceneView* view = attachedView();
    // The depths are 500, 501 and 502. The shared batch is created for the first sprite and keeps
    // 500, so the later two do not get depths of their own on the layer.
    for (int i = 0; i < 3; ++i) view->addMapNode(CCSprite::create("unit/a.png"), true, 500 + i);
    for (int i = 0; i < 2; ++i) view->addMapNode(CCSprite::create("unit/b.png"), true, 600 + i);
    CCNode* flat = CCSprite::create("unit/a.png");
    // This sprite has the first batch's texture, but the false flag puts it directly on the map
    // layer at its own depth.
    view->addMapNode(flat, false, 10);
    // A null node is ignored: it neither traps nor adds a batch.
    view->addMapNode(nullptr, true, 10);

    ASSERT_EQ(view->batchNodes().size(), 2u);
    CCSpriteBatchNode* first = view->batchNodes()[0];
    EXPECT_EQ(first->getZOrder(), 500);
    EXPECT_EQ(first->getChildrenCount(), 3u);
    EXPECT_EQ(first->getTextureAtlas()->getCapacity(), 29u);
    EXPECT_EQ(view->batchNodes()[1]->getZOrder(), 600);
    EXPECT_EQ(view->batchNodes()[1]->getChildrenCount(), 2u);
    EXPECT_EQ(flat->getParent(), view->mapLayer());
    EXPECT_EQ(flat->getZOrder(), 10);
    frames->step();
}

TEST_F(SceneViews, ZoomStepsAreScrollViewZoomsThatSpringBackAboveTheMaximum) {
    SceneView* view = attachedView();
    view->setZoom(1.4f);
    // A step in multiplies the zoom by 1.25 and a step out by 0.8, so one undoes the other. Here
    // 1.4 x 1.25 = 1.75 goes past the maximum of 1.5 and is let through for the moment.
    view->zoomIn();
    EXPECT_FLOAT_EQ(view->getZoom(), 1.75f);
    frames->step(60);  // 0.6 s of 10 ms frames
    EXPECT_FLOAT_EQ(view->getZoom(), 1.5f);
    view->zoomOut();
    EXPECT_FLOAT_EQ(view->getZoom(), 1.2f);
    view->zoomIn();
    EXPECT_FLOAT_EQ(view->getZoom(), 1.5f) << "neither step was clamped";
    view->setZoom(0.8f);
    // 0.8 x 0.8 = 0.64 is below the minimum, which holds at once with no undershoot. The next step
    // in starts from there: 0.75 x 1.25 = 0.9375.
    view->zoomOut();
    EXPECT_FLOAT_EQ(view->getZoom(), 0.75f) << "clamped at the fit scale";
    view->zoomIn();
    EXPECT_FLOAT_EQ(view->getZoom(), 0.9375f);
}

TEST_F(SceneViews, DetachDropsEveryViewAndADeletedViewHearsNoMoreUnits) {
    SceneView* view = attachedView();
    ASSERT_NE(world->create_unit(1, fixture_units::kSoldier, {500, 500}), nullptr);
    ASSERT_NE(world->create_unit(1, fixture_units::kHero, {600, 500}), nullptr);
    EXPECT_EQ(view->unitViewCount(), 2u);
    // An active battle and one update let the view do its battle work before it is detached.
    world->set_battle_active(true);
    view->update();
    CCNode* layer = view->mapLayer();
    view->detach();
    EXPECT_EQ(view->unitViewCount(), 0u);
    EXPECT_EQ(layer->getParent(), nullptr);
    view->detach();  // the owner's destructor may detach again
    delete view;
    // The fixture keeps this pointer too, so it is cleared to stop the teardown from using the
    // deleted view.
    sceneView = nullptr;
    // Creating and then clearing units would call into the deleted view if it were still listening
    // to the world.
    EXPECT_NE(world->create_unit(1, fixture_units::kSoldier, {700, 500}), nullptr);
    world->clear();
}

// The step left out here is detach, which drops the unit views. The owner has to call it before
// the delete.
TEST_F(SceneViews, DeletingAViewThatStillShowsUnitsTraps) {
    EXPECT_TRAPS({
        SceneView* view = attachedView();
        world->create_unit(1, fixture_units::kSoldier, {500, 500});
        delete view;
    });
}

TEST_F(SceneViews, ScrollingByJumpsOrGlidesAndStopsAtTheLimits) {
    SceneView* view = attachedView();
    MyScrollView* scroll = view->scrollView();
    view->setZoom(1.0f);
    const CCPoint low = scroll->minContainerOffset();
    // Half the lower limit leaves room on both sides, so the small jump below is not cut short.
    scroll->setContentOffset(CCPoint(low.x / 2, low.y / 2), false);
    const CCPoint start = scroll->getContentOffset();
    scrollSceneViewBy(view, 5, -3, 0);  // at once
    EXPECT_FLOAT_EQ(scroll->getContentOffset().x, start.x + 5);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, start.y - 3);

    // With bouncing off, the glide has to end on the limit itself and not beyond it.
    scroll->setBounceable(false);
    scrollSceneViewBy(view, 10000, 10000, 0.5f);  // far past the upper limits
    EXPECT_FLOAT_EQ(scroll->getContentOffset().x, start.x + 5) << "a glide does not jump";
    // Ten frames of 10 ms are 0.1 s of the 0.5 s glide, so the map has to be under way but not yet
    // at the limit. The 50 frames after that bring it to 0.6 s, past the end.
    frames->step(10);
    const CCPoint midway = scroll->getContentOffset();
    EXPECT_GT(midway.x, start.x + 5);
    EXPECT_LT(midway.x, scroll->maxContainerOffset().x);
    frames->step(50);
    const CCPoint high = scroll->maxContainerOffset();
    EXPECT_FLOAT_EQ(scroll->getContentOffset().x, high.x);
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, high.y);
}

}  // namespace
