#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <vector>

// A small A* search engine over an abstract graph of 32-bit states. Its node numbering, cost
// arithmetic and queue tie-breaks decide which of several equally cheap paths is found, and so
// where the simulation's units walk: every comparison below is part of the simulation.
namespace micropather {

// Marks a cost not computed yet; a step of this cost is never taken.
constexpr float kCostUnknown = std::numeric_limits<float>::max();

struct Edge {
    uint32_t state = 0;
    float cost = 0.0f;
};

// The graph the solver searches.
class Graph {
public:
    virtual ~Graph() = default;
    // A lower bound of the cost from a state to the goal state.
    virtual float least_cost_estimate(uint32_t state, uint32_t goal) = 0;
    // The states one step from a state, with the cost of each step, in the graph's own order.
    virtual void adjacent_cost(uint32_t state, std::vector<Edge>& adjacent) = 0;
    virtual void print_state_info(uint32_t state) = 0;
};

// The solver's record of one state in one search.
struct SearchNode {
    uint32_t state;
    float cost_from_start;
    float estimate_to_goal;
    float total_cost;
    SearchNode* parent;
    uint32_t frame;
    int32_t adjacent_count;  // -1 while not computed
    int32_t cache_index;     // -1 when the neighbours are not in the neighbour cache
    SearchNode* child[2];    // the hash bucket's search tree: smaller states to child[0]
    SearchNode* next;        // the free list's link
    int64_t open_order;      // the order among nodes of equal total cost in the open list
    bool in_open;
    bool in_closed;
};

// A neighbour of a node and the cost of the step to it.
struct NodeCost {
    SearchNode* node;
    float cost;
};

// The nodes still to expand, in ascending total cost. A pushed node joins after every node of
// equal cost. When a node's cost drops below that of the node before it, it goes before every
// node of its new cost; otherwise it keeps its place. Kept as an ordered set of (total cost,
// order) rather than a list walked from the front, so that a push costs logarithmic time.
class OpenList {
public:
    bool empty() const { return m_nodes.empty(); }
    void push(SearchNode* node);
    SearchNode* pop();
    // Gives a node in the list a total cost no larger than its present one.
    void update(SearchNode* node, float total_cost);

private:
    struct by_cost {
        bool operator()(const SearchNode* a, const SearchNode* b) const {
            return a->total_cost < b->total_cost ||
                   (a->total_cost == b->total_cost && a->open_order < b->open_order);
        }
    };

    std::set<SearchNode*, by_cost> m_nodes;
    int64_t m_last_order = 0;   // pushes count up from here, so they follow their equals
    int64_t m_first_order = 0;  // nodes moved to the front count down, so they precede them
};

// The solver's node pool: zeroed blocks of nodes recycled through a free list, a hash table of
// search trees by state, and a shared cache of neighbour lists. The first block is kept for the
// store's life, so a search that touches no more states than one block holds allocates nothing.
class NodeStore {
public:
    NodeStore(int32_t nodes_per_block, int32_t neighbours_per_node);
    NodeStore(const NodeStore&) = delete;
    NodeStore& operator=(const NodeStore&) = delete;

    // The node of a state for the given frame: one found in that frame unchanged, an older one
    // or a new one set to the given costs and parent, in neither list.
    SearchNode* find_or_make(uint32_t state, float cost_from_start, float estimate, SearchNode* parent,
                             uint32_t frame);
    // Frees every block but the first, returns every node to the free list and empties the
    // hash table and the neighbour cache.
    void reset();

    bool cache_has_room(size_t count) const { return m_cache_fill + count <= m_cache.size(); }
    // Appends a neighbour list to the cache and answers its index.
    int32_t cache_append(const std::vector<NodeCost>& list);
    const NodeCost* cache_at(int32_t index) const { return &m_cache[static_cast<size_t>(index)]; }

private:
    void add_block();
    // Puts every node of a block on the free list.
    void free_block(SearchNode* block);

    const int32_t m_nodes_per_block;
    std::vector<std::unique_ptr<SearchNode[]>> m_blocks;
    SearchNode* m_free = nullptr;  // linked through `next`
    std::vector<SearchNode*> m_buckets;
    std::vector<NodeCost> m_cache;
    size_t m_cache_fill = 0;
    int32_t m_in_use = 0;
    int32_t m_free_count = 0;
};

// A* from a start state to a goal state over a graph (not owned).
class Solver {
public:
    enum class result { solved, no_solution, start_end_same };

    Solver(Graph* graph, int32_t nodes_per_block, int32_t neighbours_per_node);

    // The cheapest path found, start and goal included, and its cost.
    result solve(uint32_t start, uint32_t goal, std::vector<uint32_t>& path, float& cost);
    // Forgets every node and cached neighbour list; the frame counter returns to 0.
    void reset();

private:
    // Fills m_node_costs with the neighbours of a node.
    void neighbours_of(SearchNode* node);
    static void build_path(const SearchNode* end, uint32_t start, std::vector<uint32_t>& path);

    NodeStore m_store;
    uint32_t m_frame = 0;
    std::vector<Edge> m_edges;
    std::vector<NodeCost> m_node_costs;
    Graph* m_graph;
};

}  // namespace micropather
