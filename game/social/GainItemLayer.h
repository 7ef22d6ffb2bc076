#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The popup that announces an item the player was given ("layout/interface/hddj.ccbi"). Stands
// in until the reward screens come: it keeps the item and shows itself; the item's name and
// cell come with them.
class GainItemLayer : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static GainItemLayer* create() { return UIFactory::createInitialised<GainItemLayer>(); }

    // Shows the item, with the ordinary dim.
    void setItem(int32_t itemId) {
        m_itemId = itemId;
        show(kDefaultDim);
    }
    int32_t itemId() const { return m_itemId; }

private:
    int32_t m_itemId = -1;  // none
};

class GainItemLayerLoader : public UILoader<GainItemLayer, CCLayerLoader, GainItemLayerLoader> {};
