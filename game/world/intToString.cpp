/*
 * Formats through a string stream, so -5 gives "-5".
 */
#include "game/world/intToString.h"

#include <sstream>

std::string intToString(int32_t value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
