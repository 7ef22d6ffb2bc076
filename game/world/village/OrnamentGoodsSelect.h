#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

// The ornament choice popup ("layout/interface/switch.ccbi"), opened when the preview of an
// ornament with a choice of appearances is confirmed. Stands in until the building panels
// come: it keeps what it was asked to offer; its entries and the OrnamentChangedEvent of the
// chosen appearance come with them.
class OrnamentGoodsSelect : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static OrnamentGoodsSelect* create();

    // The goods and the building kind whose appearances are offered.
    void setChoice(int32_t goodsId, int32_t kind, int32_t value);

    int32_t goodsId() const { return m_goodsId; }
    int32_t kind() const { return m_kind; }

private:
    int32_t m_goodsId = -1;
    int32_t m_kind = -1;
};

class OrnamentGoodsSelectLoader
    : public UILoader<OrnamentGoodsSelect, CCLayerLoader, OrnamentGoodsSelectLoader> {};
