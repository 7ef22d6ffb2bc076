/*
 * Creates the popup and stores what it is to offer; both stored values are -1 until setChoice
 * runs.
 */
#include "game/world/village/OrnamentGoodsSelect.h"

#include "game/ui/UIFactory.h"

OrnamentGoodsSelect* OrnamentGoodsSelect::create() {
    return UIFactory::createInitialised<OrnamentGoodsSelect>();
}

// The third value is not kept.
void OrnamentGoodsSelect::setChoice(int32_t goodsId, int32_t kind, int32_t) {
    m_goodsId = goodsId;
    m_kind = kind;
}
