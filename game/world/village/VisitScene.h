#pragma once
#include <memory>

#include "engine/CCScene.h"

struct VisitData;

// The scene that shows a visited village. What the visit store asks of it so far: a new scene
// that keeps the village it is given; the village's view, world and HUD come with their own
// screens.
class VisitScene : public CCScene {
public:
    // A new autoreleased scene, or null.
    static VisitScene* create();

    // The village to show; the scene shares it.
    void setVisitData(const std::shared_ptr<VisitData>& data) { m_data = data; }
    const std::shared_ptr<VisitData>& visitData() const { return m_data; }

private:
    std::shared_ptr<VisitData> m_data;
};
