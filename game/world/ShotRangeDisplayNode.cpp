/*
 * Draws range discs by walking around a circle in simulation space and projecting each sample
 * through the scene view, so the map projection alone decides the ellipse's shape. setRange only
 * stores the values; draw reads them on every pass and passes each positive radius to drawCircle
 * twice, first filled and then outlined. Nothing appears until a scene view has been set.
 */
#include "game/world/ShotRangeDisplayNode.h"

#include <cmath>
#include <vector>

#include "engine/render/CCDrawingPrimitives.h"
#include "engine/render/ccGLStateCache.h"
#include "game/ui/UIFactory.h"
#include "game/world/SceneView.h"

namespace {
constexpr int kSegments = 100;
constexpr float kLineWidth = 4.0f;
}  // namespace

ShotRangeDisplayNode* ShotRangeDisplayNode::create() {
    return UIFactory::createInitialised<ShotRangeDisplayNode>();
}

void ShotRangeDisplayNode::setRange(const cc_engine::cc_point<int>& centre, float radius,
                                    float minRadius) {
    m_centre = centre;
    m_radius = radius;
    m_minRadius = minRadius;
}

void ShotRangeDisplayNode::draw() {
    if (!m_sceneView) return;
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(kLineWidth);
    // The reach goes first, so the minimum disc blends over it, and each rim follows its own fill.
    if (m_radius > 0) {
        drawCircle(m_centre, m_radius, 0, kSegments, 0.75f, 0.81f, 0.55f, 0.3f, true);
        drawCircle(m_centre, m_radius, 0, kSegments, 1.0f, 1.0f, 1.0f, 0.3f, false);
    }
    if (m_minRadius > 0) {
        drawCircle(m_centre, m_minRadius, 0, kSegments, 0.84f, 0.18f, 0.01f, 0.3f, true);
        drawCircle(m_centre, m_minRadius, 0, kSegments, 0.84f, 0.18f, 0.01f, 0.5f, false);
    }
}

void ShotRangeDisplayNode::drawCircle(const cc_engine::cc_point<int>& centre, float radius,
                                      float startAngle, int segments, float r, float g, float b,
                                      float a, bool filled) {
    if (segments < 1 || !m_sceneView) return;
    // One point more than segments: the last angle is a full turn past the first, which closes the
    // outline although ccDrawPoly is told not to close it. With 100 segments, point 25 stands at a
    // quarter turn and point 100 is back at the start.
    std::vector<CCPoint> points(static_cast<size_t>(segments) + 1);
    const float step = 2 * static_cast<float>(M_PI) / segments;
    for (int i = 0; i <= segments; ++i) {
        const float angle = i * step + startAngle;
        // Truncated toward zero, as simulation points are.
        const cc_engine::cc_point<int> point{static_cast<int>(centre.x + std::cos(angle) * radius),
                                             static_cast<int>(centre.y + std::sin(angle) * radius)};
        points[static_cast<size_t>(i)] = m_sceneView->mapToLayer(point);
    }
    const auto count = static_cast<unsigned int>(points.size());
    if (filled) {
        ccDrawSolidPoly(points.data(), count, ccColor4F{r, g, b, a});
    } else {
        ccDrawColor4F(r, g, b, a);
        ccDrawPoly(points.data(), count, false);
    }
}
