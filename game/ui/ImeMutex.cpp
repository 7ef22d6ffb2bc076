#include "game/ui/ImeMutex.h"

#include <algorithm>

#include "game/ui/CursorTextBox.h"

ImeMutex* ImeMutex::create() {
    auto* mutex = new ImeMutex();
    mutex->autorelease();
    return mutex;
}

void ImeMutex::forget(CursorTextBox* box) {
    for (auto* list : {&m_begin, &m_end})
        list->erase(std::remove(list->begin(), list->end(), box), list->end());
}

void ImeMutex::update(float) {
    // Each request leaves its list before it runs, so a box that goes meanwhile (forget) is
    // never called.
    while (!m_begin.empty()) {
        CursorTextBox* box = m_begin.front();
        m_begin.erase(m_begin.begin());
        box->beginInput();
    }
    while (!m_end.empty()) {
        CursorTextBox* box = m_end.front();
        m_end.erase(m_end.begin());
        box->endInput();
    }
}
