/*
 * Draws a list of building cells as translucent diamonds with lines along their flagged sides.
 * Each draw takes the current list from the scene view, turns it through addCell and addPoint into
 * two vertex lists, and hands these over in one triangle call and one line call. A flash works
 * through setOpacity, whose alpha the next draw picks up.
 */
#include "game/world/RegionDisplayNode.h"

#include "engine/CCActionInterval.h"
#include "engine/render/CCDrawingPrimitives.h"
#include "engine/render/ccGLStateCache.h"
#include "game/ui/UIFactory.h"
#include "game/world/RegionCell.h"
#include "game/world/SceneView.h"

namespace {
// Simulation units along one side of a building cell.
constexpr int kCellUnits = 50;
constexpr unsigned int kFloatsPerPoint = 2;
}  // namespace

RegionDisplayNode* RegionDisplayNode::create() {
    return UIFactory::createInitialised<RegionDisplayNode>();
}

uint8_t RegionDisplayNode::getOpacity() const {
    // The cast drops the fraction: an alpha of 0.5 gives 127.5 and so 127.
    return static_cast<uint8_t>(static_cast<int32_t>(m_alpha * 255));
}

void RegionDisplayNode::setOpacity(uint8_t opacity) {
    m_alpha = opacity / 255.0f;
}

void RegionDisplayNode::flash() {
    // Ends a flash still under way, whose fade would otherwise pull down the opacity of the new
    // one.
    stopAllActions();
    setOpacity(255);
    runAction(CCSequence::createWithTwoActions(CCDelayTime::create(m_flashDelay),
                                               CCFadeTo::create(m_flashFadeTime, 0)));
}

void RegionDisplayNode::draw() {
    // The list is read through its pointer on every draw, so it must stay alive for as long as the
    // scene view hands it out.
    const std::vector<RegionCell>* cells = m_sceneView ? m_sceneView->regionCells() : nullptr;
    if (!cells || m_alpha == 0) return;
    ccGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_fillVertices.clear();
    m_lineVertices.clear();
    for (const RegionCell& cell : *cells) addCell(cell);
    if (!m_fillVertices.empty()) {
        ccColor4F fill = m_fill;
        // Scales a copy, so the fade never wears down the set colour: a fill alpha of 0.3 at half
        // opacity draws at 0.15.
        fill.a *= m_alpha;
        ccDrawSolidTriangles(m_fillVertices.data(),
                             static_cast<unsigned int>(m_fillVertices.size() / kFloatsPerPoint),
                             fill);
    }
    if (!m_lineVertices.empty()) {
        ccDrawColor4F(m_line.r, m_line.g, m_line.b, m_line.a * m_alpha);
        glLineWidth(m_lineWidth);
        ccDrawLines(m_lineVertices.data(),
                    static_cast<unsigned int>(m_lineVertices.size() / kFloatsPerPoint));
    }
}

void RegionDisplayNode::addPoint(std::vector<float>& out, int x, int y) {
    const CCPoint point = m_sceneView->mapToLayer(cc_engine::cc_point<int>{x, y});
    out.push_back(point.x);
    out.push_back(point.y);
}

// Cell (2, 3) spans x from 100 to 150 and y from 150 to 200. The corners become a diamond only
// when addPoint maps them to the layer.
void RegionDisplayNode::addCell(const RegionCell& cell) {
    const int left = cell.x * kCellUnits, right = left + kCellUnits;
    const int lower = cell.y * kCellUnits, upper = lower + kCellUnits;
    // Corners c0 lower left, c1 lower right, c2 upper right, c3 upper left.
    const int corners[4][2] = {{left, lower}, {right, lower}, {right, upper}, {left, upper}};
    // Two triangles sharing the diagonal from c0 to c2: six points, or twelve floats, a cell.
    for (int corner : {0, 1, 2, 0, 2, 3})
        addPoint(m_fillVertices, corners[corner][0], corners[corner][1]);
    const auto side = [&](bool flagged, int from, int to) {
        if (!flagged) return;
        addPoint(m_lineVertices, corners[from][0], corners[from][1]);
        addPoint(m_lineVertices, corners[to][0], corners[to][1]);
    };
    side(cell.left, 0, 3);
    side(cell.right, 1, 2);
    side(cell.lower, 0, 1);
    side(cell.upper, 3, 2);
}
