#pragma once
#include <memory>

#include "engine/CCScene.h"

class EffectManager;
class VisitView;
struct VisitData;

// The scene of a visited village: its one child is the visit's view, and it binds an effect
// manager of its own while it lives. Entered with the village of each visit reply, as the visit
// store's visit screen.
class VisitScene : public CCScene {
public:
    // A new autoreleased scene, or null when its view cannot be made.
    static VisitScene* create();
    // Enters a new scene of the village through the clouds, cleaning up the old scene; the
    // scene made at the cloud's middle keeps the data.
    static void enter(const std::shared_ptr<VisitData>& data);
    ~VisitScene() override;
    bool init() override;

    // Fills the view with the village; the scene keeps the records it was given.
    void setVisitData(const std::shared_ptr<VisitData>& data);
    const std::shared_ptr<VisitData>& visitData() const { return m_data; }
    VisitView* view() const { return m_view; }

private:
    VisitView* m_view = nullptr;  // a child
    EffectManager* m_effects = nullptr;
    std::shared_ptr<VisitData> m_data;
};
