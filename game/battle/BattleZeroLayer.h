#pragma once
#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/UILoader.h"

class CombatView;

// The attack's heads-up layer ("layout/interface/zd_xg.ccbi"), bound to its view. So far it
// keeps what the view tells it after building the world: which price the next opponent costs
// and whether the battle is a contest; its buttons and counters come with the battle HUD.
class BattleZeroLayer : public CCLayer {
public:
    // A new autoreleased layer, or null.
    static BattleZeroLayer* create();

    // Binds the layer to the view whose child it is; a layer that is no child of the view, or
    // one bound already, is a programming error and traps.
    void bind(CombatView* view);
    // The next opponent's price: diamonds for a generated opponent, else gold.
    void setNextCost(bool generatedOpponent) { m_nextCostInDiamonds = generatedOpponent; }
    void setContestMode(bool contest) { m_contestMode = contest; }

    CombatView* view() const { return m_view; }
    bool nextCostInDiamonds() const { return m_nextCostInDiamonds; }
    bool contestMode() const { return m_contestMode; }

private:
    CombatView* m_view = nullptr;  // the parent
    bool m_nextCostInDiamonds = false;
    bool m_contestMode = false;
};

class BattleZeroLayerLoader
    : public UILoader<BattleZeroLayer, CCLayerLoader, BattleZeroLayerLoader> {};
