// The campaign table's load of 2,000 generated stages in 100 chapters (rows per second, every
// file's rows counted) beside the bare store reading the stage file alone
// (BM_BareInstanceFileLoad); and the battle hub of the sample pack at lobby level 5 with the
// contest open, its per-frame update (the battles left and the refill countdown, and the rules
// of the hunt, yinglingdian and contest pages) against the director's whole frame of the scene
// that shows it as the baseline, with how many of its labels were laid out again over the
// timed frames, in which nothing changed (0 expected).
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/game/battle/BattleBenchStage.h"
#include "bench/game/data/GeneratedTableTree.h"
#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/data/InstanceData.h"
#include "game/data/InstanceManager.h"
#include "game/data/PlayerState.h"
#include "game/data/s_building_info.h"

namespace {

constexpr int kStages = 2000;
constexpr int kChapters = 100;
constexpr float kFrame = 1.0f / 60.0f;

std::string attribute(const char* name, int value) {
    return std::string(name) + "=\"" + std::to_string(value) + "\" ";
}

const std::vector<GeneratedFile>& generatedFiles() {
    static const std::vector<GeneratedFile> files = {
        {"config/table/InstanceGroupData.xml", kChapters,
         [](int i) {
             return attribute("id", i + 1) + attribute("next_group", i + 2) +
                    attribute("open_group", i) + attribute("open_star", 10) +
                    attribute("award_star", 30) + attribute("open_close", 1) +
                    attribute("gold", 1000 * i) + attribute("item_num", 2) +
                    attribute("item_id", 6000 + i);
         }},
        {"config/table/instanceData.xml", kStages,
         [](int i) {
             return attribute("id", i + 1) + attribute("instance_group", 1 + i / 20) +
                    attribute("glod", 100 + i) + attribute("wood", 100 + i) +
                    attribute("meat", 50 + i) + attribute("lobby_level", 1 + i / 300) +
                    attribute("pre_id1", i) + attribute("level1", 1) + attribute("num1", 10) +
                    attribute("level3", 2) + attribute("num3", 5) + "title=\"stage " +
                    std::to_string(i) + "\" map_name=\"default\"";
         }},
        {"config/table/meat_hill.xml", 10,
         [](int i) {
             return attribute("id", i + 1) + attribute("inst_id", 1 + i) +
                    attribute("reward_num", i);
         }},
        {"config/table/open_meat_hill.xml", 7,
         [](int i) {
             return attribute("id", i) + attribute("open", 1) + attribute("open_hour", 12) +
                    attribute("end_hour", 14);
         }},
        {"config/table/open_yinglingdian.xml", 7,
         [](int i) {
             return attribute("id", i) + attribute("open", i % 2) +
                    attribute("open_begin_hour", 19) + attribute("open_end_hour", 23);
         }},
        {"config/table/RandPlayer.xml", 100,
         [](int i) {
             return attribute("id", 200 + i) + "title=\"default\" rand_name=\"player " +
                    std::to_string(i) + "\"";
         }},
    };
    return files;
}

int totalRows() {
    int rows = 0;
    for (const GeneratedFile& file : generatedFiles()) rows += file.rows;
    return rows;
}

// Each bitmap label under the node with its first letter sprite now: a label laid out again
// makes new letters.
void collectLabels(CCNode* node, std::map<CCLabelBMFont*, CCObject*>& labels) {
    if (auto* label = dynamic_cast<CCLabelBMFont*>(node))
        labels[label] = label->getChildren() && label->getChildren()->count() > 0
                            ? label->getChildren()->objectAtIndex(0)
                            : nullptr;
    if (!node->getChildren()) return;
    for (CCObject* child : *node->getChildren()) collectLabels(static_cast<CCNode*>(child), labels);
}

constexpr uint32_t kLobbyId = 1;
constexpr int16_t kLobbyKind = 1;
constexpr int16_t kPagesLobbyLevel = 5;

// The hub of the sample pack shown in a running scene, with the campaign's progress loaded and
// one battle used (so that the countdown shows); all of it goes with the stage.
class HubStage {
public:
    HubStage() : m_stage(kFrame), frames(m_stage.frames) {
        if (!m_stage.surfaceReady()) return;
        m_table.load();
        // A lobby at level 5, which opens every page, and the contest open.
        s_building_info lobby = s_building_info::make(kLobbyId, 1, kLobbyKind, 0, 0);
        lobby.level = kPagesLobbyLevel;
        PlayerState::instance()->buildings()[kLobbyId] = lobby;
        m_progress.setContestOpen(true);
        CCBAnimationManager* animations = nullptr;
        hub = BattleSearchLayer::read(nullptr, &animations);
        if (!hub) return;
        CCScene* scene = CCScene::create();
        scene->addChild(hub);
        CCDirector::sharedDirector()->runWithScene(scene);
        frames->step(2);
    }
    ~HubStage() { PlayerState::instance()->buildings().erase(kLobbyId); }
    bool ok(benchmark::State& state) const {
        if (!m_stage.ok(state)) return false;
        if (!hub) {
            state.SkipWithError("the hub could not be read");
            return false;
        }
        return true;
    }

private:
    InstanceData m_table;
    InstanceManager m_progress;
    BattleBenchStage m_stage;

public:
    std::unique_ptr<FrameStepper>& frames;
    BattleSearchLayer* hub = nullptr;  // the director's scene's
};

void BM_HubFrame(benchmark::State& state) {
    HubStage stage;
    if (!stage.ok(state)) return;
    BattleSearchLayer* hub = stage.hub;
    hub->update(kFrame);
    std::map<CCLabelBMFont*, CCObject*> before;
    collectLabels(hub, before);
    CCPoolManager* pools = CCPoolManager::sharedPoolManager();
    for (auto _ : state) {
        hub->update(kFrame);
        pools->pop();
    }
    std::map<CCLabelBMFont*, CCObject*> after;
    collectLabels(hub, after);
    int rendered = 0;
    for (const auto& [label, letter] : after)
        if (before.count(label) == 0 || before[label] != letter) ++rendered;
    state.SetItemsProcessed(state.iterations());
    state.counters["labels_rendered_again"] = rendered;
}
BENCHMARK(BM_HubFrame);

// The baseline: the director's whole frame of the scene that shows the hub, its clock held
// still.
void BM_HubDirectorFrame(benchmark::State& state) {
    HubStage stage;
    if (!stage.ok(state)) return;
    for (auto _ : state) stage.frames->stepBy(0.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HubDirectorFrame);

// The loads come last: the generated tree stands in for the file system of the process.
void BM_BareInstanceFileLoad(benchmark::State& state) {
    GeneratedTableTree tree("instance-table-bench", generatedFiles());
    runBareStoreLoad(state, "config/table/instanceData.xml", kStages);
}
BENCHMARK(BM_BareInstanceFileLoad)->Unit(benchmark::kMillisecond);

// The table's load (and the clear that empties it for the next), counting every file's rows.
void BM_InstanceDataLoad(benchmark::State& state) {
    GeneratedTableTree tree("instance-table-bench", generatedFiles());
    InstanceData table;
    for (auto _ : state) {
        table.load();
        state.PauseTiming();
        table.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * totalRows());
}
BENCHMARK(BM_InstanceDataLoad)->Unit(benchmark::kMillisecond);

}  // namespace
