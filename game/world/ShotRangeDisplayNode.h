#pragma once
#include "engine/CCNode.h"
#include "game/sim/cc_point.h"

class SceneView;

// The attack range of a unit as two circles on the ground, drawn as ellipses through the scene
// view: the reach (a pale green disc with a white rim) and, for units that cannot hit close
// targets, the minimum range (a red disc with a red rim). It lies in the map layer at the
// origin; the scene view is not owned.
class ShotRangeDisplayNode : public CCNode {
public:
    static ShotRangeDisplayNode* create();

    void draw() override;
    // A circle of n segments from the start angle (radians) around the simulation point, its
    // n + 1 points projected to the map layer; filled, or outlined in the draw colour.
    void drawCircle(const cc_engine::cc_point<int>& centre, float radius, float startAngle,
                    int segments, float r, float g, float b, float a, bool filled);

    void setSceneView(SceneView* view) { m_sceneView = view; }
    SceneView* sceneView() const { return m_sceneView; }
    // Centre in simulation points, radii in simulation units; a radius of 0 or less draws no
    // circle.
    void setRange(const cc_engine::cc_point<int>& centre, float radius, float minRadius);
    const cc_engine::cc_point<int>& centre() const { return m_centre; }
    float radius() const { return m_radius; }
    float minRadius() const { return m_minRadius; }

private:
    SceneView* m_sceneView = nullptr;  // not owned: the scene view outlives its map
    cc_engine::cc_point<int> m_centre{0, 0};
    float m_radius = 0;
    float m_minRadius = 0;
};
