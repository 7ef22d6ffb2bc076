#pragma once
#include <optional>
#include <utility>

#include <boost/signals2/connection.hpp>

#include "game/sim/cc_signal.h"

namespace cc_engine {

template <typename Signature>
class cc_lazy_signal;

// A cc_signal whose slots answer nothing, built on its first connect. A unit or a bullet carries
// a signal for every change a view may follow, and most of them are never connected: the
// simulation alone (a replay checked without a view, a server's check) has no listener at all.
// Until the first connect the signal costs no allocation, and firing it costs one test. Once
// built it stays, and behaves as the cc_signal it holds: slots are called in the order of their
// connection, and a connection disconnects as boost's does.
template <typename... Args>
class cc_lazy_signal<void(Args...)> {
public:
    using signal_type = cc_signal<void(Args...)>;

    cc_lazy_signal() = default;
    cc_lazy_signal(const cc_lazy_signal&) = delete;
    cc_lazy_signal& operator=(const cc_lazy_signal&) = delete;

    // The arguments of cc_signal::connect: a slot, or a group and a slot, and a position.
    template <typename... Slot>
    boost::signals2::connection connect(Slot&&... slot) {
        if (!m_signal) m_signal.emplace();
        return m_signal->connect(std::forward<Slot>(slot)...);
    }

    void operator()(Args... args) {
        if (m_signal) (*m_signal)(std::forward<Args>(args)...);
    }

private:
    std::optional<signal_type> m_signal;  // held in place: building it allocates only its own parts
};

}  // namespace cc_engine
