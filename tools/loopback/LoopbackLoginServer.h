#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tools/loopback/LoopbackGameServer.h"

// A login server on 127.0.0.1 for tests and the loopback server program: it reads the login
// proofs and answers each with a proof result that names the game server. A proof is checked
// as the real server would: the token block of a platform proof must encipher the expected
// platform user id with the shared TEA key, and the password digest of an account proof must
// be the salted digest of the expected password. A proof that fails its check is refused with
// kRefused; one that passes gets the configured result. Main-thread setters, server-thread
// answers; the fields are guarded.
class LoopbackLoginServer {
public:
    static constexpr uint32_t kProofResultBytes = 80;
    static constexpr uint32_t kRefused = 3;

    // Listens on the port (0: an ephemeral one).
    explicit LoopbackLoginServer(uint16_t port = 0);

    bool ok() const { return m_server.ok(); }
    uint16_t port() const { return m_server.port(); }
    LoopbackGameServer& server() { return m_server; }

    // The game server the result names (127.0.0.1 and the port) and the player id it gives.
    void setGameServer(uint16_t port, uint32_t playerId);
    // The result of a proof that passes its check: 0 accepts.
    void setResult(uint32_t result);
    // When set, proofs are read and never answered.
    void setSilent(bool silent);
    // The platform user id a token block must carry; the account and password an account
    // proof must carry (an empty account name takes any).
    void expectToken(const std::string& token);
    // Another platform user id whose token blocks pass (the own platform's user beside the
    // channel's).
    void acceptToken(const std::string& token);
    void expectAccount(const std::string& name, const std::string& password);
    // The proofs read, whole.
    std::vector<Bytes> proofs() const;

private:
    void onRequest(const Bytes& request);
    bool checks(const Bytes& proof) const;

    mutable std::mutex m_mutex;
    uint16_t m_gamePort = 0;
    uint32_t m_playerId = 0;
    uint32_t m_result = 0;
    bool m_silent = false;
    std::vector<std::string> m_tokens;
    std::string m_account;
    std::string m_password;
    std::vector<Bytes> m_proofs;
    LoopbackGameServer m_server;  // last: its thread stops before the fields above go
};
