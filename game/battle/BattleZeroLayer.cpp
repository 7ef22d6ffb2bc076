#include "game/battle/BattleZeroLayer.h"

#include "engine/core/CCTrap.h"
#include "game/battle/CombatView.h"
#include "game/ui/UIFactory.h"

BattleZeroLayer* BattleZeroLayer::create() {
    return UIFactory::createInitialised<BattleZeroLayer>();
}

void BattleZeroLayer::bind(CombatView* view) {
    if (!view || getParent() != view) CC_TRAP("the battle HUD is bound to a view it is not under");
    if (m_view) CC_TRAP("the battle HUD is bound twice");
    m_view = view;
}
