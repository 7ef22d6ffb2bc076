#pragma once
#include <cstdint>
#include <functional>

#include "game/foundation/f_singleton.h"

// Opens the synchronisation screen: mode 1 (flag 0) a new login, mode 2 a re-synchronisation.
// The screen belongs to the account screens, which install its opener at start-up; each request
// is logged and counted here with the scene it was made on, and without an opener nothing more
// happens.
void showSynchronization(int32_t mode, int32_t flag);

class SynchronizationRequests
    : public f_singleton<SynchronizationRequests, static_instance_policy> {
public:
    // sceneId: the id of the running scene (0 without one).
    void add(int32_t mode, uint32_t sceneId) {
        ++m_count;
        m_lastMode = mode;
        m_sceneId = sceneId;
    }
    // Whether a synchronisation was requested while the running scene runs: the screen is on its
    // way to replace that scene, and the login it runs brings the next session.
    bool requestedOnRunningScene() const;
    int count() const { return m_count; }
    void setOpener(std::function<void(int32_t, int32_t)> opener) { m_opener = std::move(opener); }
    const std::function<void(int32_t, int32_t)>& opener() const { return m_opener; }
    int32_t lastMode() const { return m_lastMode; }

private:
    int m_count = 0;
    int32_t m_lastMode = 0;
    uint32_t m_sceneId = 0;
    std::function<void(int32_t, int32_t)> m_opener;
};
