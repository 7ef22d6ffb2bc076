/*
 * Admits a JSON text in three steps of rising cost: a byte-size check, a linear scan of its
 * brackets and commas, then boost's parser. The first step that refuses the text logs why and ends
 * the read, so the parser sees only a text that passed both earlier checks.
 */
#include "game/foundation/JsonGuard.h"

#include <sstream>
#include <string>

#include <boost/property_tree/json_parser.hpp>

#include "engine/core/CCCommon.h"

bool JsonGuard::read(const char* name, std::string_view text, const Bounds& bounds,
                     boost::property_tree::ptree& tree) {
    if (text.size() > bounds.maxBytes) {
        CCLog("%s holds %zu bytes, more than %zu; it is not read", name, text.size(),
              bounds.maxBytes);
        return false;
    }
    switch (measure(text, bounds.maxNesting, bounds.maxElements)) {
        case Shape::TooDeep:
            CCLog("%s nests deeper than %d levels; it is not read", name, bounds.maxNesting);
            return false;
        case Shape::TooManyElements:
            CCLog("%s holds more than %zu elements; it is not read", name, bounds.maxElements);
            return false;
        case Shape::Fits: break;
    }
    try {
        std::istringstream stream{std::string(text)};
        boost::property_tree::read_json(stream, tree);
    } catch (const boost::property_tree::ptree_error&) {
        CCLog("%s is not readable JSON", name);
        return false;
    }
    return true;
}

// For {"a":[1,2]} the scan counts the brace, the bracket and the comma, so elements ends at 3 and
// the deepest level is 2; a maxNesting of 1 would return TooDeep at the bracket.
JsonGuard::Shape JsonGuard::measure(std::string_view text, int maxNesting, size_t maxElements) {
    int depth = 0;
    size_t elements = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character never ends the string
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                if (++depth > maxNesting) return Shape::TooDeep;
                if (++elements > maxElements) return Shape::TooManyElements;
                break;
            case ']':
            case '}':
                // A stray closing bracket leaves the depth at zero; a negative depth would let
                // later openings nest past the bound.
                if (depth > 0) --depth;
                break;
            case ',':
                if (++elements > maxElements) return Shape::TooManyElements;
                break;
            default: break;
        }
    }
    return Shape::Fits;
}
