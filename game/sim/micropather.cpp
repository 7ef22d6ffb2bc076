#include "game/sim/micropather.h"

#include <iterator>

namespace micropather {
namespace {

// The smallest hash table the store uses, in buckets.
constexpr size_t kMinBuckets = 8;

float total_of(float cost_from_start, float estimate) {
    if (cost_from_start == kCostUnknown || estimate == kCostUnknown) return kCostUnknown;
    return cost_from_start + estimate;
}

void set_costs(SearchNode* node, float cost_from_start, float estimate, SearchNode* parent, uint32_t frame) {
    node->cost_from_start = cost_from_start;
    node->estimate_to_goal = estimate;
    node->total_cost = total_of(cost_from_start, estimate);
    node->parent = parent;
    node->frame = frame;
    node->in_open = false;
    node->in_closed = false;
}

}  // namespace

void OpenList::push(SearchNode* node) {
    node->open_order = ++m_last_order;
    m_nodes.insert(node);
    node->in_open = true;
}

SearchNode* OpenList::pop() {
    SearchNode* node = *m_nodes.begin();
    m_nodes.erase(m_nodes.begin());
    node->in_open = false;
    return node;
}

void OpenList::update(SearchNode* node, float total_cost) {
    if (total_cost == node->total_cost) return;  // it keeps its place
    const auto at = m_nodes.find(node);
    // Below the node before it: ahead of every node of its new cost. Otherwise no node after
    // it costs as little, and it stays behind those of equal cost before it.
    const bool to_front = at != m_nodes.begin() && (*std::prev(at))->total_cost > total_cost;
    m_nodes.erase(at);
    node->total_cost = total_cost;
    node->open_order = to_front ? --m_first_order : ++m_last_order;
    m_nodes.insert(node);
}

NodeStore::NodeStore(int32_t nodes_per_block, int32_t neighbours_per_node)
    : m_nodes_per_block(nodes_per_block),
      m_cache(static_cast<size_t>(nodes_per_block) * static_cast<size_t>(neighbours_per_node)) {
    size_t buckets = kMinBuckets;
    while (buckets < static_cast<size_t>(nodes_per_block)) buckets *= 2;
    m_buckets.assign(buckets, nullptr);
    add_block();
}

void NodeStore::add_block() {
    m_blocks.push_back(std::make_unique<SearchNode[]>(static_cast<size_t>(m_nodes_per_block)));
    free_block(m_blocks.back().get());
}

void NodeStore::free_block(SearchNode* block) {
    for (int32_t i = 0; i < m_nodes_per_block; ++i) {
        block[i].next = m_free;
        m_free = &block[i];
    }
    m_free_count += m_nodes_per_block;
}

SearchNode* NodeStore::find_or_make(uint32_t state, float cost_from_start, float estimate, SearchNode* parent,
                                    uint32_t frame) {
    // The table size less one: with 256 buckets, states spread over 255 of them.
    SearchNode** link = &m_buckets[state % (m_buckets.size() - 1)];
    while (*link) {
        SearchNode* node = *link;
        if (node->state == state) {
            if (node->frame != frame) set_costs(node, cost_from_start, estimate, parent, frame);
            return node;
        }
        link = &node->child[state < node->state ? 0 : 1];
    }
    if (!m_free) add_block();
    SearchNode* node = m_free;
    m_free = node->next;
    --m_free_count;
    ++m_in_use;
    *node = SearchNode{};
    node->state = state;
    node->adjacent_count = -1;
    node->cache_index = -1;
    set_costs(node, cost_from_start, estimate, parent, frame);
    *link = node;
    return node;
}

void NodeStore::reset() {
    // Only nodes in use can have filled further blocks or the hash table.
    if (m_in_use > 0) {
        m_blocks.resize(1);
        m_free = nullptr;
        m_free_count = 0;
        free_block(m_blocks.front().get());
        m_buckets.assign(m_buckets.size(), nullptr);
    }
    m_in_use = 0;
    m_cache_fill = 0;
}

int32_t NodeStore::cache_append(const std::vector<NodeCost>& list) {
    const size_t index = m_cache_fill;
    for (const NodeCost& pair : list) m_cache[m_cache_fill++] = pair;
    return static_cast<int32_t>(index);
}

Solver::Solver(Graph* graph, int32_t nodes_per_block, int32_t neighbours_per_node)
    : m_store(nodes_per_block, neighbours_per_node), m_graph(graph) {}

void Solver::reset() {
    m_store.reset();
    m_frame = 0;
}

void Solver::neighbours_of(SearchNode* node) {
    m_node_costs.clear();
    if (node->adjacent_count == 0) return;
    if (node->cache_index < 0) {
        m_edges.clear();
        m_graph->adjacent_cost(node->state, m_edges);
        node->adjacent_count = static_cast<int32_t>(m_edges.size());
        for (const Edge& edge : m_edges) {
            SearchNode* neighbour = m_store.find_or_make(edge.state, kCostUnknown, kCostUnknown, nullptr, m_frame);
            m_node_costs.push_back({neighbour, edge.cost});
        }
        if (m_store.cache_has_room(m_node_costs.size())) node->cache_index = m_store.cache_append(m_node_costs);
        return;
    }
    const NodeCost* pairs = m_store.cache_at(node->cache_index);
    for (int32_t i = 0; i < node->adjacent_count; ++i) {
        if (pairs[i].node->frame != m_frame) set_costs(pairs[i].node, kCostUnknown, kCostUnknown, nullptr, m_frame);
        m_node_costs.push_back(pairs[i]);
    }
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
    path.clear();
    cost = 0.0f;
    if (start == goal) return result::start_end_same;

    ++m_frame;
    OpenList open;
    open.push(m_store.find_or_make(start, 0.0f, m_graph->least_cost_estimate(start, goal), nullptr, m_frame));
    while (!open.empty()) {
        SearchNode* node = open.pop();
        if (node->state == goal) {
            build_path(node, start, path);
            cost = node->cost_from_start;
            return result::solved;
        }
        node->in_closed = true;
        neighbours_of(node);
        for (const NodeCost& pair : m_node_costs) {
            if (pair.cost == kCostUnknown) continue;
            SearchNode* child = pair.node;
            const float cost_from_start = node->cost_from_start + pair.cost;
            if (child->in_open || child->in_closed) {
                // A closed node whose cost improves is updated but not reopened.
                if (child->cost_from_start > cost_from_start) {
                    child->parent = node;
                    child->cost_from_start = cost_from_start;
                    child->estimate_to_goal = m_graph->least_cost_estimate(child->state, goal);
                    const float total = total_of(cost_from_start, child->estimate_to_goal);
                    if (child->in_open)
                        open.update(child, total);
                    else
                        child->total_cost = total;
                }
            } else {
                child->parent = node;
                child->cost_from_start = cost_from_start;
                child->estimate_to_goal = m_graph->least_cost_estimate(child->state, goal);
                child->total_cost = total_of(cost_from_start, child->estimate_to_goal);
                open.push(child);
            }
        }
    }
    return result::no_solution;
}

}  // namespace micropather
