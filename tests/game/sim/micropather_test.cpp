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
    void clear() { m_nodes.clear(); }
    bool empty() const { return m_nodes.empty(); }

private:
    std::list<micropather::SearchNode*> m_nodes;
};

// The open list beside the list walk, each over nodes of its own whose states are their numbers;
// both are handed the same operations and every pop compares what they popped.
class open_list_pair {
public:
    open_list_pair(int nodes, bool renumber_often)
        : m_fast(renumber_often ? micropather::OpenList(8) : micropather::OpenList()),
          m_fast_nodes(static_cast<size_t>(nodes)),
          m_reference_nodes(static_cast<size_t>(nodes)) {}

    bool full() const { return m_next == static_cast<int>(m_fast_nodes.size()); }
    bool empty() const { return m_reference.empty(); }
    // The nodes in the lists, in the order they were pushed.
    const std::vector<int>& open() const { return m_open; }
    float cost_of(int node) const { return m_fast_nodes[static_cast<size_t>(node)].total_cost; }

    // Pushes the next node at this cost.
    void push(float cost) {
        for (auto* nodes : {&m_fast_nodes, &m_reference_nodes}) {
            micropather::SearchNode& node = (*nodes)[static_cast<size_t>(m_next)];
            node = micropather::SearchNode{};
            node.state = static_cast<uint32_t>(m_next);
            node.total_cost = cost;
        }
        m_fast.push(&m_fast_nodes[static_cast<size_t>(m_next)]);
        m_reference.push(&m_reference_nodes[static_cast<size_t>(m_next)]);
        m_open.push_back(m_next++);
    }
    void update(int node, float cost) {
        m_fast.update(&m_fast_nodes[static_cast<size_t>(node)], cost);
        m_reference.update(&m_reference_nodes[static_cast<size_t>(node)], cost);
    }
    // Pops from both and keeps what they popped; false when they popped different nodes.
    bool pop() {
        const micropather::SearchNode* fast = m_fast.pop();
        const micropather::SearchNode* reference = m_reference.pop();
        popped_fast.push_back(static_cast<int>(fast->state));
        popped_reference.push_back(static_cast<int>(reference->state));
        EXPECT_EQ(micropather::SearchNode::kNoList, fast->list);
        EXPECT_EQ(-1, fast->open_index);
        m_open.erase(std::find(m_open.begin(), m_open.end(), static_cast<int>(fast->state)));
        return fast->state == reference->state;
    }
    // Empties both; every node that was open is in neither list after.
    void clear() {
        m_fast.clear();
        m_reference.clear();
        EXPECT_TRUE(m_fast.empty());
        for (const int node : m_open) {
            EXPECT_EQ(micropather::SearchNode::kNoList, m_fast_nodes[static_cast<size_t>(node)].list) << node;
            EXPECT_EQ(-1, m_fast_nodes[static_cast<size_t>(node)].open_index) << node;
        }
        m_open.clear();
    }
    // Pops both empty.
    void drain() {
        while (!m_reference.empty()) pop();
        EXPECT_TRUE(m_fast.empty());
    }

    std::vector<int> popped_fast, popped_reference;

private:
    micropather::OpenList m_fast;
    reference_open_list m_reference;
    std::vector<micropather::SearchNode> m_fast_nodes, m_reference_nodes;
    std::vector<int> m_open;
    int m_next = 0;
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
        open_list_pair lists(kNodes, round % 2 != 0);
        for (int step = 0; step < 3 * kNodes; ++step) {
            const int action = static_cast<int>(random() % 4);
            if (action < 2 && !lists.full()) {
                lists.push(static_cast<float>(random() % (round % 4 < 2 ? 12 : 400)));
            } else if (action == 2 && !lists.open().empty()) {
                const int n = lists.open()[random() % lists.open().size()];
                lists.update(n, lists.cost_of(n) - static_cast<float>(random() % 4));
            } else if (!lists.open().empty()) {
                if (!lists.pop()) break;
            }
        }
        lists.drain();
        ASSERT_EQ(lists.popped_reference, lists.popped_fast) << "round " << round;
    }
}

TEST(MicropatherOpenList, WhatFollowsAPopKeepsTheOrder) {
    // A pop leaves the heap's root empty until a push fills it, or a pop or a renumbering finds
    // it still empty. Pushes and pops are drawn at random, costs from a handful of values, and
    // after every pop the row's operation follows at once.
    enum class then { update, pop, clear, push_popped_cost };
    struct Case {
        const char* name;
        then next;
        bool renumber_often;
    };
    const Case cases[] = {
        {"pop, then an update that may meet equal costs", then::update, false},
        {"pop, then an update that renumbers the list", then::update, true},
        {"pop, then a pop", then::pop, false},
        {"pop, then clear", then::clear, false},
        {"pop, then a push behind the popped node's equals", then::push_popped_cost, false},
        {"pop, then a push that renumbers the list", then::push_popped_cost, true},
    };
    constexpr int kNodes = 300;
    constexpr int kRounds = 20;
    constexpr uint32_t kCosts = 6;
    for (const Case& c : cases) {
        std::mt19937 random(11);
        for (int round = 0; round < kRounds; ++round) {
            open_list_pair lists(kNodes, c.renumber_often);
            bool same = true;
            while (same && !lists.full()) {
                if (lists.open().empty() || random() % 3 != 0) {
                    lists.push(static_cast<float>(random() % kCosts));
                    continue;
                }
                same = lists.pop();
                const float popped_cost = lists.cost_of(lists.popped_fast.back());
                if (!same) break;
                switch (c.next) {
                    case then::update:
                        if (!lists.open().empty()) {
                            const int n = lists.open()[random() % lists.open().size()];
                            lists.update(n, lists.cost_of(n) - static_cast<float>(random() % 3));
                        }
                        break;
                    case then::pop:
                        if (!lists.open().empty()) same = lists.pop();
                        break;
                    case then::clear: lists.clear(); break;
                    case then::push_popped_cost:
                        if (!lists.full()) lists.push(popped_cost);
                        break;
                }
            }
            lists.drain();
            ASSERT_EQ(lists.popped_reference, lists.popped_fast) << c.name << ", round " << round;
        }
    }
}
