#pragma once
#include <vector>

#include "engine/CCNode.h"
#include "engine/CCProtocols.h"
#include "engine/core/ccTypes.h"

class SceneView;
struct RegionCell;

// Fills the cells of the scene view's region list as map diamonds and outlines their flagged
// sides; it shows where troops may not be deployed, and can flash (show, then fade out). Its
// opacity scales both colours; at opacity 0 nothing is drawn. It draws in the map layer's space
// (it lies in the map layer at the origin). The scene view and its cell list are not owned.
class RegionDisplayNode : public CCNode, public CCRGBAProtocol {
public:
    static RegionDisplayNode* create();

    void draw() override;
    // Appends the cell's two triangles and its flagged sides to the vertex lists.
    void addCell(const RegionCell& cell);
    // Shows the region at full opacity for the flash delay, then fades it out over the fade time.
    void flash();

    void setSceneView(SceneView* view) { m_sceneView = view; }
    SceneView* sceneView() const { return m_sceneView; }
    void setFillColor(const ccColor4F& color) { m_fill = color; }
    const ccColor4F& fillColor() const { return m_fill; }
    void setLineColor(const ccColor4F& color) { m_line = color; }
    const ccColor4F& lineColor() const { return m_line; }
    float alpha() const { return m_alpha; }
    const std::vector<float>& fillVertices() const { return m_fillVertices; }
    const std::vector<float>& lineVertices() const { return m_lineVertices; }

    // The colour is fixed (white); the opacity is the alpha × 255.
    void setColor(const ccColor3B&) override {}
    ccColor3B getColor() const override { return ccColor3B{255, 255, 255}; }
    uint8_t getOpacity() const override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }

private:
    void addPoint(std::vector<float>& out, int x, int y);

    SceneView* m_sceneView = nullptr;  // not owned: the scene view outlives its map
    float m_alpha = 1.0f;              // the opacity ÷ 255; multiplies both colours' alpha
    float m_flashDelay = 1.0f;         // seconds fully shown
    float m_flashFadeTime = 1.0f;      // seconds fading out
    ccColor4F m_fill = {0.75f, 0.81f, 0.55f, 0.3f};
    ccColor4F m_line = {1.0f, 1.0f, 1.0f, 0.3f};
    float m_lineWidth = 4.0f;
    // Rebuilt on every draw, keeping their storage: x, y pairs in the map layer's space.
    std::vector<float> m_fillVertices;  // three points a triangle
    std::vector<float> m_lineVertices;  // two points a segment
};
