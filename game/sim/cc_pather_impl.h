#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/sim/cc_map.h"
#include "game/sim/cc_pather.h"
#include "game/sim/micropather.h"

namespace cc_engine {

class cc_map;

// The map's path finder: A* over the 88 x 88 fine grid, in which a blocked cell costs ten times
// a free one but is never impassable, and every cell within range of a goal leads to one
// virtual goal at the price of the cell's crowding, so that attackers spread over the free
// places around a target. Costs are single-precision floats; everything else is integer. The
// map (not owned) outlives it.
class cc_pather_impl final : public cc_pather {
public:
    // The goal every search runs to, as steps_of names it; no cell has this state.
    static constexpr uint32_t kVirtualGoal = 0xF34FE53Cu;
    // Every state a search hands the solver lies below its bound of states with a node each:
    // the solver needs no test for others.
    static constexpr bool kDenseStates = true;
    // Search nodes per block of the solver's pool, and the neighbours expected per node.
    static constexpr int32_t kNodesPerBlock = 250;
    static constexpr int32_t kNeighboursPerNode = 6;

    explicit cc_pather_impl(const cc_map& map);
    cc_pather_impl(const cc_pather_impl&) = delete;
    cc_pather_impl& operator=(const cc_pather_impl&) = delete;

    bool find_path(cc_point<int32_t> start, cc_point<int32_t> target, float range,
                   std::vector<cc_point<int32_t>>& path) override;
    void reset() override;
    void find_path_to_any(const cc_path_request& request, cc_path_result& result) override;
    // Proves a clear path from a cheap upper bound of its cost: the cost of a walk over free cells
    // to the first cell in range (straight, or around what stands in the way). A
    // path that entered a blocked cell would pay at least the octile distance to it, the blocked
    // step's surcharge and the cell's estimate; with no blocked cell that cheap, the search cannot
    // choose one.
    bool path_avoids_blocked(cc_point<int32_t> start, cc_point<int32_t> target, float range) override;

    // The steps a search for the request takes from a cell: to the virtual goal alone, at the
    // price of the cell's crowding, from a cell within range of one of its goals; else to the
    // eight neighbours inside the grid, in the order of kNeighbourOffsets.
    void steps_of(const cc_path_request& request, cc_point<int32_t> cell, std::vector<micropather::Edge>& steps);

    // Within a search, whose states number the cells of the grid framed by a border one cell
    // wide (see node_of) and then the virtual goal (kGoalNode): how far the cell of a node lies
    // outside the range of the nearest goal of the request, 0 within range and for the goal.
    float least_cost_estimate(uint32_t node, uint32_t goal);
    // Within a search: the steps from a node, each handed to visit(node, cost); a step off the
    // grid costs micropather::kCostUnknown, which the solver never takes.
    template <class Visit>
    void for_each_adjacent(uint32_t node, Visit&& visit);

private:
    // A goal's cell, its corner in world units and its range.
    struct goal_corner {
        cc_point<int32_t> cell;
        int32_t x;
        int32_t y;
        float range;
    };
    static constexpr int32_t kCellCount = kFineGridSize * kFineGridSize;
    // The grid with its border, row by row: cell (x, y) is node (x + 1) + (y + 1) * kFramedSize.
    static constexpr int32_t kFramedSize = kFineGridSize + 2;
    static constexpr int32_t kFramedCount = kFramedSize * kFramedSize;
    // Within a search the virtual goal is the node after the framed grid's, so that every node
    // has a place of its own.
    static constexpr uint32_t kGoalNode = static_cast<uint32_t>(kFramedCount);
    // What stepping into a node crosses: a free cell, a blocked one, or the border.
    enum ground : uint8_t { kFree, kBlocked, kOffGrid, kGroundKinds };
    // A cell's estimate for a set of goals, valid where `stamp` equals its table's.
    struct cell_estimate {
        float estimate;
        uint32_t stamp;
    };
    // The estimates of the cells for one set of goals, kept as a sorted list of (x, y, range bits):
    // a cell's estimate depends on the set of goals alone, so requests with a set seen lately
    // (units of one kind choosing among the same targets, a wall breaker trying each building in
    // turn) find their estimates made.
    struct estimate_table {
        std::vector<std::array<uint32_t, 3>> goal_set;
        cell_estimate* cells = nullptr;  // its part of m_estimate_cells
        uint32_t stamp = 0;              // a fresh number whenever the table takes another set
        uint64_t last_used = 0;          // the begin() that used it last: the least recent is taken over
    };
    // Goal sets whose estimates are kept.
    static constexpr size_t kEstimateTables = 16;
    static constexpr size_t kEstimateCells = kEstimateTables * static_cast<size_t>(kFramedCount);

    static uint32_t node_of(cc_point<int32_t> cell);
    static cc_point<int32_t> cell_of_node(uint32_t node);
    // The ground of every node, read again from the map when it went stale.
    void refresh_ground();

    // Makes the request the one searched: its goals' corners, and the table of estimates of its
    // set of goals, taken over from the least recently used set when the set is not kept.
    void begin(const cc_path_request& request);

    // Between the corners of a goal's cell and a cell (whose corner is at x, y), in world units:
    // the square root's floor.
    int32_t corner_distance(const goal_corner& goal, cc_point<int32_t> cell, int32_t x, int32_t y) const;
    // The estimate of each goal at a cell, into m_estimates; answers the smallest.
    float estimate_goals(cc_point<int32_t> cell);
    // The same answer, without m_estimates: goals that cannot come below the best so far are
    // passed over without their square root.
    float estimate_cell(cc_point<int32_t> cell);

    const cc_map& m_map;
    micropather::Solver m_solver;
    // The request being searched, null between searches, and its goals' corners.
    const cc_path_request* m_request = nullptr;
    std::vector<goal_corner> m_corners;
    size_t m_last_best = 0;  // the goal nearest the cell estimated last: neighbours share it
    // Per goal of the request, its estimate at the cell last estimated by estimate_goals.
    std::vector<float> m_estimates;
    // The estimate tables, and the one of the present search's goals: a cell's estimate is asked
    // for again when it is expanded, and by later searches for the same goals.
    std::array<estimate_table, kEstimateTables> m_tables;
    // The tables' cells, one block from calloc: zero is a stale estimate, and a page of it is
    // only taken up when a search writes an estimate into it.
    struct free_block {
        void operator()(void* block) const { std::free(block); }
    };
    std::unique_ptr<cell_estimate[], free_block> m_estimate_cells;
    estimate_table* m_table = nullptr;
    uint32_t m_last_stamp = 0;
    uint64_t m_begins = 0;
    // Per node, its ground; rebuilt before the first search after a reset, as the map resets
    // its path finder whenever a cell's blocked flag changes.
    std::vector<uint8_t> m_ground;
    // Rebuilt with the ground: per row of the grid, the blocked cells before each column (the
    // row's kFineGridSize + 1 counts), so that a run of a row is counted at once.
    std::vector<uint8_t> m_blocked_before;
    bool m_ground_stale = true;
    // Where the next request's set of goals is sorted.
    std::vector<std::array<uint32_t, 3>> m_next_goal_set;
    const std::vector<uint16_t>& m_corner_distances;  // shared by every path finder
    // Reused by every search, so that a query allocates nothing once they have grown.
    std::vector<uint32_t> m_states;

    // The detour walk of path_avoids_blocked: a best-first search over free cells, weighted
    // towards the goals, which gives up after kDetourWalkCells cells (a target walled in leaves
    // no free way, and the walk would flood the grid to learn it). Per node, the walk that reached
    // it last (valid where it equals m_walk) and its cost from the start; the open nodes as heap
    // keys. Sized once, so that a walk allocates nothing.
    static constexpr uint32_t kDetourWalkCells = 256;
    template <class Estimate>
    float detour_walk_cost(cc_point<int32_t> start, Estimate&& estimate);
    std::vector<uint32_t> m_walk_reached;
    std::vector<float> m_walk_costs;
    std::vector<uint64_t> m_walk_open;
    uint32_t m_walk = 0;
    cc_path_request m_single;
    cc_path_result m_single_result;
};

}  // namespace cc_engine
