#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/CCScene.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/CombatUnitData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/SoldierSlotState.h"
#include "game/data/TexturePackIndex.h"
#include "game/data/VisitData.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetWriter.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map.h"
#include "game/ui/findChild.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/VisitScene.h"
#include "game/village/VisitView.h"
#include "game/village/VisitZeroLayer.h"
#include "game/village/ZeroLayer.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "game/world/UnitView.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TestGLView.h"

// The village as the player sees it, on a 1024 x 768 offscreen surface (llvmpipe) over the
// sample pack's map pictures: 150 buildings (90 houses, among them a lobby, 10 full soldier
// camps, workshops with their workers and towers with turning barrels, and 60 walls), 20
// animals, 10 heroes and 20 ground items, with the behaviours of every unit sprite and the
// village's per-frame passes (marks, waiting treasures) running. Each figure has its baseline
// in the same process, so that runs compare as ratios:
// - a frame of 1/60 s: the empty village (its bare map) against the full one, and the full one
//   with the unit sprites' behaviours stopped against it with them running;
// - catch-up frames of 1, 10 and 60 s (34, 334 and 2000 simulation ticks in one frame) against
//   the 1/60 s frame;
// - the same full village as a visit (VisitView: the same records, its own world, no camp
//   soldiers, overlays or editing) against the village's 1/60 s frame;
// - the full village's 1/60 s frame against the empty village's, interleaved: rounds that build
//   the one stage and then the other and time the same frames on each, so that the load of a
//   shared machine weighs on both alike; its counter "ratio" is the median of the rounds'.
// The village and the visit read their HUDs from the sample pack, as the game does, so both
// frames draw the HUD's bars and buttons over the map and what stands on it; a stage whose HUD
// is not read stops its benchmark with an error, so that no figure measures less than the game.
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr float kFrame = 1.0f / 60;

constexpr int kHouses = 90;  // 2 x 2 (camps 3 x 3) in 3-cell slots, 9 columns of 10
constexpr int kHouseColumns = 9;
constexpr int kCamps = 10;
constexpr int kWalls = 60;  // two rows of 30
constexpr int kAnimals = 20;
constexpr int kHeroes = 10;
constexpr int kGroundItems = 20;
// Soldier types at the camps: all six counted ones, 15 figures a camp.
constexpr int kSoldierTypes = 6;

// Building kinds of the houses after the lobby and the camps, in turn: producers, storages,
// armory, workshop, research lab, altar, towers (kind 4, with a barrel) and hero camp.
constexpr int16_t kHouseKinds[] = {2, 3, 4, 5, 6, 4, 9, 11, 13, 4, 14, 16};
constexpr int16_t kLobbyKind = 1;
constexpr int16_t kCampKind = 10;
constexpr int16_t kWallKind = 8;
// Unit record of a building kind: kBuildingUnit + kind.
constexpr int32_t kBuildingUnit = 300;
constexpr int32_t kAnimalUnit = 400;
constexpr int32_t kHeroUnit = 500;
constexpr int32_t kGroundItemUnit = 600;
constexpr int32_t kSoldierUnit = 700;

// A body whose work and fidget sequences swap the frame of a child picture, as the game's
// do, with a barrel for the towers. The body's own node runs no timeline: the actions on it
// are the behaviours alone.
std::string bodyLayout(bool barrel) {
    std::string text = R"(
sequence 0 std_0 1
sequence 1 run_0 1
sequence 2 work_0 1
sequence 3 stop_0 1
sequence 4 rdy_0 1
sequence 5 lei_0 1
sequence 6 kat_0 1
autoplay 0
node UnitSprite {
  spriteFrame displayFrame "" "red.png"
  node CCSprite {
    spriteFrame displayFrame "" "red.png"
    timeline 2 { animate spriteFrame displayFrame { key 0 1 "" "red.png"  key 0.5 1 "" "blue.png" } }
    timeline 5 { animate spriteFrame displayFrame { key 0 1 "" "blue.png"  key 0.5 1 "" "red.png" } }
  }
)";
    if (barrel)
        text += R"(  node CCSprite { integer tag 11  spriteFrame displayFrame "" "red.png" })";
    return text + "}\n";
}

std::string unitRow(int32_t id, int type, int footprint, const char* view, int speed) {
    return "  <unit id=\"" + std::to_string(id) + "\" type=\"" + std::to_string(type) +
           "\" can_attack=\"0\" hp_max=\"1000\" building_width=\"" + std::to_string(footprint) +
           "\" building_height=\"" + std::to_string(footprint) + "\" size=\"" +
           std::to_string(footprint) + "\" move_speed=\"" + std::to_string(speed) +
           "\" space=\"1\" view=\"" + view + "\"/>\n";
}

// The HUDs' layouts of the sample pack: the village's and the visit's, and the glows and hints
// the village's shows on its buttons. The pack's other interface layouts stay out, so that the
// village's popups (the notice the missing server raises, above all) do not open over the frame.
const char* const kHudLayouts[] = {
    "layout/interface/zjm.ccbi",         "layout/interface/see.ccbi",
    "layout/interface/eff_icon_01.ccbi", "layout/interface/eff_icon_03.ccbi",
    "layout/interface/eff_icon_04.ccbi", "layout/interface/lee_bksg.ccbi",
    "layout/interface/lee_bksg_01.ccbi", "layout/interface/lee_bksg_02.ccbi",
};

void copyPackFile(WorldBenchStage& stage, const std::filesystem::path& pack,
                  const std::string& path) {
    std::ifstream in(pack / path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    stage.write(path, bytes);
}

// From the sample pack: the map's pictures (ground, border, water edge, mask, the edit arrows),
// the overlays' and the HUDs' layouts with their pictures, fonts and texture pack, registered as
// the game registers it at start.
void copyMapArt(WorldBenchStage& stage) {
    const std::filesystem::path pack = std::filesystem::path(SAMPLE_PACK_DIR) / "data";
    for (const char* folder : {"map", "sprit/arrow", "sprit/worker", "layout/common",
                               "layout/layoutpic", "fonts", "texture_pack"})
        for (const auto& file : std::filesystem::directory_iterator(pack / folder))
            copyPackFile(stage, pack, std::string(folder) + "/" + file.path().filename().string());
    for (const char* layout : kHudLayouts) copyPackFile(stage, pack, layout);
    registerTexturePacks();
}

void writeTables(WorldBenchStage& stage) {
    stage.writeLayout("unit/house.ccbi", bodyLayout(false));
    stage.writeLayout("unit/tower.ccbi", bodyLayout(true));
    std::string units = "<units>\n";
    std::string buildings = "<rows>\n";
    int row = 1;
    for (int16_t kind :
         {kLobbyKind, kCampKind, kWallKind, int16_t{2}, int16_t{3}, int16_t{4}, int16_t{5},
          int16_t{6}, int16_t{9}, int16_t{11}, int16_t{13}, int16_t{14}, int16_t{16}}) {
        const int footprint = kind == kWallKind ? 1 : kind == kCampKind ? 3 : 2;
        units += unitRow(kBuildingUnit + kind, kind == kWallKind ? 3 : 0, footprint,
                         kind == 4 ? "unit/tower.ccbi" : "unit/house.ccbi", 0);
        buildings += "  <row id=\"" + std::to_string(row++) + "\" type=\"" + std::to_string(kind) +
                     "\" level=\"1\" ins_id=\"0\" unit_type_id=\"" +
                     std::to_string(kBuildingUnit + kind) + "\"/>\n";
    }
    units += unitRow(kAnimalUnit, 7, 1, "unit/house.ccbi", 1000);
    units += unitRow(kHeroUnit, 5, 0, "unit/house.ccbi", 2000);
    units += unitRow(kGroundItemUnit, 6, 1, "unit/house.ccbi", 0);
    for (int type = 0; type < kSoldierTypes; ++type)
        units += unitRow(kSoldierUnit + type, 4, 0, "unit/house.ccbi", 1500);
    stage.write("config/CombatUnitDataClient.xml", units + "</units>\n");
    stage.write("config/BuildingUnit.xml", buildings + "</rows>\n");
    stage.write(
        "config/AnimalUnit.xml",
        R"(<rows><row id="1" type="1" unit_type_id="400" body_unit_type_id="400"/></rows>)");
    std::string heroes = "<rows>\n";
    for (int type = 1; type <= kHeroes; ++type)
        heroes +=
            "  <row id=\"" + std::to_string(type) + "\" type=\"" + std::to_string(type) +
            "\" level=\"1\" elite=\"0\" unit_type_id=\"500\" hp_inc=\"0\" damage_inc=\"0\"/>\n";
    stage.write("config/HeroUnit.xml", heroes + "</rows>\n");
    stage.write("config/GroundItemUnit.xml",
                R"(<rows><row id="1" type="1" unit_type_id="600"/></rows>)");
    std::string soldiers = "<rows>\n";
    for (int type = 0; type < kSoldierTypes; ++type)
        soldiers += "  <row id=\"" + std::to_string(type + 1) + "\" type=\"" +
                    std::to_string(type) + "\" level=\"1\" unit_type_id=\"" +
                    std::to_string(kSoldierUnit + type) + "\"/>\n";
    stage.write("config/SoldierUnit.xml", soldiers + "</rows>\n");
    CombatUnitData::instance()->clear();
    CombatUnitData::instance()->load();
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCSpriteFrame* red = frames->spriteFrameByName("red.png");
    frames->addSpriteFrame(red, "blue.png");
    for (const char* name :
         {"layout/layoutpic/blood_frame.png", "layout/layoutpic/blood_bar.png",
          "layout/layoutpic/blood_bar_zi.png", "layout/layoutpic/blood_frame1.png",
          "layout/layoutpic/blood_bar_zi1.png"})
        frames->addSpriteFrame(red, name);
}

int32_t cellIndex(int x, int y) {
    return x + y * cc_engine::kBuildingGridSize;
}

void addBuilding(uint32_t id, int16_t kind, int32_t cell) {
    s_building_info record = s_building_info::make(id, 1, kind, static_cast<uint32_t>(cell), 0);
    record.level = 1;
    PlayerState::instance()->buildings()[id] = record;
}

// The player's village, as the login would leave it: the buildings in the west, the walls and
// ground items in the south, the east free for the animals, heroes and farmers to roam.
void fillPlayerState() {
    uint32_t id = 1;
    for (int i = 0; i < kHouses; ++i) {
        const int16_t kind = i == 0        ? kLobbyKind
                             : i <= kCamps ? kCampKind
                                           : kHouseKinds[i % std::size(kHouseKinds)];
        addBuilding(id++, kind,
                    cellIndex(2 + 3 * (i % kHouseColumns), 2 + 3 * (i / kHouseColumns)));
    }
    for (int i = 0; i < kWalls; ++i)
        addBuilding(id++, kWallKind, cellIndex(2 + i % 30, 33 + 2 * (i / 30)));
    PlayerState::instance()->lobbyId = 1;
    SoldierSlotState::instance()->set(kSoldierTypes, 1000);

    NetWriter animals("NET_SIS_animal_list",
                      PlayerState::kListRecordsOffset + kAnimals * tagAnimal::kBytes);
    animals.u32At(PlayerState::kListCountOffset, kAnimals);
    for (int i = 0; i < kAnimals; ++i) {
        tagAnimal animal;
        animal.id = static_cast<int16_t>(i + 1);
        animal.kind = 1;
        animal.capacity = 100;
        animal.write(animals, PlayerState::kListRecordsOffset + i * tagAnimal::kBytes);
    }
    PlayerState::instance()->applyAnimalList(
        NetMsg(animals.bytes().data(), NetMsgHeader{0, animals.size()}));

    constexpr uint32_t kPlantRecords = 12;
    NetWriter plants("NET_SIS_plant_list", kPlantRecords + kGroundItems * s_plant_data::kBytes);
    plants.u32At(8, kGroundItems);
    for (int i = 0; i < kGroundItems; ++i) {
        s_plant_data plant;
        plant.id = static_cast<int16_t>(i + 1);
        plant.kind = 1;
        plant.cell = cellIndex(2 + 2 * i, 38);
        plant.present = 1;
        plant.write(plants, kPlantRecords + i * s_plant_data::kBytes);
    }
    GroundItemManager::instance()->load(
        NetMsg(plants.bytes().data(), NetMsgHeader{0, plants.size()}));

    for (int i = 0; i < kHeroes; ++i) HeroManager::instance()->addHeroWith(1 + i, 1, 1, false);
}

// The player's village as a visit reply would carry it; the animals, which the village places
// itself, stand in the free east.
std::shared_ptr<VisitData> visitOfPlayerState() {
    auto data = std::make_shared<VisitData>();
    data->name = "Bench";
    for (const auto& [id, record] : PlayerState::instance()->buildings())
        data->buildings.push_back(record);
    for (const auto& [type, hero] : HeroManager::instance()->heroes()) data->heroes.push_back(hero);
    for (const auto& [id, plant] : GroundItemManager::instance()->plants())
        data->plants.push_back(plant);
    int i = 0;
    for (const auto& [id, animal] : PlayerState::instance()->animals()) {
        tagAnimal placed = animal;
        placed.hunt = cellIndex(31 + 2 * (i % 5), 4 + 3 * (i / 5));
        data->animals.push_back(placed);
        ++i;
    }
    return data;
}

void clearPlayerState() {
    PlayerState::instance()->reset();
    HeroManager::instance()->reset();
    SoldierSlotState::instance()->reset();
    NetWriter none("NET_SIS_plant_list", 12);
    GroundItemManager::instance()->load(NetMsg(none.bytes().data(), NetMsgHeader{0, none.size()}));
}

// What the stage shows: the empty village, the full one, or the full one visited.
enum class Shown { kEmptyVillage, kFullVillage, kVisit };

// The director over the surface and the village (or visit) scene running on it; the scene goes
// before the unit records its world points into.
class VillageStage {
public:
    explicit VillageStage(Shown shown) : m_stage(kWidth, kHeight) {
        if (!m_stage.context.ok()) return;
        copyMapArt(m_stage);
        writeTables(m_stage);
        if (shown != Shown::kEmptyVillage) fillPlayerState();
        CCDirector* director = CCDirector::sharedDirector();
        director->setOpenGLView(new TestGLView(kWidth, kHeight));
        director->setProjection(kCCDirectorProjection2D);
        CCScene* scene = nullptr;
        CCNode* view = nullptr;
        if (shown == Shown::kVisit) {
            VisitScene* visit = VisitScene::create();
            visit->setVisitData(visitOfPlayerState());
            m_world = &visit->view()->world();
            m_sceneView = visit->view()->sceneView();
            scene = visit;
            view = visit->view();
        } else {
            GameScene* village = GameScene::create();
            m_world = &village->getView()->world();
            m_sceneView = village->getView()->sceneView();
            scene = village;
            view = village->getView();
        }
        director->runWithScene(scene);
        frames = std::make_unique<FrameStepper>(kFrame);
        frames->step(2);  // the entry frame and the delayed step
        const bool hudRead = shown == Shown::kVisit ? findChild<VisitZeroLayer>(view) != nullptr
                                                    : findChild<ZeroLayer>(view) != nullptr;
        if (!hudRead)
            m_error =
                std::string("the HUD's layout was not read (") +
                (shown == Shown::kVisit ? VisitZeroLayer::kLayout : "layout/interface/zjm.ccbi") +
                "): the frame would measure less than the game's";
    }
    ~VillageStage() {
        frames.reset();
        CCEngineShutdown();
        clearPlayerState();
        CombatUnitData::instance()->clear();
    }
    bool ok(benchmark::State& state) const {
        const std::string& error = m_stage.context.ok() ? m_error : m_stage.context.error();
        if (error.empty()) return true;
        state.SkipWithError(error.c_str());
        return false;
    }
    cc_engine::cc_game& world() const { return *m_world; }
    SceneView* sceneView() const { return m_sceneView; }
    size_t units() const { return m_world->map().units().size(); }

    std::unique_ptr<FrameStepper> frames;

private:
    WorldBenchStage m_stage;
    std::string m_error;                    // why the stage is not the game's; empty when it is
    cc_engine::cc_game* m_world = nullptr;  // the scene's
    SceneView* m_sceneView = nullptr;       // the scene's
};

// Stops every action of every unit body: the behaviours, since the bodies' own nodes run no
// timeline in these layouts.
void stopBehaviours(VillageStage& stage) {
    for (const auto& entry : stage.world().map().units())
        if (UnitView* unitView = stage.sceneView()->findUnitView(entry.second.get()))
            if (unitView->body()) unitView->body()->stopAllActions();
}

void runFrames(benchmark::State& state, VillageStage& stage, float dt) {
    unsigned int draws = 0;
    for (auto _ : state) {
        CCDirector::g_uNumberOfDraws = 0;
        stage.frames->stepBy(dt);
        glFinish();
        draws = CCDirector::g_uNumberOfDraws;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = draws;
    state.counters["units"] = static_cast<double>(stage.units());
}

// Arg 0: the empty village; 1: the full one with the behaviours stopped; 2: the full one.
void BM_VillageFrame(benchmark::State& state) {
    VillageStage stage(state.range(0) != 0 ? Shown::kFullVillage : Shown::kEmptyVillage);
    if (!stage.ok(state)) return;
    if (state.range(0) == 1) stopBehaviours(stage);
    runFrames(state, stage, kFrame);
}
BENCHMARK(BM_VillageFrame)->Arg(0)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// One frame of the given seconds on the full village: every whole 30 ms tick in it runs.
void BM_VillageCatchUpFrame(benchmark::State& state) {
    VillageStage stage(Shown::kFullVillage);
    if (!stage.ok(state)) return;
    runFrames(state, stage, static_cast<float>(state.range(0)));
}
BENCHMARK(BM_VillageCatchUpFrame)
    ->Arg(1)
    ->Arg(10)
    ->Arg(60)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Rounds of the interleaved comparison, and the frames timed on each stage of a round after
// the frames that warm it up (textures, the driver's shader variants).
constexpr int kRounds = 7;
constexpr int kRoundFrames = 40;
constexpr int kWarmUpFrames = 5;

// Mean seconds of a 1/60 s frame, the GL work finished, on a new stage; -1 when the stage cannot
// be made.
double meanFrameSeconds(benchmark::State& state, Shown shown) {
    VillageStage stage(shown);
    if (!stage.ok(state)) return -1;
    stage.frames->step(kWarmUpFrames);
    glFinish();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kRoundFrames; ++frame) {
        stage.frames->stepBy(kFrame);
        glFinish();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           kRoundFrames;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The full village against the empty one, in alternating rounds; the stage that goes first
// alternates too.
void BM_VillageFrameAgainstEmpty(benchmark::State& state) {
    std::vector<double> empty, full, ratios;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const bool emptyFirst = round % 2 == 0;
            const double first =
                meanFrameSeconds(state, emptyFirst ? Shown::kEmptyVillage : Shown::kFullVillage);
            const double second =
                meanFrameSeconds(state, emptyFirst ? Shown::kFullVillage : Shown::kEmptyVillage);
            if (first < 0 || second < 0) return;
            empty.push_back(emptyFirst ? first : second);
            full.push_back(emptyFirst ? second : first);
            ratios.push_back(full.back() / empty.back());
        }
    }
    state.counters["empty_frame_ms"] = median(empty) * 1000;
    state.counters["full_frame_ms"] = median(full) * 1000;
    state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_VillageFrameAgainstEmpty)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// A frame of 1/60 s of the full village as a visit; its baseline is BM_VillageFrame/2.
void BM_VisitFrame(benchmark::State& state) {
    VillageStage stage(Shown::kVisit);
    if (!stage.ok(state)) return;
    runFrames(state, stage, kFrame);
}
BENCHMARK(BM_VisitFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
