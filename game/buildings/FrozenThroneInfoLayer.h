#pragma once
#include <cstdint>
#include <string>

#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanelBindings.h"
#include "game/ui/UILoader.h"

// The frozen throne's panels. The information panel shows the stored level less one in its
// title (the icon is still the stored level's); the upgrade panel shows a bar of four stages,
// each drawn with an image of its own, in place of a capacity bar ("mGoldBG", no label).
class FrozenThroneInfoLayer : public BuildingPanelBindings<FrozenThroneInfoLayer> {
public:
    static FrozenThroneInfoLayer* create();
    FrozenThroneInfoLayer();

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class FrozeThroneUpgradeLayer : public BuildingPanelBindings<FrozeThroneUpgradeLayer> {
public:
    static constexpr int32_t kStageCount = 4;

    static FrozeThroneUpgradeLayer* create();
    FrozeThroneUpgradeLayer();

    // The bar image of a stage 1 to 4; "" for any other.
    static std::string stageBarImage(int32_t stage);
    // Draws the green bar of "mGoldBG" with the current stage's image at its share of the
    // count, the yellow one behind it likewise for the next stage. Stages are kept within 1 to
    // the count, so that each has an image; a bar whose image cannot be read keeps its sprite.
    void setStageBars(int32_t current, int32_t next, int32_t count);

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class FrozenThroneInfoLayerLoader
    : public UILoader<FrozenThroneInfoLayer, CCLayerLoader, FrozenThroneInfoLayerLoader> {};
class FrozeThroneUpgradeLayerLoader
    : public UILoader<FrozeThroneUpgradeLayer, CCLayerLoader, FrozeThroneUpgradeLayerLoader> {};
