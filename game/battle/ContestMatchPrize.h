#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The contest prize box. So far what the main HUD asks of it: filling, counted; what the rank
// earns and its claim come with the contest screens.
class ContestMatchPrize : public PopLayer {
public:
    // A new autoreleased box, or null.
    static ContestMatchPrize* create() { return UIFactory::createInitialised<ContestMatchPrize>(); }

    void fill() { ++m_fills; }
    int fills() const { return m_fills; }

private:
    int m_fills = 0;
};

class ContestMatchPrizeLoader
    : public UILoader<ContestMatchPrize, CCLayerLoader, ContestMatchPrizeLoader> {};
