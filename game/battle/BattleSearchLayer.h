#pragma once
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The battle-search hub. So far what the main HUD asks of it: the animation manager of its
// layout (reporting to the hub), a refresh before each showing and the meat-hill hunt
// entrance, both counted; its pages come with the battle screens. The main HUD keeps one hub
// and its manager for the whole run of the program (sharedBattleHub); the manager holds the
// hub as its root, so the hub does not hold the manager.
class BattleSearchLayer : public PopLayer, public CCBAnimationManagerDelegate {
public:
    // A new autoreleased hub, or null.
    static BattleSearchLayer* create();
    BattleSearchLayer() : PopLayer(true) {}

    void setAnimationManager(CCBAnimationManager* manager) { m_animations = manager; }
    CCBAnimationManager* animationManager() const { return m_animations; }
    void completedAnimationSequenceNamed(const char* name) override {}

    void refresh() { ++m_refreshes; }
    void showHuntEntrance() { ++m_huntEntrances; }
    int refreshes() const { return m_refreshes; }
    int huntEntrances() const { return m_huntEntrances; }

private:
    CCBAnimationManager* m_animations = nullptr;  // not owned
    int m_refreshes = 0;
    int m_huntEntrances = 0;
};

class BattleSearchLayerLoader
    : public UILoader<BattleSearchLayer, CCLayerLoader, BattleSearchLayerLoader> {};
