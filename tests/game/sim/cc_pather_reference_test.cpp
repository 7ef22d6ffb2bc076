// The map's path finder against a literal reference of the search it must reproduce: nodes
// kept in a map by state, the open list as a list walked from the front, every estimate
// computed afresh bit by bit. On random grids of blocked cells and crowding, from random starts
// to random sets of goals, both must find the same cells and reach the same goal: where several
// paths cost the same, the one found depends on every tie-break of the search.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <list>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "game/sim/cc_map.h"
#include "game/sim/cc_math.h"
#include "game/sim/cc_pather.h"
#include "tests/game/sim/sim_test_world.h"

using namespace cc_engine;

namespace {

constexpr uint32_t kGoalState = 0xF34FE53Cu;
constexpr float kUnknown = 3.4028235e38f;

int32_t reference_sqrt(int32_t value) {
    if (value <= 0) return 0;
    uint32_t rest = static_cast<uint32_t>(value);
    uint32_t root = 0;
    for (uint32_t bit = 1u << 30; bit != 0; bit >>= 2) {
        if (rest >= root + bit) {
            rest -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return static_cast<int32_t>(root);
}

class reference_pather {
public:
    explicit reference_pather(const cc_map& map) : m_map(map) {}

    // The path's cells and the index of the goal reached (-1 with no path).
    std::vector<cc_point<int32_t>> find(const cc_path_request& request, int32_t& reached) {
        m_request = &request;
        m_nodes.clear();
        m_open.clear();
        reached = -1;
        const uint32_t start = static_cast<uint32_t>(request.start_x + request.start_y * kFineGridSize);
        node& first = make(start);
        first.g = 0.0f;
        first.h = estimate(start);
        first.f = first.g + first.h;
        push(&first);
        while (!m_open.empty()) {
            node* n = m_open.front();
            m_open.pop_front();
            n->open = false;
            if (n->state == kGoalState) return path_to(n, reached);
            n->closed = true;
            for (const auto& edge : neighbours(n->state)) {
                node* c = &make(edge.first);
                const float g = n->g + edge.second;
                if (c->open || c->closed) {
                    if (c->g > g) {
                        c->parent = n;
                        c->g = g;
                        c->h = estimate(c->state);
                        const float f = g + c->h;
                        if (c->open)
                            update(c, f);
                        else
                            c->f = f;
                    }
                } else {
                    c->parent = n;
                    c->g = g;
                    c->h = estimate(c->state);
                    c->f = g + c->h;
                    push(c);
                }
            }
        }
        return {};
    }

private:
    struct node {
        uint32_t state = 0;
        float g = kUnknown, h = kUnknown, f = kUnknown;
        node* parent = nullptr;
        bool open = false, closed = false;
    };

    node& make(uint32_t state) {
        node& n = m_nodes[state];
        n.state = state;
        return n;
    }

    float goal_estimate(uint32_t state, size_t goal) const {
        const cc_path_goal& target = m_request->goals[goal];
        const int32_t x = static_cast<int32_t>(state % kFineGridSize), y = static_cast<int32_t>(state / kFineGridSize);
        const int32_t dx = 25 * target.x - 25 * x, dy = 25 * target.y - 25 * y;
        return static_cast<float>(reference_sqrt(dx * dx + dy * dy)) - target.range;
    }

    float estimate(uint32_t state) const {
        if (state == kGoalState) return 0.0f;
        float best = 0.0f;
        for (size_t i = 0; i < m_request->goals.size(); ++i) {
            const float e = goal_estimate(state, i);
            if (i == 0 || e < best) best = e;
        }
        return best < 0.0f ? 0.0f : best;
    }

    std::vector<std::pair<uint32_t, float>> neighbours(uint32_t state) const {
        const int32_t x = static_cast<int32_t>(state % kFineGridSize), y = static_cast<int32_t>(state / kFineGridSize);
        if (estimate(state) == 0.0f) return {{kGoalState, static_cast<float>(m_map.cell_at({x, y})->crowding)}};
        std::vector<std::pair<uint32_t, float>> out;
        for (int32_t dx = -1; dx <= 1; ++dx)
            for (int32_t dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                const cc_map_cell* cell = m_map.cell_at({x + dx, y + dy});
                if (!cell) continue;
                float cost = dx != 0 && dy != 0 ? 35.355339f : 25.0f;
                if (cell->blocked) cost *= 10.0f;
                out.push_back({static_cast<uint32_t>(x + dx + (y + dy) * kFineGridSize), cost});
            }
        return out;
    }

    // A push stops at the first node of strictly greater cost.
    void push(node* n) {
        auto it = m_open.begin();
        while (it != m_open.end() && !((*it)->f > n->f)) ++it;
        m_open.insert(it, n);
        n->open = true;
    }

    // Below its predecessor: to the front; then, while dearer than its successor, forward to the
    // first node of greater or equal cost.
    void update(node* n, float f) {
        n->f = f;
        auto at = std::find(m_open.begin(), m_open.end(), n);
        if (at != m_open.begin() && f < (*std::prev(at))->f) {
            m_open.erase(at);
            m_open.push_front(n);
            at = m_open.begin();
        }
        auto next = std::next(at);
        if (next != m_open.end() && f > (*next)->f) {
            m_open.erase(at);
            while (next != m_open.end() && f > (*next)->f) ++next;
            m_open.insert(next, n);
        }
    }

    std::vector<cc_point<int32_t>> path_to(const node* end, int32_t& reached) {
        std::vector<cc_point<int32_t>> cells;
        for (const node* n = end->parent; n; n = n->parent)
            cells.insert(cells.begin(), {static_cast<int32_t>(n->state % kFineGridSize),
                                         static_cast<int32_t>(n->state / kFineGridSize)});
        const uint32_t last = static_cast<uint32_t>(cells.back().x + cells.back().y * kFineGridSize);
        reached = 0;
        for (size_t i = 1; i < m_request->goals.size(); ++i)
            if (goal_estimate(last, i) < goal_estimate(last, static_cast<size_t>(reached)))
                reached = static_cast<int32_t>(i);
        return cells;
    }

    const cc_map& m_map;
    const cc_path_request* m_request = nullptr;
    std::map<uint32_t, node> m_nodes;
    std::list<node*> m_open;
};

}  // namespace

TEST(PathFinderReference, RandomGridsAndQueriesFindTheReferencePaths) {
    constexpr int kGrids = 30;
    constexpr int kQueriesPerGrid = 24;
    std::mt19937 random(2024);
    const auto uniform = [&random](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    int found_paths = 0;
    for (int grid = 0; grid < kGrids; ++grid) {
        sim_test_world world;
        scatter_walls_and_crowding(world.map, random);
        reference_pather reference(world.map);
        std::vector<std::vector<cc_path_goal>> earlier_goals;
        for (int query = 0; query < kQueriesPerGrid; ++query) {
            cc_path_request request;
            request.start_x = uniform(0, kFineGridSize - 1);
            request.start_y = uniform(0, kFineGridSize - 1);
            if (!earlier_goals.empty() && uniform(0, 1) == 0) {
                // The goals of the query before or of one long before, in another order: units
                // of one kind choosing among the same targets from elsewhere, and a wall breaker
                // trying each building in turn, ask for them again after other sets.
                const bool last = uniform(0, 1) == 0;
                request.goals = earlier_goals[last ? earlier_goals.size() - 1
                                                   : static_cast<size_t>(
                                                         uniform(0, static_cast<int32_t>(earlier_goals.size()) - 1))];
                std::shuffle(request.goals.begin(), request.goals.end(), random);
            }
            for (int32_t goals = request.goals.empty() ? uniform(1, 5) : 0; goals > 0; --goals)
                request.goals.push_back({uniform(-4, kFineGridSize + 3), uniform(-4, kFineGridSize + 3),
                                         static_cast<float>(uniform(0, 8) * 25 + uniform(0, 1) * 10), nullptr});
            earlier_goals.push_back(request.goals);
            int32_t reached = -1;
            const auto expected = reference.find(request, reached);
            cc_path_result result;
            world.map.pather().find_path_to_any(request, result);
            ASSERT_EQ(expected, result.path) << "grid " << grid << " query " << query;
            ASSERT_EQ(reached, result.goal ? static_cast<int32_t>(result.goal - request.goals.data()) : -1)
                << "grid " << grid << " query " << query;
            if (!expected.empty()) ++found_paths;
        }
    }
    // Nearly every query finds a path: goals far outside the grid with a small range are rare.
    EXPECT_GT(found_paths, kGrids * kQueriesPerGrid * 3 / 4);
}

TEST(PathFinderReference, SquareRootsMatchTheBitByBitFloor) {
    // Around every perfect square of the 31-bit range, where a rounded root would go wrong, and
    // at random values.
    for (int64_t k = 0; k <= 46341; ++k) {
        for (int64_t value : {k * k - 1, k * k, k * k + 1}) {
            if (value < 0 || value > INT32_MAX) continue;
            ASSERT_EQ(reference_sqrt(static_cast<int32_t>(value)), int_sqrt(static_cast<int32_t>(value))) << value;
        }
    }
    std::mt19937 random(5);
    for (int i = 0; i < 200000; ++i) {
        const auto value = static_cast<int32_t>(random() >> 1);
        ASSERT_EQ(reference_sqrt(value), int_sqrt(value)) << value;
    }
    EXPECT_EQ(0, int_sqrt(-5));
    EXPECT_EQ(46340, int_sqrt(INT32_MAX));
}
