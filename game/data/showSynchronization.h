#pragma once
#include <cstdint>

#include "game/foundation/f_singleton.h"

// Opens the synchronisation screen: mode 1 (flag 0) a new login, mode 2 a re-synchronisation.
// Until that screen is built, a request is logged and kept here for the flows that look.
void showSynchronization(int32_t mode, int32_t flag);

class SynchronizationRequests
    : public f_singleton<SynchronizationRequests, static_instance_policy> {
public:
    void add(int32_t mode) {
        ++m_count;
        m_lastMode = mode;
    }
    int count() const { return m_count; }
    int32_t lastMode() const { return m_lastMode; }

private:
    int m_count = 0;
    int32_t m_lastMode = 0;
};
