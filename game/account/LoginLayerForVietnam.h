#pragma once
#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelTTF;
class CCSprite;

// The regional channel's login layer ("layout/interface/vietnamcomegame.ccbi"): the quick
// start and Facebook buttons ask the channel's platform to sign in (each turns grey for good);
// as soon as the platform holds a token and no login is pending, the configured regional login
// server ("server_ip", "server_port" 4303) is saved as the chosen one (id 0, zone 1) and the
// synchronisation starts in mode 1, once. A layout without one of its four members traps when
// read.
class LoginLayerForVietnam : public CCLayer, public LayoutBindings<LoginLayerForVietnam> {
public:
    static constexpr char kLayout[] = "layout/interface/vietnamcomegame.ccbi";

    static LoginLayerForVietnam* create();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void onQuickStart(CCObject* sender, CCControlEvent event);
    void onFacebook(CCObject* sender, CCControlEvent event);
    void onPartnerIDLogin(CCObject*, CCControlEvent) {}
    void enterRegionalServer();

    bool entered() const { return m_entered; }
    CCControlButton* quickButton() const { return mQuick; }
    CCControlButton* facebookButton() const { return mFacebook; }
    CCLabelTTF* version() const { return mVer; }

private:
    friend class LayoutBindings<LoginLayerForVietnam>;
    template <class F>
    static void forEachMember(LoginLayerForVietnam& o, F&& f) {
        f("mVer", o.mVer);
        f("mBackgroundIcon", o.mBackgroundIcon);
        f("mQuick", o.mQuick);
        f("mFacebook", o.mFacebook);
    }
    static const LayoutButton<LoginLayerForVietnam> kButtons[];
    void onLayoutBound();

    void signIn(CCControlButton* button, int32_t kind);

    CCLabelTTF* mVer = nullptr;  // nodes of the layout
    CCSprite* mBackgroundIcon = nullptr;
    CCControlButton* mQuick = nullptr;
    CCControlButton* mFacebook = nullptr;
    bool m_entered = false;  // the synchronisation has been asked for
};

class LoginLayerForVietnamLoader
    : public UILoader<LoginLayerForVietnam, CCLayerLoader, LoginLayerForVietnamLoader> {};
