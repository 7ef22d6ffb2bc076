#pragma once
#include <vector>

#include "engine/core/CCObject.h"

class CursorTextBox;

// Defers the begin and end of editing of a form's text boxes to its next update, and there runs
// every begin before every end: the tapped box asks to begin and the others to end, so the
// keyboard passes to the tapped box instead of dropping. The form creates one, gives it to its
// boxes and schedules its update (priority 0) while it is on the stage. The lists do not retain
// the boxes: a box leaves them when it goes. Requests made while an update runs take effect in
// that update.
class ImeMutex : public CCObject {
public:
    static ImeMutex* create();

    void requestBegin(CursorTextBox* box) { m_begin.push_back(box); }
    void requestEnd(CursorTextBox* box) { m_end.push_back(box); }
    // Drops every request of the box.
    void forget(CursorTextBox* box);

    void update(float dt) override;

private:
    std::vector<CursorTextBox*> m_begin;  // in request order
    std::vector<CursorTextBox*> m_end;
};
