#pragma once
#include "engine/extension/CCNodeLoader.h"
#include "game/store/GambleEffectNode.h"
#include "game/ui/UILoader.h"

// The reveal of a hero ten-draw ("layout/interface/takeoutaward_02.ccbi"): ten cards, turned
// one after the other, hidden ones included.
class GambleEffectNodeTen : public GambleEffectNode {
public:
    static constexpr int kCards = 10;

    static GambleEffectNodeTen* create();
    GambleEffectNodeTen() : GambleEffectNode(kCards) {}

    // Turns card 1 after total / 10 s, card 2 after twice that, and so on: eleven steps, the
    // last of which only advances.
    void flipAll(float totalSeconds);
    int flipIndex() const { return m_flipIndex; }

private:
    void flipNext();

    int m_flipIndex = 0;  // the next card to turn, from 0
};

class GambleEffectNodeTenLoader
    : public UILoader<GambleEffectNodeTen, CCNodeLoader, GambleEffectNodeTenLoader> {};
