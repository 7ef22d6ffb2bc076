/*
 * Points the bundle variable at DATA_SOURCE_DIR for the lifetime of one object, fills five shared
 * table singletons from there, and on destruction empties them and puts the variable back.
 */
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/CCFileUtils.h"
#include "engine/platform/CCPlatformDirectories.h"
#include "game/data/BuildingData.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/StoreData.h"
#include "game/data/UpgradeSoldierData.h"

// The sample data's price tables (buildings, store, items, soldier research, heroes), read as the
// game reads its bundle; gone after the test.
class SamplePriceTables {
public:
    SamplePriceTables() {
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // has run.
        if (const char* bundle = std::getenv(CCPlatformDirectories::kBundleVariable))
            m_bundle = bundle;
        setenv(CCPlatformDirectories::kBundleVariable, DATA_SOURCE_DIR, 1);
        CCFileUtils::purgeFileUtils();
        BuildingData::instance()->load();
        StoreData::instance()->load();
        ItemData::instance()->load();
        UpgradeSoldierData::instance()->load();
        HeroData::instance()->load();
    }
    ~SamplePriceTables() {
        BuildingData::instance()->clear();
        StoreData::instance()->clear();
        ItemData::instance()->clear();
        UpgradeSoldierData::instance()->clear();
        HeroData::instance()->clear();
        CCFileUtils::purgeFileUtils();
        if (m_bundle)
            setenv(CCPlatformDirectories::kBundleVariable, m_bundle->c_str(), 1);
        else
            unsetenv(CCPlatformDirectories::kBundleVariable);
    }
    // A copy's destructor would empty the shared tables while the first object still needs them.
    SamplePriceTables(const SamplePriceTables&) = delete;
    SamplePriceTables& operator=(const SamplePriceTables&) = delete;

private:
    // Empty if the variable was not set at all, so that the destructor unsets it rather than
    // leaving an empty value.
    std::optional<std::string> m_bundle;
};
