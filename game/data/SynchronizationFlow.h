#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class AnswerWatch;
class NetMsg;
class SimpleNetSession;

// The login and the loading behind the loading screen: the proof to the login server over a
// session of its own, the game server through the game session, join, selection (or creation),
// then the initial data, counted against the kinds expected. Mode 0 joins the stored game
// server, 1 logs in anew, 2 re-synchronises a connected client. Its update runs once per frame
// of the screen that owns it; what the player sees goes out through the screen's hooks, and no
// hook is called once the flow is gone.
//
// No wait lasts for ever. The login server is tried kLoginAttempts times (a connect refused or
// never made, or a proof left without its result kProofWaitSeconds); then the player is led back
// to the server choice, with "login_server_unreachable". The game server is tried
// kGameConnectAttempts times, each wait twice the last, before the same road with
// "game_server_unreachable". A joined loading waits AnswerWatch::kTimeoutSeconds at most for each
// answer: a server that falls silent is closed and the login starts over, and a second stalled
// loading leads back to the server choice. While the attack notice shows, the wait is the
// player's. Owns its login session; main thread only.
class SynchronizationFlow {
public:
    enum Mode { kJoin = 0, kLogin = 1, kResync = 2 };
    enum State {
        kPause = 0,         // before a login
        kProof = 1,         // making the platform proof
        kConnectLogin = 2,  // reaching the login server
        kWaitProof = 3,     // waiting for the proof result
        kConnectGame = 4,   // reaching the game server
        kLoading = 5,       // joined, loading
        kRefused = 6,       // the refusal's box is shown, or the flow has given up
    };
    // The kinds of initial data, one bit each.
    enum Kind : uint32_t {
        kSelect = 1u << 0,
        kTime = 1u << 1,
        kPlayerData = 1u << 2,
        kHeroes = 1u << 3,
        kBuildings = 1u << 4,
        kAnimals = 1u << 5,
        kPlants = 1u << 6,
        kPrices = 1u << 7,
        kResearch = 1u << 8,
    };
    // Where a refused proof sends the player to log in again.
    enum class LoginAgain { kLogos, kRelocate, kOwnPlatform };

    static constexpr float kPauseSeconds = 10.0f;
    static constexpr float kProofWaitSeconds = 10.0f;
    static constexpr float kInitialTimer = 30.0f;
    // The game server is tried this many times, each wait twice the last from the first, before
    // the player goes back to the server choice.
    static constexpr int kGameConnectAttempts = 3;
    static constexpr float kFirstGameConnectWait = 10.0f;
    // Attempts at the login server that end without a proof result (a connect that fails, a
    // proof left unanswered) before the player goes back to the server choice: as many as the
    // game server gets.
    static constexpr int kLoginAttempts = kGameConnectAttempts;
    static constexpr int kDefaultLoginPort = 4303;
    // A login server that cannot be reached is tried again once this long has passed since the
    // last attempt began, the wait doubling after each attempt up to the longest. A refused
    // connection fails at once: tried every frame, it would be tens of attempts a second.
    static constexpr float kFirstLoginRetrySeconds = 1.0f;
    static constexpr float kLongestLoginRetrySeconds = 4.0f;
    static constexpr int32_t kBattleSeconds = 180;
    // Loadings the game server leaves stalled (no answer for the time-out) before the player goes
    // back to the server choice; the ones before start a new login.
    static constexpr int kStalledLoadings = 2;

    // What the screen shows; each hook may be left empty.
    struct Hooks {
        // The share of the expected kinds that came.
        std::function<void(int32_t received, int32_t expected)> progress;
        // Every expected kind came: the village is to be entered.
        std::function<void()> loaded;
        // The login server refused the proof: a box with the key's text, whose answer is
        // refusalAnswered().
        std::function<void(const char* key)> refused;
        // The login cannot go on: back to the server choice, with the key's text in a box.
        std::function<void(const char* key)> leave;
        // A refused proof that asks for another login screen.
        std::function<void(LoginAgain where)> loginAgain;
        // The village is under attack (seconds left) or its battle is being settled.
        std::function<void(int32_t seconds, bool settling)> underAttack;
        // Whether the attack notice is on screen: while it is, the loading waits for the player.
        std::function<bool()> attackShown;
        // The selection was answered with a code the flow does not know.
        std::function<void()> selectionFailed;
    };

    SynchronizationFlow(int32_t mode, Hooks hooks);
    ~SynchronizationFlow();
    SynchronizationFlow(const SynchronizationFlow&) = delete;
    SynchronizationFlow& operator=(const SynchronizationFlow&) = delete;

    void start();
    void update(float dt);
    // The screen left the stage: the login session hands out no more messages, the loading no
    // longer waits.
    void pause();
    // The answer of the refusal's box: the login starts again on the next frame.
    void refusalAnswered();
    // Asks the game server for the login's player again (the attack notice's retry, the
    // selection's box).
    static void askSelection();

    int32_t state() const { return m_state; }
    int32_t mode() const { return m_mode; }
    int32_t received() const { return m_received; }
    int32_t expected() const { return m_expected; }
    int loginAttempts() const { return m_loginAttempts; }
    SimpleNetSession* loginSession() const { return m_login; }

private:
    void subscribe(bool on);
    void sendProof();
    void connectLogin();
    // One attempt at the login server ended without a proof result: false when that was the
    // last, and the player is on the way back to the server choice.
    bool loginAttemptFailed(const char* how);
    void leave(const char* why);
    void sendPlayerRequest(const char* name);
    void requestParts(std::initializer_list<uint32_t> parts);
    void arrived(Kind kind);
    // An answer of the loading came: the wait for the next starts afresh.
    void heard();
    void onLoadingWaitEnded();

    void onProofResult(const NetMsg& msg, int);
    void onJoinGame(const NetMsg& msg, int);
    void onSelectPlayer(const NetMsg& msg, int);
    void onCreatePlayer(const NetMsg& msg, int);
    void onSynchronizeTime(const NetMsg& msg, int);
    void onPlayerData(const NetMsg& msg, int);
    void onHeroInfo(const NetMsg& msg, int);
    void onBuildingData(const NetMsg& msg, int);
    void onAnimalInfo(const NetMsg& msg, int);
    void onPlantInfo(const NetMsg& msg, int);
    void onPriceInfo(const NetMsg& msg, int);
    void onResearchInfo(const NetMsg& msg, int);

    Hooks m_hooks;
    int32_t m_mode;
    SimpleNetSession* m_login;  // owned
    int32_t m_state = kPause;
    float m_timer = kInitialTimer;
    int32_t m_received = 0;
    int32_t m_expected = 0;
    uint32_t m_expectedKinds = 0;
    uint32_t m_arrivedKinds = 0;
    bool m_entered = false;  // the village is being entered: later data are not counted
    int m_gameAttempts = 0;
    float m_loginWait = 0;           // before the next login-server attempt; 0 before the first
    bool m_loginConnecting = false;  // a connect to the login server was started and not judged
    int m_loginAttempts = 0;         // attempts at the login server that ended without a result
    float m_gameWait = kFirstGameConnectWait;
    int m_stalledLoadings = 0;  // loadings that ended at the time-out
    std::unique_ptr<AnswerWatch>
        m_loadingWatch;  // armed while the loading waits on the game server
    std::vector<uint8_t> m_proof;
};
