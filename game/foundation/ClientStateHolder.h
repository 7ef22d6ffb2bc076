#pragma once

// The base of everything that holds the client state of one login session: the player's
// village and account, the managers with their timers and waiting requests, the stores of the
// screens and the cached screens that list the session's data. Building a holder joins it to
// ClientStateRegistry and destroying it leaves, so that every (re)synchronisation resets it
// with the others before the new initial data arrive: a holder added later cannot be
// forgotten there. Main thread only.
class ClientStateHolder {
public:
    ClientStateHolder(const ClientStateHolder&) = delete;
    ClientStateHolder& operator=(const ClientStateHolder&) = delete;

    // Back to the state before any login. A reset touches its own holder only (it posts no
    // event and sends nothing), so the holders may be reset in any order.
    virtual void reset() = 0;

protected:
    ClientStateHolder();
    virtual ~ClientStateHolder();
};
