#pragma once
#include <cstddef>
#include <string_view>

#include <boost/property_tree/ptree.hpp>

// The one way in for a JSON text from outside (the order server's answer): the text is held to
// the caller's bounds before boost's property tree reads it. Its size is looked at first; then
// one pass, without recursing, counts its nesting and its elements, stopping at the first one
// past a bound; only a text within all three reaches the parser, whose time and memory then
// stay within what the bounds allow (unbounded, a body of a few million array elements costs
// the parser a minute and gigabytes). Every refusal is logged with the name it was given.
class JsonGuard {
public:
    // Deepest nesting of objects and arrays a text may have. The parser recurses once per level,
    // so an answer nested deeper (broken or hostile) would exhaust the stack. Ours nest one
    // level.
    static constexpr int kMaxNesting = 64;

    // What one kind of text may hold.
    struct Bounds {
        size_t maxBytes;     // the whole text
        size_t maxElements;  // members and array elements, at every level together
        int maxNesting = kMaxNesting;
    };

    enum class Shape { Fits, TooDeep, TooManyElements };

    // Reads the text into the tree: false, logged, for a text past a bound or one the parser
    // refuses.
    static bool read(const char* name, std::string_view text, const Bounds& bounds,
                     boost::property_tree::ptree& tree);

    // Whether the text fits the two bounds. Brackets and commas are counted outside strings,
    // whose escapes are stepped over, so the counts are never below what the parser builds
    // before it stops, at the end or at an error of its own: an object or array of n members
    // holds n - 1 commas, so the opening brackets and the commas together are at least the
    // members and elements of the tree, and the open brackets at least its depth.
    static Shape measure(std::string_view text, int maxNesting, size_t maxElements);
};
