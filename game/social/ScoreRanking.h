#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The contest's score ranking board. So far only the popup the main HUD opens; its rows, the
// player's rank and the visits come with the ranking board.
class ScoreRanking : public PopLayer {
public:
    // A new autoreleased board, or null.
    static ScoreRanking* create() { return UIFactory::createInitialised<ScoreRanking>(); }
};

class ScoreRankingLoader : public UILoader<ScoreRanking, CCLayerLoader, ScoreRankingLoader> {};
