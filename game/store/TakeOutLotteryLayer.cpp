/*
 * Carries a paid draw from its sending to the turning of the cards. drawSent starts the cycle, the
 * result event hands the items to the subclass, the frame update shows them once the cycle says
 * so, and the end of a burst animation turns the cards. All of these steps go through m_cycle,
 * which decides whether a step counts; the subclass supplies the reveal. Prices registered through
 * showPrice are recoloured on the same frame update.
 */
#include "game/store/TakeOutLotteryLayer.h"

#include <cstring>
#include <string>

#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/LotteryStore.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/hashName.h"
#include "game/ui/GoodsCard.h"

TakeOutLotteryLayer::TakeOutLotteryLayer(bool resource) : m_resource(resource) {
    subscribeAll(true);
}

TakeOutLotteryLayer::~TakeOutLotteryLayer() {
    subscribeAll(false);
}

void TakeOutLotteryLayer::subscribeAll(bool on) {
    // One table serves both subscribing and unsubscribing, so the destructor undoes exactly what
    // the constructor did.
    const std::pair<GameEventId, void (TakeOutLotteryLayer::*)(const GameEvent&)> events[] = {
        {TakeOutResultEvent::kId, &TakeOutLotteryLayer::onResult},
        {AnswerLostEvent::kId, &TakeOutLotteryLayer::onAnswerLost},
    };
    GameEventBus::instance()->setSubscribed(this, events, on);
}

void TakeOutLotteryLayer::onResult(const GameEvent& event) {
    const auto& result = static_cast<const TakeOutResultEvent&>(event);
    // Both kinds of lottery receive this event, so the flag is tested first: a result of the other
    // kind never reaches this layer's cycle.
    if (result.resource == m_resource && m_cycle.acceptResult()) takeResult(result.ids);
}

void TakeOutLotteryLayer::onAnswerLost(const GameEvent& event) {
    const char* answer =
        m_resource ? LotteryStore::kResourceTakeOutAnswer : LotteryStore::kTakeOutAnswer;
    if (static_cast<const AnswerLostEvent&>(event).answer == hashName(answer)) m_cycle.resultLost();
}

void TakeOutLotteryLayer::update(float dt) {
    if (m_cycle.update(dt) == GambleCycle::Step::kShowResult) showResult();
    mBigPanel->setVisible(m_cycle.state() == GambleCycle::kShown);
    colourPrices();
}

void TakeOutLotteryLayer::colourPrices() {
    for (const auto& [label, price] : m_prices) {
        const ccColor3B colour = GoodsCard::priceColour(
            ResourceMgr::instance()->isEnough(price.currency, price.amount, false));
        const ccColor3B now = label->getColor();
        // The label is touched only when its colour differs, since this runs every frame.
        if (now.r != colour.r || now.g != colour.g || now.b != colour.b) label->setColor(colour);
    }
}

void TakeOutLotteryLayer::completedAnimationSequenceNamed(const char* name) {
    if (std::strcmp(name, "transform") == 0) {
        m_cycle.transformEnded();
    } else if (isBurst(name) && m_cycle.burstEnded()) {
        turnCards();
    }
}

void TakeOutLotteryLayer::showLayoutBound(const Price& one, const Price& ten) {
    mBigPanel->setVisible(false);
    for (CCLabelBMFont* label : {mCostOne, mCostOne2}) showPrice(label, one);
    for (CCLabelBMFont* label : {mCostTen, mCostTen2}) showPrice(label, ten);
    setOpacity(kDim);
}

void TakeOutLotteryLayer::showPrice(CCLabelBMFont* label, const Price& price) {
    label->setString(std::to_string(price.amount).c_str());
    // Each call adds an entry and none is removed, so a label should be registered once; with two
    // prices it would be coloured by both in turn.
    m_prices.emplace_back(label, price);
    colourPrices();
}

bool TakeOutLotteryLayer::drawSent(float revealSeconds) {
    // Read before the cycle is told of the draw, because that call may move the state off kOpened
    // and a first draw would then look like a later one.
    const bool first = m_cycle.state() == GambleCycle::kOpened;
    m_cycle.drawSent(revealSeconds);
    if (!first) return false;
    mPanel->setVisible(false);
    playLayout("transform");
    return true;
}
