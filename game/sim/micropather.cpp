#include "game/sim/micropather.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace micropather {
namespace {

// The smallest state table, in slots; it doubles whenever it is half full.
constexpr size_t kMinTableSlots = 512;

// Fibonacci hashing of a state into a table of 2^bits slots.
size_t slot_of(uint32_t state, size_t mask) {
    return static_cast<size_t>((state * 2654435769u) >> 7) & mask;
}

// A graph's own interface, its edges listed into a kept vector before they are visited.
struct listed_graph {
    Graph& graph;
    std::vector<Edge>& edges;
    float least_cost_estimate(uint32_t state, uint32_t goal) { return graph.least_cost_estimate(state, goal); }
    template <class Visit>
    void for_each_adjacent(uint32_t state, Visit&& visit) {
        edges.clear();
        graph.adjacent_cost(state, edges);
        for (const Edge& edge : edges) visit(edge.state, edge.cost);
    }
};

}  // namespace

void OpenList::fill_hole() {
    m_hole = false;
    const size_t last = --m_size;
    const entry moving = at(last);
    m_keys[last] = kNoKey;
    sift_down(0, moving);
}

bool OpenList::dearer_before(size_t place, uint32_t cost) const {
    // The entries that precede the bound and cost more have keys strictly between the largest
    // key of that cost and the bound's: one unsigned comparison each, which neither the hole's
    // key nor kNoKey passes.
    const uint64_t bound = m_keys[place];
    const uint64_t low = (uint64_t{cost} << 32) | 0xFFFFFFFFu;
    if (bound <= low) return false;
    // The bound's parent precedes it, and the keys fall going up: when the parent is not such an
    // entry no other entry above the bound is (the hole's key is no entry's).
    if (place > 0 && m_keys[(place - 1) / kHeapArity] > low) return true;
    // Otherwise such an entry lies anywhere in the heap, which is small: it is read in order, a
    // few entries per test.
    const uint64_t span = bound - low - 1;
    constexpr size_t kRun = 8;
    size_t index = 0;
    for (; index + kRun <= m_size; index += kRun) {
        bool found = false;
        for (size_t i = index; i < index + kRun; ++i) found |= m_keys[i] - low - 1 < span;
        if (found) return true;
    }
    for (; index < m_size; ++index)
        if (m_keys[index] - low - 1 < span) return true;
    return false;
}

void OpenList::renumber() {
    // An array in ascending order is a heap, without a hole.
    m_sorted.clear();
    for (size_t index = m_hole ? 1 : 0; index < m_size; ++index) m_sorted.push_back(at(index));
    std::sort(m_sorted.begin(), m_sorted.end(), [](const entry& a, const entry& b) { return a.key < b.key; });
    if (m_hole) {
        m_hole = false;
        m_keys[--m_size] = kNoKey;
    }
    m_first_order = 1;
    m_last_order = 0;
    for (size_t index = 0; index < m_sorted.size(); ++index) {
        entry& e = m_sorted[index];
        e.key = (e.key & ~uint64_t{0xFFFFFFFFu}) | order_bits(++m_last_order);
        put(index, e);
    }
}

void OpenList::grow_to(size_t places) {
    m_keys.resize(places, kNoKey);
    m_nodes.resize(places);
}

void OpenList::update(SearchNode* node, float total_cost) {
    if (total_cost == node->total_cost) return;  // it keeps its place
    if (m_last_order >= m_order_limit || m_first_order <= -m_order_limit) renumber();
    const auto index = static_cast<size_t>(node->open_index);
    // Below the node before it (the dearest that precedes it): ahead of every node of its new
    // cost. Otherwise no node after it costs as little, and it stays behind those of equal
    // cost before it. With no other entry of its new cost either place is the same.
    const uint32_t cost = ordered_bits(total_cost);
    uint32_t& new_count = m_cost_counts[cost_slot(cost)];
    const bool to_front = new_count > 0 && dearer_before(index, cost);
    --m_cost_counts[cost_slot(cost_of(m_keys[index]))];
    ++new_count;
    node->total_cost = total_cost;
    const int64_t order = to_front ? --m_first_order : ++m_last_order;
    const entry moved{key_of(total_cost, order), node};
    // A lower key can only rise in the heap, and never into the hole, whose key is lower still.
    if (moved.key < m_keys[index])
        sift_up(index, moved);
    else
        sift_down(index, moved);
}

void OpenList::clear() {
    for (size_t index = m_hole ? 1 : 0; index < m_size; ++index) {
        --m_cost_counts[cost_slot(cost_of(m_keys[index]))];
        m_nodes[index]->list = SearchNode::kNoList;
        m_nodes[index]->open_index = -1;
    }
    std::fill(m_keys.begin(), m_keys.begin() + static_cast<std::ptrdiff_t>(m_size), kNoKey);
    m_size = 0;
    m_hole = false;
    m_last_order = 0;
    m_first_order = 0;
}

NodeStore::NodeStore(int32_t nodes_per_block, uint32_t dense_states)
    : m_nodes_per_block(nodes_per_block), m_dense(dense_states), m_table(kMinTableSlots) {
    m_blocks.push_back(std::make_unique<SearchNode[]>(static_cast<size_t>(m_nodes_per_block)));
}

SearchNode* NodeStore::next_node() {
    const auto per_block = static_cast<size_t>(m_nodes_per_block);
    const size_t block = m_used / per_block;
    if (block == m_blocks.size()) m_blocks.push_back(std::make_unique<SearchNode[]>(per_block));
    return &m_blocks[block][m_used++ % per_block];
}

void NodeStore::grow_table() {
    std::vector<slot> old(m_table.size() * 2);
    old.swap(m_table);
    const size_t mask = m_table.size() - 1;
    for (const slot& entry : old) {
        if (entry.generation != m_generation) continue;
        size_t i = slot_of(entry.state, mask);
        while (m_table[i].generation == m_generation) i = (i + 1) & mask;
        m_table[i] = entry;
    }
}

SearchNode* NodeStore::find_or_make_sparse(uint32_t state, float cost_from_start, float estimate, SearchNode* parent) {
    const size_t mask = m_table.size() - 1;
    size_t i = slot_of(state, mask);
    for (; m_table[i].generation == m_generation; i = (i + 1) & mask)
        if (m_table[i].state == state) return m_table[i].node;
    SearchNode* node = next_node();
    make_fresh(node, state, cost_from_start, estimate, parent);
    m_table[i] = {state, m_generation, node};
    if (2 * m_used > m_table.size()) grow_table();
    return node;
}

void NodeStore::reset() {
    m_used = 0;
    // Every slot of an older generation reads as empty; when the counter wraps the table is
    // wiped once, so that no slot of the first generation comes back to life.
    if (++m_generation == 0) {
        m_table.assign(m_table.size(), slot{0, 0, nullptr});
        for (SearchNode& node : m_dense) node.generation = 0;
        m_generation = 1;
    }
}

Solver::Solver(Graph* graph, int32_t nodes_per_block, int32_t neighbours_per_node, uint32_t dense_states)
    : m_store(nodes_per_block, dense_states), m_graph(graph) {
    m_edges.reserve(static_cast<size_t>(neighbours_per_node) * 2);
    if (dense_states > 0) m_open.reserve(size_t{dense_states} + 1);
}

void Solver::reset() {
    m_store.reset();
}

void Solver::build_path(const SearchNode* end, uint32_t start, std::vector<uint32_t>& path) {
    size_t count = 1;
    for (const SearchNode* it = end; it->parent; it = it->parent) ++count;
    if (count < 3) {
        path.assign({start, end->state});
        return;
    }
    path.assign(count, 0);
    path.front() = start;
    path.back() = end->state;
    size_t index = count - 2;
    for (const SearchNode* it = end->parent; it->parent; it = it->parent) path[index--] = it->state;
}

Solver::result Solver::solve(uint32_t start, uint32_t goal, std::vector<uint32_t>& path, float& cost) {
    listed_graph listed{*m_graph, m_edges};
    return search(listed, start, goal, path, cost);
}

}  // namespace micropather
