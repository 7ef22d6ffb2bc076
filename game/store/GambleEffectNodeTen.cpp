#include "game/store/GambleEffectNodeTen.h"

#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "game/store/GambleCard.h"
#include "game/ui/UIFactory.h"

GambleEffectNodeTen* GambleEffectNodeTen::create() {
    return UIFactory::createUninitialised<GambleEffectNodeTen>();
}

void GambleEffectNodeTen::flipAll(float totalSeconds) {
    m_flipIndex = 0;
    runAction(CCRepeat::create(
        CCSequence::createWithTwoActions(
            CCDelayTime::create(totalSeconds / kCards),
            CCCallFunc::create(this, callfunc_selector(GambleEffectNodeTen::flipNext))),
        kCards + 1));
}

void GambleEffectNodeTen::flipNext() {
    if (m_flipIndex < kCards) card(static_cast<size_t>(m_flipIndex) + 1)->flip();
    ++m_flipIndex;
}
