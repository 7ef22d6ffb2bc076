/*
 * Logs a damaged data file and passes its name to one process-wide listener, which a setter swaps
 * and which starts out empty.
 */
#include "engine/core/CCDamagedFile.h"

#include <utility>

#include "engine/core/CCCommon.h"

namespace {
CCDamagedFileListener& damagedFileListener() {
    // Built at first use, so a listener can be installed even during static initialisation.
    static CCDamagedFileListener listener;
    return listener;
}
}  // namespace

void CCReportDamagedFile(const std::string& file, const char* consequence) {
    CCLog("engine: %s is damaged: %s", file.c_str(), consequence);
    // A copy: the listener may replace itself while it tells.
    const CCDamagedFileListener listener = damagedFileListener();
    if (listener) listener(file);
}

CCDamagedFileListener CCSetDamagedFileListener(CCDamagedFileListener listener) {
    return std::exchange(damagedFileListener(), std::move(listener));
}
