#include "game/battle/BattleRecordLayer.h"

#include "game/ui/UIFactory.h"

BattleRecordLayer* BattleRecordLayer::create() {
    return UIFactory::createInitialised<BattleRecordLayer>();
}

void BattleRecordLayer::showPage(int page) {
    m_page = page;
    setVisible(true);
    show(kDefaultDim);
}
