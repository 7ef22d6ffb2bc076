#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The soldier research panel ("layout/interface/sbsx_01.ccbi") of a research lab. Stands in
// until the research screens come: it keeps the lab it was shown for.
class SoldierUpgradeLayer : public PopLayer {
public:
    static SoldierUpgradeLayer* create() {
        return UIFactory::createInitialised<SoldierUpgradeLayer>();
    }

    void showFor(int32_t labId) { m_labId = labId; }
    int32_t labId() const { return m_labId; }

private:
    int32_t m_labId = -1;
};

class SoldierUpgradeLayerLoader
    : public UILoader<SoldierUpgradeLayer, CCLayerLoader, SoldierUpgradeLayerLoader> {};
