/*
 * Turns lists of fingers into the parallel arrays that the view's touch handlers take, and keeps
 * m_down in step with them. Each event call builds one Event, updates m_down and then calls the
 * view once. The helpers that take GL points go through fingerAt first, and cancelAll sends what
 * m_down still holds as one cancel.
 */
#include "tests/support/TouchInjector.h"

#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"

namespace {
// The parallel arrays of one platform event.
struct Event {
    // A template because callers pass either an initializer_list or a vector. Entry i of each
    // array belongs to the same finger.
    template <typename Fingers>
    explicit Event(const Fingers& fingers) {
        for (const TouchInjector::Finger& finger : fingers) {
            ids.push_back(finger.id);
            xs.push_back(finger.x);
            ys.push_back(finger.y);
        }
    }
    int count() const { return static_cast<int>(ids.size()); }
    std::vector<int> ids;
    std::vector<float> xs, ys;
};
}  // namespace

void TouchInjector::begin(std::initializer_list<Finger> fingers) {
    const Event event(fingers);
    for (const Finger& finger : fingers) m_down.emplace(finger.id, finger);
    m_view->handleTouchesBegin(event.count(), event.ids.data(), event.xs.data(), event.ys.data());
}

void TouchInjector::move(std::initializer_list<Finger> fingers) {
    const Event event(fingers);
    // A move for an id that is not down still reaches the view, but adds nothing to m_down for
    // cancelAll to lift.
    for (const Finger& finger : fingers)
        if (m_down.count(finger.id)) m_down[finger.id] = finger;
    m_view->handleTouchesMove(event.count(), event.ids.data(), event.xs.data(), event.ys.data());
}

void TouchInjector::end(std::initializer_list<Finger> fingers) {
    const Event event(fingers);
    for (const Finger& finger : fingers) m_down.erase(finger.id);
    m_view->handleTouchesEnd(event.count(), event.ids.data(), event.xs.data(), event.ys.data());
}

void TouchInjector::cancel(std::initializer_list<Finger> fingers) {
    cancelFingers(std::vector<Finger>(fingers));
}

void TouchInjector::cancelFingers(const std::vector<Finger>& fingers) {
    const Event event(fingers);
    for (const Finger& finger : fingers) m_down.erase(finger.id);
    m_view->handleTouchesCancel(event.count(), event.ids.data(), event.xs.data(), event.ys.data());
}

void TouchInjector::tap(int id, const CCPoint& glPoint) {
    down(id, glPoint);
    up(id, glPoint);
}

void TouchInjector::cancelAll() {
    if (m_down.empty()) return;
    // Copied out first, because cancelFingers erases from m_down and must not do so during a walk
    // over it.
    std::vector<Finger> fingers;
    for (const auto& entry : m_down) fingers.push_back(entry.second);
    cancelFingers(fingers);
}

TouchInjector::Finger TouchInjector::fingerAt(int id, const CCPoint& glPoint) const {
    // The inverse of the view's conversion: GL y is measured from the bottom of the window.
    const float winHeight = CCDirector::sharedDirector()->getWinSize().height;
    const CCRect& viewPort = m_view->getViewPortRect();
    // With a window height of 320, scales of 2 and a viewport origin of (10, 20), GL point (100,
    // 300) gives x = 100 * 2 + 10 = 210 and y = (320 - 300) * 2 + 20 = 60.
    return {id, glPoint.x * m_view->getScaleX() + viewPort.origin.x,
            (winHeight - glPoint.y) * m_view->getScaleY() + viewPort.origin.y};
}
