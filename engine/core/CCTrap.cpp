/*
 * Logs the reason first, because the trap ends the program and nothing after it runs.
 */
#include "engine/core/CCTrap.h"

#include "engine/core/CCCommon.h"

void ccTrap(const char* file, int line, const char* reason) {
    CCLog("programming error at %s:%d: %s", file, line, reason);
    __builtin_trap();
}
