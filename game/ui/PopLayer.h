#pragma once
#include "engine/CCLayer.h"

// The base of every modal popup: a full-window colour layer whose opacity dims what lies
// beneath, that claims every touch while it and all its ancestors are visible (registered as a
// swallowing targeted handler of priority 1, so nothing beneath reacts), closes itself when a
// touch begins outside its panel (the child tagged kPanelTag) unless a subclass turns that off,
// and optionally pops in with a short scale bounce when shown. Created by its loader, added
// to its parent by openPopup, shown by the caller with show once it is on the running scene.
class PopLayer : public CCLayerColor {
public:
    // The tag of the popup's panel, normally the framed box of its layout.
    static constexpr int kPanelTag = 9999;
    // The dim of an ordinary popup.
    static constexpr uint8_t kDefaultDim = 90;
    // Each of the two phases of the pop-in bounce, in seconds, and its peak over the scale.
    static constexpr float kPopInPhase = 0.06f;
    static constexpr double kPopInFactor = 1.08;

    PopLayer() = default;
    explicit PopLayer(bool popIn) : m_popIn(popIn) {}
    ~PopLayer() override = default;

    void update(float dt) override {}
    // Opacity 0, then touch on, one by one, at priority 1, registered before the children
    // enter; the per-frame update is scheduled last.
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;

    // Removes the popup from its parent with cleanup; nothing without a parent.
    virtual void close();
    // The panel's box of its content size centred on the popup's anchor point, in the popup's
    // anchor-relative space (the panel's own position is not used).
    virtual CCRect panelBounds(CCNode* panel);
    // Whether the touch lies in that box, edges included; true without a panel.
    virtual bool isTouchInPanel(CCTouch* touch, CCNode* panel);
    // A touch began outside the panel: closes the popup. Popups that must stay open override
    // it with an empty body.
    virtual void onTouchOutside();

    // The bounce (when pop-in is on), then the dim's opacity, then visible. Must come after
    // the popup entered the running scene, which resets the opacity.
    void show(uint8_t opacity);

    bool popsIn() const { return m_popIn; }
    void setPopIn(bool on) { m_popIn = on; }
    float getSavedScale() const { return m_savedScale; }

private:
    float m_savedScale = 1.0f;  // the scale the bounce returns to, taken by show
    bool m_popIn = true;
};
