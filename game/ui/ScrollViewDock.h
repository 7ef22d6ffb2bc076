#pragma once
#include "engine/core/CCGeometry.h"

class CCScrollView;

// Keeps a popup's scroll view clear of the on-screen keyboard: it remembers where and how large
// the layout made the view; with the keyboard up the view is shortened to the room between the
// keyboard and its ceiling, rests on the keyboard's top and shows the top of its content;
// restore puts it back exactly. The ceiling is the top of the visible area, or the top of the
// panel the view stands on (its parent) where that is lower and above the keyboard, so that the
// form never rises off its panel. Nothing moves before save. The view belongs to the popup's
// tree.
class ScrollViewDock {
public:
    // Remembers the view's position and view size as they are now.
    void save(CCScrollView* view);
    // The saved position and view size, the container at (0, 0).
    void restore() const;
    // After restore: the keyboard's end frame, in world points. A keyboard beside the view moves
    // nothing.
    void fitAbove(const CCRect& keyboard) const;

private:
    // The highest the view may reach over a keyboard whose top is at keyboardTop.
    float ceiling(float keyboardTop) const;

    CCScrollView* m_view = nullptr;  // not retained
    CCPoint m_position;
    CCSize m_viewSize;
};
