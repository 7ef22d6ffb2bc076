#pragma once
#include <string>

class SceneView;
namespace cc_engine {
class cc_unit;
}  // namespace cc_engine

// Stands in for the view of one simulation unit until the unit views are built: it knows its
// unit and its scene view; the fill refresh, the appearance refresh and the health bar show
// nothing yet. Owned by its scene view.
class UnitView {
public:
    UnitView(SceneView* sceneView, cc_engine::cc_unit* unit)
        : m_sceneView(sceneView), m_unit(unit) {}

    cc_engine::cc_unit* unit() const { return m_unit; }
    SceneView* sceneView() const { return m_sceneView; }
    void updateFill(bool force) {}
    void refreshAppearance(const void* heroRecord, const std::string& baseSuffix, bool keepBase) {}
    void showHealthBar() {}

private:
    SceneView* m_sceneView;
    cc_engine::cc_unit* m_unit;
};
