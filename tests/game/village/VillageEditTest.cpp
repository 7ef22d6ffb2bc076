/*
 * Builds the small village that the editing tests play in and turns map cells into touches on it.
 * The constructor writes the tables, map and layout files, SetUp starts listening for selection
 * events, and enterVillage delivers the player's data, enters the scene, centres the map and waits
 * until touches are dispatched. After that tapCell and drag may be used, as they depend on the
 * scene's current scroll position. The recorded selections and events are emptied at the end of
 * entering, so a test sees just what it causes itself.
 */
#include "tests/game/village/VillageEditTest.h"

#include <string>

#include "engine/CCDirector.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "game/foundation/GameEventBus.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/world/SceneView.h"
#include "tests/game/ui/villageTables.h"
#include "tests/support/RgbaImage.h"

namespace {

// The pictures of the placement buttons, one colour each.
void registerButtonFrames() {
    // The three textures are the same opaque white square of 8 x 8; the buttons' pictures differ
    // by the frame object stored under each name.
    for (const char* name :
         {"layout/layoutpic/btn_confirem_n.png", "layout/layoutpic/btn_confirem_dis.png",
          "layout/layoutpic/btn_cancel_n.png"}) {
        const std::vector<uint8_t> texels(8 * 8 * 4, 255);
        auto* texture = new CCTexture2D();
        texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 8, 8, CCSize(8, 8));
        // Gives up the reference that new created; the sprite frame made from the texture retains
        // it.
        texture->autorelease();
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            CCSpriteFrame::create(texture, CCRect(0, 0, 8, 8)), name);
    }
}

}  // namespace

VillageEditTest::VillageEditTest() {
    // Writing in the constructor puts the files in place before any SetUp runs and could look for
    // them.
    writeVillageTables(sandbox.bundle());
    // The village's land: a transparent border around the ground, so that the map scrolls.
    sandbox.bundle().write("data/config/maps.xml", R"(<maps>
  <map name="village" deco="map/border.png" blank_width="64"/>
  <map name="test" deco="map/border.png" blank_width="64"/>
</maps>)");
    sandbox.bundle().write("data/map/border.png", "");
    RgbaImage(128, 96, std::vector<uint8_t>(128 * 96 * 4, 0))
        .writePng(sandbox.bundle().file("data/map/border.png"));
    // A plain harvest bubble.
    writeLayout("layout/common/sqk.ccbi", "node CCSprite { }");
}

void VillageEditTest::SetUp() {
    VillageSceneTest::SetUp();
    clock->set(localNow);
    GameEventBus::instance()->subscribe(MapObjectSelectedEvent::kId, this,
                                        &VillageEditTest::onSelected);
}

void VillageEditTest::TearDown() {
    // The id, object and method must match those of the subscription, or the bus would go on
    // calling a destroyed fixture.
    GameEventBus::instance()->unsubscribe(MapObjectSelectedEvent::kId, this,
                                          &VillageEditTest::onSelected);
    // A finger that a test left down is released while the scene still exists.
    touches->cancelAll();
    VillageSceneTest::TearDown();
    // These caches are shared by the whole process; purged after the scene is gone, they carry no
    // pictures into the next test.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
}

void VillageEditTest::onSelected(const GameEvent& event) {
    // The cast holds because onSelected is subscribed under MapObjectSelectedEvent's id alone.
    const auto& e = static_cast<const MapObjectSelectedEvent&>(event);
    selections.push_back({e.objectId, e.selected, e.objectKind});
}

void VillageEditTest::enterVillage(const std::vector<s_building_info>& buildings,
                                   const std::vector<tagHero>& heroes,
                                   const std::vector<tagAnimal>& animals) {
    deliverPlayer(kPlayerId, buildings, heroes, animals);
    state->setLandGoodsId(kLandGoods);
    registerButtonFrames();
    ASSERT_NE(enter(), nullptr);
    // The middle of the map in the middle of the screen.
    const CCPoint middle =
        village->sceneView()->mapToWorld({cc_engine::kWorldSize / 2, cc_engine::kWorldSize / 2});
    // Scrolls by the distance between the screen's centre and the point where the map's middle now
    // lies.
    village->sceneView()->scrollBy(kWidth / 2.0f - middle.x, kHeight / 2.0f - middle.y);
    // Touches wait for the step after entering.
    ASSERT_TRUE(frames->stepUntil(
        [this] { return director->getTouchDispatcher()->isDispatchEvents(); }, 5000));
    selections.clear();
    events.clear();
}

CCPoint VillageEditTest::cellPoint(cc_engine::cc_point<int32_t> cell) const {
    // Aiming half a cell in keeps the point away from cell borders, where rounding could pick a
    // neighbour.
    const int32_t half = cc_engine::kBuildingCellSize / 2;
    return village->sceneView()->mapToWorld({cell.x * cc_engine::kBuildingCellSize + half,
                                             cell.y * cc_engine::kBuildingCellSize + half});
}

void VillageEditTest::tapCell(cc_engine::cc_point<int32_t> cell) {
    touches->tap(0, cellPoint(cell));
    frames->step();
}

// Needs at least one cell. A frame is stepped after the press and after each move, so the view
// handles the cells one by one instead of jumping to the last.
void VillageEditTest::drag(const std::vector<cc_engine::cc_point<int32_t>>& cells, bool cancel) {
    touches->down(0, cellPoint(cells.front()));
    frames->step();
    for (size_t i = 1; i < cells.size(); ++i) {
        touches->moveTo(0, cellPoint(cells[i]));
        frames->step();
    }
    if (cancel)
        touches->cancelAll();
    else
        touches->up(0, cellPoint(cells.back()));
    frames->step();
}

cc_engine::cc_unit* VillageEditTest::unitOf(int32_t buildingId) const {
    return village->unitOfBuilding(buildingId);
}

cc_engine::cc_point<int32_t> VillageEditTest::originOf(int32_t buildingId) const {
    // The building must have a unit on the map, since the pointer is dereferenced unchecked;
    // unitOf serves to test for null.
    return cc_engine::cc_game::unit_origin_cell(*unitOf(buildingId));
}
