#pragma once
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
class XMLDownloader;

// The login screen of the platform channels ("layout/interface/comegame.ccbi"): downloads the
// server list, shows the current server and its state, opens the list to choose another
// ("onSelServer"), and enters ("onClickedMinus") through the synchronisation screen once the
// list is read and a server is current. Until then enter stays grey and does nothing: while no
// list naming a server is read the warning shows, after a failed download or a list that names
// no server it says the list cannot be read, the list is asked for again every few seconds, and
// a tap on enter or the list button asks at once; a list that leaves no server current shows
// "choose a server first" in the server's place. "onOld" opens the account login screen. Owns
// its downloader; a layout without one of the nine members traps when read.
class SelectServerLayer : public CCLayer,
                          public LayoutBindings<SelectServerLayer>,
                          public ServerListOwner {
public:
    static constexpr char kLayout[] = "layout/interface/comegame.ccbi";

    static SelectServerLayer* create();
    SelectServerLayer();
    ~SelectServerLayer() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Shows the server's name and state and saves it as the login server.
    void selectServer(const ServerListEntry& entry) override;

    void onClickedMinus(CCObject* sender, CCControlEvent event);
    void onSelServer(CCObject* sender, CCControlEvent event);
    void onOld(CCObject* sender, CCControlEvent event);

    const XMLDownloader* downloader() const { return m_downloader; }
    bool parsed() const { return m_parsed; }
    CCLabelTTF* recommend() const { return mRecommend; }
    CCLabelTTF* tips() const { return mTips; }
    CCLabelTTF* version() const { return mVer; }
    CCNode* warning() const { return mWarning; }
    CCNode* enterPad() const { return mEnterPad; }
    CoverButton* enterButton() const { return mEnterBtn; }
    CoverButton* listButton() const { return mSelBtn; }
    CCNode* oldFriend() const { return mOldFriend; }

private:
    friend class LayoutBindings<SelectServerLayer>;
    template <class F>
    static void forEachMember(SelectServerLayer& o, F&& f) {
        f("mRecommend", o.mRecommend);
        f("mEnterBtn", o.mEnterBtn);
        f("mWarning", o.mWarning);
        f("mEnterPad", o.mEnterPad);
        f("mSelBtn", o.mSelBtn);
        f("mTips", o.mTips);
        f("mVer", o.mVer);
        f("mOldFriend", o.mOldFriend);
        f("mBackgroundIcon", o.mBackgroundIcon);
    }
    static const LayoutButton<SelectServerLayer> kButtons[];
    void onLayoutBound();

    void onServerChosen(const GameEvent& event);
    // A list has arrived; it names a server; a server of it is current.
    bool ready() const;
    bool listRead() const;
    bool enterable() const;

    XMLDownloader* m_downloader;  // owned
    ServerListRetry m_retry;      // asks again for the list after a failure
    bool m_parsed = false;
    CCLabelTTF* mRecommend = nullptr;  // nodes of the layout
    CoverButton* mEnterBtn = nullptr;
    CCNode* mWarning = nullptr;
    CCNode* mEnterPad = nullptr;
    CoverButton* mSelBtn = nullptr;
    CCLabelTTF* mTips = nullptr;
    CCLabelTTF* mVer = nullptr;
    CCNode* mOldFriend = nullptr;
    CCSprite* mBackgroundIcon = nullptr;
};

class SelectServerLayerLoader
    : public UILoader<SelectServerLayer, CCLayerLoader, SelectServerLayerLoader> {};
