#pragma once
#include <memory>

namespace cc_engine {

class cc_checksum;
class cc_unit;

// Something a unit does over time. Its unit calls `update` once per tick and runs whatever it
// answers next: the action itself keeps it running, its continuation ends it, null ends the
// whole chain (the unit then installs its default action). Actions are always held by shared
// pointers; a chain holds its continuations.
class cc_action : public std::enable_shared_from_this<cc_action> {
public:
    virtual ~cc_action() = default;

    virtual std::shared_ptr<cc_action> update(cc_unit& unit) = 0;
    // Feeds the action's state into the state checksum: the base feeds the continuation's, so a
    // chain's checksum starts with its last action. Kinds feed their own state after it.
    virtual void checksum(cc_checksum& sum) const;

    // Makes `next` the continuation of `first` and answers `first`.
    static std::shared_ptr<cc_action> then(const std::shared_ptr<cc_action>& first, std::shared_ptr<cc_action> next);

    const std::shared_ptr<cc_action>& continuation() const { return m_continuation; }
    void set_continuation(std::shared_ptr<cc_action> next) { m_continuation = std::move(next); }
    // Set when the chain should end early: a chased unit ran off, or the map re-paths.
    bool cancelled() const { return m_cancelled; }
    void set_cancelled(bool cancelled) { m_cancelled = cancelled; }

private:
    std::shared_ptr<cc_action> m_continuation;
    bool m_cancelled = false;
};

}  // namespace cc_engine
