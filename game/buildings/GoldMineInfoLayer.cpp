/*
 * Fills the panels of the gold mine, the logging camp and the two storages. Four shared panels do
 * the work, one for each pairing of producer or storage with information or upgrade; the small
 * classes at the end pick the building type and, for the producers' information, the close
 * handler. The producers' information panel also redraws its stock from update, which relies on an
 * earlier fill, since fill stores the capacity the stock is measured against.
 */
#include "game/buildings/GoldMineInfoLayer.h"

#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/ui/UIFactory.h"

namespace {

const char* const kClose = "mOnClickedClose";
const char* const kUpgrade = "mOnClickedUpgrade";

}  // namespace

// The null last entry stands where the upgrade panels name their upgrade handler.
ProducerInfoPanel::ProducerInfoPanel(int16_t type, const char* closeHandler)
    : BuildingPanelBindings(
          {{type},
           {"mTitle", "mIcon", "mGold", "mGoldBG", "mHP", "mHPBG", "mGene", "mGeneBG", "mDesc"},
           closeHandler,
           nullptr}) {}

void ProducerInfoPanel::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    const int32_t top = entry.levelCount();
    BuildingData* table = BuildingData::instance();
    // Stored before showStock, which reads it for both the bar and the label.
    m_capacity = valueAt(entry, building.level, &BuildingLevelInfo::max_reserve);
    showStock();
    const int32_t hp = valueAt(entry, building.level, &BuildingLevelInfo::max_hp);
    // Measured against the top level, unlike the storages' full bar: 400 hit points where the top
    // level has 1000 are two fifths, and a building at the top level has a full bar.
    setBar(kHpBar, static_cast<float>(hp),
           static_cast<float>(valueAt(entry, top, &BuildingLevelInfo::max_hp)));
    setText(mHP, std::to_string(hp));
    const int32_t perHour = table->outputPerHour(building.kind, building.level);
    setBar(kGeneBar, static_cast<float>(perHour),
           static_cast<float>(table->outputPerHour(building.kind, top)));
    setText(mGene, std::to_string(perHour) + "/h");
}

void ProducerInfoPanel::update(float) {
    // The -1 test comes first, as the cast would turn -1 into 4294967295 and look up that id. When
    // the building is not found, the bar and label are left alone.
    if (buildingId() == -1 ||
        !PlayerState::instance()->findBuilding(static_cast<uint32_t>(buildingId())))
        return;
    // Only the stock is read again; capacity, hit points and hourly output wait for the next fill.
    showStock();
}

void ProducerInfoPanel::showStock() {
    // Asks by the panel's own id, not by the record given to fill, so the id must be set before
    // fill runs. One reading feeds both bar and label, which keeps them in agreement.
    const int32_t produced = ResourceMgr::instance()->producedAmount(buildingId(), 0);
    setBar(kGoldBar, static_cast<float>(produced), static_cast<float>(m_capacity));
    setText(mGold, ofText(produced, m_capacity));
}

ProducerUpgradePanel::ProducerUpgradePanel(int16_t type)
    : BuildingPanelBindings(
          {{type},
           {"mTitle", "mIcon", "mCostTime", "mGold", "mGoldBG", "mHP", "mHPBG", "mGene", "mGeneBG",
            "mDesc", "mCost", "mLobbyLevel", "mCostType", "mBtn"},
           kClose,
           kUpgrade}) {}

void ProducerUpgradePanel::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    setColumnPair(kGoldBar, mGold, entry, building.level, &BuildingLevelInfo::max_reserve);
    setColumnPair(kHpBar, mHP, entry, building.level, &BuildingLevelInfo::max_hp);
    BuildingData* table = BuildingData::instance();
    // Hourly output is asked of the table by kind and level instead of being read as a level
    // column, so the values for this level, the next and the top one are passed one by one.
    setPair(kGeneBar, mGene, table->outputPerHour(building.kind, building.level),
            table->outputPerHour(building.kind, building.level + 1),
            table->outputPerHour(building.kind, entry.levelCount()), "(", ")/h");
}

StorageInfoPanel::StorageInfoPanel(int16_t type)
    : BuildingPanelBindings({{type},
                             {"mTitle", "mIcon", "mGold", "mGoldBG", "mHP", "mHPBG", "mDesc"},
                             kClose,
                             nullptr}) {}

void StorageInfoPanel::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    // Any type other than the gold storage reads wood, so a further storage type with another
    // resource would need its own case here.
    const uint32_t stock =
        building.kind == PlayerState::kGoldStorage ? building.gold : building.wood;
    const int32_t capacity = valueAt(entry, building.level, &BuildingLevelInfo::max_reserve);
    // This class has no update of its own, so the stock stands as it was at the last fill.
    setBar(kGoldBar, static_cast<float>(stock), static_cast<float>(capacity));
    setText(mGold, ofText(stock, capacity));
    setFullBar(kHpBar, mHP, valueAt(entry, building.level, &BuildingLevelInfo::max_hp));
}

StorageUpgradePanel::StorageUpgradePanel(int16_t type)
    : BuildingPanelBindings({{type},
                             {"mTitle", "mIcon", "mCostTime", "mGold", "mGoldBG", "mHP", "mHPBG",
                              "mDesc", "mCost", "mBtn", "mCostType", "mLobbyLevel"},
                             kClose,
                             kUpgrade}) {}

void StorageUpgradePanel::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    setColumnPair(kGoldBar, mGold, entry, building.level, &BuildingLevelInfo::max_reserve);
    setColumnPair(kHpBar, mHP, entry, building.level, &BuildingLevelInfo::max_hp);
}

GoldMineInfoLayer::GoldMineInfoLayer() : ProducerInfoPanel(PlayerState::kGoldMine, kClose) {}
GoldMineInfoLayer* GoldMineInfoLayer::create() {
    return UIFactory::createInitialised<GoldMineInfoLayer>();
}

// This panel's close handler is "mOnClickClose", not the "mOnClickedClose" of the others here,
// which is why ProducerInfoPanel takes the name as a parameter.
LoggingCampInfoLayer::LoggingCampInfoLayer()
    : ProducerInfoPanel(PlayerState::kLoggingCamp, "mOnClickClose") {}
LoggingCampInfoLayer* LoggingCampInfoLayer::create() {
    return UIFactory::createInitialised<LoggingCampInfoLayer>();
}

GoldMineUpgradeLayer::GoldMineUpgradeLayer() : ProducerUpgradePanel(PlayerState::kGoldMine) {}
GoldMineUpgradeLayer* GoldMineUpgradeLayer::create() {
    return UIFactory::createInitialised<GoldMineUpgradeLayer>();
}

LoggingCampUpgradeLayer::LoggingCampUpgradeLayer()
    : ProducerUpgradePanel(PlayerState::kLoggingCamp) {}
LoggingCampUpgradeLayer* LoggingCampUpgradeLayer::create() {
    return UIFactory::createInitialised<LoggingCampUpgradeLayer>();
}

GoldStorageInfoLayer::GoldStorageInfoLayer() : StorageInfoPanel(PlayerState::kGoldStorage) {}
GoldStorageInfoLayer* GoldStorageInfoLayer::create() {
    return UIFactory::createInitialised<GoldStorageInfoLayer>();
}

LumberStorageInfoLayer::LumberStorageInfoLayer() : StorageInfoPanel(PlayerState::kWoodStorage) {}
LumberStorageInfoLayer* LumberStorageInfoLayer::create() {
    return UIFactory::createInitialised<LumberStorageInfoLayer>();
}

GoldStorageUpgradeLayer::GoldStorageUpgradeLayer()
    : StorageUpgradePanel(PlayerState::kGoldStorage) {}
GoldStorageUpgradeLayer* GoldStorageUpgradeLayer::create() {
    return UIFactory::createInitialised<GoldStorageUpgradeLayer>();
}

LumberStorageUpgradeLayer::LumberStorageUpgradeLayer()
    : StorageUpgradePanel(PlayerState::kWoodStorage) {}
LumberStorageUpgradeLayer* LumberStorageUpgradeLayer::create() {
    return UIFactory::createInitialised<LumberStorageUpgradeLayer>();
}
