#pragma once
#include <functional>

#include "engine/CCScene.h"
#include "engine/extension/CCBAnimationManager.h"

class CCBAnimationManager;
class CCClippingNode;
class CloudMaskLayer;
class CircleNode;

// The cloud transition between two scenes: clouds close over the outgoing scene through a
// shrinking circular hole, stay closed until the incoming scene may be shown (its ready
// condition holds, there is none, or the game connection is down), then the incoming scene is
// built and entered, and the clouds open over it through a growing hole. On the frame after
// the hole has opened the director gets the incoming scene. While the clouds are closed a
// return button may offer the village instead. Without the clouds' layout (logged) the hole
// alone closes and opens.
//
// The transition retains the outgoing scene until the clouds are closed and the incoming
// scene until it goes itself. It is the director's transition scene: the director neither
// exits nor cleans up the scene it replaces, nor enters the scene that replaces it.
class CloudScene : public CCScene, public CCBAnimationManagerDelegate {
public:
    // Makes the scene to enter; null means the village.
    using SceneMaker = std::function<CCScene*()>;
    using ReadyCondition = std::function<bool()>;

    // The flags of enter.
    enum : int {
        kCleanupOld = 1,      // the replaced scene is cleaned up
        kThroughCloud = 2,    // through the cloud transition, else at once
        kNoEffect = 4,        // asks nothing more of the transition
        kNoReturnButton = 8,  // the clouds never offer the return button
    };
    enum State { kClosing = 0, kClosed = 1, kOpening = 2 };
    // The delayed showing of the return button.
    static constexpr int kReturnButtonActionTag = 23;

    // Switches to the maker's scene, through the clouds with kThroughCloud, then purges the
    // director's cached data. An empty maker traps; one that gives nothing leads to the
    // village.
    static void enter(const SceneMaker& maker, int flags, const ReadyCondition& ready = nullptr);
    // A new transition from the running scene (an empty scene without one), which is exited
    // and cleaned up at once. An empty maker traps.
    static CloudScene* create(const SceneMaker& maker, const ReadyCondition& ready = nullptr);

    CloudScene(SceneMaker maker, ReadyCondition ready);
    ~CloudScene() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw() override;
    void update(float dt) override;
    bool isTransition() const override { return true; }
    void completedAnimationSequenceNamed(const char* name) override;

    // Null once released (outgoing) or before it is built (incoming).
    CCScene* getOutgoingScene() const { return m_outgoing; }
    CCScene* getIncomingScene() const { return m_incoming; }
    State getState() const { return m_state; }
    void setShowReturnButton(bool show) { m_showReturnButton = show; }
    bool showsReturnButton() const { return m_showReturnButton; }
    // The layer over the clouds; null before the transition entered or when its layout is
    // missing.
    CloudMaskLayer* getMask() const { return m_mask; }

private:
    void onCloudClosed();
    void showReturnButton();
    void openOnIncoming();
    void onSceneOpen();
    void handOver(float dt);
    void returnToVillage();
    void setReturnButtonVisible(bool visible);

    SceneMaker m_maker;
    ReadyCondition m_ready;
    CCScene* m_outgoing = nullptr;                    // retained until the clouds are closed
    CCScene* m_incoming = nullptr;                    // retained
    CCBAnimationManager* m_cloudAnimation = nullptr;  // retained; null without the clouds
    CloudMaskLayer* m_mask = nullptr;                 // in the clipping node
    CCClippingNode* m_clip = nullptr;                 // a child
    CircleNode* m_circle = nullptr;                   // the clipping node's stencil
    float m_circleScale = 1;  // the circle's scale that covers the whole screen
    float m_animationTime = 1;
    State m_state = kClosing;
    bool m_connectionLost = false;
    bool m_handedOver = false;
    bool m_showReturnButton = true;
};
