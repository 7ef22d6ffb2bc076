#pragma once
#include <cstdint>

#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/store/GambleCycle.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class GambleEffectNodeOne;
class GambleEffectNodeTen;
class NetMsg;

// The hero lottery ("layout/interface/takeoutaward_01.ccbi"): the player pays diamonds for a
// ten-draw (from lobby level 5) of items the server chooses; the layout plays "transform" while
// the request is out, and the result bursts open on the ten cards of the reveal
// ("layout/interface/takeoutaward_02.ccbi"), which turn one after the other. The single draw
// and its reveal ("layout/interface/takeoutaward_03.ccbi") are kept but not offered. The items
// themselves reach the bag through ItemManager. The draw cycle is GambleCycle's. A reveal
// layout that cannot be read is logged and the draws go on unseen; a layout without one of the
// layer's members traps when read. A tap outside the panel leaves the layer open.
class GambleLayer : public PopLayer,
                    public CCBSelectorResolver,
                    public CCBMemberVariableAssigner,
                    public CCNodeLoaderListener,
                    public CCBAnimationManagerDelegate {
public:
    static constexpr char kLayout[] = "layout/interface/takeoutaward_01.ccbi";
    static constexpr char kTenLayout[] = "layout/interface/takeoutaward_02.ccbi";
    static constexpr char kOneLayout[] = "layout/interface/takeoutaward_03.ccbi";
    static constexpr int32_t kSinglePrice = 200;
    // Where the prices message puts the ten-draw's diamonds.
    static constexpr size_t kTenDrawPrice = 0;
    // The lobby level above which the ten-draw is offered.
    static constexpr int32_t kTenDrawLobbyLevel = 4;
    static constexpr uint8_t kDim = 160;
    // How long the cards of a single draw and of a ten-draw turn, in seconds, and the span
    // over which the ten cards start turning.
    static constexpr float kSingleReveal = 0.3f;
    static constexpr float kTenReveal = 1.3f;
    static constexpr float kTenFlipSpan = 1.0f;

    static GambleLayer* create();
    GambleLayer();
    ~GambleLayer() override;

    // Releases the previous timeline player of the layout, retains this one and becomes its
    // delegate.
    void setAnimationManager(CCBAnimationManager* manager);
    // Offers the ten-draw alone, enabled above kTenDrawLobbyLevel, and shows the layer.
    void open();
    void onDrawOne();
    void onDrawTen();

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
    GambleEffectNodeOne* oneEffect() const { return m_oneEffect; }
    GambleEffectNodeTen* tenEffect() const { return m_tenEffect; }

    CCNode* mPanel = nullptr;  // the layer's tree holds these
    CCNode* mBigPanel = nullptr;
    CCLabelBMFont* mCostOne = nullptr;
    CCLabelBMFont* mCostOne2 = nullptr;
    CCLabelBMFont* mCostTen = nullptr;
    CCLabelBMFont* mCostTen2 = nullptr;
    CCLabelTTF* mLimitNotice = nullptr;
    CCNode* mTakeOneRoot = nullptr;
    CCNode* mTakeOneRoot2 = nullptr;
    CCNode* mTakeTenRoot = nullptr;
    CCNode* mTakeTenRoot2 = nullptr;
    CCControlButton* ten_button = nullptr;
    CCLabelTTF* mFirstNotice = nullptr;
    CCLabelTTF* mFirstAchievementNotice = nullptr;

private:
    void onClose(CCObject* sender, CCControlEvent event);
    void onLanchOne(CCObject* sender, CCControlEvent event);
    void onLanchTen(CCObject* sender, CCControlEvent event);
    void onTakeOutResult(const NetMsg& msg, int);
    void subscribeAll(bool on);

    // Pays and sends one draw; false, nothing paid, when it cannot be paid or sent.
    bool payAndSend(bool single, int32_t price);
    void startDraw(bool single, float revealSeconds);
    void showResult();
    // Plays the sequence on the player, or ends it at once without one.
    void play(CCBAnimationManager* player, const char* name);
    // Reads a reveal layout onto the layer, hidden; null (logged) when it cannot be read.
    template <class Effect>
    Effect* readEffect(const char* layout, CCBAnimationManager*& player);
    void releaseEffectPlayers();

    GambleCycle m_cycle;
    bool m_single = true;
    CCBAnimationManager* m_layoutAnimation = nullptr;  // retained
    CCBAnimationManager* m_oneAnimation = nullptr;     // retained
    CCBAnimationManager* m_tenAnimation = nullptr;     // retained
    GambleEffectNodeOne* m_oneEffect = nullptr;        // the layer's tree holds them
    GambleEffectNodeTen* m_tenEffect = nullptr;
};

class GambleLayerLoader : public UILoader<GambleLayer, CCLayerLoader, GambleLayerLoader> {};
