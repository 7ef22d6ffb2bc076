#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/data/ResourceMgr.h"
#include "game/store/TakeOutLotteryLayer.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class ResGambleEffectNode;

// The resource lottery ("layout/interface/resraffle_01.ccbi"): the player pays gold, wood or
// diamonds, priced by the lobby level, for a draw of up to ten items the server chooses, shown
// on the cards of its reveal ("layout/interface/resraffle_02.ccbi"); it also shows the
// percentage of the lobby level and of the next one. The items reach the bag through
// ItemManager. The draw cycle and the reveal's reading are TakeOutLotteryLayer's; a layout
// without one of the layer's members traps when read.
class ResGambleLayer : public TakeOutLotteryLayer, public LayoutBindings<ResGambleLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/resraffle_01.ccbi";
    static constexpr char kEffectLayout[] = "layout/interface/resraffle_02.ccbi";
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

    // A paid draw of the kind (0 gold, 1 wood, 3 diamonds), only while a draw may start.
    void onDraw(int32_t kind);
    void showProgress(int32_t lobbyLevel);

    void onExit() override;

    ResGambleEffectNode* effect() const { return m_effect; }
    // The sequence the last reveal played on the reveal node.
    const char* lastBurst() const { return m_lastBurst; }

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* drawPriceLabel() const { return mCostDiam; }
    CCLabelBMFont* drawPriceLabel2() const { return mCostDiam2; }
    CCLabelTTF* itemLabel() const { return mItemNotice; }
    CCNode* nextPad() const { return mNext; }
    CCLabelTTF* nextItemLabel() const { return mNextItemNotice; }
    CCLabelBMFont* nextChanceLabel() const { return mNextPro; }
    CCLabelBMFont* nextRewardLabel() const { return mNextRewardNum; }
    CCLabelBMFont* chanceLabel() const { return mPro; }
    CCLabelBMFont* rewardLabel() const { return mRewardNum; }

private:
    friend class LayoutBindings<ResGambleLayer>;
    template <class F>
    static void forEachMember(ResGambleLayer& l, F&& f) {
        forEachTakeOutMember(l, f);
        f("mCostDiam", l.mCostDiam);
        f("mCostDiam2", l.mCostDiam2);
        f("mRewardNum", l.mRewardNum);
        f("mNextRewardNum", l.mNextRewardNum);
        f("mPro", l.mPro);
        f("mNextPro", l.mNextPro);
        f("mItemNotice", l.mItemNotice);
        f("mNextItemNotice", l.mNextItemNotice);
        f("mNext", l.mNext);
    }
    static const LayoutButton<ResGambleLayer> kButtons[];
    void onLayoutBound();

    void onGold(CCObject* sender, CCControlEvent event);
    void onWood(CCObject* sender, CCControlEvent event);
    void onDiamonds(CCObject* sender, CCControlEvent event);

    void takeResult(const std::vector<uint32_t>& ids) override;
    void showResult() override;
    bool isBurst(const char* name) const override;
    void turnCards() override;

    const char* m_lastBurst = "";
    CCBAnimationManager* m_effectAnimation = nullptr;  // retained
    ResGambleEffectNode* m_effect = nullptr;           // the layer's tree holds it

    CCLabelBMFont* mCostDiam = nullptr;  // the layer's tree holds these
    CCLabelBMFont* mCostDiam2 = nullptr;
    CCLabelBMFont* mRewardNum = nullptr;
    CCLabelBMFont* mNextRewardNum = nullptr;
    CCLabelBMFont* mPro = nullptr;
    CCLabelBMFont* mNextPro = nullptr;
    CCLabelTTF* mItemNotice = nullptr;
    CCLabelTTF* mNextItemNotice = nullptr;
    CCNode* mNext = nullptr;
};

class ResGambleLayerLoader : public UILoader<ResGambleLayer, CCLayerLoader, ResGambleLayerLoader> {
};
