/*
 * Switches the bundle variable to DATA_SOURCE_DIR, loads four shared table singletons in the
 * constructor, and undoes both in the destructor.
 */
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/CCFileUtils.h"
#include "engine/platform/CCPlatformDirectories.h"
#include "game/data/BuildingData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/InstanceData.h"
#include "game/data/SoldierData.h"

// The sample data's tables with which the loopback server settles battles (units, buildings,
// soldiers, the campaign), read as the game reads its bundle; gone after the test.
class SampleSettlementTables {
public:
    SampleSettlementTables() {
        if (const char* bundle = std::getenv(CCPlatformDirectories::kBundleVariable))
            m_bundle = bundle;
        // The final 1 makes setenv overwrite a value that is already there; the old one was saved
        // just above.
        setenv(CCPlatformDirectories::kBundleVariable, DATA_SOURCE_DIR, 1);
        CCFileUtils::purgeFileUtils();
        CombatUnitData::instance()->load();
        BuildingData::instance()->load();
        SoldierData::instance()->load();
        InstanceData::instance()->load();
    }
    ~SampleSettlementTables() {
        CombatUnitData::instance()->clear();
        // BuildingData is the same singleton that SamplePriceTables loads, so if the two objects
        // overlap, the first to go empties it for the other.
        BuildingData::instance()->clear();
        SoldierData::instance()->clear();
        InstanceData::instance()->clear();
        CCFileUtils::purgeFileUtils();
        if (m_bundle)
            setenv(CCPlatformDirectories::kBundleVariable, m_bundle->c_str(), 1);
        else
            unsetenv(CCPlatformDirectories::kBundleVariable);
    }
    SampleSettlementTables(const SampleSettlementTables&) = delete;
    SampleSettlementTables& operator=(const SampleSettlementTables&) = delete;

private:
    // No value means the variable was unset before, which the destructor treats differently from a
    // variable set to empty text.
    std::optional<std::string> m_bundle;
};
