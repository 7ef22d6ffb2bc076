#include "engine/core/CCCommon.h"

#include <cstdarg>
#include <cstdio>

namespace {
// Longest log line, terminator included; longer output is cut.
constexpr int kMaxLogLength = 16 * 1024;
}  // namespace

void CCLog(const char* format, ...) {
    char buffer[kMaxLogLength];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::printf("Engine: %s\n", buffer);
    std::fflush(stdout);
}
