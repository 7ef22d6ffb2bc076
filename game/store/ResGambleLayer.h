#pragma once
#include <cstdint>

#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/data/ResourceMgr.h"
#include "game/store/GambleCycle.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class NetMsg;
class ResGambleEffectNode;

// The resource lottery ("layout/interface/resraffle_01.ccbi"): the player pays gold, wood or
// diamonds, priced by the lobby level, for a draw of up to ten items the server chooses, shown
// on the cards of its reveal ("layout/interface/resraffle_02.ccbi"); it also shows the
// percentage of the lobby level and of the next one. The draw cycle is GambleCycle's, the
// items reach the bag through ItemManager. A reveal layout that cannot be read is logged and
// the draws go on unseen; a layout without one of the layer's members traps when read. A tap
// outside the panel leaves the layer open.
class ResGambleLayer : public PopLayer,
                       public CCBSelectorResolver,
                       public CCBMemberVariableAssigner,
                       public CCNodeLoaderListener,
                       public CCBAnimationManagerDelegate {
public:
    static constexpr char kLayout[] = "layout/interface/resraffle_01.ccbi";
    static constexpr char kEffectLayout[] = "layout/interface/resraffle_02.ccbi";
    static constexpr uint8_t kDim = 160;
    // The span over which the cards start turning, and how long they turn, in seconds.
    static constexpr float kFlipTotal = 1.0f;
    static constexpr float kRevealTime = 1.3f;

    // The prices and the percentage of a lobby level.
    static int32_t resourcePrice(int32_t lobbyLevel);
    static int32_t diamondPrice(int32_t lobbyLevel);
    static int32_t percentage(int32_t lobbyLevel);

    static ResGambleLayer* create();
    ResGambleLayer();
    ~ResGambleLayer() override;

    // Releases the previous timeline player of the layout, retains this one and becomes its
    // delegate.
    void setAnimationManager(CCBAnimationManager* manager);
    // A paid draw of the kind (0 gold, 1 wood, 3 diamonds), only while a draw may start.
    void onDraw(int32_t kind);
    void showProgress(int32_t lobbyLevel);

    void update(float dt) override;
    void onExit() override;
    void cleanup() override;
    void onTouchOutside() override {}
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;
    void completedAnimationSequenceNamed(const char* name) override;

    int state() const { return m_cycle.state(); }
    ResGambleEffectNode* effect() const { return m_effect; }
    // The sequence the last reveal played on the reveal node.
    const char* lastBurst() const { return m_lastBurst; }

    CCNode* mPanel = nullptr;  // the layer's tree holds these
    CCNode* mBigPanel = nullptr;
    CCLabelBMFont* mCostOne = nullptr;
    CCLabelBMFont* mCostOne2 = nullptr;
    CCLabelBMFont* mCostTen = nullptr;
    CCLabelBMFont* mCostTen2 = nullptr;
    CCLabelBMFont* mCostDiam = nullptr;
    CCLabelBMFont* mCostDiam2 = nullptr;
    CCLabelBMFont* mRewardNum = nullptr;
    CCLabelBMFont* mNextRewardNum = nullptr;
    CCLabelBMFont* mPro = nullptr;
    CCLabelBMFont* mNextPro = nullptr;
    CCLabelTTF* mItemNotice = nullptr;
    CCLabelTTF* mNextItemNotice = nullptr;
    CCNode* mNext = nullptr;

private:
    void onClose(CCObject* sender, CCControlEvent event);
    void onGold(CCObject* sender, CCControlEvent event);
    void onWood(CCObject* sender, CCControlEvent event);
    void onDiamonds(CCObject* sender, CCControlEvent event);
    void onResult(const NetMsg& msg, int);
    void subscribeAll(bool on);

    // Pays and sends the draw; false, nothing paid, when it cannot be paid or sent.
    bool payAndSend(int32_t kind, int32_t price);
    void showResult();
    // Plays the sequence on the player, or ends it at once without one.
    void play(CCBAnimationManager* player, const char* name);
    void releaseEffectPlayer();

    GambleCycle m_cycle;
    const char* m_lastBurst = "";
    CCBAnimationManager* m_layoutAnimation = nullptr;  // retained
    CCBAnimationManager* m_effectAnimation = nullptr;  // retained
    ResGambleEffectNode* m_effect = nullptr;           // the layer's tree holds it
};

class ResGambleLayerLoader : public UILoader<ResGambleLayer, CCLayerLoader, ResGambleLayerLoader> {
};
