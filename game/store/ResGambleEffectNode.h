#pragma once
#include <cstdint>

#include "engine/extension/CCNodeLoader.h"
#include "game/store/GambleEffectNode.h"
#include "game/ui/UILoader.h"

// The reveal of the resource lottery ("layout/interface/resraffle_02.ccbi"): ten cards, turned
// once at load so that they rest on their cover; a reveal turns only the cards of the last
// result, and the next draw turns them back first.
class ResGambleEffectNode : public GambleEffectNode {
public:
    static constexpr int kCards = 10;

    static ResGambleEffectNode* create();
    ResGambleEffectNode() : GambleEffectNode(kCards) {}

    // Also keeps how many ids there were (at most ten).
    void setItems(const std::vector<uint32_t>& ids) override;
    // Turns the shown cards over total seconds: one every total / shownCount s, shownCount + 1
    // steps, the last of which only advances. After an empty result nothing turns.
    void flipAll(float totalSeconds);
    // Turns each shown card at once.
    void flipShown();

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    uint32_t shownCount() const { return m_shownCount; }
    uint32_t flipIndex() const { return m_flipIndex; }

private:
    void flipNext();

    uint32_t m_flipIndex = 0;
    uint32_t m_shownCount = 0;
};

class ResGambleEffectNodeLoader
    : public UILoader<ResGambleEffectNode, CCNodeLoader, ResGambleEffectNodeLoader> {};
