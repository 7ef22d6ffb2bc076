#pragma once

namespace cc_engine {

// Stops the program on a programming error of the simulation's callers: logs the file, the line
// and the reason to stderr, then executes a trap instruction. It stays a trap in every build.
[[noreturn]] void cc_trap(const char* file, int line, const char* reason);

}  // namespace cc_engine

#define CC_SIM_TRAP(reason) ::cc_engine::cc_trap(__FILE__, __LINE__, reason)
