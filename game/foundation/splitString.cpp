/*
 * Cuts the text at each separator, searching on from the character after it: "a,,b," gives "a", ""
 * and "b".
 */
#include "game/foundation/splitString.h"

std::vector<std::string> splitString(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t begin = 0;
    for (size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, begin)) {
        pieces.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    if (begin < text.size()) pieces.push_back(text.substr(begin));
    return pieces;
}
