/*
 * Each draw is stored before it is returned, so last() never advances the generator.
 */
#include "game/sim/cc_random.h"

namespace cc_engine {

uint32_t cc_random_impl::next() {
    m_last = static_cast<uint32_t>(m_generator());
    return m_last;
}

void cc_random_impl::reset() {
    m_generator.seed(kSeed);
    m_last = 0;
}

}  // namespace cc_engine
