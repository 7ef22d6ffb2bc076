#pragma once
#include "engine/core/CCObject.h"

class CCNode;

// A grid effect that a node may hold: while active it wraps the node's drawing, rendering the
// node into its own texture and drawing that texture through its grid.
class CCGridBase : public CCObject {
public:
    bool isActive() const { return m_bActive; }
    void setActive(bool active) { m_bActive = active; }

    // Before the node's transform: start rendering into the grid's texture.
    virtual void beforeDraw() = 0;
    // After the node and its children: end that rendering and draw the grid.
    virtual void afterDraw(CCNode* target) = 0;

protected:
    bool m_bActive = false;
};
