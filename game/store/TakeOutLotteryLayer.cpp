#include "game/store/TakeOutLotteryLayer.h"

#include <cstring>
#include <string>

#include "engine/nodes/CCLabelBMFont.h"
#include "game/foundation/SimpleNetSession.h"

void TakeOutLotteryLayer::update(float dt) {
    const bool connected = SimpleNetSession::instance()->client().isConnected();
    if (m_cycle.update(dt, connected) == GambleCycle::Step::kShowResult) showResult();
    mBigPanel->setVisible(m_cycle.state() == GambleCycle::kShown);
}

void TakeOutLotteryLayer::completedAnimationSequenceNamed(const char* name) {
    if (std::strcmp(name, "transform") == 0) {
        m_cycle.transformEnded();
    } else if (isBurst(name) && m_cycle.burstEnded()) {
        turnCards();
    }
}

void TakeOutLotteryLayer::showLayoutBound(int32_t onePrice, int32_t tenPrice) {
    mBigPanel->setVisible(false);
    for (CCLabelBMFont* label : {mCostOne, mCostOne2})
        label->setString(std::to_string(onePrice).c_str());
    for (CCLabelBMFont* label : {mCostTen, mCostTen2})
        label->setString(std::to_string(tenPrice).c_str());
    setOpacity(kDim);
}

bool TakeOutLotteryLayer::drawSent(float revealSeconds) {
    const bool first = m_cycle.state() == GambleCycle::kOpened;
    m_cycle.drawSent(revealSeconds);
    if (!first) return false;
    mPanel->setVisible(false);
    playLayout("transform");
    return true;
}
