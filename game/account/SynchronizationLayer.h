#pragma once
#include <cstdint>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/SynchronizationFlow.h"
#include "game/ui/LayoutBindings.h"

class CCLabelTTF;
class CCProgressTimer;
class CCSprite;
struct GameEvent;
class InBattleNoticeLayer;
class SimpleNetSession;

// The loading screen that takes the player from a login server into the village: it shows the
// progress, the boxes and the attack notice of its SynchronizationFlow, which runs the login
// and the loading (and says how each wait ends), and enters the village when the flow has every
// kind of initial data. Mode 0 joins the stored game server, 1 logs in anew, 2 re-synchronises a
// connected client. Its layout is "layout/interface/load.ccbi" (members mRoot, mText, mVer,
// mBackgroundIcon).
class SynchronizationLayer : public CCLayer, public LayoutBindings<SynchronizationLayer> {
public:
    static constexpr int32_t kJoin = SynchronizationFlow::kJoin;
    static constexpr int32_t kLogin = SynchronizationFlow::kLogin;
    static constexpr int32_t kResync = SynchronizationFlow::kResync;
    static constexpr int32_t kRefusalBoxTag = 200;
    static constexpr int32_t kSelectAgainBoxTag = 100;

    static SynchronizationLayer* create(int32_t mode);
    explicit SynchronizationLayer(int32_t mode);
    ~SynchronizationLayer() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    const SynchronizationFlow& flow() const { return m_flow; }
    int32_t state() const { return m_flow.state(); }
    int32_t mode() const { return m_flow.mode(); }
    int32_t received() const { return m_flow.received(); }
    int32_t expected() const { return m_flow.expected(); }
    SimpleNetSession* loginSession() const { return m_flow.loginSession(); }
    CCProgressTimer* progressBar() const { return m_bar; }
    CCLabelTTF* tipLabel() const { return m_text; }
    CCSprite* backgroundIcon() const { return m_background; }
    CCLabelTTF* versionLabel() const { return m_ver; }
    InBattleNoticeLayer* inBattleNotice() const { return m_notice; }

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

    SynchronizationFlow::Hooks hooks();
    void subscribeBoxes(bool on);
    void showTip();
    void showAttack(int32_t seconds, bool settling);
    void loginAgain(SynchronizationFlow::LoginAgain where);
    // The attack notice, opened over this screen the first time it is needed; null when its
    // layout cannot be read.
    InBattleNoticeLayer* openInBattleNotice();
    void onMsgbox(const GameEvent& event);
    void onMsgboxEx(const GameEvent& event);

    CCNode* m_root = nullptr;  // the layout's nodes, held by the layer's tree
    CCLabelTTF* m_text = nullptr;
    CCLabelTTF* m_ver = nullptr;
    CCSprite* m_background = nullptr;
    CCProgressTimer* m_bar = nullptr;
    InBattleNoticeLayer* m_notice = nullptr;  // a child once opened
    SynchronizationFlow m_flow;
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
