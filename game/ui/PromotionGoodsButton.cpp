#include "game/ui/PromotionGoodsButton.h"

#include "game/ui/UIFactory.h"

PromotionGoodsButton* PromotionGoodsButton::create() {
    return UIFactory::createInitialised<PromotionGoodsButton>();
}

void PromotionGoodsButton::setGoods(int32_t goodsId) {
    m_goodsId = goodsId;
    setVisible(true);
}
