#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

#include "bench/game/battle/BattleBenchStage.h"
#include "bench/game/battle/ListeningSession.h"
#include "bench/game/battle/loopbackOpponentData.h"
#include "bench/game/sim/alloc_counter.h"
#include "engine/CCDirector.h"
#include "engine/core/CCAutoreleasePool.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/battle/ReplayScene.h"
#include "game/battle/ReplayView.h"
#include "game/data/CombatUnitData.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/world/SceneView.h"
#include "tools/loopback/LoopbackVisit.h"

// A recorded attack re-simulated from its summary, as a server verifies it, and played through
// the replay view. The attack: the loopback server's opponent (the neighbour's village, whose
// hero guards a building) in a battle scene of the sample pack on a 1024 x 768 offscreen
// surface, fought through the attack screen's clock in frames of 30 ms from its first landing
// on, with every deployment a battle allows landed on its tick: 100 soldiers of the pack's
// types 0 and 2 on the four sides and nine heroes, the first with an aura. The clock keeps the
// checksum before every tick in the battle record. Its summary is made as the loopback server
// makes it (the guarding heroes, then the landings with their ticks), and with the village:
// - re-simulated by the replay view's own steps with the scene view detached, the
//   deployments of the tick and cc_game::tick, every tick's checksum compared with the
//   attack's record before the step: the simulation alone;
// - played through the replay view, ReplayView::update in frames of 30 ms at speed 1 and of
//   120 ms at speed 4 (what the scheduler's time scale makes of a 30 ms frame), each frame's
//   autorelease pool drained, the world's checksum after every frame compared with the
//   attack's at the start of that tick.
// Before the timed runs one run of each is checked tick by tick; a difference fails the
// benchmark with its tick. The timed runs alternate the two, each run on a fresh replay; a run
// is timed by the main thread's CPU clock (nothing is drawn). Reported: both speeds as
// multiples of real time (30 ms per step), the playback's time over the simulation's (medians
// of the pairwise ratios), allocations per step of each beside the attack's per tick.
namespace {

constexpr float kFrame = ReplayView::kTickMs / 1000.0f;
constexpr double kStepSeconds = ReplayView::kTickMs / 1000.0;
constexpr int32_t kAttackers = cc_engine::kTeamAttacker;
constexpr int32_t kDefenders = 2;
constexpr int32_t kSoldierTypes[] = {0, 0, 0, 2};
constexpr int32_t kSoldierLevel = 1;
constexpr int32_t kSoldierSpacing = 10;  // ticks between two landings
constexpr int32_t kHeroType = 12;
constexpr int32_t kHeroSpacing = 50;  // ticks between two heroes
constexpr int32_t kAura = 1;
constexpr int32_t kNoAura = -1;

// A landing the attacker plans: a soldier or a hero at a world point, on its tick or as soon
// after as the clock allows.
struct Landing {
    bool hero = false;
    int32_t type = 0;
    cc_engine::cc_point<int32_t> at{0, 0};
    int32_t tick = 0;
    int32_t aura = kNoAura;
};

std::vector<Landing> plannedLandings() {
    std::vector<Landing> landings;
    const int32_t far = cc_engine::kBuildingGridSize * cc_engine::kBuildingCellSize - 100;
    const int32_t middle = far / 2;
    for (int32_t n = 0; n < BattleRecordSummary::kMaxSoldiers; ++n) {
        const int32_t along = middle - 400 + 32 * (n / 4);
        const cc_engine::cc_point<int32_t> sides[] = {
            {100, along}, {far, along}, {along, 100}, {along, far}};
        landings.push_back({false, kSoldierTypes[n % std::size(kSoldierTypes)], sides[n % 4],
                            kSoldierSpacing * n, kNoAura});
    }
    // The guard takes the tenth place of the summary's heroes.
    for (int32_t n = 0; n + 1 < BattleRecordSummary::kMaxHeroes; ++n)
        landings.push_back({true,
                            kHeroType,
                            {100, middle - 200 + 40 * n},
                            kHeroSpacing * n,
                            n == 0 ? kAura : kNoAura});
    std::stable_sort(landings.begin(), landings.end(),
                     [](const Landing& a, const Landing& b) { return a.tick < b.tick; });
    return landings;
}

// What the attack left: the village with its summary, and what the client proved.
struct RecordedAttack {
    ReplayData data;
    std::vector<int32_t> tickChecksums;  // the battle record's, before every tick's step
    std::vector<uint32_t> tickStarts;    // the world's at every tick's start, before its landings
    uint32_t endChecksum = 0;
    double allocationsPerTick = 0;
    std::string error;  // empty when the attack went as planned
};

// Runs the scene in place of the running one, and lets it enter.
void enterScene(BattleBenchStage& stage, CCScene* scene) {
    CCDirector* director = CCDirector::sharedDirector();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    stage.frames->stepBy(0);  // the scene enters after the frame's updates
}

// The attack through the attack screen's clock; the scene stays until the next replaces it.
RecordedAttack fightAttack(BattleBenchStage& stage, const OpponentData& opponent) {
    RecordedAttack attack;
    // The attack's clock runs while its requests can go out.
    const ListeningSession session;
    if (!session.ok()) {
        attack.error = "the game session cannot connect";
        return attack;
    }
    CombatScene* scene = CombatScene::create("");
    if (!scene) {
        attack.error = "the battle scene cannot be made";
        return attack;
    }
    CombatView* view = scene->getView();
    view->setOpponent(opponent);
    enterScene(stage, scene);
    // The first landing starts the fight, as a tap in the preparation does.
    view->startFight();

    BattleRecordSummary& summary = attack.data.summary;
    for (const NeighbourDefender& h : neighbourDefenders())
        if (summary.heroCount < BattleRecordSummary::kMaxHeroes)
            summary.heroes[static_cast<size_t>(summary.heroCount++)] = {
                h.type, h.x, h.y, 0, 1, h.quality, h.star, 0, h.skill, 0, 0};

    cc_engine::cc_game& world = view->world();
    CombatUnitData* units = CombatUnitData::instance();
    const std::vector<Landing> landings = plannedLandings();
    auto next = landings.begin();
    CCPoolManager* pools = CCPoolManager::sharedPoolManager();
    const int64_t before = allocations_so_far();
    while (view->phase() == CombatView::kFighting) {
        const int32_t tick = world.map().tick();
        attack.tickStarts.push_back(world.checksum());
        // Nothing lands once the village has fallen or the time ran out: the fight ends
        // before the tick.
        const bool open = tick < CombatView::kLastTick && world.count_alive(kDefenders, true) > 0;
        for (; open && next != landings.end() && next->tick <= tick; ++next) {
            const Landing& l = *next;
            if (l.hero) {
                if (!world.create_unit(kAttackers, units->heroUnitId(l.type, 1, 1, false, 0, 0),
                                       l.at))
                    continue;
                if (l.aura != kNoAura) world.map().add_global_buff(kAttackers, l.aura);
                if (summary.heroCount < BattleRecordSummary::kMaxHeroes)
                    summary.heroes[static_cast<size_t>(summary.heroCount++)] = {
                        l.type, l.at.x, l.at.y, tick, 0, 1, 1, 0, l.aura, 0, 0};
            } else {
                if (!world.create_unit(kAttackers, units->soldierUnitId(l.type, kSoldierLevel),
                                       l.at))
                    continue;
                if (summary.soldierCount < BattleRecordSummary::kMaxSoldiers)
                    summary.soldiers[static_cast<size_t>(summary.soldierCount++)] = {
                        l.type, l.at.x, l.at.y, tick, kSoldierLevel};
            }
        }
        view->update(kFrame);
        pools->pop();
    }
    const int32_t endTick = world.map().tick();
    // The frame that found the fight over ran no tick.
    if (attack.tickStarts.size() == static_cast<size_t>(endTick) + 1) attack.tickStarts.pop_back();
    attack.allocationsPerTick =
        endTick > 0 ? static_cast<double>(allocations_so_far() - before) / endTick : 0;
    attack.endChecksum = world.checksum();
    attack.tickChecksums = view->record().tickChecksums;
    summary.endTick = endTick;
    attack.data.buildings = opponent.buildings;
    attack.data.plants = opponent.plants;
    attack.data.animals = opponent.animals;
    if (endTick < 1 || attack.tickChecksums.size() != static_cast<size_t>(endTick) ||
        attack.tickStarts.size() != static_cast<size_t>(endTick))
        attack.error = "the attack's clock did not keep one checksum a tick";
    return attack;
}

// A replay scene playing the data, entered by the director; kept until the next one replaces
// it.
class FullReplay {
public:
    FullReplay(BattleBenchStage& stage, const ReplayData& data) {
        ReplayScene* scene = ReplayScene::create();
        if (!scene) return;
        m_view = scene->getView();
        m_view->load(data);
        enterScene(stage, scene);
        if (m_view->tick() != 0) m_view = nullptr;
    }
    ReplayView* view() const { return m_view; }

private:
    ReplayView* m_view = nullptr;  // the director's scene's
};

std::string atTick(const char* what, int32_t tick) {
    return std::string(what) + " differs from the attack's at tick " + std::to_string(tick);
}

// The server's check: every tick's checksum before its step equals the attack's record.
std::string verifyAsServer(BattleBenchStage& stage, const RecordedAttack& attack) {
    const FullReplay replay(stage, attack.data);
    ReplayView* view = replay.view();
    if (!view) return "the replay scene did not start";
    view->sceneView()->detach();
    cc_engine::cc_game& world = view->world();
    while (!view->ended()) {
        view->applyDeployments();
        const int32_t tick = view->tick();
        if (static_cast<int32_t>(world.checksum()) !=
            attack.tickChecksums[static_cast<size_t>(tick)])
            return atTick("the re-simulation's checksum", tick);
        world.tick();
    }
    return world.checksum() == attack.endChecksum ? "" : atTick("the end checksum", view->tick());
}

// The playback's check: after every frame the world stands where the attack's stood at the
// start of the tick reached.
std::string verifyPlayback(BattleBenchStage& stage, const RecordedAttack& attack, float frame) {
    const FullReplay replay(stage, attack.data);
    ReplayView* view = replay.view();
    if (!view) return "the replay scene did not start";
    CCPoolManager* pools = CCPoolManager::sharedPoolManager();
    while (!view->ended()) {
        view->update(frame);
        pools->pop();
        const size_t tick = static_cast<size_t>(view->tick());
        const uint32_t expected =
            tick < attack.tickStarts.size() ? attack.tickStarts[tick] : attack.endChecksum;
        if (view->world().checksum() != expected)
            return atTick("the playback's checksum", view->tick());
    }
    return "";
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One timed run on a fresh replay: CPU seconds, steps and allocations; false when the replay
// did not start or did not end on the attack's checksum.
struct Run {
    double seconds = 0;
    int64_t steps = 0;
    int64_t allocations = 0;
    bool ok = false;
};

Run simulationRun(BattleBenchStage& stage, const RecordedAttack& attack) {
    Run run;
    const FullReplay replay(stage, attack.data);
    ReplayView* view = replay.view();
    if (!view) return run;
    view->sceneView()->detach();
    cc_engine::cc_game& world = view->world();
    const int64_t allocations = allocations_so_far();
    const double start = threadSeconds();
    while (!view->ended()) {
        view->applyDeployments();
        world.tick();
    }
    run.seconds = threadSeconds() - start;
    run.allocations = allocations_so_far() - allocations;
    run.steps = view->tick();
    run.ok = world.checksum() == attack.endChecksum;
    return run;
}

Run playbackRun(BattleBenchStage& stage, const RecordedAttack& attack, float frame) {
    Run run;
    const FullReplay replay(stage, attack.data);
    ReplayView* view = replay.view();
    if (!view) return run;
    CCPoolManager* pools = CCPoolManager::sharedPoolManager();
    const int64_t allocations = allocations_so_far();
    const double start = threadSeconds();
    while (!view->ended()) {
        view->update(frame);
        pools->pop();
    }
    run.seconds = threadSeconds() - start;
    run.allocations = allocations_so_far() - allocations;
    run.steps = view->tick();
    run.ok = view->world().checksum() == attack.endChecksum;
    return run;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Arg: the playback's speed. The iteration's time is the playback run's.
void BM_ReplayOfRecordedAttack(benchmark::State& state) {
    BattleBenchStage stage(kFrame);
    if (!stage.ok(state)) return;
    const OpponentData opponent = loopbackOpponentData();
    const RecordedAttack attack = fightAttack(stage, opponent);
    const float frame = kFrame * static_cast<float>(state.range(0));
    std::string error = attack.error;
    if (error.empty()) error = verifyAsServer(stage, attack);
    if (error.empty()) error = verifyPlayback(stage, attack, frame);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }

    std::vector<double> simulationX, playbackX, ratios;
    Run simulationTotal, playbackTotal;
    bool first = true;
    for (auto _ : state) {
        Run simulation, playback;
        if (first) {
            simulation = simulationRun(stage, attack);
            playback = playbackRun(stage, attack, frame);
        } else {
            playback = playbackRun(stage, attack, frame);
            simulation = simulationRun(stage, attack);
        }
        first = !first;
        if (!simulation.ok || !playback.ok || simulation.seconds <= 0 || playback.seconds <= 0) {
            state.SkipWithError("a timed run did not end on the attack's checksum");
            return;
        }
        state.SetIterationTime(playback.seconds);
        simulationX.push_back(static_cast<double>(simulation.steps) * kStepSeconds /
                              simulation.seconds);
        playbackX.push_back(static_cast<double>(playback.steps) * kStepSeconds / playback.seconds);
        ratios.push_back(playback.seconds / simulation.seconds);
        for (auto [total, run] :
             {std::pair{&simulationTotal, &simulation}, std::pair{&playbackTotal, &playback}}) {
            total->steps += run->steps;
            total->allocations += run->allocations;
        }
    }
    const auto perStep = [](const Run& total) {
        return total.steps > 0
                   ? static_cast<double>(total.allocations) / static_cast<double>(total.steps)
                   : 0;
    };
    state.SetItemsProcessed(playbackTotal.steps);
    state.counters["ticks"] = attack.data.summary.endTick;
    state.counters["sim_x_realtime"] = median(simulationX);
    state.counters["playback_x_realtime"] = median(playbackX);
    state.counters["playback_over_sim"] = median(ratios);
    state.counters["sim_allocs_per_step"] = perStep(simulationTotal);
    state.counters["playback_allocs_per_step"] = perStep(playbackTotal);
    state.counters["attack_allocs_per_tick"] = attack.allocationsPerTick;
}
BENCHMARK(BM_ReplayOfRecordedAttack)
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The simulation alone, as a server re-simulates the attack: one checked run, then timed runs
// only, each on a fresh replay. The iteration's time is the run's; for profiling the
// simulation apart from the playback, and for comparing builds run by run.
void BM_ReplaySimulationAlone(benchmark::State& state) {
    BattleBenchStage stage(kFrame);
    if (!stage.ok(state)) return;
    const OpponentData opponent = loopbackOpponentData();
    const RecordedAttack attack = fightAttack(stage, opponent);
    std::string error = attack.error;
    if (error.empty()) error = verifyAsServer(stage, attack);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> simulationX;
    Run total;
    for (auto _ : state) {
        const Run run = simulationRun(stage, attack);
        if (!run.ok || run.seconds <= 0) {
            state.SkipWithError("a timed run did not end on the attack's checksum");
            return;
        }
        state.SetIterationTime(run.seconds);
        simulationX.push_back(static_cast<double>(run.steps) * kStepSeconds / run.seconds);
        total.steps += run.steps;
        total.allocations += run.allocations;
    }
    state.SetItemsProcessed(total.steps);
    state.counters["sim_x_realtime"] = median(simulationX);
    state.counters["sim_allocs_per_step"] =
        total.steps > 0 ? static_cast<double>(total.allocations) / static_cast<double>(total.steps)
                        : 0;
}
BENCHMARK(BM_ReplaySimulationAlone)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
