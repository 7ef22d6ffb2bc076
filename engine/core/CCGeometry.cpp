/*
 * Copies geometry values, tests rectangles, and parses points, sizes and rectangles from brace
 * text such as "{1,2}" and "{{1,2},{3,4}}". The three parsers share splitBraceGroup for the shape
 * and toFloat for the numbers; the rectangle parser first cuts its text into two such groups. Null
 * or wrongly shaped text gives a default-constructed value rather than an error.
 */
#include "engine/core/CCGeometry.h"

#include <cstdlib>
#include <cstring>
#include <string>

const CCPoint CCPointZero;
const CCSize CCSizeZero;
const CCRect CCRectZero;

CCObject* CCPoint::copyWithZone(CCZone*) {
    return new CCPoint(x, y);
}

CCObject* CCSize::copyWithZone(CCZone*) {
    return new CCSize(width, height);
}

float CCRect::getMidX() const {
    return static_cast<float>(origin.x + size.width * 0.5);
}

float CCRect::getMidY() const {
    return static_cast<float>(origin.y + size.height * 0.5);
}

bool CCRect::containsPoint(const CCPoint& point) const {
    // Points on any of the four edges count as inside.
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() &&
           point.y <= getMaxY();
}

bool CCRect::intersectsRect(const CCRect& other) const {
    // Two rectangles are apart when one ends before the other begins. The comparisons are strict,
    // so touching counts: one ending at x 10 meets one starting at x 10 if their y ranges meet
    // too.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
             getMaxY() < other.getMinY() || other.getMaxY() < getMinY());
}

CCObject* CCRect::copyWithZone(CCZone*) {
    return new CCRect(origin.x, origin.y, size.width, size.height);
}

namespace {

// Splits "{a,b}" into its two pieces: the text between the first "{" and the first "}" must
// hold no other brace and exactly two non-empty pieces separated by one ",".
bool splitBraceGroup(const std::string& text, std::string& first, std::string& second) {
    if (text.empty()) return false;
    const size_t open = text.find('{');
    const size_t close = text.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    const std::string content = text.substr(open + 1, close - open - 1);
    // A second "{" before the first "}" is refused here, as in "{{1,2}".
    if (content.empty() || content.find_first_of("{}") != std::string::npos) return false;
    const size_t comma = content.find(',');
    if (comma == std::string::npos || content.find(',', comma + 1) != std::string::npos)
        return false;
    first = content.substr(0, comma);
    second = content.substr(comma + 1);
    return !first.empty() && !second.empty();
}

float toFloat(const std::string& piece) {
    // atof skips leading spaces and gives 0 for text that is no number, so "{1, 2}" reads as 1 and
    // 2, and "{a,2}" as 0 and 2.
    return static_cast<float>(std::atof(piece.c_str()));
}

}  // namespace

CCPoint CCPointFromString(const char* text) {
    std::string x, y;
    if (!text || !splitBraceGroup(text, x, y)) return CCPoint();
    return CCPoint(toFloat(x), toFloat(y));
}

CCSize CCSizeFromString(const char* text) {
    std::string w, h;
    if (!text || !splitBraceGroup(text, w, h)) return CCSize();
    return CCSize(toFloat(w), toFloat(h));
}

CCRect CCRectFromString(const char* text) {
    if (!text) return CCRect();
    const std::string all(text);
    const size_t open = all.find('{');
    if (open == std::string::npos) return CCRect();
    size_t close = all.find('}');
    // Steps from the first "}" to the third, which closes the outer group; with fewer than three
    // the text is refused.
    for (int i = 0; i < 2 && close != std::string::npos; ++i) close = all.find('}', close + 1);
    if (close == std::string::npos) return CCRect();
    // The third "}" may come before the first "{" only in texts that fail below anyway.
    if (close < open) return CCRect();

    const std::string content = all.substr(open + 1, close - open - 1);
    const size_t pointEnd = content.find('}');
    if (pointEnd == std::string::npos) return CCRect();
    // Searching from the point's closing brace passes over the comma between x and y. For
    // "{{1,2},{3,4}}" the content is "{1,2},{3,4}", pointEnd is 4 and the comma is at 5.
    const size_t comma = content.find(',', pointEnd);
    if (comma == std::string::npos) return CCRect();

    std::string x, y, w, h;
    if (!splitBraceGroup(content.substr(0, comma), x, y) ||
        !splitBraceGroup(content.substr(comma + 1), w, h))
        return CCRect();
    return CCRect(toFloat(x), toFloat(y), toFloat(w), toFloat(h));
}
