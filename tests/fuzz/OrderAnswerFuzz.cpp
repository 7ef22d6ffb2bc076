// Any bytes as the order server's answer: the read must refuse or succeed, never crash or stall.
// Beside it the guard is held to its promise with small bounds: whenever it lets the parser
// run, the tree the parser built must hold no more members and elements, and none deeper, than
// the bounds allowed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "game/foundation/JsonGuard.h"
#include "game/foundation/OrderAnswer.h"

namespace {

constexpr JsonGuard::Bounds kSmall{4096, 12, 4};

// The members and elements below the root, and the deepest of them (the root's are at depth
// 1), walked without recursion.
void measure(const boost::property_tree::ptree& root, size_t& elements, int& depth) {
    elements = 0;
    depth = 0;
    std::vector<std::pair<const boost::property_tree::ptree*, int>> open{{&root, 0}};
    while (!open.empty()) {
        const auto [tree, level] = open.back();
        open.pop_back();
        if (level > depth) depth = level;
        for (const auto& child : *tree) {
            ++elements;
            open.emplace_back(&child.second, level + 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    OrderAnswer answer;
    OrderAnswer::read(body, answer);

    boost::property_tree::ptree tree;
    if (!JsonGuard::read("fuzz", body, kSmall, tree)) return 0;
    size_t elements = 0;
    int depth = 0;
    measure(tree, elements, depth);
    if (elements > kSmall.maxElements || depth > kSmall.maxNesting) std::abort();
    return 0;
}
