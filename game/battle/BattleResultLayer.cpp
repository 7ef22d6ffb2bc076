#include "game/battle/BattleResultLayer.h"

#include <cstring>

#include "engine/core/CCTrap.h"
#include "game/battle/CombatView.h"
#include "game/data/PlayerState.h"
#include "game/ui/CloudScene.h"
#include "game/ui/UIFactory.h"
#include "game/ui/VillageScene.h"

BattleResultLayer* BattleResultLayer::create() {
    return UIFactory::createInitialised<BattleResultLayer>();
}

void BattleResultLayer::setup(CombatView* view) {
    if (!view || getParent() != view) CC_TRAP("the battle result is set up under another view");
    m_view = view;
}

SEL_CCControlHandler BattleResultLayer::onResolveCCBCCControlSelector(CCObject* target,
                                                                      const char* selectorName) {
    if (target == this && std::strcmp(selectorName, "c_Btn_xinglvse1") == 0)
        return static_cast<SEL_CCControlHandler>(&BattleResultLayer::onReturn);
    return nullptr;
}

void BattleResultLayer::onReturn(CCObject*, CCControlEvent) {
    if (!m_view || m_view->phase() != CombatView::kEnded) return;
    CloudScene::enter(
        [] { return VillageScene::make(); },
        CloudScene::kCleanupOld | CloudScene::kThroughCloud | CloudScene::kNoReturnButton,
        [] { return PlayerState::instance()->settled != 0; });
}
