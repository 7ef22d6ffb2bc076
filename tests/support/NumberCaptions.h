#pragma once
#include <string>
#include <vector>

#include "tests/support/NodeBoxes.h"

// Whether a figure on the screen tells the player what it counts: it stands after its caption
// on its line, as "Hit points 4800+800" or "Reward 500 X 20 X" (one caption before a row of
// figures) do, and a bare "4800+800" does not.
namespace numberCaptions {

// How far left of a figure its caption, or the figure before it in a row, may end: a bar's
// caption stands at the bar's start, its figure in the bar's middle.
inline constexpr float kReach = 160;
// How far a caption may reach into the box of the figure after it (the boxes of the labels are
// a little wider than what they draw).
inline constexpr float kSlack = 2;

// Whether a text names something: it holds an ideograph or two letters in a row ("Max",
// "Level"). A figure with a unit or a sign ("500 X", "1m", "(10+2)/h", "55%") names nothing.
inline bool namesSomething(const std::string& text) {
    int letters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xE4 && c <= 0xE9) return true;  // the lead byte of a CJK ideograph
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        letters = letter ? letters + 1 : 0;
        if (letters == 2) return true;
    }
    return false;
}

// Whether two boxes stand on one line: the middle of each lies within the other's height.
inline bool sameLine(const CCRect& a, const CCRect& b) {
    return a.getMinY() <= b.getMidY() && b.getMidY() <= a.getMaxY() && b.getMinY() <= a.getMidY() &&
           a.getMidY() <= b.getMaxY();
}

// The caption that the figure in the box stands after: the text nearest to its left on its
// line, within reach; when that text is a figure itself, the caption that one stands after.
// Null when there is none.
inline const nodeBoxes::ShownText* captionOf(const CCRect& figure,
                                             const std::vector<nodeBoxes::ShownText>& texts) {
    const nodeBoxes::ShownText* nearest = nullptr;
    for (const nodeBoxes::ShownText& text : texts) {
        const float gap = figure.getMinX() - text.box.getMaxX();
        if (text.box.getMinX() >= figure.getMinX() || gap < -kSlack || gap > kReach ||
            !sameLine(figure, text.box))
            continue;
        if (!nearest || text.box.getMaxX() > nearest->box.getMaxX()) nearest = &text;
    }
    if (!nearest || namesSomething(nearest->text)) return nearest;
    return captionOf(nearest->box, texts);
}

// The figures among the shown texts (a text with a digit that names nothing: "14", "8 + 3",
// "2m 5s", "1/10") that stand after no caption, as "\"14\"" for a failure message. Empty when
// every figure has its caption.
inline std::vector<std::string> bareFigures(const std::vector<nodeBoxes::ShownText>& texts) {
    std::vector<std::string> bare;
    for (const nodeBoxes::ShownText& text : texts)
        if (text.text.find_first_of("0123456789") != std::string::npos &&
            !namesSomething(text.text) && !captionOf(text.box, texts))
            bare.push_back("\"" + text.text + "\"");
    return bare;
}

}  // namespace numberCaptions
