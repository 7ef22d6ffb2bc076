/*
 * Prints where and why, flushes because the trap skips normal exit, then halts.
 */
#include "game/sim/cc_trap.h"

#include <cstdio>

namespace cc_engine {

void cc_trap(const char* file, int line, const char* reason) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, reason);
    std::fflush(stderr);
    __builtin_trap();
}

}  // namespace cc_engine
