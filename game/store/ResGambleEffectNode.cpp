/*
 * Turns the result's cards one by one or all together; setItems must come first, since its count
 * limits both.
 */
#include "game/store/ResGambleEffectNode.h"

#include <algorithm>

#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "game/store/GambleCard.h"
#include "game/ui/UIFactory.h"

ResGambleEffectNode* ResGambleEffectNode::create() {
    return UIFactory::createUninitialised<ResGambleEffectNode>();
}

void ResGambleEffectNode::setItems(const std::vector<uint32_t>& ids) {
    GambleEffectNode::setItems(ids);
    // Twelve ids would still count as ten, so card() is never asked for a number past the last
    // card.
    m_shownCount = static_cast<uint32_t>(std::min<size_t>(ids.size(), kCards));
}

void ResGambleEffectNode::flipAll(float totalSeconds) {
    m_flipIndex = 0;
    // The turns are spread over the shown cards: without one there is nothing to spread.
    if (m_shownCount == 0) return;
    // With 4 cards and 2 s, flips come at 0.5, 1, 1.5 and 2 s; the fifth step only raises the
    // index.
    runAction(CCRepeat::create(
        CCSequence::createWithTwoActions(
            CCDelayTime::create(totalSeconds / static_cast<float>(m_shownCount)),
            CCCallFunc::create(this, callfunc_selector(ResGambleEffectNode::flipNext))),
        m_shownCount + 1));
}

void ResGambleEffectNode::flipNext() {
    // The index starts at 0, the cards at 1.
    if (m_flipIndex < m_shownCount) card(m_flipIndex + 1)->flip();
    ++m_flipIndex;
}

void ResGambleEffectNode::flipShown() {
    for (uint32_t k = 1; k <= m_shownCount; ++k) card(k)->flip();
}

void ResGambleEffectNode::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    // The base runs first, before the cards are used.
    GambleEffectNode::onNodeLoaded(node, nodeLoader);
    for (size_t k = 1; k <= cardCount(); ++k) card(k)->flip();
}
