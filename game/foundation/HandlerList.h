#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

// The handlers of one message id or event id, in subscription order, kept so that a walk over
// them survives any change a handler makes while it runs. While a walk is open a removed
// handler is only marked (and skipped); the marks are swept when the outermost walk of this
// list closes. Handlers appended during a walk land at the end. Handler must compare equal for
// the same subscription.
template <class Handler>
class HandlerList {
public:
    // Keeps the list's positions stable while it is open; walks nest.
    class Walk {
    public:
        explicit Walk(HandlerList& list) : m_list(list) { ++m_list.m_walks; }
        ~Walk() {
            if (--m_list.m_walks == 0) m_list.sweep();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        HandlerList& m_list;
    };

    // The position of a live handler equal to the given one, or size() when there is none.
    size_t find(const Handler& handler) const {
        for (size_t i = 0; i < m_slots.size(); ++i)
            if (!m_slots[i].removed && m_slots[i].handler == handler) return i;
        return m_slots.size();
    }

    void append(const Handler& handler) {
        m_slots.push_back({handler, false});
        ++m_live;
    }

    void remove(size_t position) {
        --m_live;
        if (m_walks > 0) {
            m_slots[position].removed = true;
            m_marked = true;
        } else
            m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(position));
    }

    // The first live position at or after from, or size() when none is left.
    size_t nextLive(size_t from) const {
        while (from < m_slots.size() && m_slots[from].removed) ++from;
        return from;
    }

    const Handler& at(size_t position) const { return m_slots[position].handler; }
    size_t size() const { return m_slots.size(); }
    size_t liveCount() const { return m_live; }
    bool walking() const { return m_walks > 0; }

private:
    struct Slot {
        Handler handler;
        bool removed;
    };

    void sweep() {
        if (!m_marked) return;
        m_marked = false;
        m_slots.erase(
            std::remove_if(m_slots.begin(), m_slots.end(), [](const Slot& s) { return s.removed; }),
            m_slots.end());
    }

    std::vector<Slot> m_slots;
    size_t m_live = 0;
    int m_walks = 0;
    bool m_marked = false;  // a handler was removed during a walk and awaits the sweep
};
