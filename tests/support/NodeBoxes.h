#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/CCNode.h"
#include "engine/core/CCAffineTransform.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"

// Where nodes stand on the screen, for tests that check that what a player reads does not lie
// on top of something else.
namespace nodeBoxes {

// The node's content box in world space (points of the design area).
inline CCRect worldBox(CCNode* node) {
    const CCSize size = node->getContentSize();
    return CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height),
                                      node->nodeToWorldTransform());
}

// The part of the design area a progress timer's fill covers as it stands, in world space; an
// empty box when it draws nothing.
inline CCRect drawnBox(CCProgressTimer* bar) {
    const ccV2F_C4B_T2F* vertices = bar->getVertexData();
    const int count = bar->getVertexDataCount();
    if (!vertices || count <= 0) return CCRect();
    const CCAffineTransform toWorld = bar->nodeToWorldTransform();
    CCPoint low = CCPointApplyAffineTransform(
        CCPoint(vertices[0].vertices.x, vertices[0].vertices.y), toWorld);
    CCPoint high = low;
    for (int i = 1; i < count; ++i) {
        const CCPoint at = CCPointApplyAffineTransform(
            CCPoint(vertices[i].vertices.x, vertices[i].vertices.y), toWorld);
        low = CCPoint(std::min(low.x, at.x), std::min(low.y, at.y));
        high = CCPoint(std::max(high.x, at.x), std::max(high.y, at.y));
    }
    return CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Whether the node and every one of its ancestors are visible.
inline bool shown(const CCNode* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Whether two boxes share some area; boxes that only touch do not.
inline bool overlap(const CCRect& a, const CCRect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// A text on the screen and its box in world space.
struct ShownText {
    std::string text;
    CCRect box;
};

// The bitmap-font and text labels under root (root included, its ancestors taken as shown)
// that are shown and have a text, in tree order.
inline void collectTexts(CCNode* root, std::vector<ShownText>& out) {
    if (!root->isVisible()) return;
    std::string text;
    if (auto* label = dynamic_cast<CCLabelBMFont*>(root)) text = label->getString();
    if (auto* label = dynamic_cast<CCLabelTTF*>(root)) text = label->getString();
    if (!text.empty()) out.push_back({text, worldBox(root)});
    if (CCArray* children = root->getChildren())
        for (CCObject* child : *children) collectTexts(static_cast<CCNode*>(child), out);
}

// What is wrong with the texts as a player would read them: each pair that overlaps, and each
// text without a size (its font did not load, so it would overlap nothing). Empty when they
// all stand apart.
inline std::vector<std::string> readingFaults(const std::vector<ShownText>& texts) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].box.size.width <= 0 || texts[i].box.size.height <= 0)
            faults.push_back("\"" + texts[i].text + "\" has no size");
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (overlap(texts[i].box, texts[j].box))
                faults.push_back("\"" + texts[i].text + "\" and \"" + texts[j].text + "\" overlap");
    }
    return faults;
}

}  // namespace nodeBoxes
