#pragma once
#include "engine/core/CCObject.h"

class CCNode;

// Turns a two-faced card over with a half-turn camera animation: the face that is up turns
// away over the first half, the other face turns in from behind, and the faces swap their
// visibility at half time. Owned by the widget that made it; the widget sets the faces (and
// hides the back) after its layout is read, and asks isFlipping before another turn: a turn
// started during one overlaps it. The faces are retained; a running turn keeps the fliper
// alive until it ends.
class CardFliper : public CCObject {
public:
    static CardFliper* create();
    CardFliper() = default;
    ~CardFliper() override;

    void setFront(CCNode* front);
    void setBack(CCNode* back);
    void setDuration(float seconds) { m_duration = seconds; }

    // Starts a turn of the face that is up.
    void flip();

    CCNode* getFront() const { return m_front; }
    CCNode* getBack() const { return m_back; }
    float getDuration() const { return m_duration; }
    bool isFrontShown() const { return m_frontShown; }
    bool isFlipping() const { return m_flipping; }

private:
    // At half time: the leaving face hides, the arriving one shows.
    void swapFaces();
    // At the end of the arriving face's turn.
    void finishFlip();

    CCNode* m_front = nullptr;
    CCNode* m_back = nullptr;
    float m_duration = 0;
    bool m_frontShown = true;
    bool m_flipping = false;
};
