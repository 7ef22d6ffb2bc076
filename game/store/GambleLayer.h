#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/store/TakeOutLotteryLayer.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelTTF;
class GambleEffectNodeOne;
class GambleEffectNodeTen;

// The hero lottery ("layout/interface/takeoutaward_01.ccbi"): the player pays diamonds for a
// ten-draw (from lobby level 5) of items the server chooses; the layout plays "transform" while
// the request is out, and the result bursts open on the ten cards of the reveal
// ("layout/interface/takeoutaward_02.ccbi"), which turn one after the other. The single draw
// and its reveal ("layout/interface/takeoutaward_03.ccbi") are kept but not offered. The items
// themselves reach the bag through ItemManager. The draw cycle and the reveals' reading are
// TakeOutLotteryLayer's; a layout without one of the layer's members traps when read.
class GambleLayer : public TakeOutLotteryLayer, public LayoutBindings<GambleLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/takeoutaward_01.ccbi";
    static constexpr char kTenLayout[] = "layout/interface/takeoutaward_02.ccbi";
    static constexpr char kOneLayout[] = "layout/interface/takeoutaward_03.ccbi";
    static constexpr int32_t kSinglePrice = 200;
    // Where the prices message puts the ten-draw's diamonds.
    static constexpr size_t kTenDrawPrice = 0;
    // The lobby level above which the ten-draw is offered.
    static constexpr int32_t kTenDrawLobbyLevel = 4;
    // How long the cards of a single draw and of a ten-draw turn, in seconds, and the span
    // over which the ten cards start turning.
    static constexpr float kSingleReveal = 0.3f;
    static constexpr float kTenReveal = 1.3f;
    static constexpr float kTenFlipSpan = 1.0f;

    static GambleLayer* create();
    GambleLayer();
    ~GambleLayer() override;

    // Offers the ten-draw alone, enabled above kTenDrawLobbyLevel, and shows the layer.
    void open();
    void onDrawOne();
    void onDrawTen();

    void onExit() override;

    GambleEffectNodeOne* oneEffect() const { return m_oneEffect; }
    GambleEffectNodeTen* tenEffect() const { return m_tenEffect; }

    // Nodes of the layout that other screens and the tests read.
    CCLabelTTF* firstAchievementLabel() const { return mFirstAchievementNotice; }
    CCLabelTTF* firstDrawLabel() const { return mFirstNotice; }
    CCLabelTTF* limitLabel() const { return mLimitNotice; }
    CCNode* oneDrawRoot() const { return mTakeOneRoot; }
    CCNode* oneDrawRoot2() const { return mTakeOneRoot2; }
    CCNode* tenDrawRoot() const { return mTakeTenRoot; }
    CCControlButton* tenDrawButton() const { return ten_button; }

private:
    friend class LayoutBindings<GambleLayer>;
    template <class F>
    static void forEachMember(GambleLayer& l, F&& f) {
        forEachTakeOutMember(l, f);
        f("mLimitNotice", l.mLimitNotice);
        f("mTakeOneRoot", l.mTakeOneRoot);
        f("mTakeOneRoot2", l.mTakeOneRoot2);
        f("mTakeTenRoot", l.mTakeTenRoot);
        f("mTakeTenRoot2", l.mTakeTenRoot2);
        f("ten_button", l.ten_button);
        f("mFirstNotice", l.mFirstNotice);
        f("mFirstAchievementNotice", l.mFirstAchievementNotice);
    }
    static const LayoutButton<GambleLayer> kButtons[];
    void onLayoutBound();

    void onLanchOne(CCObject* sender, CCControlEvent event);
    void onLanchTen(CCObject* sender, CCControlEvent event);

    void startDraw(bool single, float revealSeconds);
    void takeResult(const std::vector<uint32_t>& ids) override;
    void showResult() override;
    bool isBurst(const char* name) const override;
    void turnCards() override;
    // Reads a reveal layout onto the layer (TakeOutLotteryLayer::readReveal).
    template <class Effect>
    Effect* readEffect(const char* layout, CCBAnimationManager*& player);
    void releaseEffectPlayers();

    CCNode* mTakeTenRoot2 = nullptr;  // the layer's tree holds it
    bool m_single = true;
    CCBAnimationManager* m_oneAnimation = nullptr;  // retained
    CCBAnimationManager* m_tenAnimation = nullptr;  // retained
    GambleEffectNodeOne* m_oneEffect = nullptr;     // the layer's tree holds them
    GambleEffectNodeTen* m_tenEffect = nullptr;

    CCLabelTTF* mLimitNotice = nullptr;  // the layer's tree holds these
    CCNode* mTakeOneRoot = nullptr;
    CCNode* mTakeOneRoot2 = nullptr;
    CCNode* mTakeTenRoot = nullptr;
    CCControlButton* ten_button = nullptr;
    CCLabelTTF* mFirstNotice = nullptr;
    CCLabelTTF* mFirstAchievementNotice = nullptr;
};

class GambleLayerLoader : public UILoader<GambleLayer, CCLayerLoader, GambleLayerLoader> {};
