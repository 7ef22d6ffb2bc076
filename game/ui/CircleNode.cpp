#include "game/ui/CircleNode.h"

#include <array>
#include <cmath>

#include "engine/render/CCDrawingPrimitives.h"
#include "game/ui/UIFactory.h"

namespace {
constexpr int kSegments = 36;
}  // namespace

CircleNode* CircleNode::create() {
    CircleNode* node = UIFactory::createInitialised<CircleNode>();
    if (node) node->setContentSize(CCSize(1, 1));
    return node;
}

void CircleNode::draw() {
    // The last point closes the circle on the first.
    std::array<CCPoint, kSegments + 1> points;
    for (int i = 0; i <= kSegments; ++i) {
        const float angle = 2 * static_cast<float>(M_PI) * i / kSegments;
        points[i] = CCPoint(std::cos(angle), std::sin(angle));
    }
    ccDrawSolidPoly(points.data(), static_cast<unsigned int>(points.size()), ccColor4F{1, 0, 1, 1});
}
