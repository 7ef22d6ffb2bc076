#pragma once
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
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

inline float total_of(float cost_from_start, float estimate) {
    if (cost_from_start == kCostUnknown || estimate == kCostUnknown) return kCostUnknown;
    return cost_from_start + estimate;
}

// The solver's record of one state in one search.
// Its fields fill 32 bytes, so that a search's nodes take two to a cache line; the order among
// nodes of equal cost lives in the open list's keys alone.
struct SearchNode {
    SearchNode* parent = nullptr;
    uint32_t state = 0;
    float cost_from_start = 0.0f;
    float total_cost = 0.0f;
    int32_t open_index = -1;  // its place in the open list's heap while it is open
    uint32_t generation = 0;  // a node kept by state is in the store's search when it matches
    // Which list holds it: a node leaves the open list once, when it is expanded, and is never
    // opened again.
    enum list_kind : uint8_t { kNoList, kOpen, kClosed };
    list_kind list = kNoList;
};
static_assert(sizeof(void*) != 8 || sizeof(SearchNode) == 32, "a search node fills half a cache line");

// The nodes still to expand, in ascending total cost. A pushed node joins after every node of
// equal cost. When a node's cost drops below that of the node before it, it goes before every
// node of its new cost; otherwise it keeps its place. That is the order of (total cost, order)
// keys, where a push takes the next order upward and a node moved to the front the next one
// downward; the keys are kept in a four-way heap rather than a list walked from the front, each
// as one 64-bit word. Only the node before an updated one is not at hand in a heap: the update
// asks instead whether any entry between its old key and the last key of its new cost exists,
// reading the heap's entries in array order. That answer only matters when another entry has
// the node's new cost: without one, the node comes before or after the same entries either way,
// then and ever after, as every later key takes a fresh order. A count of the entries per hashed
// cost tells that no other entry has it, and spares the reading. Its storage is kept across
// searches, so a search allocates nothing once the list has grown.
//
// A pop leaves the root of the heap empty (a hole) rather than moving the last entry there and
// sinking it at once: the search pops a node and then pushes its new neighbours, and the first
// of them sinks from the root in the hole's place, so that the pop and the push cost one sift
// between them. Only a pop or a renumbering that finds the hole still there fills it with the
// last entry. Keys being unique, the order in which entries leave never depends on where they
// stand in the heap, and an update asks only which keys the list holds: the hole changes no
// result.
class OpenList {
public:
    // Orders stay within +-order_limit: on reaching it the entries are numbered afresh in
    // their order. The key holds 32 bits of order, so the limit is at most 2^31 - 1 less the
    // list's length (an order never reaches the bits of kNoKey or kHoleKey).
    explicit OpenList(int64_t order_limit = kOrderLimit)
        : m_order_limit(order_limit), m_cost_counts(kCostSlots, 0), m_keys(kHeapArity, kNoKey), m_nodes(kHeapArity) {}

    bool empty() const { return m_size == 0; }
    // Room for this many open nodes, so that no search up to that size allocates.
    void reserve(size_t nodes) {
        if (nodes + kHeapArity > m_keys.size()) grow_to(nodes + kHeapArity);
    }
    __attribute__((always_inline)) void push(SearchNode* node) {
        // A push takes an order upward only: the lower counter is checked by update, which takes
        // orders downward. Numbering afresh early or late changes no entry's place.
        if (m_last_order >= m_order_limit) renumber();
        const entry pushed{key_of(node->total_cost, ++m_last_order), node};
        ++m_cost_counts[cost_slot(cost_of(pushed.key))];
        node->list = SearchNode::kOpen;
        if (m_hole) {
            m_hole = false;
            sift_down(0, pushed);
            return;
        }
        if (m_size + kHeapArity > m_keys.size()) grow_to(2 * m_keys.size());
        sift_up(m_size++, pushed);
    }
    SearchNode* pop() {
        if (m_hole) fill_hole();
        SearchNode* node = m_nodes[0];
        --m_cost_counts[cost_slot(cost_of(m_keys[0]))];
        // The last entry leaves no hole: an empty list has none.
        if (m_size == 1) {
            m_size = 0;
            m_keys[0] = kNoKey;
        } else {
            m_hole = true;
            m_keys[0] = kHoleKey;
        }
        node->list = SearchNode::kNoList;
        node->open_index = -1;
        return node;
    }
    // Gives a node in the list a total cost no larger than its present one.
    void update(SearchNode* node, float total_cost);
    // Empties the list; the order counters start again.
    void clear();

private:
    // key: the cost's ordered bits above the order's biased bits, so that one comparison of
    // keys compares (total cost, order).
    struct entry {
        uint64_t key;
        SearchNode* node;
    };
    // The key of every place past the last entry: above every entry's, so that a place's four
    // children are compared without asking how many of them there are.
    static constexpr uint64_t kNoKey = ~uint64_t{0};
    // The key of the empty root: below every entry's, so that an entry rising while the hole is
    // there stops below it, and outside every span dearer_before looks for.
    static constexpr uint64_t kHoleKey = 0;
    static uint32_t ordered_bits(float cost) {
        // Adding 0 makes -0 into +0, which compares equal; non-negative costs keep their order as
        // unsigned bits with the sign bit set, negative ones as their complement.
        const float normal = cost + 0.0f;
        uint32_t bits;
        std::memcpy(&bits, &normal, sizeof bits);
        return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    }
    static uint32_t order_bits(int64_t order) { return static_cast<uint32_t>(order + 0x80000000LL); }
    static uint32_t cost_of(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
    // The slot of a cost's ordered bits among m_cost_counts.
    static size_t cost_slot(uint32_t cost) { return (cost * 2654435769u) >> (32 - kCostSlotBits); }
    static uint64_t key_of(float cost, int64_t order) {
        return (uint64_t{ordered_bits(cost)} << 32) | order_bits(order);
    }
    entry at(size_t index) const { return {m_keys[index], m_nodes[index]}; }
    // Puts an entry at a place of the heap. The sifts pass the arrays as locals: to the compiler
    // a stored node pointer might be one of the vectors' own pointers, which it would otherwise
    // read again after every store.
    static void put(uint64_t* keys, SearchNode** nodes, size_t index, const entry& e) {
        keys[index] = e.key;
        nodes[index] = e.node;
        e.node->open_index = static_cast<int32_t>(index);
    }
    void put(size_t index, const entry& e) { put(m_keys.data(), m_nodes.data(), index, e); }
    // Puts `moving` at `index` or above it. Inlined into push, which the search's loop calls for
    // every node it reaches first.
    __attribute__((always_inline)) void sift_up(size_t index, const entry& moving) {
        uint64_t* keys = m_keys.data();
        SearchNode** nodes = m_nodes.data();
        while (index > 0) {
            const size_t parent = (index - 1) / kHeapArity;
            const uint64_t parent_key = keys[parent];
            if (moving.key >= parent_key) break;
            put(keys, nodes, index, {parent_key, nodes[parent]});
            index = parent;
        }
        put(keys, nodes, index, moving);
    }
    // Puts `moving` at `index` or below it. Inlined into push, which fills the hole with it.
    __attribute__((always_inline)) void sift_down(size_t index, const entry& moving) {
        uint64_t* keys = m_keys.data();
        SearchNode** nodes = m_nodes.data();
        const size_t size = m_size;
        for (;;) {
            const size_t first = kHeapArity * index + 1;
            if (first >= size) break;
            // The cheapest child, chosen without branches: which one it is cannot be foreseen. Keys
            // are unique, so the cheapest is one child whatever the way it is found; places past the
            // entries are never the cheapest.
            const uint64_t a = keys[first], b = keys[first + 1], c = keys[first + 2], d = keys[first + 3];
            const size_t ab_child = b < a ? first + 1 : first;
            const uint64_t ab = b < a ? b : a;
            const size_t cd_child = d < c ? first + 3 : first + 2;
            const uint64_t cd = d < c ? d : c;
            const size_t child = cd < ab ? cd_child : ab_child;
            const uint64_t least = cd < ab ? cd : ab;
            if (least >= moving.key) break;
            put(keys, nodes, index, {least, nodes[child]});
            index = child;
        }
        put(keys, nodes, index, moving);
    }
    // Moves the last entry into the hole at the root.
    void fill_hole();
    // Whether an entry that precedes the entry at `place` costs more than `cost` (as ordered bits).
    bool dearer_before(size_t place, uint32_t cost) const;
    // Gives the entries the orders 1, 2, ... in their order, when a counter reached the limit;
    // the hole, if any, is filled.
    void renumber();
    // Makes the arrays `places` long, the new places past the entries keyless.
    void grow_to(size_t places);

    // Children per node of the heap: four siblings share a cache line or two, and the heap is
    // half as deep as a binary one.
    static constexpr size_t kHeapArity = 4;
    static constexpr int64_t kOrderLimit = int64_t{1} << 30;
    static constexpr int kCostSlotBits = 12;
    static constexpr size_t kCostSlots = size_t{1} << kCostSlotBits;
    const int64_t m_order_limit;
    // Per slot, the entries whose cost hashes to it: none there means no entry of such a cost.
    // Empty again whenever the list is.
    std::vector<uint32_t> m_cost_counts;
    // The heap's keys and, at the same places, their nodes: the keys alone are read while the
    // heap is walked and searched. The first m_size places are the heap's, the root perhaps the
    // hole; every place after them holds kNoKey, and there are at least kHeapArity - 1 of them,
    // so that the four children of every entry can be read.
    std::vector<uint64_t> m_keys;
    std::vector<SearchNode*> m_nodes;
    size_t m_size = 0;
    bool m_hole = false;          // the root is empty; then at least one entry follows it
    std::vector<entry> m_sorted;  // where renumber sorts the entries
    int64_t m_last_order = 0;     // pushes count up from here, so they follow their equals
    int64_t m_first_order = 0;    // nodes moved to the front count down, so they precede them
};

// The solver's node pool: for states below a bound the graph gives (a grid's cells), one node
// per state at its own index; for the others, blocks of nodes kept for the store's life and
// handed out in order, found through an open-addressed table. A search starts by forgetting
// every node in constant time (a new generation), so that a search that touches no more
// states than earlier ones allocates nothing.
class NodeStore {
public:
    NodeStore(int32_t nodes_per_block, uint32_t dense_states);
    NodeStore(const NodeStore&) = delete;
    NodeStore& operator=(const NodeStore&) = delete;

    // The node of a state in this search: one made earlier in the search unchanged, or a new one
    // set to the given costs and parent, in neither list.
    SearchNode* find_or_make(uint32_t state, float cost_from_start, float estimate, SearchNode* parent) {
        if (state < m_dense.size()) return dense().find_or_make(state, cost_from_start, estimate, parent);
        return find_or_make_sparse(state, cost_from_start, estimate, parent);
    }
    // The nodes of the states below the bound in this search, to be copied into a search's
    // locals: a loop that stores node pointers would otherwise read the store's own again after
    // every store, as they might be the same memory.
    struct dense_nodes {
        SearchNode* nodes;
        uint32_t count;
        uint32_t generation;
        // The node of a state below `count`, as NodeStore::find_or_make.
        SearchNode* find_or_make(uint32_t state, float cost_from_start, float estimate, SearchNode* parent) const {
            SearchNode* node = nodes + state;
            if (node->generation != generation) {
                make_fresh(node, state, cost_from_start, estimate, parent);
                node->generation = generation;
            }
            return node;
        }
    };
    dense_nodes dense() { return {m_dense.data(), static_cast<uint32_t>(m_dense.size()), m_generation}; }
    // Forgets every node.
    void reset();

private:
    struct slot {
        uint32_t state;
        uint32_t generation;  // the slot is empty unless it equals the store's
        SearchNode* node;
    };

    SearchNode* find_or_make_sparse(uint32_t state, float cost_from_start, float estimate, SearchNode* parent);
    SearchNode* next_node();
    void grow_table();
    static void make_fresh(SearchNode* node, uint32_t state, float cost_from_start, float estimate,
                           SearchNode* parent) {
        *node = SearchNode{};
        node->state = state;
        node->cost_from_start = cost_from_start;
        node->total_cost = total_of(cost_from_start, estimate);
        node->parent = parent;
    }

    const int32_t m_nodes_per_block;
    std::vector<SearchNode> m_dense;
    std::vector<std::unique_ptr<SearchNode[]>> m_blocks;
    size_t m_used = 0;  // nodes handed out in this search
    std::vector<slot> m_table;
    uint32_t m_generation = 1;
};

// A* from a start state to a goal state over a graph (not owned).
class Solver {
public:
    enum class result { solved, no_solution, start_end_same };

    // States below `dense_states` get a node of their own each (for a graph of few, numbered
    // states); the others are found through a table. The open list has room for all of them and
    // one more (a virtual goal) from the start. The graph may be null for a solver used
    // only through `search`.
    Solver(Graph* graph, int32_t nodes_per_block, int32_t neighbours_per_node, uint32_t dense_states = 0);

    // The cheapest path found, start and goal included, and its cost.
    result solve(uint32_t start, uint32_t goal, std::vector<uint32_t>& path, float& cost);
    // The same search over a graph known at compile time, whose calls the search inlines: it has
    // `least_cost_estimate(state, goal)` and `for_each_adjacent(state, visit)`, which calls
    // visit(state, cost) for each state one step away, in the order `adjacent_cost` lists them.
    template <class G>
    result search(G& graph, uint32_t start, uint32_t goal, std::vector<uint32_t>& path, float& cost);
    // Forgets every node; the frame counter returns to 0.
    void reset();

private:
    static void build_path(const SearchNode* end, uint32_t start, std::vector<uint32_t>& path);

    NodeStore m_store;
    OpenList m_open;
    std::vector<Edge> m_edges;
    Graph* m_graph;
};

// Whether a graph declares `static constexpr bool kDenseStates = true`: every state it hands
// the search lies below the solver's bound of states with a node each.
template <class G, class = void>
struct dense_states_only : std::false_type {};
template <class G>
struct dense_states_only<G, std::void_t<decltype(G::kDenseStates)>> : std::bool_constant<G::kDenseStates> {};

template <class G>
Solver::result Solver::search(G& graph, uint32_t start, uint32_t goal, std::vector<uint32_t>& path, float& cost) {
    path.clear();
    cost = 0.0f;
    if (start == goal) return result::start_end_same;

    // Nothing found by an earlier search is used again: each search starts from fresh nodes.
    m_store.reset();
    m_open.clear();
    const NodeStore::dense_nodes dense = m_store.dense();
    m_open.push(m_store.find_or_make(start, 0.0f, graph.least_cost_estimate(start, goal), nullptr));
    while (!m_open.empty()) {
        SearchNode* node = m_open.pop();
        if (node->state == goal) {
            build_path(node, start, path);
            cost = node->cost_from_start;
            m_open.clear();
            return result::solved;
        }
        node->list = SearchNode::kClosed;
        // Steps cost nothing below zero: the node's own cost holds through its expansion.
        const float node_cost = node->cost_from_start;
        // The visit is inlined into the graph's loop: it runs for every step of every node.
        graph.for_each_adjacent(
            node->state, [&](uint32_t state, float step) __attribute__((always_inline)) {
                if (step == kCostUnknown) return;
                const float cost_from_start = node_cost + step;
                SearchNode* child;
                if (dense_states_only<G>::value || state < dense.count) {
                    child = dense.nodes + state;
                    if (child->generation != dense.generation) {
                        // A state the search reaches first: its node is opened at once.
                        *child = SearchNode{};
                        child->generation = dense.generation;
                        child->state = state;
                        child->parent = node;
                        child->cost_from_start = cost_from_start;
                        child->total_cost = total_of(cost_from_start, graph.least_cost_estimate(state, goal));
                        m_open.push(child);
                        return;
                    }
                    // Otherwise it is open or closed: it was opened when it was made.
                } else {
                    child = m_store.find_or_make(state, kCostUnknown, kCostUnknown, nullptr);
                    if (child->list == SearchNode::kNoList) {
                        child->parent = node;
                        child->cost_from_start = cost_from_start;
                        child->total_cost = total_of(cost_from_start, graph.least_cost_estimate(child->state, goal));
                        m_open.push(child);
                        return;
                    }
                }
                // A closed node whose cost improves is updated but not reopened.
                if (child->cost_from_start > cost_from_start) {
                    child->parent = node;
                    child->cost_from_start = cost_from_start;
                    const float total = total_of(cost_from_start, graph.least_cost_estimate(child->state, goal));
                    if (child->list == SearchNode::kOpen)
                        m_open.update(child, total);
                    else
                        child->total_cost = total;
                }
            });
    }
    return result::no_solution;
}

}  // namespace micropather
