#pragma once
#include <string>

#include <boost/property_tree/ptree.hpp>

// The one way in for a JSON text from outside (the order server's answer): the text is
// pre-scanned, without recursing, for nesting past what the parser survives, then read with
// boost's property tree. Every refusal is logged with the name it was given.
class JsonGuard {
public:
    // Deepest nesting of objects and arrays a text may have. The parser recurses once per level,
    // so an answer nested deeper (broken or hostile) would exhaust the stack. Ours nest one
    // level.
    static constexpr int kMaxNesting = 64;

    // Reads the text into the tree: false, logged, for a text nested deeper than kMaxNesting or
    // one the parser refuses.
    static bool read(const char* name, const std::string& text, boost::property_tree::ptree& tree);

    // Whether no object or array of the text lies deeper than maxNesting: brackets are counted
    // outside strings, whose escapes are stepped over, so the count is never below the depth
    // the parser reaches before it stops, at the end or at an error of its own.
    static bool nestingWithin(const std::string& text, int maxNesting);
};
