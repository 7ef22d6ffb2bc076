#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include <boost/intrusive_ptr.hpp>

#include "game/sim/cc_action_pool.h"

namespace cc_engine {

class cc_action;
class cc_checksum;
class cc_unit;

// A counted reference to an action. The count lives in the action and is a plain integer, not
// an atomic one: a map's actions are made, run and dropped on the one thread that steps the map,
// and every unit's tick takes and drops references to its running action.
template <class T>
using cc_ref = boost::intrusive_ptr<T>;
using cc_action_ptr = cc_ref<cc_action>;

// Something a unit does over time. Its unit calls `update` once per tick and runs whatever it
// answers next: the action itself keeps it running, its continuation ends it, null ends the
// whole chain (the unit then installs its default action). Actions are always held by counted
// references (`make_action`, `make_pooled`); a chain holds its continuations.
class cc_action {
public:
    cc_action() = default;
    virtual ~cc_action() = default;
    cc_action(const cc_action&) = delete;
    cc_action& operator=(const cc_action&) = delete;

    virtual cc_action_ptr update(cc_unit& unit) = 0;
    // Feeds the action's state into the state checksum: the base feeds the continuation's, so a
    // chain's checksum starts with its last action. Kinds feed their own state after it.
    virtual void checksum(cc_checksum& sum) const;

    // Makes `next` the continuation of `first` and answers `first`.
    static cc_action_ptr then(const cc_action_ptr& first, cc_action_ptr next);

    // A reference to this action, as an update answers it to keep running.
    cc_action_ptr self() { return cc_action_ptr(this); }

    const cc_action_ptr& continuation() const { return m_continuation; }
    void set_continuation(cc_action_ptr next) { m_continuation = std::move(next); }
    // Set when the chain should end early: a chased unit ran off, or the map re-paths.
    bool cancelled() const { return m_cancelled; }
    void set_cancelled(bool cancelled) { m_cancelled = cancelled; }

private:
    template <class T, class... Args>
    friend cc_ref<T> make_pooled(const std::shared_ptr<cc_action_pool>& pool, Args&&... args);
    friend void intrusive_ptr_add_ref(cc_action* action) { ++action->m_references; }
    friend void intrusive_ptr_release(cc_action* action) {
        if (--action->m_references == 0) action->destroy();
    }
    // Deletes the action, its block going back to the pool it came from.
    void destroy();

    cc_action_ptr m_continuation;
    // The pool the action's block came from and the block's size; null: the heap.
    std::shared_ptr<cc_action_pool> m_pool;
    std::size_t m_block_bytes = 0;
    int32_t m_references = 0;
    bool m_cancelled = false;
};

// An action made on the heap.
template <class T, class... Args>
cc_ref<T> make_action(Args&&... args) {
    return cc_ref<T>(new T(std::forward<Args>(args)...));
}

// An action made in a pool (on the heap when the pool is null).
template <class T, class... Args>
cc_ref<T> make_pooled(const std::shared_ptr<cc_action_pool>& pool, Args&&... args) {
    if (!pool) return make_action<T>(std::forward<Args>(args)...);
    void* block = pool->allocate(sizeof(T));
    T* action;
    try {
        action = new (block) T(std::forward<Args>(args)...);
    } catch (...) {
        pool->deallocate(block, sizeof(T));
        throw;
    }
    action->m_pool = pool;
    action->m_block_bytes = sizeof(T);
    return cc_ref<T>(action);
}

}  // namespace cc_engine
