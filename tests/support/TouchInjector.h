#pragma once
#include <initializer_list>
#include <map>
#include <vector>

#include "engine/core/CCGeometry.h"

class CCEGLViewProtocol;

// Feeds platform touches into a GL view, as the platform layer does: each call is one
// platform event of one or more fingers named by platform ids, at positions in surface pixels
// with the origin at the top left. The view turns them into engine touches and hands them to
// its delegate (the director's touch dispatcher). The injector remembers which fingers are
// down and where; cancelAll (also run by the destructor) lifts them, so that the process-wide
// touch slots are free for the next test. It must not outlive the view.
class TouchInjector {
public:
    struct Finger {
        int id;
        float x;  // surface pixels from the left
        float y;  // surface pixels from the top
    };

    explicit TouchInjector(CCEGLViewProtocol* view) : m_view(view) {}
    ~TouchInjector() { cancelAll(); }
    TouchInjector(const TouchInjector&) = delete;
    TouchInjector& operator=(const TouchInjector&) = delete;

    // One platform event each.
    void begin(std::initializer_list<Finger> fingers);
    void move(std::initializer_list<Finger> fingers);
    void end(std::initializer_list<Finger> fingers);
    void cancel(std::initializer_list<Finger> fingers);

    // One finger, at a point in GL coordinates (design points, origin bottom left).
    void down(int id, const CCPoint& glPoint) { begin({fingerAt(id, glPoint)}); }
    void moveTo(int id, const CCPoint& glPoint) { move({fingerAt(id, glPoint)}); }
    void up(int id, const CCPoint& glPoint) { end({fingerAt(id, glPoint)}); }
    // Down and up at the same point.
    void tap(int id, const CCPoint& glPoint);
    // Cancels every finger still down, in one event at their last positions.
    void cancelAll();

    // The finger at the surface pixel that the view maps to a GL point.
    Finger fingerAt(int id, const CCPoint& glPoint) const;

private:
    void cancelFingers(const std::vector<Finger>& fingers);

    CCEGLViewProtocol* m_view;     // not owned
    std::map<int, Finger> m_down;  // by platform id, at its last position
};
