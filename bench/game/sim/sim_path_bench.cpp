/*
 * Times the same four path queries on the game's own path finder and on a plain A* written here,
 * each over an open field and over the walled village. The game is built once per benchmark and is
 * not ticked, so the queries of a run see an unchanged map. Both runners go through the requests
 * in order and hand their counts to report, which turns them into queries per second and
 * allocations per query.
 */
#include <cstdint>
#include <queue>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/game/sim/alloc_counter.h"
#include "bench/game/sim/bench_village.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_pather.h"

using namespace cc_engine;

namespace {

// Path queries from the four edges of the grid to the lobby's fine cell, ending within 60
// units of it (a soldier's reach to a lobby).
const cc_path_request kRequests[] = {
    {0, 44, {{43, 43, 60.0f, nullptr}}},
    {87, 40, {{43, 43, 60.0f, nullptr}}},
    {44, 0, {{43, 43, 60.0f, nullptr}}},
    {2, 85, {{43, 43, 60.0f, nullptr}}},
};

void report(benchmark::State& state, int64_t queries, int64_t allocations) {
    state.SetItemsProcessed(queries);
    state.counters["allocs_per_query"] = static_cast<double>(allocations) / static_cast<double>(queries);
}

// The map's path finder on each request in turn.
void run_queries(benchmark::State& state, cc_game& game) {
    cc_pather& pather = game.map().pather();
    cc_path_result result;
    int64_t queries = 0;
    // Read after the game is built, so the world's own allocations stay out of the count.
    const int64_t allocations = allocations_so_far();
    for (auto _ : state) {
        for (const cc_path_request& request : kRequests) {
            pather.find_path_to_any(request, result);
            benchmark::DoNotOptimize(result.path.data());
            ++queries;
        }
    }
    report(state, queries, allocations_so_far() - allocations);
}

// The floor to beat: a textbook A* over the same grid, costs and goal rule (a cell within range
// of the goal steps to the goal at the price of its crowding), with a binary heap of (total,
// state) pairs and stale entries skipped. It does not promise the simulation's tie order.
class plain_astar {
public:
    explicit plain_astar(const cc_map& map) : m_map(map) {}

    // Returns the cost of the cheapest way found and fills path with its cells. If the goal is not
    // reached, the cost is kUnknown and the path is empty.
    float find(const cc_path_request& request, std::vector<cc_point<int32_t>>& path) {
        constexpr int32_t n = kFineGridSize;
        // One state past the last cell stands for having arrived; it has no place on the grid, and
        // the arrays below are one longer to hold it.
        constexpr int32_t goal = n * n;
        const cc_path_goal& target = request.goals.front();
        // Distance still to walk until the target is in range, never below zero: with a range of
        // 60, a cell 100 units away gives 40 and one 50 away gives 0. Zero therefore also marks
        // the cells that may step to the goal.
        const auto estimate = [&](int32_t state) {
            const int32_t x = state % n, y = state / n;
            const int32_t d = int_sqrt(
                dist2(kFineCellSize * target.x, kFineCellSize * target.y, kFineCellSize * x, kFineCellSize * y));
            const float e = static_cast<float>(d) - target.range;
            return e < 0.0f ? 0.0f : e;
        };
        std::vector<float> cost(goal + 1, kUnknown);
        std::vector<int32_t> parent(goal + 1, -1);
        std::vector<bool> closed(goal + 1, false);
        using entry = std::pair<float, int32_t>;
        std::priority_queue<entry, std::vector<entry>, std::greater<entry>> open;
        const int32_t start = request.start_x + request.start_y * n;
        cost[start] = 0.0f;
        open.push({estimate(start), start});
        const auto relax = [&](int32_t from, int32_t to, float step) {
            const float g = cost[from] + step;
            // An equal cost does not replace the parent, so among equally cheap ways the first one
            // found stays.
            if (closed[to] || g >= cost[to]) return;
            cost[to] = g;
            parent[to] = from;
            // The goal must not go through estimate, which would read its number as a cell in a
            // row below the grid.
            open.push({g + (to == goal ? 0.0f : estimate(to)), to});
        };
        while (!open.empty()) {
            const int32_t state = open.top().second;
            open.pop();
            // The heap cannot lower an entry in place, so a cell reached more cheaply is pushed
            // again; the dearer entry comes out later and is dropped here.
            if (closed[state]) continue;
            closed[state] = true;
            // The search stops when the goal is popped, not when it is first reached: another cell
            // in range may be less crowded and still make the total smaller.
            if (state == goal) break;
            const int32_t x = state % n, y = state / n;
            // A cell in range leads to the goal alone; its neighbours are not explored from it.
            // The cell is used without a null check, which holds because neighbours were checked
            // before being pushed, but the request's start must lie on the grid.
            if (estimate(state) == 0.0f) {
                relax(state, goal, static_cast<float>(m_map.cell_at({x, y})->crowding));
                continue;
            }
            for (const cc_point<int32_t>& offset : kNeighbourOffsets) {
                const cc_point<int32_t> next{x + offset.x, y + offset.y};
                const cc_map_cell* cell = m_map.cell_at(next);
                // Without this a step off the left edge would wrap: x = -1 in row 5 has the number
                // of the last cell of row 4.
                if (!cell) continue;
                float step = offset.x != 0 && offset.y != 0 ? 35.355339f : 25.0f;
                // Blocked cells can be crossed, at 250 for a straight step and about 354 for a
                // diagonal one, so the way leads through a wall when going round would cost more.
                if (cell->blocked) step *= 10.0f;
                relax(state, next.x + next.y * n, step);
            }
        }
        path.clear();
        // Starts at the goal's parent, so the goal state itself is left out, and ends after the
        // start, whose parent is -1. The cells come out in order from the target back to the
        // start.
        for (int32_t state = parent[goal]; state >= 0; state = parent[state]) path.push_back({state % n, state / n});
        return cost[goal];
    }

private:
    static constexpr float kUnknown = 3.4028235e38f;
    const cc_map& m_map;
};

void run_plain_queries(benchmark::State& state, cc_game& game) {
    plain_astar astar(game.map());
    std::vector<cc_point<int32_t>> path;
    int64_t queries = 0;
    const int64_t allocations = allocations_so_far();
    for (auto _ : state) {
        for (const cc_path_request& request : kRequests) {
            benchmark::DoNotOptimize(astar.find(request, path));
            ++queries;
        }
    }
    report(state, queries, allocations_so_far() - allocations);
}

void BM_PathOpenField(benchmark::State& state) {
    const bench_unit_data data;
    cc_game game(&data, true);
    run_queries(state, game);
}
BENCHMARK(BM_PathOpenField);

void BM_PlainAStarOpenField(benchmark::State& state) {
    const bench_unit_data data;
    cc_game game(&data, true);
    run_plain_queries(state, game);
}
BENCHMARK(BM_PlainAStarOpenField);

// The ring of walls has no gap, and the queries start outside it and end at the lobby inside, so
// the walls matter to each of them.
void BM_PathWalledVillage(benchmark::State& state) {
    const bench_unit_data data;
    cc_game game(&data, true);
    build_walled_village(game);
    run_queries(state, game);
}
BENCHMARK(BM_PathWalledVillage);

void BM_PlainAStarWalledVillage(benchmark::State& state) {
    const bench_unit_data data;
    cc_game game(&data, true);
    build_walled_village(game);
    run_plain_queries(state, game);
}
BENCHMARK(BM_PlainAStarWalledVillage);

}  // namespace
