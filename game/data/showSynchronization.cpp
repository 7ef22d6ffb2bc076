#include "game/data/showSynchronization.h"

#include "engine/core/CCCommon.h"

void showSynchronization(int32_t mode, int32_t flag) {
    CCLog("showSynchronization(%d, %d)", mode, flag);
    SynchronizationRequests* requests = SynchronizationRequests::instance();
    requests->add(mode);
    if (requests->opener()) requests->opener()(mode, flag);
}
