#include "game/foundation/JsonGuard.h"

#include <sstream>

#include <boost/property_tree/json_parser.hpp>

#include "engine/core/CCCommon.h"

bool JsonGuard::read(const char* name, const std::string& text, boost::property_tree::ptree& tree) {
    if (!nestingWithin(text, kMaxNesting)) {
        CCLog("%s nests deeper than %d levels; it is not read", name, kMaxNesting);
        return false;
    }
    try {
        std::istringstream stream(text);
        boost::property_tree::read_json(stream, tree);
    } catch (const boost::property_tree::ptree_error&) {
        CCLog("%s is not readable JSON", name);
        return false;
    }
    return true;
}

bool JsonGuard::nestingWithin(const std::string& text, int maxNesting) {
    int depth = 0;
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
                if (++depth > maxNesting) return false;
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}
