#pragma once
#include "engine/CCNode.h"
#include "engine/core/ccTypes.h"
#include "game/ui/UIFactory.h"

class SceneView;

// Stands in for the deploy-region display until it is built: a map node that keeps its scene
// view, its fill and line colours and its opacity, and draws nothing yet.
class RegionDisplayNode : public CCNode {
public:
    static RegionDisplayNode* create() { return UIFactory::createInitialised<RegionDisplayNode>(); }

    void setSceneView(SceneView* view) { m_sceneView = view; }
    SceneView* sceneView() const { return m_sceneView; }
    void setFillColor(const ccColor4F& color) { m_fill = color; }
    const ccColor4F& fillColor() const { return m_fill; }
    void setLineColor(const ccColor4F& color) { m_line = color; }
    const ccColor4F& lineColor() const { return m_line; }
    void setOpacity(uint8_t opacity) { m_opacity = opacity; }
    uint8_t getOpacity() const { return m_opacity; }

private:
    SceneView* m_sceneView = nullptr;  // not retained: the scene view outlives its map
    ccColor4F m_fill = {0, 0, 0, 0};
    ccColor4F m_line = {0, 0, 0, 0};
    uint8_t m_opacity = 255;
};
