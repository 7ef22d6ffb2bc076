#include "game/sim/cc_pather_impl.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"

namespace cc_engine {
namespace {

// Step costs between fine cells: straight, diagonal (25 times the square root of 2), and the
// factor for stepping into a blocked cell.
constexpr float kStraightStep = 25.0f;
constexpr float kDiagonalStep = 35.355339f;
constexpr float kBlockedFactor = 10.0f;

// What a step into a blocked cell costs at least beyond the same step into a free one, and a
// margin for the float rounding of costs summed along a path, many times what it can come to.
constexpr float kBlockedSurcharge = kStraightStep * (kBlockedFactor - 1.0f);
constexpr float kRoundingMargin = 4.0f;

// How much more the detour walk of path_avoids_blocked weighs a cell's estimate than its cost.
constexpr float kDetourWeight = 2.0f;

// The least a walk of `dx` by `dy` cells (both >= 0) can cost.
float octile_cost(int32_t dx, int32_t dy) {
    const int32_t diagonal = std::min(dx, dy);
    return kDiagonalStep * static_cast<float>(diagonal) +
           kStraightStep * static_cast<float>(std::max(dx, dy) - diagonal);
}

int32_t sign_of(int32_t value) {
    return (value > 0) - (value < 0);
}

bool pather_impl_in_grid(cc_point<int32_t> cell) {
    return cell.x >= 0 && cell.x < kFineGridSize && cell.y >= 0 && cell.y < kFineGridSize;
}

uint32_t state_of(cc_point<int32_t> cell) {
    return static_cast<uint32_t>(cell.x + cell.y * kFineGridSize);
}

// Cell offsets below this on both axes find the distance between two cells' corners in a table.
constexpr int32_t kTabledOffset = 128;

// int_sqrt of the squared distance between the corners of two cells `dx` and `dy` cells apart
// (0 <= dx, dy < kTabledOffset), at dx * kTabledOffset + dy: a search asks for it at every cell
// it reaches, and the square root would be most of the estimate's cost.
const std::vector<uint16_t>& corner_distances() {
    static const std::vector<uint16_t> table = [] {
        std::vector<uint16_t> distances(static_cast<size_t>(kTabledOffset * kTabledOffset));
        for (int32_t dx = 0; dx < kTabledOffset; ++dx)
            for (int32_t dy = 0; dy < kTabledOffset; ++dy)
                distances[static_cast<size_t>(dx * kTabledOffset + dy)] =
                    static_cast<uint16_t>(int_sqrt(dist2(0, 0, kFineCellSize * dx, kFineCellSize * dy)));
        return distances;
    }();
    return table;
}

// The node offset of each neighbour, in the order of kNeighbourOffsets, and the cost of the
// step by the ground it enters (free, blocked, off the grid).
struct cc_pather_impl_step {
    int32_t offset;
    std::array<float, 3> costs;
};

constexpr std::array<cc_pather_impl_step, kNeighbourCount> neighbour_steps(int32_t framed_size) {
    std::array<cc_pather_impl_step, kNeighbourCount> steps{};
    for (int32_t i = 0; i < kNeighbourCount; ++i) {
        const cc_point<int32_t> offset = kNeighbourOffsets[i];
        const float cost = offset.x != 0 && offset.y != 0 ? kDiagonalStep : kStraightStep;
        steps[static_cast<size_t>(i)] = {offset.x + offset.y * framed_size,
                                         {cost, cost * kBlockedFactor, micropather::kCostUnknown}};
    }
    return steps;
}

// Calls `call` with std::integral_constant<size_t, i> for each i of the sequence, in order.
template <size_t... kIndex, class Call>
__attribute__((always_inline)) inline void for_each_index(std::index_sequence<kIndex...>, Call&& call) {
    (call(std::integral_constant<size_t, kIndex>{}), ...);
}

}  // namespace

// Inlined into the search's loop, so that what the visit reads stays in registers.
template <class Visit>
__attribute__((always_inline)) inline void cc_pather_impl::for_each_adjacent(uint32_t node, Visit&& visit) {
    static_assert(kGroundKinds == 3, "a step has a cost for each kind of ground");
    // Read in constant expressions alone, which g++ does not count as a use.
    [[maybe_unused]] static constexpr std::array<cc_pather_impl_step, kNeighbourCount> kSteps =
        neighbour_steps(kFramedSize);
    if (least_cost_estimate(node, kGoalNode) == 0.0f) {
        visit(kGoalNode, static_cast<float>(m_map.cell_at(cell_of_node(node))->crowding));
        return;
    }
    // The border's ground prices a step off the grid as unknown: no cell needs a bounds test.
    // The eight steps are unrolled, so that each one's offset and costs are constants.
    const uint8_t* ground = m_ground.data();
    const auto step = [&](auto index) __attribute__((always_inline)) {
        constexpr cc_pather_impl_step kStep = kSteps[decltype(index)::value];
        const uint32_t next = node + static_cast<uint32_t>(kStep.offset);
        visit(next, kStep.costs[ground[next]]);
    };
    for_each_index(std::make_index_sequence<kNeighbourCount>{}, step);
}

cc_pather_impl::cc_pather_impl(const cc_map& map)
    : m_map(map),
      m_solver(nullptr, kNodesPerBlock, kNeighboursPerNode, kGoalNode + 1),
      m_estimate_cells(static_cast<cell_estimate*>(std::calloc(kEstimateCells, sizeof(cell_estimate)))),
      m_ground(static_cast<size_t>(kFramedCount), kOffGrid),
      m_corner_distances(corner_distances()),
      m_walk_reached(static_cast<size_t>(kFramedCount), 0u),
      m_walk_costs(static_cast<size_t>(kFramedCount), 0.0f) {
    if (!m_estimate_cells) throw std::bad_alloc();
    for (size_t i = 0; i < kEstimateTables; ++i)
        m_tables[i].cells = m_estimate_cells.get() + i * static_cast<size_t>(kFramedCount);
    m_single.goals.resize(1);
    // A path visits each cell at most once, and the virtual goal after them.
    m_states.reserve(static_cast<size_t>(kCellCount) + 1);
    m_walk_open.reserve(static_cast<size_t>(kDetourWalkCells * kNeighbourCount) + 1);
}

std::shared_ptr<cc_pather> make_pather(cc_map& map) {
    return std::make_shared<cc_pather_impl>(map);
}

bool cc_pather_impl::find_path(cc_point<int32_t> start, cc_point<int32_t> target, float range,
                               std::vector<cc_point<int32_t>>& path) {
    m_single.start_x = start.x;
    m_single.start_y = start.y;
    m_single.goals.front() = {target.x, target.y, range, nullptr};
    find_path_to_any(m_single, m_single_result);
    path.assign(m_single_result.path.begin(), m_single_result.path.end());
    return true;
}

void cc_pather_impl::reset() {
    m_solver.reset();
    m_ground_stale = true;
}

uint32_t cc_pather_impl::node_of(cc_point<int32_t> cell) {
    return static_cast<uint32_t>((cell.x + 1) + (cell.y + 1) * kFramedSize);
}

cc_point<int32_t> cc_pather_impl::cell_of_node(uint32_t node) {
    const auto size = static_cast<uint32_t>(kFramedSize);
    return {static_cast<int32_t>(node % size) - 1, static_cast<int32_t>(node / size) - 1};
}

void cc_pather_impl::refresh_ground() {
    // The border stays off the grid from the construction on.
    const cc_map_cell* cells = m_map.cell_at({0, 0});
    m_blocked_before.resize(static_cast<size_t>(kFineGridSize * (kFineGridSize + 1)));
    for (int32_t y = 0; y < kFineGridSize; ++y) {
        uint8_t* before = &m_blocked_before[static_cast<size_t>(y * (kFineGridSize + 1))];
        before[0] = 0;
        for (int32_t x = 0; x < kFineGridSize; ++x) {
            const bool blocked = cells[state_of({x, y})].blocked != 0;
            m_ground[node_of({x, y})] = blocked ? kBlocked : kFree;
            before[x + 1] = static_cast<uint8_t>(before[x] + (blocked ? 1 : 0));
        }
    }
    m_ground_stale = false;
}

void cc_pather_impl::begin(const cc_path_request& request) {
    if (m_ground_stale) refresh_ground();
    m_request = &request;
    m_corners.clear();
    for (const cc_path_goal& goal : request.goals)
        m_corners.push_back({{goal.x, goal.y}, mul32(kFineCellSize, goal.x), mul32(kFineCellSize, goal.y), goal.range});
    m_estimates.assign(request.goals.size(), 0.0f);
    m_last_best = 0;
    m_next_goal_set.clear();
    for (const cc_path_goal& goal : request.goals) {
        uint32_t range;
        std::memcpy(&range, &goal.range, sizeof range);
        m_next_goal_set.push_back({static_cast<uint32_t>(goal.x), static_cast<uint32_t>(goal.y), range});
    }
    std::sort(m_next_goal_set.begin(), m_next_goal_set.end());
    ++m_begins;
    estimate_table* oldest = &m_tables.front();
    for (estimate_table& table : m_tables) {
        if (table.stamp != 0 && table.goal_set == m_next_goal_set) {
            table.last_used = m_begins;
            m_table = &table;
            return;
        }
        if (table.last_used < oldest->last_used) oldest = &table;
    }
    // A fresh stamp makes every estimate the table held stale; on the rare wrap every table is
    // wiped once and forgets its set.
    if (++m_last_stamp == 0) {
        std::fill_n(m_estimate_cells.get(), kEstimateCells, cell_estimate{0.0f, 0});
        for (estimate_table& table : m_tables) table.stamp = 0;
        m_last_stamp = 1;
    }
    // Every table has room for the largest set asked for yet, so that tables allocate only when a
    // larger set comes.
    if (oldest->goal_set.capacity() < m_next_goal_set.size())
        for (estimate_table& table : m_tables) table.goal_set.reserve(m_next_goal_set.capacity());
    oldest->goal_set.assign(m_next_goal_set.begin(), m_next_goal_set.end());
    oldest->stamp = m_last_stamp;
    oldest->last_used = m_begins;
    m_table = oldest;
}

void cc_pather_impl::find_path_to_any(const cc_path_request& request, cc_path_result& result) {
    result.goal = nullptr;
    result.path.clear();
    m_solver.reset();
    const cc_point<int32_t> start{request.start_x, request.start_y};
    // A start off the grid has no state, and without goals no cell is within range of one.
    if (!pather_impl_in_grid(start) || request.goals.empty()) return;

    begin(request);
    float cost = 0.0f;
    if (m_solver.search(*this, node_of(start), kGoalNode, m_states, cost) == micropather::Solver::result::solved) {
        m_states.pop_back();  // the virtual goal
        estimate_goals(cell_of_node(m_states.back()));
        size_t reached = 0;
        for (size_t i = 1; i < m_estimates.size(); ++i)
            if (m_estimates[i] < m_estimates[reached]) reached = i;
        result.goal = &request.goals[reached];
        // Room for the longest path at once, so that a longer path than any before allocates nothing.
        result.path.reserve(static_cast<size_t>(kCellCount));
        for (uint32_t node : m_states) result.path.push_back(cell_of_node(node));
    }
    m_request = nullptr;
}

bool cc_pather_impl::path_avoids_blocked(cc_point<int32_t> start, cc_point<int32_t> target, float range) {
    if (!pather_impl_in_grid(start) || !pather_impl_in_grid(target)) return false;
    if (m_ground_stale) refresh_ground();
    if (m_ground[node_of(start)] != kFree) return false;
    // The search's estimate for this one goal; consistent, so the search finds a cheapest path.
    const goal_corner goal{target, mul32(kFineCellSize, target.x), mul32(kFineCellSize, target.y), range};
    const auto estimate = [&](cc_point<int32_t> cell) {
        const float value = static_cast<float>(corner_distance(goal, cell, mul32(kFineCellSize, cell.x),
                                                               mul32(kFineCellSize, cell.y))) -
                            range;
        return value < 0.0f ? 0.0f : value;
    };
    // A cell within range lies within range / kFineCellSize cells of the target on both axes. The
    // path's last step, to the virtual goal, costs the last cell's crowding: the bound below holds
    // while no cell in range has less than none.
    if (!(range < static_cast<float>(kFineGridSize * kFineCellSize))) return false;
    const int32_t in_range = range < 0.0f ? -1 : static_cast<int32_t>(range) / kFineCellSize;
    for (int32_t y = std::max(0, target.y - in_range); y <= std::min(kFineGridSize - 1, target.y + in_range); ++y)
        for (int32_t x = std::max(0, target.x - in_range); x <= std::min(kFineGridSize - 1, target.x + in_range); ++x)
            if (m_map.cell_at({x, y})->crowding < 0 && estimate({x, y}) == 0.0f) return false;
    // The two straight walks to the first cell in range, diagonal steps first or last: the
    // cheaper of those that cross no blocked cell bounds the search's path.
    const auto walk_cost = [&](bool diagonal_first) {
        cc_point<int32_t> cell = start;
        float cost = 0.0f;
        while (estimate(cell) > 0.0f) {
            if (cell == target) return micropather::kCostUnknown;
            const int32_t dx = target.x - cell.x, dy = target.y - cell.y;
            cc_point<int32_t> step{sign_of(dx), sign_of(dy)};
            if (!diagonal_first && std::abs(dx) > std::abs(dy)) step.y = 0;
            if (!diagonal_first && std::abs(dy) > std::abs(dx)) step.x = 0;
            cell = {cell.x + step.x, cell.y + step.y};
            if (m_ground[node_of(cell)] != kFree) return micropather::kCostUnknown;
            cost += step.x != 0 && step.y != 0 ? kDiagonalStep : kStraightStep;
        }
        return cost + static_cast<float>(m_map.cell_at(cell)->crowding);
    };
    float walk = std::min(walk_cost(true), walk_cost(false));
    // Where both cross a blocked cell, a walk around it.
    if (walk == micropather::kCostUnknown) walk = detour_walk_cost(start, estimate);
    if (walk == micropather::kCostUnknown) return false;
    // A blocked cell the search's path entered would cost the path at least its octile distance
    // from the start, the surcharge and its estimate; the path costs no more than the walk.
    const float limit = walk + kRoundingMargin - kBlockedSurcharge;
    if (limit < 0.0f) return true;
    // Both distances are at least kFineCellSize per cell of their larger axis, and the estimate is
    // the target's distance less the range: rows and columns beyond `reach` cannot hold one.
    const float span = (limit + range) / static_cast<float>(kFineCellSize);
    if (!(span >= 0.0f)) return true;
    const int32_t reach = static_cast<int32_t>(std::min(span, static_cast<float>(4 * kFineGridSize)));
    for (int32_t y = std::max(0, start.y - reach); y <= std::min(kFineGridSize - 1, start.y + reach); ++y) {
        const int32_t from_start = std::abs(y - start.y);
        const int32_t from_target = std::abs(y - target.y);
        if (from_start + from_target > reach) continue;
        // Columns whose distances from the start and the target on this row could fit.
        const int32_t low = std::max({0, start.x - (reach - from_target), target.x - (reach - from_start)});
        const int32_t high =
            std::min({kFineGridSize - 1, start.x + (reach - from_target), target.x + (reach - from_start)});
        if (low > high) continue;
        const uint8_t* before = &m_blocked_before[static_cast<size_t>(y * (kFineGridSize + 1))];
        if (before[high + 1] == before[low]) continue;
        for (int32_t x = low; x <= high; ++x)
            if (m_ground[node_of({x, y})] == kBlocked &&
                octile_cost(std::abs(x - start.x), from_start) + estimate({x, y}) <= limit)
                return false;
    }
    return true;
}

template <class Estimate>
float cc_pather_impl::detour_walk_cost(cc_point<int32_t> start, Estimate&& estimate) {
    // Keys hold the node below kNodeBits and the push order above it, under the bits of the
    // node's priority (non-negative floats order as their bits): its cost so far and twice its
    // estimate, which leads the walk around what stands in the way without the exact search's
    // breadth; a node in range comes first, and ends the walk.
    constexpr uint32_t kNodeBits = 13;
    static_assert(kFramedCount <= (1 << kNodeBits), "a node fits below the push order");
    static_assert(kDetourWalkCells * kNeighbourCount < (1u << (32 - kNodeBits)), "push orders fit");
    if (++m_walk == 0) {
        std::fill(m_walk_reached.begin(), m_walk_reached.end(), 0u);
        m_walk = 1;
    }
    m_walk_open.clear();
    uint32_t pushes = 0;
    const auto reach = [&](uint32_t node, cc_point<int32_t> cell, float cost) {
        m_walk_reached[node] = m_walk;
        m_walk_costs[node] = cost;
        const float left = estimate(cell);
        const float priority = left == 0.0f ? 0.0f : cost + kDetourWeight * left;
        uint32_t bits;
        std::memcpy(&bits, &priority, sizeof bits);
        m_walk_open.push_back((uint64_t{bits} << 32) | (++pushes << kNodeBits) | node);
        std::push_heap(m_walk_open.begin(), m_walk_open.end(), std::greater<>());
    };
    reach(node_of(start), start, 0.0f);
    for (uint32_t walked = 0; !m_walk_open.empty() && walked < kDetourWalkCells; ++walked) {
        std::pop_heap(m_walk_open.begin(), m_walk_open.end(), std::greater<>());
        const uint64_t key = m_walk_open.back();
        m_walk_open.pop_back();
        const auto node = static_cast<uint32_t>(key & ((1u << kNodeBits) - 1));
        const cc_point<int32_t> cell = cell_of_node(node);
        const float cost = m_walk_costs[node];
        if ((key >> 32) == 0) return cost + static_cast<float>(m_map.cell_at(cell)->crowding);
        for (const cc_point<int32_t> offset : kNeighbourOffsets) {
            const uint32_t next = node + static_cast<uint32_t>(offset.x + offset.y * kFramedSize);
            if (m_ground[next] != kFree || m_walk_reached[next] == m_walk) continue;
            reach(next, {cell.x + offset.x, cell.y + offset.y},
                  cost + (offset.x != 0 && offset.y != 0 ? kDiagonalStep : kStraightStep));
        }
    }
    return micropather::kCostUnknown;
}

void cc_pather_impl::steps_of(const cc_path_request& request, cc_point<int32_t> cell,
                              std::vector<micropather::Edge>& steps) {
    steps.clear();
    if (!pather_impl_in_grid(cell) || request.goals.empty()) return;
    begin(request);
    for_each_adjacent(node_of(cell), [&](uint32_t next, float cost) {
        if (cost == micropather::kCostUnknown) return;
        steps.push_back({next == kGoalNode ? kVirtualGoal : state_of(cell_of_node(next)), cost});
    });
    m_request = nullptr;
}

int32_t cc_pather_impl::corner_distance(const goal_corner& goal, cc_point<int32_t> cell, int32_t x, int32_t y) const {
    // Offsets of cells are taken in 64 bits: a goal's cell may lie anywhere.
    const int64_t dx = std::abs(static_cast<int64_t>(goal.cell.x) - cell.x);
    const int64_t dy = std::abs(static_cast<int64_t>(goal.cell.y) - cell.y);
    if (dx < kTabledOffset && dy < kTabledOffset)
        return m_corner_distances[static_cast<size_t>(dx * kTabledOffset + dy)];
    return int_sqrt(dist2(goal.x, goal.y, x, y));
}

float cc_pather_impl::estimate_goals(cc_point<int32_t> cell) {
    const int32_t x = mul32(kFineCellSize, cell.x);
    const int32_t y = mul32(kFineCellSize, cell.y);
    float best = 0.0f;
    for (size_t i = 0; i < m_corners.size(); ++i) {
        const goal_corner& goal = m_corners[i];
        const float estimate = static_cast<float>(corner_distance(goal, cell, x, y)) - goal.range;
        m_estimates[i] = estimate;
        if (i == 0 || estimate < best) best = estimate;
    }
    return best < 0.0f ? 0.0f : best;
}

float cc_pather_impl::estimate_cell(cc_point<int32_t> cell) {
    const int32_t x = mul32(kFineCellSize, cell.x);
    const int32_t y = mul32(kFineCellSize, cell.y);
    const auto estimate_of = [&](const goal_corner& goal) {
        return static_cast<float>(corner_distance(goal, cell, x, y)) - goal.range;
    };
    // Only the smallest value matters here, and nothing below 0: the first goal in range ends
    // the walk. A goal whose distance is at least best + range + 2 cannot come below best
    // (the margin covers the float rounding of the difference).
    float best = estimate_of(m_corners[m_last_best]);
    for (size_t i = 0; i < m_corners.size() && best > 0.0f; ++i) {
        if (i == m_last_best) continue;
        const goal_corner& goal = m_corners[i];
        const double reach = static_cast<double>(best) + static_cast<double>(goal.range) + 2.0;
        if (reach >= 0.0 && reach < 46000.0) {
            const auto bound = static_cast<int64_t>(reach);
            if (static_cast<int64_t>(dist2(goal.x, goal.y, x, y)) >= bound * bound && dist2(goal.x, goal.y, x, y) >= 0)
                continue;
        }
        const float estimate = estimate_of(goal);
        if (estimate < best) {
            best = estimate;
            m_last_best = i;
        }
    }
    return best < 0.0f ? 0.0f : best;
}

float cc_pather_impl::least_cost_estimate(uint32_t node, uint32_t goal) {
    if (node == kGoalNode) return 0.0f;
    cell_estimate& cached = m_table->cells[node];
    if (cached.stamp != m_table->stamp) cached = {estimate_cell(cell_of_node(node)), m_table->stamp};
    return cached.estimate;
}

}  // namespace cc_engine
