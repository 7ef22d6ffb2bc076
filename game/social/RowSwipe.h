#pragma once
#include "engine/core/CCGeometry.h"

class CCNode;
class CCTouch;

// The swipe-or-tap gesture of a friend row, whose touches the social panel forwards by hand:
// only the touch the row claimed moves and ends its gesture. A release after a move is a
// swipe when it went further across than up or down and did not start on an axis; without a
// move it is a tap.
class RowSwipe {
public:
    enum class Release { kTap, kSwipe, kDrag };

    // Whether the touch lies in the node's box of its content size centred on its anchor.
    static bool isIn(CCNode* node, CCTouch* touch);

    // A new gesture of the touch, which the row claims.
    void begin(CCTouch* touch);
    bool owns(CCTouch* touch) const { return touch && touch == m_touch; }
    void move(bool inArea) { m_moved = inArea; }
    // What the gesture was; the gesture ends.
    Release release(CCTouch* touch);
    // The gesture ends with its touch outside the row; clearAll also forgets the start and the
    // move.
    void drop(bool clearAll);

    bool moved() const { return m_moved; }
    const CCPoint& start() const { return m_start; }

private:
    CCTouch* m_touch = nullptr;  // only compared
    CCPoint m_start;             // GL coordinates; (0, 0) when none
    bool m_moved = false;
};
