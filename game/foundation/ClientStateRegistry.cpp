#include "game/foundation/ClientStateRegistry.h"

#include <algorithm>

#include "game/foundation/ClientStateHolder.h"

void ClientStateRegistry::join(ClientStateHolder* holder) {
    m_holders.push_back(holder);
}

void ClientStateRegistry::leave(ClientStateHolder* holder) {
    const auto found = std::find(m_holders.begin(), m_holders.end(), holder);
    if (found != m_holders.end()) m_holders.erase(found);
}

void ClientStateRegistry::resetAll() {
    // By index: a holder built while the list is walked joins at its end and is reset too.
    for (size_t i = 0; i < m_holders.size(); ++i) m_holders[i]->reset();
}

bool ClientStateRegistry::holds(const ClientStateHolder* holder) const {
    return std::find(m_holders.begin(), m_holders.end(), holder) != m_holders.end();
}
