#pragma once
#include <cstdint>
#include <functional>
#include <string>

class NetMsg;
class SimpleNetSession;

// The account login's proof: a game account's name and password digest proved to the saved
// login server over a connection of its own. A failed connect is tried again kRetrySeconds
// later; once connected the proof goes out once. An accepted proof puts the game server's
// address into PlayerState and saves the account (the password as its digest). The login
// server is given kAttempts attempts (a connect that fails, a proof left without its result
// kProofWaitSeconds): then the login is idle again and the player told
// "login_server_unreachable", so that the screen offers another try. Owns its login session;
// its update runs once per frame of the screen that owns it; main thread only.
class RelocateLogin {
public:
    enum State { kIdle = 0, kWaitRetry = 1, kConnecting = 2, kConnected = 3 };
    // Between a failed connect and the next.
    static constexpr float kRetrySeconds = 5.0f;
    // How long a sent proof waits for its result.
    static constexpr float kProofWaitSeconds = 10.0f;
    // Attempts at the login server that end without a result before the login gives up: as
    // many as the loading screen gives it.
    static constexpr int kAttempts = 3;

    struct Hooks {
        // The proof went out.
        std::function<void()> proofSent;
        // The proof was accepted: the game server is to be joined.
        std::function<void()> accepted;
        // The login is idle again; the player is told the text of the key (none for a refusal
        // that has no text of its own).
        std::function<void(const char* key)> failed;
        // The saved login server cannot be dialled: back to the server choice with the key.
        std::function<void(const char* key)> leave;
    };

    explicit RelocateLogin(Hooks hooks);
    ~RelocateLogin();
    RelocateLogin(const RelocateLogin&) = delete;
    RelocateLogin& operator=(const RelocateLogin&) = delete;

    // Starts a login with the account's name and its password's digest.
    void start(const std::string& name, const std::string& digest);
    void update(float dt);
    // The screen left the stage: the session hands out no more messages.
    void pause();

    int32_t state() const { return m_state; }
    bool proofSent() const { return m_proofSent; }
    SimpleNetSession* loginSession() const { return m_login; }

private:
    void connect();
    void sendProof();
    void attemptFailed();
    void onProofResult(const NetMsg& msg, int);

    Hooks m_hooks;
    SimpleNetSession* m_login;  // owned
    std::string m_name;         // what the proof carries, saved when it is accepted
    std::string m_digest;
    bool m_proofSent = false;
    int32_t m_state = kIdle;
    float m_timer = 0;
    int m_attempts = 0;  // attempts of this login that ended without a result
};
