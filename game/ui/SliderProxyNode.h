#pragma once
#include "engine/CCNode.h"

// Draws another node (its source) a second time, at the proxy's own position and scale: the
// carousel shows through it, at the other edge, an item that one edge of its view cuts while
// the row wraps. Retains its source until another replaces it or the proxy leaves the stage.
class SliderProxyNode : public CCNode {
public:
    static SliderProxyNode* create();
    ~SliderProxyNode() override;

    // Nothing when the node is already the source; otherwise keeps it (none: -1) and takes its
    // content size and anchor point.
    void setSource(CCNode* source, int index);
    CCNode* source() const { return m_source; }
    int sourceIndex() const { return m_sourceIndex; }

    // The source, moved and scaled to the proxy for the time of its visit.
    void visit() override;
    void onExit() override;

private:
    CCNode* m_source = nullptr;  // retained
    int m_sourceIndex = -1;
};
