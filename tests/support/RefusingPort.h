#pragma once
#include <cstdint>

// A port of 127.0.0.1 held by a socket that is bound and never listens: every connection to it
// is refused, and nobody else can take the port while it lives. Owns its socket.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    bool ok() const { return m_socket >= 0; }
    uint16_t port() const { return m_port; }

private:
    int m_socket = -1;
    uint16_t m_port = 0;
};
