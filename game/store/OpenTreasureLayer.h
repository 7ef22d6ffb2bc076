#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The offer of a paid treasure chest ("layout/interface/storehouse.ccbi"). Stands in until the
// chest popup comes: it keeps the chest and its kind, and opens nothing.
class OpenTreasureLayer : public PopLayer {
public:
    static OpenTreasureLayer* create() { return UIFactory::createInitialised<OpenTreasureLayer>(); }

    void setChest(int32_t chestId, int32_t kind) {
        m_chestId = chestId;
        m_kind = kind;
    }
    int32_t chestId() const { return m_chestId; }
    int32_t kind() const { return m_kind; }

private:
    int32_t m_chestId = -1;
    int32_t m_kind = -1;
};

class OpenTreasureLayerLoader
    : public UILoader<OpenTreasureLayer, CCLayerLoader, OpenTreasureLayerLoader> {};
