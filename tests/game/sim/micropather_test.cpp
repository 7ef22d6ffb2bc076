#include "game/sim/micropather.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <map>
#include <random>

#include <gtest/gtest.h>

using micropather::Edge;
using micropather::Solver;

namespace {

// A graph given as lists of edges per state, in the order the graph answers them; every
// estimate is 0, so the search orders nodes by their cost from the start alone.
class listed_graph : public micropather::Graph {
public:
    explicit listed_graph(std::map<uint32_t, std::vector<Edge>> edges) : m_edges(std::move(edges)) {}
    float least_cost_estimate(uint32_t, uint32_t) override { return 0.0f; }
    void adjacent_cost(uint32_t state, std::vector<Edge>& adjacent) override {
        const auto found = m_edges.find(state);
        if (found != m_edges.end()) adjacent = found->second;
    }
    void print_state_info(uint32_t) override {}

private:
    std::map<uint32_t, std::vector<Edge>> m_edges;
};

struct search {
    Solver::result result;
    std::vector<uint32_t> path;
    float cost;
};

search solve(listed_graph& graph, uint32_t start, uint32_t goal) {
    Solver solver(&graph, 250, 6);
    search found{};
    found.result = solver.solve(start, goal, found.path, found.cost);
    return found;
}

}  // namespace

TEST(Micropather, FindsTheCheapestPathAndSumsItsCosts) {
    listed_graph graph({{1, {{2, 1.5f}, {3, 1.0f}}}, {2, {{4, 2.5f}}}, {3, {{4, 5.0f}}}});
    const search found = solve(graph, 1, 4);
    EXPECT_EQ(Solver::result::solved, found.result);
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 4}), found.path);
    EXPECT_FLOAT_EQ(4.0f, found.cost);
}

TEST(Micropather, OfTwoEqualPathsTheOneInsertedFirstWins) {
    listed_graph first_two({{1, {{2, 1.0f}, {3, 1.0f}}}, {2, {{4, 1.0f}}}, {3, {{4, 1.0f}}}});
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 4}), solve(first_two, 1, 4).path);
    listed_graph first_three({{1, {{3, 1.0f}, {2, 1.0f}}}, {2, {{4, 1.0f}}}, {3, {{4, 1.0f}}}});
    EXPECT_EQ((std::vector<uint32_t>{1, 3, 4}), solve(first_three, 1, 4).path);
}

TEST(Micropather, ANodeWhoseCostDropsBelowItsPredecessorGoesBeforeNodesOfEqualCost) {
    // 2 first costs 5, then 4 through 3, as much as 4 costs from the start.
    struct Case {
        float cost_of_5;
        std::vector<uint32_t> path;
    };
    const Case cases[] = {
        // 5 (4.5) stands before 2: 2 drops below it, goes to the front and is expanded before 4.
        {4.5f, {1, 3, 2, 9}},
        // 5 (6) stands after 2, whose predecessor 4 costs as much as it now does: 2 stays behind 4.
        {6.0f, {1, 4, 9}},
    };
    for (const auto& c : cases) {
        listed_graph graph({{1, {{2, 5.0f}, {3, 3.0f}, {4, 4.0f}, {5, c.cost_of_5}}},
                            {3, {{2, 1.0f}}},
                            {2, {{9, 1.0f}}},
                            {4, {{9, 1.0f}}}});
        const search found = solve(graph, 1, 9);
        EXPECT_EQ(c.path, found.path) << c.cost_of_5;
        EXPECT_FLOAT_EQ(5.0f, found.cost);
    }
}

TEST(Micropather, AStepOfUnknownCostIsNeverTaken) {
    listed_graph graph({{1, {{2, micropather::kCostUnknown}, {3, 1.0f}}}, {3, {{4, 1.0f}}}});
    EXPECT_EQ(Solver::result::no_solution, solve(graph, 1, 2).result);
    EXPECT_EQ((std::vector<uint32_t>{1, 3, 4}), solve(graph, 1, 4).path);
}

TEST(Micropather, UnreachableGoalsAndTheSameStartAndGoal) {
    listed_graph graph({{1, {{2, 1.0f}}}, {2, {{1, 1.0f}}}});
    const search none = solve(graph, 1, 7);
    EXPECT_EQ(Solver::result::no_solution, none.result);
    EXPECT_TRUE(none.path.empty());
    EXPECT_EQ(Solver::result::start_end_same, solve(graph, 1, 1).result);
}

TEST(Micropather, LongSearchesGrowThePoolAndAResetSolverSearchesAgain) {
    // A line of 1000 states needs four blocks of 250 nodes.
    constexpr uint32_t kLength = 1000;
    std::map<uint32_t, std::vector<Edge>> edges;
    for (uint32_t s = 0; s + 1 < kLength; ++s) edges[s] = {{s + 1, 1.0f}};
    listed_graph graph(edges);
    Solver solver(&graph, 250, 6);
    for (int run = 0; run < 2; ++run) {
        std::vector<uint32_t> path;
        float cost = 0.0f;
        ASSERT_EQ(Solver::result::solved, solver.solve(0, kLength - 1, path, cost)) << run;
        EXPECT_EQ(kLength, path.size());
        EXPECT_EQ(kLength - 2, path[kLength - 2]);
        EXPECT_FLOAT_EQ(static_cast<float>(kLength - 1), cost);
        solver.reset();
    }
}

namespace {

// The open list as a list walked from the front: a push stops at the first node of strictly
// greater cost; a node whose cost dropped below its predecessor's goes to the front, then, while
// it costs more than its successor, walks forward to the first node of greater or equal cost.
class reference_open_list {
public:
    void push(micropather::SearchNode* node) {
        auto it = m_nodes.begin();
        while (it != m_nodes.end() && !((*it)->total_cost > node->total_cost)) ++it;
        m_nodes.insert(it, node);
    }
    micropather::SearchNode* pop() {
        micropather::SearchNode* node = m_nodes.front();
        m_nodes.pop_front();
        return node;
    }
    void update(micropather::SearchNode* node, float total_cost) {
        node->total_cost = total_cost;
        auto at = std::find(m_nodes.begin(), m_nodes.end(), node);
        if (at != m_nodes.begin() && total_cost < (*std::prev(at))->total_cost) {
            m_nodes.erase(at);
            m_nodes.push_front(node);
            at = m_nodes.begin();
        }
        auto next = std::next(at);
        if (next != m_nodes.end() && total_cost > (*next)->total_cost) {
            m_nodes.erase(at);
            while (next != m_nodes.end() && total_cost > (*next)->total_cost) ++next;
            m_nodes.insert(next, node);
        }
    }
    bool empty() const { return m_nodes.empty(); }

private:
    std::list<micropather::SearchNode*> m_nodes;
};

}  // namespace

TEST(MicropatherOpenList, OrdersTiesExactlyAsTheListWalk) {
    // Costs from a handful of values, so that most pushes and updates meet equal costs, and in
    // every other pair of rounds from many, so that most updates meet none. Every other round
    // the list numbers its entries afresh whenever its orders pass 8.
    constexpr int kNodes = 400;
    constexpr int kRounds = 200;
    std::mt19937 random(7);
    for (int round = 0; round < kRounds; ++round) {
        std::vector<micropather::SearchNode> fast_nodes(kNodes), reference_nodes(kNodes);
        micropather::OpenList fast = round % 2 ? micropather::OpenList(8) : micropather::OpenList();
        reference_open_list reference;
        std::vector<int> open;
        std::vector<int> popped_fast, popped_reference;
        int next_node = 0;
        for (int step = 0; step < 3 * kNodes; ++step) {
            const int action = static_cast<int>(random() % 4);
            if (action < 2 && next_node < kNodes) {
                const float cost = static_cast<float>(random() % (round % 4 < 2 ? 12 : 400));
                for (auto* nodes : {&fast_nodes, &reference_nodes}) {
                    (*nodes)[next_node] = micropather::SearchNode{};
                    (*nodes)[next_node].state = static_cast<uint32_t>(next_node);
                    (*nodes)[next_node].total_cost = cost;
                }
                fast.push(&fast_nodes[next_node]);
                reference.push(&reference_nodes[next_node]);
                open.push_back(next_node++);
            } else if (action == 2 && !open.empty()) {
                const int n = open[random() % open.size()];
                const float lower = fast_nodes[n].total_cost - static_cast<float>(random() % 4);
                fast.update(&fast_nodes[n], lower);
                reference.update(&reference_nodes[n], lower);
            } else if (!open.empty()) {
                const int a = static_cast<int>(fast.pop()->state);
                const int b = static_cast<int>(reference.pop()->state);
                popped_fast.push_back(a);
                popped_reference.push_back(b);
                open.erase(std::find(open.begin(), open.end(), a));
                if (a != b) break;
            }
        }
        while (!reference.empty()) {
            popped_fast.push_back(static_cast<int>(fast.pop()->state));
            popped_reference.push_back(static_cast<int>(reference.pop()->state));
        }
        EXPECT_TRUE(fast.empty());
        ASSERT_EQ(popped_reference, popped_fast) << "round " << round;
    }
}
