#pragma once
#include <boost/signals2/dummy_mutex.hpp>
#include <boost/signals2/signal_type.hpp>

namespace cc_engine {

// The signal of a unit or a bullet: boost's signal without the mutex that guards its slot list.
// A world is stepped, listened to and connected to on one thread, and its units fire on every
// step, so the lock and unlock of each firing would be paid for nothing.
template <typename Signature>
using cc_signal =
    typename boost::signals2::signal_type<Signature,
                                          boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;

}  // namespace cc_engine
