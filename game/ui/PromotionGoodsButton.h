#pragma once
#include <cstdint>

#include "game/ui/GoodsCard.h"

// The store card of a promotion goods. For now it keeps its goods and shows itself, with nothing of
// its own: its faces, price and purchase come with the promotion goods.
class PromotionGoodsButton : public GoodsCard {
public:
    static PromotionGoodsButton* create();

    void setGoods(int32_t goodsId) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override {
        return false;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override {
        return nullptr;
    }
};

class PromotionGoodsButtonLoader
    : public UILoader<PromotionGoodsButton, CCNodeLoader, PromotionGoodsButtonLoader> {};
