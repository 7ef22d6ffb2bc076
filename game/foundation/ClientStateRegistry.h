#pragma once
#include <cstddef>
#include <vector>

#include "game/foundation/f_singleton.h"

class ClientStateHolder;

// The one list of the holders of the session's client state (ClientStateHolder), in the
// order they were made; the synchronisation screen resets them all as it enters. A holder
// joins and leaves by itself. Built on first use, at the latest by the first holder, so it
// outlives every holder that lives until exit. Holds no holder: each is owned where it was
// made. Main thread only.
class ClientStateRegistry : public f_singleton<ClientStateRegistry, static_instance_policy> {
public:
    void join(ClientStateHolder* holder);
    // Nothing for a holder that is not in the list.
    void leave(ClientStateHolder* holder);
    // Resets every holder once, in the order they joined.
    void resetAll();

    bool holds(const ClientStateHolder* holder) const;
    size_t size() const { return m_holders.size(); }

private:
    std::vector<ClientStateHolder*> m_holders;
};
