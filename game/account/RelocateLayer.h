#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/RelocateLogin.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CoverButton;
class CursorTextBox;
struct GameEvent;
class ImeMutex;
class SimpleNetSession;

// The account login ("layout/interface/beginnewgame.ccbi"): a game account's name and password
// (letters and digits, 20 units each; Return on the password logs in) proved to the saved login
// server by its RelocateLogin. "onLogin" checks the inputs and starts the login, whose
// attempts are bounded (RelocateLogin says how); the buttons are grey while it runs. On success
// the synchronisation joins the game server (mode 0); a refusal shows the text of
// "login_error_<result>", a login server that never answers "login_server_unreachable", and the
// screen is idle again. A saved
// address that is empty or not dotted IPv4 is not dialled: the player goes back to the server
// choice. "onNewStart" forgets that an account is saved and runs the ordinary login. Notices
// show on "mNotice" for 5 s and fade. Owns its login and its ImeMutex; a layout
// without one of its six members traps when read.
class RelocateLayer : public CCLayer, public LayoutBindings<RelocateLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/beginnewgame.ccbi";
    static constexpr int32_t kIdle = RelocateLogin::kIdle;
    static constexpr int32_t kWaitRetry = RelocateLogin::kWaitRetry;
    static constexpr int32_t kConnecting = RelocateLogin::kConnecting;
    static constexpr int32_t kConnected = RelocateLogin::kConnected;

    static RelocateLayer* create();
    RelocateLayer();
    ~RelocateLayer() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void onLogin(CCObject* sender, CCControlEvent event);
    void onNewStart(CCObject* sender, CCControlEvent event);

    int32_t state() const { return m_login.state(); }
    bool proofSent() const { return m_login.proofSent(); }
    SimpleNetSession* loginSession() const { return m_login.loginSession(); }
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

    RelocateLogin::Hooks hooks();
    void onNoticeText(const GameEvent& event);
    void endInput();

    ImeMutex* m_imeMutex;          // owned
    CCNode* mNameField = nullptr;  // nodes of the layout
    CCNode* mPWField = nullptr;
    CoverButton* mLoginBtn = nullptr;
    CoverButton* mNew = nullptr;
    CCLabelTTF* mNotice = nullptr;
    CCLabelTTF* mVer = nullptr;
    CursorTextBox* m_nameBox = nullptr;  // in the fields' trees
    CursorTextBox* m_passwordBox = nullptr;
    std::optional<bool> m_shownBusy;  // whether the buttons show grey; none before the first frame
    RelocateLogin m_login;
};

class RelocateLayerLoader : public UILoader<RelocateLayer, CCLayerLoader, RelocateLayerLoader> {};
