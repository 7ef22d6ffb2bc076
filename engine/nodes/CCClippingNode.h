#pragma once

#include "engine/CCNode.h"

// Shows its own drawing and its children only inside (or, inverted, only outside) the shape
// that a separate stencil node draws, with one bit of the stencil buffer per nesting level.
// Beyond the deepest level the stencil buffer offers, and without a stencil buffer, content is
// drawn unclipped. The stencil is not a child: it is drawn with this node's transform only to
// mark the stencil, and it follows this node's enter and exit. The node retains its stencil.
// Main thread only.
class CCClippingNode : public CCNode {
public:
    ~CCClippingNode() override;

    // An autoreleased node clipping to the stencil (which may be null), or null.
    static CCClippingNode* create(CCNode* stencil = nullptr);

    bool init() override;
    // Replaces the stencil; not inverted. The first call of the process reads the stencil
    // buffer's depth.
    virtual bool init(CCNode* stencil);

    CCNode* getStencil() const { return m_pStencil; }
    bool isInverted() const { return m_bInverted; }
    void setInverted(bool inverted) { m_bInverted = inverted; }
    float getAlphaThreshold() const { return m_fAlphaThreshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void visit() override;

    // Bits of the stencil buffer, -1 until the first init reads them.
    static int stencilBits() { return s_stencilBits; }

private:
    CCNode* m_pStencil = nullptr;
    float m_fAlphaThreshold = 1;
    bool m_bInverted = false;

    static int s_stencilBits;
    static int s_layer;  // the stencil bit of the clipping node being visited; -1 outside any
};
