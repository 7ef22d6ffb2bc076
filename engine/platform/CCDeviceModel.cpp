/*
 * Asks uname afresh on each call and caches nothing.
 */
#include "engine/platform/CCDeviceModel.h"

#include <sys/utsname.h>

std::string CCDeviceModel() {
    utsname name{};
    if (uname(&name) != 0) return std::string();
    return name.machine;
}
