#include "tests/game/village/VillageEditTest.h"

#include <string>

#include "engine/CCDirector.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/world/SceneView.h"
#include "tests/support/RgbaImage.h"

namespace {

// Unit records of the simulation's fixture, with the records the village adds: an ornament's
// and an animal's body (a 1 x 1 decoration).
std::string villageEditUnitRecords() {
    return R"(<units>
  <unit id="10101" type="1" size="100" attack_damage="30" attack_interval="1500" attack_range="300" attack_range_min="60" hp_max="500" building_width="2" building_height="2"/>
  <unit id="20101" type="2" size="50" can_attack="0" hp_max="400" building_width="1" building_height="1"/>
  <unit id="20201" type="2" size="100" can_attack="0" hp_max="900" building_width="2" building_height="2"/>
  <unit id="30101" type="3" size="50" can_attack="0" hp_max="300" building_width="1" building_height="1"/>
  <unit id="10301" type="0" size="150" can_attack="0" hp_max="2000" building_width="3" building_height="3"/>
  <unit id="60201" type="6" type_ex="1" size="50" can_attack="0" hp_max="10" building_width="1" building_height="1"/>
  <unit id="50201" type="5" size="50" attack_damage="40" attack_range="40" hp_max="800" move_speed="120"/>
  <unit id="60101" type="6" size="30" can_attack="0" hp_max="10" move_speed="60"/>
  <unit id="40101" type="4" size="50" attack_damage="20" attack_interval="1000" attack_range="30" hp_max="100" move_speed="100"/>
  <unit id="50101" type="4" size="30" can_attack="0" hp_max="10" move_speed="100"/>
  <unit id="90001" type="2" size="2050" can_attack="0" hp_max="10" building_width="41" building_height="41"/>
</units>
)";
}

// Every building kind of the village at levels 0 to 5, each kind one record.
std::string villageEditBuildingUnits() {
    const std::pair<int, int> kinds[] = {{1, 10301},  {2, 20101},  {3, 20201},   {5, 90001},
                                         {6, 20201},  {7, 10101},  {8, 30101},   {10, 20201},
                                         {11, 20101}, {16, 20201}, {100, 60201}, {102, 60201}};
    std::string rows = "<rows>\n";
    int id = 1;
    for (const auto& [kind, record] : kinds)
        for (int level = 0; level <= 5; ++level)
            rows += "  <row id=\"" + std::to_string(id++) + "\" type=\"" + std::to_string(kind) +
                    "\" level=\"" + std::to_string(level) + "\" ins_id=\"0\" unit_type_id=\"" +
                    std::to_string(record) + "\"/>\n";
    return rows + "</rows>\n";
}

// The pictures of the placement buttons, one colour each.
void registerButtonFrames() {
    for (const char* name :
         {"layout/layoutpic/btn_confirem_n.png", "layout/layoutpic/btn_confirem_dis.png",
          "layout/layoutpic/btn_cancel_n.png"}) {
        const std::vector<uint8_t> texels(8 * 8 * 4, 255);
        auto* texture = new CCTexture2D();
        texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 8, 8, CCSize(8, 8));
        texture->autorelease();
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            CCSpriteFrame::create(texture, CCRect(0, 0, 8, 8)), name);
    }
}

}  // namespace

VillageEditTest::VillageEditTest() {
    sandbox.bundle().write("data/config/client.xml", R"(<client>
  <row name="scene_scale_init" value="1"/>
  <row name="scene_scale_min" value="1"/>
</client>)");
    sandbox.bundle().write("data/config/CombatUnitDataClient.xml", villageEditUnitRecords());
    sandbox.bundle().write("data/config/BuildingUnit.xml", villageEditBuildingUnits());
    sandbox.bundle().write("data/config/HeroUnit.xml", R"(<rows>
  <row id="1" type="101" level="1" elite="0" unit_type_id="50201"/>
  <row id="2" type="102" level="1" elite="0" unit_type_id="50201"/>
</rows>)");
    // Walls and more buildings of every kind than the villages here hold.
    sandbox.bundle().write("data/config/table/BuildNumLimit.xml", R"(<BuildNumLimit>
  <row id="1" build_gold_ore="1" workshop="2" wall="10"/>
  <row id="2" build_gold_ore="2" workshop="3" wall="20"/>
  <row id="3" build_gold_ore="3" workshop="3" wall="30"/>
</BuildNumLimit>)");
    // The store's workshop, its ornament with a choice, and hero 101 in the hero shop.
    sandbox.bundle().write("data/config/table/ShopData.xml", R"(<ShopData>
  <row id="9001" type="1" type_ex="0" cost_type="0" cost="2000"/>
  <row id="9101" type="2" cost_type="3" cost="30"/>
  <row id="9201" type="5"/>
  <row id="20101" type="3" type_ex="101" cost_type="2" cost="300"/>
</ShopData>)");
    sandbox.bundle().write("data/config/ShopDataClient.xml", R"(<ShopDataClient>
  <row id="9001" btn_type="1"/>
  <row id="9101" btn_type="1" skin_name="test"/>
  <row id="9201" skin_name="village"/>
  <row id="20101" shop_class="4"/>
</ShopDataClient>)");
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
    sandbox.bundle().write("data/config/AnimalUnit.xml", R"(<rows>
  <row id="1" type="1" unit_type_id="60101" body_unit_type_id="60201"/>
</rows>)");
}

void VillageEditTest::SetUp() {
    VillageSceneTest::SetUp();
    clock->set(localNow);
    GameEventBus::instance()->subscribe(MapObjectSelectedEvent::kId, this,
                                        &VillageEditTest::onSelected);
}

void VillageEditTest::TearDown() {
    GameEventBus::instance()->unsubscribe(MapObjectSelectedEvent::kId, this,
                                          &VillageEditTest::onSelected);
    touches->cancelAll();
    VillageSceneTest::TearDown();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
}

void VillageEditTest::onSelected(const GameEvent& event) {
    const auto& e = static_cast<const MapObjectSelectedEvent&>(event);
    selections.push_back({e.objectId, e.selected, e.objectKind});
}

void VillageEditTest::enterVillage(const std::vector<s_building_info>& buildings,
                                   const std::vector<tagHero>& heroes,
                                   const std::vector<tagAnimal>& animals) {
    PlayerRecord record;
    record.setU32At(PlayerRecord::kPlayerId, kPlayerId);
    record.setI16At(PlayerRecord::kLevel, 3);
    record.setI32At(PlayerRecord::kDiamonds, 100);
    NetWriter heroList("NET_SIS_send_hero_info",
                       static_cast<uint32_t>(16 + tagHero::kBytes * heroes.size()));
    heroList.i32At(12, static_cast<int32_t>(heroes.size()));
    for (size_t i = 0; i < heroes.size(); ++i) heroes[i].write(heroList, 16 + tagHero::kBytes * i);
    deliver({playerData(record, 4242, 99), buildingList(buildings), heroList.bytes(),
             animalList(animals)});
    state->landGoodsId = kLandGoods;
    registerButtonFrames();
    ASSERT_NE(enter(), nullptr);
    // The middle of the map in the middle of the screen.
    const CCPoint middle =
        village->sceneView()->mapToWorld({cc_engine::kWorldSize / 2, cc_engine::kWorldSize / 2});
    village->sceneView()->scrollBy(kWidth / 2.0f - middle.x, kHeight / 2.0f - middle.y);
    // Touches wait for the step after entering.
    ASSERT_TRUE(frames->stepUntil(
        [this] { return director->getTouchDispatcher()->isDispatchEvents(); }, 5000));
    selections.clear();
    events.clear();
}

CCPoint VillageEditTest::cellPoint(cc_engine::cc_point<int32_t> cell) const {
    const int32_t half = cc_engine::kBuildingCellSize / 2;
    return village->sceneView()->mapToWorld({cell.x * cc_engine::kBuildingCellSize + half,
                                             cell.y * cc_engine::kBuildingCellSize + half});
}

void VillageEditTest::tapCell(cc_engine::cc_point<int32_t> cell) {
    touches->tap(0, cellPoint(cell));
    frames->step();
}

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
    return cc_engine::cc_game::unit_origin_cell(*unitOf(buildingId));
}

void VillageEditTest::mark() {
    m_mark = static_cast<size_t>(SimpleNetSession::instance()->client().messagesSent());
    ASSERT_TRUE(server.waitForRequests(m_mark, 5000));
}

void VillageEditTest::expectNothingSent() {
    PlayerState::instance()->moveBuilding(1, 7000);
    const std::vector<Bytes> next = sent(1);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(fields(next[0]).first, hashName("NET_SIC_building_change_pos"));
}
