#pragma once
#include "engine/CCNode.h"

// The root node that the director runs; every game scene derives from it. It is centred on its
// position and, once a director exists, as large as the window.
class CCScene : public CCNode {
public:
    CCScene();
    static CCScene* create();
    bool init() override;
    // A transition scene answers true; the director then leaves entering the next scene to it.
    virtual bool isTransition() const { return false; }
};
