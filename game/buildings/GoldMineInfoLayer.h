#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanelBindings.h"
#include "game/ui/UILoader.h"

// The panels of the resource buildings. The producers (gold mine, logging camp) show their
// stock against their capacity, their hit points and their production per hour against the
// top level; their information panels follow the stock every frame while open and keep the
// last values once the building is gone. The storages (gold storage, lumber storage) show the
// gold or wood the record holds against their capacity and their hit points as a full bar.

class ProducerInfoPanel : public BuildingPanelBindings<ProducerInfoPanel> {
public:
    void update(float dt) override;

protected:
    ProducerInfoPanel(int16_t type, const char* closeHandler);
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;

private:
    void showStock();

    int32_t m_capacity = 0;  // the max_reserve of the building's level, kept by refresh
};

class ProducerUpgradePanel : public BuildingPanelBindings<ProducerUpgradePanel> {
protected:
    explicit ProducerUpgradePanel(int16_t type);
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class StorageInfoPanel : public BuildingPanelBindings<StorageInfoPanel> {
protected:
    explicit StorageInfoPanel(int16_t type);
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class StorageUpgradePanel : public BuildingPanelBindings<StorageUpgradePanel> {
protected:
    explicit StorageUpgradePanel(int16_t type);
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;
};

class GoldMineInfoLayer : public ProducerInfoPanel {
public:
    static GoldMineInfoLayer* create();
    GoldMineInfoLayer();
};

class LoggingCampInfoLayer : public ProducerInfoPanel {
public:
    static LoggingCampInfoLayer* create();
    LoggingCampInfoLayer();
};

class GoldMineUpgradeLayer : public ProducerUpgradePanel {
public:
    static GoldMineUpgradeLayer* create();
    GoldMineUpgradeLayer();
};

class LoggingCampUpgradeLayer : public ProducerUpgradePanel {
public:
    static LoggingCampUpgradeLayer* create();
    LoggingCampUpgradeLayer();
};

class GoldStorageInfoLayer : public StorageInfoPanel {
public:
    static GoldStorageInfoLayer* create();
    GoldStorageInfoLayer();
};

class LumberStorageInfoLayer : public StorageInfoPanel {
public:
    static LumberStorageInfoLayer* create();
    LumberStorageInfoLayer();
};

class GoldStorageUpgradeLayer : public StorageUpgradePanel {
public:
    static GoldStorageUpgradeLayer* create();
    GoldStorageUpgradeLayer();
};

class LumberStorageUpgradeLayer : public StorageUpgradePanel {
public:
    static LumberStorageUpgradeLayer* create();
    LumberStorageUpgradeLayer();
};

class GoldMineInfoLayerLoader
    : public UILoader<GoldMineInfoLayer, CCLayerLoader, GoldMineInfoLayerLoader> {};
class LoggingCampInfoLayerLoader
    : public UILoader<LoggingCampInfoLayer, CCLayerLoader, LoggingCampInfoLayerLoader> {};
class GoldMineUpgradeLayerLoader
    : public UILoader<GoldMineUpgradeLayer, CCLayerLoader, GoldMineUpgradeLayerLoader> {};
class LoggingCampUpgradeLayerLoader
    : public UILoader<LoggingCampUpgradeLayer, CCLayerLoader, LoggingCampUpgradeLayerLoader> {};
class GoldStorageInfoLayerLoader
    : public UILoader<GoldStorageInfoLayer, CCLayerLoader, GoldStorageInfoLayerLoader> {};
class LumberStorageInfoLayerLoader
    : public UILoader<LumberStorageInfoLayer, CCLayerLoader, LumberStorageInfoLayerLoader> {};
class GoldStorageUpgradeLayerLoader
    : public UILoader<GoldStorageUpgradeLayer, CCLayerLoader, GoldStorageUpgradeLayerLoader> {};
class LumberStorageUpgradeLayerLoader
    : public UILoader<LumberStorageUpgradeLayer, CCLayerLoader, LumberStorageUpgradeLayerLoader> {};
