#include "game/sim/cc_pather_impl.h"

#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"

namespace cc_engine {
namespace {

// Step costs between fine cells: straight, diagonal (25 times the square root of 2), and the
// factor for stepping into a blocked cell.
constexpr float kStraightStep = 25.0f;
constexpr float kDiagonalStep = 35.355339f;
constexpr float kBlockedFactor = 10.0f;

bool in_grid(cc_point<int32_t> cell) {
    return cell.x >= 0 && cell.x < kFineGridSize && cell.y >= 0 && cell.y < kFineGridSize;
}

uint32_t state_of(cc_point<int32_t> cell) { return static_cast<uint32_t>(cell.x + cell.y * kFineGridSize); }

cc_point<int32_t> cell_of(uint32_t state) {
    const auto size = static_cast<uint32_t>(kFineGridSize);
    return {static_cast<int32_t>(state % size), static_cast<int32_t>(state / size)};
}

}  // namespace

cc_pather_impl::cc_pather_impl(const cc_map& map)
    : m_map(map), m_solver(this, kNodesPerBlock, kNeighboursPerNode) {}

std::shared_ptr<cc_pather> make_pather(cc_map& map) { return std::make_shared<cc_pather_impl>(map); }

bool cc_pather_impl::find_path(cc_point<int32_t> start, cc_point<int32_t> target, float range,
                               std::vector<cc_point<int32_t>>& path) {
    cc_path_request request;
    request.start_x = start.x;
    request.start_y = start.y;
    request.goals.push_back({target.x, target.y, range, nullptr});
    cc_path_result result;
    find_path_to_any(request, result);
    path = std::move(result.path);
    return true;
}

void cc_pather_impl::reset() { m_solver.reset(); }

void cc_pather_impl::find_path_to_any(const cc_path_request& request, cc_path_result& result) {
    result.goal = nullptr;
    result.path.clear();
    m_solver.reset();
    const cc_point<int32_t> start{request.start_x, request.start_y};
    // A start off the grid has no state, and without goals no cell is within range of one.
    if (!in_grid(start) || request.goals.empty()) return;

    m_request = &request;
    m_estimates.assign(request.goals.size(), 0.0f);
    std::vector<uint32_t> states;
    float cost = 0.0f;
    if (m_solver.solve(state_of(start), kVirtualGoal, states, cost) == micropather::Solver::result::solved) {
        states.pop_back();  // the virtual goal
        least_cost_estimate(states.back(), kVirtualGoal);
        size_t reached = 0;
        for (size_t i = 1; i < m_estimates.size(); ++i)
            if (m_estimates[i] < m_estimates[reached]) reached = i;
        result.goal = &request.goals[reached];
        result.path.reserve(states.size());
        for (uint32_t state : states) result.path.push_back(cell_of(state));
    }
    m_request = nullptr;
}

float cc_pather_impl::least_cost_estimate(uint32_t state, uint32_t goal) {
    if (state == kVirtualGoal) return 0.0f;
    const cc_point<int32_t> cell = cell_of(state);
    float best = 0.0f;
    for (size_t i = 0; i < m_request->goals.size(); ++i) {
        const cc_path_goal& target = m_request->goals[i];
        // Distances between cell corners, in world units.
        const int32_t d = int_sqrt(dist2(mul32(kFineCellSize, target.x), mul32(kFineCellSize, target.y),
                                         mul32(kFineCellSize, cell.x), mul32(kFineCellSize, cell.y)));
        const float estimate = static_cast<float>(d) - target.range;
        m_estimates[i] = estimate;
        if (i == 0 || estimate < best) best = estimate;
    }
    return best < 0.0f ? 0.0f : best;
}

void cc_pather_impl::adjacent_cost(uint32_t state, std::vector<micropather::Edge>& adjacent) {
    const cc_point<int32_t> cell = cell_of(state);
    if (least_cost_estimate(state, kVirtualGoal) == 0.0f) {
        adjacent.push_back({kVirtualGoal, static_cast<float>(m_map.cell_at(cell)->crowding)});
        return;
    }
    for (const cc_point<int32_t>& offset : kNeighbourOffsets) {
        const cc_point<int32_t> next{cell.x + offset.x, cell.y + offset.y};
        if (!in_grid(next)) continue;
        float cost = offset.x != 0 && offset.y != 0 ? kDiagonalStep : kStraightStep;
        if (m_map.cell_at(next)->blocked) cost *= kBlockedFactor;
        adjacent.push_back({state_of(next), cost});
    }
}

}  // namespace cc_engine
