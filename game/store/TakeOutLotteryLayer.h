#pragma once
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/store/GambleCycle.h"
#include "game/store/LotteryLayer.h"
#include "game/ui/readWithLoaders.h"

class CCNodeLoader;
struct GameEvent;

// What the hero and the resource lotteries share: the draw cycle (GambleCycle) run once a
// frame, the panel that hides while the layout plays "transform" on the first draw, the big
// panel shown with a result, the two pairs of price labels of their layouts, and reveals read
// from layouts of their own. A subclass shows the result (showResult), names the sequences its
// reveal bursts with (isBurst) and turns the cards when a burst ends (turnCards). Its draws go
// out through LotteryStore; their results come as TakeOutResultEvent, and a result the door
// gave up on (AnswerLostEvent of the lottery's answer, the player told there) ends the wait.
// A tap outside the panel leaves the layer open.
class TakeOutLotteryLayer : public LotteryLayer {
public:
    int state() const { return m_cycle.state(); }

    void update(float dt) override;
    void onTouchOutside() override {}
    void completedAnimationSequenceNamed(const char* name) override;

    // Nodes of the layout that the tests read.
    CCNode* panel() const { return mPanel; }
    CCNode* bigPanel() const { return mBigPanel; }
    CCLabelBMFont* oneDrawPriceLabel() const { return mCostOne; }
    CCLabelBMFont* oneDrawPriceLabel2() const { return mCostOne2; }
    CCLabelBMFont* tenDrawPriceLabel() const { return mCostTen; }
    CCLabelBMFont* tenDrawPriceLabel2() const { return mCostTen2; }

protected:
    using Loaders = std::initializer_list<std::pair<const char*, CCNodeLoader*>>;

    // resource: whether the layer is the resource lottery (its results and its answer).
    explicit TakeOutLotteryLayer(bool resource);
    ~TakeOutLotteryLayer() override;

    // The members every take-out layout binds, for the subclass's forEachMember.
    template <class F>
    static void forEachTakeOutMember(TakeOutLotteryLayer& l, F&& f) {
        f("mPanel", l.mPanel);
        f("mBigPanel", l.mBigPanel);
        f("mCostOne", l.mCostOne);
        f("mCostOne2", l.mCostOne2);
        f("mCostTen", l.mCostTen);
        f("mCostTen2", l.mCostTen2);
    }

    // An amount of a currency (a resource type of ResourceMgr).
    struct Price {
        int32_t currency;
        int32_t amount;
    };
    // Once the layout is bound: the big panel hidden until a result, the first pair of price
    // labels showing the first price and the second the other, the layer dimmed.
    void showLayoutBound(const Price& one, const Price& ten);
    // The label shows the price: red, as the store's prices are, while the player cannot pay
    // it, checked each frame.
    void showPrice(CCLabelBMFont* label, const Price& price);
    // A paid draw went out, its reveal lasting revealSeconds: the first one of the layer hides
    // the panel and plays "transform" (true); a later one leaves both alone (false).
    bool drawSent(float revealSeconds);

    // Reads a reveal layout with the loaders onto the layer, hidden, and holds its player in
    // the slot; null (logged, the draws then go on unseen) when it cannot be read.
    template <class Reveal>
    Reveal* readReveal(Loaders loaders, const char* layout, CCBAnimationManager*& player) {
        CCBAnimationManager* manager = nullptr;
        auto* reveal =
            dynamic_cast<Reveal*>(readWithLoaders(loaders, layout, nullptr, 0, &manager));
        if (!reveal || !manager) {
            CCLog("the lottery's reveal %s cannot be read; its draws are not seen", layout);
            return nullptr;
        }
        addChild(reveal);
        reveal->setVisible(false);
        holdPlayer(player, manager);
        return reveal;
    }

    virtual void showResult() = 0;
    virtual bool isBurst(const char* name) const = 0;
    virtual void turnCards() = 0;
    // The items of the awaited draw, handed to the reveal before it shows.
    virtual void takeResult(const std::vector<uint32_t>& ids) = 0;

    GambleCycle m_cycle;

private:
    void onResult(const GameEvent& event);
    void onAnswerLost(const GameEvent& event);
    void subscribeAll(bool on);
    // Each shown price in the colour of whether the player can pay it.
    void colourPrices();

    bool m_resource;
    std::vector<std::pair<CCLabelBMFont*, Price>> m_prices;  // labels of the layer's tree
    CCNode* mPanel = nullptr;                                // the layer's tree holds these
    CCNode* mBigPanel = nullptr;
    CCLabelBMFont* mCostOne = nullptr;
    CCLabelBMFont* mCostOne2 = nullptr;
    CCLabelBMFont* mCostTen = nullptr;
    CCLabelBMFont* mCostTen2 = nullptr;
};
