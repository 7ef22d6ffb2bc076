/*
 * Builds the village the tips tests look at and takes it down again. SetUp fills the resource
 * directory, loads the tables and then creates the managers; a test adds animals and ground items
 * as encoded server messages, enters the village and steps frames. The server clock reads localNow
 * through a callback, so advance moves server time, while step passes only frame time. The tips
 * and units can be reached only while a village is entered.
 */
#include "tests/game/village/TipsTest.h"

#include <filesystem>

#include "engine/CCDirector.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "game/data/ClientConfig.h"
#include "game/data/StringTable.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "game/sim/cc_game.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"

namespace fs = std::filesystem;

namespace {

// What the tips read from the pack: their layouts, pictures and fonts.
const char* const kPackFiles[] = {
    "layout/common/sqk.ccbi",
    "layout/common/sqk_rou.ccbi",
    "layout/common/jdt.ccbi",
    "layout/common/xk.ccbi",
    "layout/common/txjdt.ccbi",
    "layout/common/brand.ccbi",
    "layout/common/mcdj.ccbi",
    "layout/layoutpic/c_sqk.png",
    "layout/layoutpic/c_sqk1.png",
    "layout/layoutpic/c_jinbi0.png",
    "layout/layoutpic/c_mutou0.png",
    "layout/layoutpic/c_zuan0.png",
    "layout/layoutpic/c_rou0.png",
    "layout/layoutpic/c_sjt_jzbk.png",
    "layout/layoutpic/c_sjt_jzbk1.png",
    "layout/layoutpic/c_xk.png",
    "layout/layoutpic/c_txjdt.png",
    "layout/layoutpic/blood_bar_jh1.png",
    "layout/layoutpic/pingtai1.png",
    "layout/layoutpic/pingtai2.png",
    "layout/layoutpic/pingtai3.png",
    "layout/layoutpic/pingtai4.png",
    "layout/layoutpic/pingtai5.png",
    "layout/layoutpic/c_mcdj.png",
    "fonts/number.fnt",
    "fonts/number.png",
    "fonts/title.fnt",
    "fonts/title.png",
};

NetMsg message(const NetWriter& writer, const char* name) {
    // The message is built from a pointer into the writer's bytes, so callers keep the writer in
    // scope until the message has been applied.
    return NetMsg(writer.bytes().data(), NetMsgHeader{hashName(name), writer.size()});
}

}  // namespace

void TipsTest::SetUp() {
    UITest::SetUp();
    fs::copy(TIPS_FIXTURE_DIR, resources.path(""),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* file : kPackFiles) {
        // An empty file is put in place first and then replaced by the pack's, which is why the
        // copy must be allowed to overwrite; copy_file itself creates no directories.
        resources.write(file, "");
        fs::copy_file(fs::path(SAMPLE_PACK_DIR) / "data" / file, resources.path(file),
                      fs::copy_options::overwrite_existing);
    }
    loadClientConfig();
    // The string table is shared by the whole process, so entries left by an earlier test are
    // dropped before loading.
    StringTable::shared().clear();
    StringTable::shared().load();
    unitData.emplace();
    unitData->load();
    buildingData.emplace();
    buildingData->load();
    animalData.emplace();
    animalData->load();
    plantData.emplace();
    plantData->load();
    soldierData.emplace();
    soldierData->load();
    researchData.emplace();
    researchData->load();
    heroData.emplace();
    heroData->load();
    storeData.emplace();
    clock.emplace();
    // The callback reads localNow at each call, so a later advance takes effect without setting
    // the clock again. It captures the fixture, and TearDown destroys the clock before the fixture
    // goes.
    clock->setLocalClock([this] { return localNow; });
    state.emplace();
    resourceMgr.emplace();
    upgrades.emplace();
    heroes.emplace();
    research.emplace();
    plants.emplace();
    treasures.emplace();
    // A hero keeps the first-hero popup away.
    heroes->addHero(11);
    addBuilding(kLobby, PlayerState::kLobby, 1, 20, 20);
    addBuilding(kGoldMine, PlayerState::kGoldMine, 1, 8, 8);
    addBuilding(kGoldStorage, PlayerState::kGoldStorage, 1, 14, 8);
    addBuilding(kResearchLab, PlayerState::kResearchLab, 1, 20, 8);
    addBuilding(kAltar, PlayerState::kAltar, 1, 8, 14);
    addBuilding(kKing, 23, 1, 14, 14);
}

void TipsTest::TearDown() {
    // The scene goes first, while the managers and tables it was built on still exist. The objects
    // after it are destroyed in the exact reverse of their creation in SetUp.
    leaveVillage();
    treasures.reset();
    plants.reset();
    research.reset();
    heroes.reset();
    upgrades.reset();
    resourceMgr.reset();
    state.reset();
    clock.reset();
    storeData.reset();
    heroData.reset();
    researchData.reset();
    soldierData.reset();
    plantData.reset();
    animalData.reset();
    buildingData.reset();
    unitData.reset();
    StringTable::shared().clear();
    clientConfig().clear();
    // The fonts' configurations name files of this test's resource directory.
    CCLabelBMFont::purgeCachedData();
    UITest::TearDown();
}

int32_t TipsTest::cellIndex(int x, int y) {
    // Cells are numbered row by row: (14, 8) is 14 plus eight full rows. Nothing is range-checked,
    // and an x past the grid's width would name a cell of a later row.
    return x + y * cc_engine::kBuildingGridSize;
}

void TipsTest::addBuilding(uint32_t id, int16_t kind, int16_t level, int x, int y) {
    s_building_info building =
        s_building_info::make(id, 7, kind, static_cast<uint32_t>(cellIndex(x, y)), 0);
    building.level = level;
    // An id already in use is overwritten, so a test can replace one of the fixture's buildings.
    state->buildings()[id] = building;
}

tagAnimal TipsTest::animal(int16_t id, int16_t kind, uint32_t meat, const tagDWORDTime& start) {
    tagAnimal a;
    a.owner = 7;
    a.id = id;
    a.kind = kind;
    a.capacity = meat;
    // An animal with a hunt and a worker gets its hunt bar back when the village is entered; a
    // test that wants none sets both to -1.
    a.hunt = 1;
    a.catchStart = start;
    a.worker = 99;
    return a;
}

s_plant_data TipsTest::groundItem(int16_t id, int16_t kind, int x, int y,
                                  const tagDWORDTime& start) {
    s_plant_data item;
    item.owner = 7;
    item.id = id;
    item.kind = kind;
    item.cell = cellIndex(x, y);
    item.present = 1;
    item.gatherStart = start;
    return item;
}

void TipsTest::setAnimals(const std::vector<tagAnimal>& animals) {
    // The count is at offset 8 and the records follow from 12 without gaps, so two animals take 12
    // + 2 * kBytes bytes and the second starts at 12 + kBytes.
    NetWriter w("NET_SIS_send_animal_info",
                static_cast<uint32_t>(12 + tagAnimal::kBytes * animals.size()));
    w.u32At(8, static_cast<uint32_t>(animals.size()));
    for (size_t i = 0; i < animals.size(); ++i) animals[i].write(w, 12 + tagAnimal::kBytes * i);
    ASSERT_TRUE(state->applyAnimalList(message(w, "NET_SIS_send_animal_info")));
}

void TipsTest::setGroundItems(const std::vector<s_plant_data>& items) {
    NetWriter w("NET_SIS_send_plant_info",
                static_cast<uint32_t>(12 + s_plant_data::kBytes * items.size()));
    w.u32At(8, static_cast<uint32_t>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) items[i].write(w, 12 + s_plant_data::kBytes * i);
    // A rejected list fails the test, but the assertion returns only from this helper; the test's
    // body goes on.
    ASSERT_TRUE(plants->load(message(w, "NET_SIS_send_plant_info")));
}

void TipsTest::enterVillage() {
    // The totals are recomputed here so that they include whatever the test changed in the state
    // before entering.
    resourceMgr->recomputeGold();
    resourceMgr->recomputeWood();
    resourceMgr->recomputeMeat();
    village = GameScene::create();
    ASSERT_NE(village, nullptr);
    // This reference keeps the scene alive after the director has replaced it, until leaveVillage
    // releases it.
    village->retain();
    gameView = village->getView();
    director->replaceScene(village);
    // The director switches scenes at the next frame, so the village is running only after this
    // step.
    frames->step();
}

void TipsTest::leaveVillage() {
    if (!village) return;
    director->replaceScene(CCScene::create());
    // The village leaves the screen during this frame, so its reference is released only
    // afterwards.
    frames->step();
    village->release();
    // Cleared so that the call in TearDown does nothing when a test has already left the village.
    village = nullptr;
    gameView = nullptr;
}

void TipsTest::step(float seconds, int count) {
    for (int i = 0; i < count; ++i) frames->stepBy(seconds);
}

void TipsTest::advance(uint32_t seconds) {
    tagDWORDTime::addSeconds(localNow, localNow, seconds);
}

TipsManager& TipsTest::tips() const {
    return *gameView->tipsManager();
}

cc_engine::cc_unit* TipsTest::unitOfBuilding(uint32_t id) const {
    return gameView->unitOfBuilding(static_cast<int32_t>(id));
}

std::string TipsTest::labelText(CCNode* node, int tag) {
    CCNode* child = node->getChildByTag(tag);
    // A missing child falls through both casts to the placeholder text, which makes a failed
    // comparison readable.
    if (auto* label = dynamic_cast<CCLabelBMFont*>(child)) return label->getString();
    if (auto* label = dynamic_cast<CCLabelTTF*>(child)) return label->getString();
    return "<no label>";
}

float TipsTest::barPercent(CCNode* node) {
    CCNode* holder = node->getChildByTag(1);
    auto* bar = holder ? dynamic_cast<CCProgressTimer*>(holder->getChildByTag(100)) : nullptr;
    // -1 lies outside the 0 to 100 range, so a missing bar cannot pass for an empty one.
    return bar ? bar->getPercentage() : -1.0f;
}
