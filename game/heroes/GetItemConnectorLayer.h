#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The hint that tells how an item is got ("layout/interface/composeclew_04.ccbi"). Stands in
// until the hero screens come: an empty popup; the item and its button come with them.
class GetItemConnectorLayer : public PopLayer {
public:
    // A new autoreleased popup, or null.
    static GetItemConnectorLayer* create() {
        return UIFactory::createInitialised<GetItemConnectorLayer>();
    }
    // Keeps the item the hint is about.
    void setItem(int32_t itemId) { m_itemId = itemId; }
    int32_t itemId() const { return m_itemId; }

private:
    int32_t m_itemId = 0;
};

class GetItemConnectorLayerLoader
    : public UILoader<GetItemConnectorLayer, CCLayerLoader, GetItemConnectorLayerLoader> {};
