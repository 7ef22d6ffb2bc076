#pragma once
#include <cstdint>
#include <vector>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/AnswerWatch.h"
#include "game/ui/LayoutBindings.h"

class CCLabelTTF;
class CCProgressTimer;
class CCSprite;
struct GameEvent;
class InBattleNoticeLayer;
class NetMsg;
class SimpleNetSession;

// The loading screen that takes the player from a login server into the village. Its per-frame
// update runs the login: the proof to the login server over a session of its own, the game
// server through the game session, join, selection (or creation), then the initial data,
// while a bar fills; when every expected kind of initial data has arrived it enters the
// village. Mode 0 joins the stored game server, 1 logs in anew, 2 re-synchronises a connected
// client. Its layout is "layout/interface/load.ccbi" (members mRoot, mText, mVer,
// mBackgroundIcon). Owns its login session.
// The loading waits on the game server for each answer in turn (join, selection, creation, each
// kind of data) for AnswerWatch's time-out at most: a server that falls silent is closed and
// the login starts over, and when the next loading stalls too, the player is led back to the
// server choice with its notice. While the attack notice shows, the wait is the player's.
class SynchronizationLayer : public CCLayer, public LayoutBindings<SynchronizationLayer> {
public:
    enum Mode { kJoin = 0, kLogin = 1, kResync = 2 };
    enum State {
        kPause = 0,         // before a login
        kProof = 1,         // making the platform proof
        kConnectLogin = 2,  // reaching the login server
        kWaitProof = 3,     // waiting for the proof result
        kConnectGame = 4,   // reaching the game server
        kLoading = 5,       // joined, loading
        kRefused = 6,       // the refusal's box is shown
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
    static constexpr float kPauseSeconds = 10.0f;
    static constexpr float kProofWaitSeconds = 10.0f;
    static constexpr float kInitialTimer = 30.0f;
    // The game server is tried this many times, each wait twice the last from the first, before
    // the player goes back to the server choice.
    static constexpr int kGameConnectAttempts = 3;
    static constexpr float kFirstGameConnectWait = 10.0f;
    static constexpr int kDefaultLoginPort = 4303;
    // A login server that cannot be reached is tried again once this long has passed since the
    // last attempt began, the wait doubling after each attempt up to the longest. A refused
    // connection fails at once: tried every frame, it would be tens of attempts a second.
    static constexpr float kFirstLoginRetrySeconds = 1.0f;
    static constexpr float kLongestLoginRetrySeconds = 4.0f;
    static constexpr int32_t kRefusalBoxTag = 200;
    static constexpr int32_t kSelectAgainBoxTag = 100;
    static constexpr int32_t kBattleSeconds = 180;
    // Loadings the game server leaves stalled (no answer for the time-out) before the player goes
    // back to the server choice; the ones before start a new login.
    static constexpr int kStalledLoadings = 2;

    static SynchronizationLayer* create(int32_t mode);
    SynchronizationLayer(int32_t mode);
    ~SynchronizationLayer() override;

    void start();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    int32_t state() const { return m_state; }
    int32_t mode() const { return m_mode; }
    float timer() const { return m_timer; }
    int32_t received() const { return m_received; }
    int32_t expected() const { return m_expected; }
    CCProgressTimer* progressBar() const { return m_bar; }
    CCLabelTTF* tipLabel() const { return m_text; }
    CCSprite* backgroundIcon() const { return m_background; }
    CCLabelTTF* versionLabel() const { return m_ver; }
    InBattleNoticeLayer* inBattleNotice() const { return m_notice; }
    SimpleNetSession* loginSession() const { return m_login; }

    // The loading tip's record among count candidates, 1-based, from a seed (milliseconds).
    // The screen seeds its tip with the local clock's milliseconds
    // (ServerClock::localMilliseconds), which tests set.
    static int32_t tipPick(int32_t count, uint64_t seedMs);

private:
    friend class LayoutBindings<SynchronizationLayer>;
    template <class F>
    static void forEachMember(SynchronizationLayer& o, F&& f) {
        f("mRoot", o.m_root);
        f("mText", o.m_text);
        f("mVer", o.m_ver);
        f("mBackgroundIcon", o.m_background);
    }
    void onLayoutBound();

    void subscribeAll(bool on);
    void resetClientState();
    void sendProof();
    void connectLogin();
    void leaveForServerChoice(const char* why);
    void sendPlayerRequest(const char* name);
    void requestParts(std::initializer_list<uint32_t> parts);
    void arrived(Kind kind);
    // An answer of the loading came: the wait for the next starts afresh.
    void heard();
    void onLoadingWaitEnded();
    void showTip();
    // The attack notice, opened over this screen the first time it is needed; null when its
    // layout cannot be read.
    InBattleNoticeLayer* openInBattleNotice();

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
    void onMsgbox(const GameEvent& event);
    void onMsgboxEx(const GameEvent& event);

    CCNode* m_root = nullptr;  // the layout's nodes, held by the layer's tree
    CCLabelTTF* m_text = nullptr;
    CCLabelTTF* m_ver = nullptr;
    CCSprite* m_background = nullptr;
    CCProgressTimer* m_bar = nullptr;
    InBattleNoticeLayer* m_notice = nullptr;  // a child once opened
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
    float m_loginWait = 0;  // before the next login-server attempt; 0 before the first
    float m_gameWait = kFirstGameConnectWait;
    int m_stalledLoadings = 0;   // loadings that ended at the time-out
    AnswerWatch m_loadingWatch;  // armed while the loading waits on the game server
    std::vector<uint8_t> m_proof;
};

// Makes the layer of the layout with the mode given.
class SynchronizationLayerLoader : public CCLayerLoader {
public:
    static SynchronizationLayerLoader* loader(int32_t mode);

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;

private:
    int32_t m_mode = 0;
};
