#pragma once
#include <array>
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/store/LotteryLayer.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CoverButton;
struct GameEvent;
class RewardIcon;

// The dice lottery ("layout/interface/exhaust.ccbi"): the six cells of the dice pool, numbered
// 1 to 6; the player pays diamonds, the layout plays "transform", the die rolls ("play1" of
// "layout/interface/dice.ccbi") until the server's result has come and the roll has lasted a
// second, the won cell is shown with the die's face for three seconds, then the new pool
// ("recover"). The draw goes out through LotteryStore, which grants the reward when the result
// arrives and posts it (LotteryResultEvent). A result the door gave up on (its AnswerLostEvent:
// the player is told there) ends the roll as the new pool does. The pool can be refreshed,
// and a countdown runs to the next 07:00 or 21:00 of the server clock. A layout without one of
// its members traps when read.
class NewGambleLayer : public LotteryLayer, public LayoutBindings<NewGambleLayer> {
public:
    enum State { kReady = 0, kTransform = 1, kRolling = 2, kShowing = 3 };
    static constexpr char kLayout[] = "layout/interface/exhaust.ccbi";
    static constexpr char kDiceLayout[] = "layout/interface/dice.ccbi";
    // The die's children: faces 1 to 6 by their numbers, and the rolling die.
    static constexpr int kRollingDieTag = 999;
    // The shortest roll, and how long the won cell is shown, in seconds.
    static constexpr float kShortestRoll = 1.0f;
    static constexpr float kShowWon = 3.0f;
    // The lobby level up to which the draw and the refresh are not offered.
    static constexpr int32_t kLowLobbyLevel = 3;
    static constexpr int kCells = 6;

    static NewGambleLayer* create();

    NewGambleLayer();
    ~NewGambleLayer() override;

    // Hides the prices and shows the low-level notice at lobby level kLowLobbyLevel or below.
    void open();
    // One paid draw, only while ready.
    void onDraw();

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void completedAnimationSequenceNamed(const char* name) override;

    int state() const { return m_state; }
    int kind() const { return m_kind; }
    // The die while the layer is entered (it takes the place of the layout's "mEft").
    CCNode* die() const { return mEft; }
    // How often the countdown's text was written: once a second, not once a frame.
    int countdownWrites() const { return m_countdownWrites; }

    std::array<RewardIcon*, kCells> mRewardIcon{};

    // Nodes of the layout that other screens and the tests read.
    CoverButton* closeButton() const { return mCloseBtn; }
    CCNode* diamondIcon() const { return mDiamIcon; }
    CCLabelTTF* freeRefreshesLabel() const { return mFreeNum; }
    CCNode* freePad() const { return mFreePad; }
    CCLabelBMFont* drawPriceLabel() const { return mGambleCost; }
    CCLabelBMFont* countdownLabel() const { return mRechargeTime; }
    CCLabelBMFont* refreshPriceLabel() const { return mRefreshCost; }

private:
    friend class LayoutBindings<NewGambleLayer>;
    template <class F>
    static void forEachMember(NewGambleLayer& l, F&& f) {
        static const char* const kCellNames[kCells] = {"mRewardIcon0", "mRewardIcon1",
                                                       "mRewardIcon2", "mRewardIcon3",
                                                       "mRewardIcon4", "mRewardIcon5"};
        for (size_t i = 0; i < l.mRewardIcon.size(); ++i) f(kCellNames[i], l.mRewardIcon[i]);
        f("mRechargeTime", l.mRechargeTime);
        f("mFreePad", l.mFreePad);
        f("mFreeNum", l.mFreeNum);
        f("mRefreshCostPad", l.mRefreshCostPad);
        f("mDiamIcon", l.mDiamIcon);
        f("mRefreshCost", l.mRefreshCost);
        f("mGamblePad", l.mGamblePad);
        f("mGambleCost", l.mGambleCost);
        f("mEftRoot", l.mEftRoot);
        f("mEft", l.mEft);
        f("show_cue", l.show_cue);
        f("mRefreshBtn", l.mRefreshBtn);
        f("mLanchBtn", l.mLanchBtn);
        f("mCloseBtn", l.mCloseBtn);
    }
    static const LayoutButton<NewGambleLayer> kButtons[];
    void onLayoutBound();

    void onRefresh(CCObject* sender, CCControlEvent event);
    void onGamble(CCObject* sender, CCControlEvent event);
    void onLotteryRefreshed(const GameEvent& event);
    void onLotteryResult(const GameEvent& event);
    void onAnswerLost(const GameEvent& event);
    void subscribeAll(bool on);

    void startRoll();
    void showDice();
    void recover();
    void refreshAll();
    void refreshCells();
    void refreshRefreshPanel();
    void refreshDrawCost();
    void refreshButtons();
    void refreshCountdown();
    // Shows only the die's face of the number (none for 0).
    void showFace(int number);
    void setPricesShown(bool shown);

    CCNode* mRefreshCostPad = nullptr;  // the layer's tree holds these
    CCNode* mGamblePad = nullptr;
    CCNode* mEftRoot = nullptr;
    CCNode* mEft = nullptr;
    CCNode* show_cue = nullptr;
    CoverButton* mRefreshBtn = nullptr;
    CoverButton* mLanchBtn = nullptr;
    int m_state = kReady;
    int m_kind = 0;
    bool m_resultReceived = false;
    uint32_t m_drawnRewardId = 0;
    float m_timer = 0;
    CCBAnimationManager* m_diceAnimation = nullptr;  // retained
    int m_countdownShown = -1;                       // the seconds the countdown shows
    int m_countdownWrites = 0;
    int m_buttonsShown = -1;  // the grey state of the two buttons as last set, bit 0 refresh

    CCLabelBMFont* mRechargeTime = nullptr;  // the layer's tree holds these
    CCNode* mFreePad = nullptr;
    CCLabelTTF* mFreeNum = nullptr;
    CCNode* mDiamIcon = nullptr;
    CCLabelBMFont* mRefreshCost = nullptr;
    CCLabelBMFont* mGambleCost = nullptr;
    CoverButton* mCloseBtn = nullptr;
};

class NewGambleLayerLoader : public UILoader<NewGambleLayer, CCLayerLoader, NewGambleLayerLoader> {
};
