#include "game/heroes/ConvertLayer.h"

#include "engine/core/CCCommon.h"

void ConvertLayer::showFor(int32_t itemId) {
    m_itemId = itemId;
    show(kDefaultDim);
}

void ConvertLayer::compose(int32_t itemId) {
    CCLog("ConvertLayer: compose of item %d asked", itemId);
}
