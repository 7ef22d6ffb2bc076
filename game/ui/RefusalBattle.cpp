#include "game/ui/RefusalBattle.h"

#include "game/ui/UIFactory.h"

RefusalBattle* RefusalBattle::create() {
    return UIFactory::createInitialised<RefusalBattle>();
}

void RefusalBattle::setGoods(int32_t goodsId) {
    m_goodsId = goodsId;
    setVisible(true);
}
