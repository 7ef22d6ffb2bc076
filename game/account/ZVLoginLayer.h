#pragma once
#include <cstdint>
#include <string>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/account/ServerListOwner.h"
#include "game/account/ServerListRetry.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCSprite;
class CoverButton;
struct GameEvent;
class PopLoginLayer;
class XMLDownloader;

// The own channel's login layer ("layout/interface/comegame_01.ccbi"): downloads the server
// list (read a second time as records), shows the current server, lets the player choose
// another ("onSelServer"), and enters ("onClickedMinus") by signing in on the own platform
// with the saved own-platform account, or as the device's guest without one; a sign-in stores
// the platform's user id as "ZVGUID" and hands over to the synchronisation in mode 1. "onOld"
// opens the account popup, "onLogout" forgets the saved account. Until a list is read and one
// of its servers is current enter stays grey and does nothing: while no list naming a server is
// read the warning shows, after a failed download or a list that names no server it says the
// list cannot be read, the list is asked for again every few seconds, and a tap on enter or the
// list button asks at once; a list that leaves no server current shows "choose a server first"
// in the server's place. Owns its downloader; a layout without one of its thirteen members traps
// when read.
class ZVLoginLayer : public CCLayer, public LayoutBindings<ZVLoginLayer>, public ServerListOwner {
public:
    static constexpr char kLayout[] = "layout/interface/comegame_01.ccbi";

    static ZVLoginLayer* create();
    ZVLoginLayer();
    ~ZVLoginLayer() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Shows the server's name and state and saves it as the login server (zone 1).
    void selectServer(const ServerListEntry& entry) override;
    // Shows the login or the logout button and the saved account.
    void refreshAccount();
    // The own platform's answer to the enter button.
    void onPlatformLoginResult(int32_t code, int64_t userId);
    // The text on "mNotice" for 5 s, then fading.
    void showError(const std::string& text);
    // Opens the account popup over this layer; null when it cannot be read.
    PopLoginLayer* openPopLogin();

    void onClickedMinus(CCObject* sender, CCControlEvent event);
    void onSelServer(CCObject* sender, CCControlEvent event);
    void onOld(CCObject* sender, CCControlEvent event);
    void onLogout(CCObject* sender, CCControlEvent event);

    const XMLDownloader* downloader() const { return m_downloader; }
    bool parsed() const { return m_parsed; }
    bool loginPending() const { return m_loginPending; }
    CCLabelTTF* recommend() const { return mRecommend; }
    CCLabelTTF* tips() const { return mTips; }
    CCLabelTTF* version() const { return mVer; }
    CCLabelTTF* notice() const { return mNotice; }
    CCLabelTTF* accountName() const { return mAccountName; }
    CCNode* warning() const { return mWarning; }
    CCNode* enterPad() const { return mEnterPad; }
    CCNode* accountPad() const { return mAccountPad; }
    CoverButton* enterButton() const { return mEnterBtn; }
    CoverButton* loginButton() const { return mLoginBtn; }
    CoverButton* logoutButton() const { return mLogoutBtn; }

private:
    friend class LayoutBindings<ZVLoginLayer>;
    template <class F>
    static void forEachMember(ZVLoginLayer& o, F&& f) {
        f("mRecommend", o.mRecommend);
        f("mEnterBtn", o.mEnterBtn);
        f("mWarning", o.mWarning);
        f("mEnterPad", o.mEnterPad);
        f("mSelBtn", o.mSelBtn);
        f("mTips", o.mTips);
        f("mVer", o.mVer);
        f("mNotice", o.mNotice);
        f("mLoginBtn", o.mLoginBtn);
        f("mLogoutBtn", o.mLogoutBtn);
        f("mAccountPad", o.mAccountPad);
        f("mAccountName", o.mAccountName);
        f("mBackgroundIcon", o.mBackgroundIcon);
    }
    static const LayoutButton<ZVLoginLayer> kButtons[];
    void onLayoutBound();

    void onServerChosen(const GameEvent& event);
    // A list has arrived; it names a server; a server of it is current.
    bool ready() const;
    bool listRead() const;
    bool enterable() const;

    XMLDownloader* m_downloader;  // owned
    ServerListRetry m_retry;      // asks again for the list after a failure
    bool m_parsed = false;
    bool m_loginPending = false;
    CCLabelTTF* mRecommend = nullptr;  // nodes of the layout
    CoverButton* mEnterBtn = nullptr;
    CCNode* mWarning = nullptr;
    CCNode* mEnterPad = nullptr;
    CoverButton* mSelBtn = nullptr;
    CCLabelTTF* mTips = nullptr;
    CCLabelTTF* mVer = nullptr;
    CCLabelTTF* mNotice = nullptr;
    CoverButton* mLoginBtn = nullptr;
    CoverButton* mLogoutBtn = nullptr;
    CCNode* mAccountPad = nullptr;
    CCLabelTTF* mAccountName = nullptr;
    CCSprite* mBackgroundIcon = nullptr;
};

class ZVLoginLayerLoader : public UILoader<ZVLoginLayer, CCLayerLoader, ZVLoginLayerLoader> {};
