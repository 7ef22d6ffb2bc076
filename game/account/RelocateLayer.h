#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CoverButton;
class CursorTextBox;
struct GameEvent;
class ImeMutex;
class NetMsg;
class SimpleNetSession;

// The account login ("layout/interface/beginnewgame.ccbi"): a game account's name and password
// (letters and digits, 20 units each; Return on the password logs in) proved to the saved login
// server over a connection of its own. "onLogin" checks the inputs and connects; a failed
// connect is tried again every 5 s for as long as the screen stays; once connected the proof
// goes out once. On success the game server's address goes into PlayerState, the account is
// saved (the password as its digest) and the synchronisation joins the game server (mode 0);
// a refusal shows the text of "login_error_<result>" and the screen is idle again. A saved
// address that is empty or not dotted IPv4 is not dialled: the player goes back to the server
// choice. "onNewStart" forgets that an account is saved and runs the ordinary login. Notices
// show on "mNotice" for 5 s and fade. Owns its login connection and its ImeMutex; a layout
// without one of its six members traps when read.
class RelocateLayer : public CCLayer, public LayoutBindings<RelocateLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/beginnewgame.ccbi";
    enum State { kIdle = 0, kWaitRetry = 1, kConnecting = 2, kConnected = 3 };
    // Between a failed connect and the next.
    static constexpr float kRetrySeconds = 5.0f;

    static RelocateLayer* create();
    RelocateLayer();
    ~RelocateLayer() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void onLogin(CCObject* sender, CCControlEvent event);
    void onNewStart(CCObject* sender, CCControlEvent event);
    void connectLoginServer();
    void tick(float dt);
    void sendProof();

    int32_t state() const { return m_state; }
    bool proofSent() const { return m_proofSent; }
    SimpleNetSession* loginSession() const { return m_login; }
    CursorTextBox* nameBox() const { return m_nameBox; }
    CursorTextBox* passwordBox() const { return m_passwordBox; }
    CCLabelTTF* notice() const { return mNotice; }
    CCLabelTTF* version() const { return mVer; }
    CoverButton* loginButton() const { return mLoginBtn; }
    CoverButton* newButton() const { return mNew; }

private:
    friend class LayoutBindings<RelocateLayer>;
    template <class F>
    static void forEachMember(RelocateLayer& o, F&& f) {
        f("mNameField", o.mNameField);
        f("mPWField", o.mPWField);
        f("mLoginBtn", o.mLoginBtn);
        f("mNew", o.mNew);
        f("mNotice", o.mNotice);
        f("mVer", o.mVer);
    }
    static const LayoutButton<RelocateLayer> kButtons[];
    void onLayoutBound();

    void onProofResult(const NetMsg& msg, int);
    void onNoticeText(const GameEvent& event);
    void endInput();

    SimpleNetSession* m_login;     // owned
    ImeMutex* m_imeMutex;          // owned
    CCNode* mNameField = nullptr;  // nodes of the layout
    CCNode* mPWField = nullptr;
    CoverButton* mLoginBtn = nullptr;
    CoverButton* mNew = nullptr;
    CCLabelTTF* mNotice = nullptr;
    CCLabelTTF* mVer = nullptr;
    CursorTextBox* m_nameBox = nullptr;  // in the fields' trees
    CursorTextBox* m_passwordBox = nullptr;
    bool m_proofSent = false;
    std::string m_sentName;  // what the proof out carries, saved when it is accepted
    std::string m_sentDigest;
    int32_t m_state = kIdle;
    float m_timer = kRetrySeconds;
    std::optional<bool> m_shownBusy;  // whether the buttons show grey; none before the first frame
};

class RelocateLayerLoader : public UILoader<RelocateLayer, CCLayerLoader, RelocateLayerLoader> {};
