/*
 * Checks how tables registered by name are built, loaded, reloaded and destroyed as a set.
 * Registrations put a creator into a registry, DataTableSet::build creates the tables from it, and
 * loadAll and reloadAll then run over them. Probe tables note each step in a shared journal, which
 * makes the order visible. ArmsData is a working table that reads the config fixtures through
 * Config, used to follow a language change from the files to its records.
 */
#include "game/foundation/DataTableSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/data/Config.h"
#include "game/data/LanguageDirectory.h"
#include "game/foundation/DataTableRegistry.h"
#include "game/foundation/f_singleton.h"
#include "tests/game/data/ConfigSandbox.h"
#include "tests/support/Traps.h"

namespace {

using Names = std::vector<std::string>;

// The game's tables in the order they must be built and loaded.
const Names kTableOrder = {
    "AchievementData",  "AnimalData",         "BuffData",
    "BuildingData",     "CombatUnitData",     "ContestRewardData",
    "EnterPrizeData",   "f_filter_data",      "GroundItemData",
    "HeroData",         "HeroSkillResetData", "InstanceData",
    "ItemData",         "LanguageData",       "LobbyUpgradeSuccessData",
    "OrnamentData",     "PlayerLevelUpData",  "RewardData",
    "SerialRewardData", "SoldierData",        "StoreData",
    "TreasureData",     "UpgradeSoldierData",
};

// What the probe tables did, in order: "create Name", "load Name", "clear Name".
Names& journal() {
    // Created on first use and shared by all probes in the process, so a test has to clear it
    // before recording a new phase.
    static Names entries;
    return entries;
}

// A table that writes its creation, loads and clears into the journal under its index's name.
template <int Index>
class Probe : public f_data_base, public f_singleton<Probe<Index>, static_instance_policy> {
public:
    Probe() { journal().push_back("create " + kTableOrder[Index]); }
    void clear() override { journal().push_back("clear " + kTableOrder[Index]); }
    void load() override { journal().push_back("load " + kTableOrder[Index]); }
};

// Registers the probes in reverse order of their names.
template <int... Indexes>
void registerReversed(DataTableRegistry& registry, std::integer_sequence<int, Indexes...>) {
    // The fold over the comma runs left to right, so with 23 indexes the registrations go from 22
    // down to 0. An order that merely followed registration would come out backwards.
    constexpr int last = sizeof...(Indexes) - 1;
    (DataTableRegistration<Probe<last - Indexes>>(kTableOrder[last - Indexes].c_str(), registry),
     ...);
}

Names prefixed(const char* verb) {
    Names out;
    for (const auto& name : kTableOrder) out.push_back(std::string(verb) + " " + name);
    return out;
}

class TableRegistry : public ::testing::Test {
protected:
    TableRegistry() { journal().clear(); }
    DataTableRegistry registry;
};

// "f_filter_data" is the telling name: compared byte by byte its small f would sort after every
// capital, but here it belongs between "EnterPrizeData" and "GroundItemData".
TEST_F(TableRegistry, TablesAreBuiltAndLoadedInCaseInsensitiveNameOrder) {
    // The 23 must equal the number of names in kTableOrder, since it is also the range of indexes
    // into it.
    registerReversed(registry, std::make_integer_sequence<int, 23>());
    DataTableSet tables;
    tables.build(registry);
    EXPECT_EQ(journal(), prefixed("create"));
    ASSERT_EQ(tables.tables().size(), kTableOrder.size());

    journal().clear();
    tables.loadAll();
    EXPECT_EQ(journal(), prefixed("load"));

    journal().clear();
    tables.reloadAll();
    // Each table is cleared and loaded again before the next one is touched; it is not one pass of
    // clears followed by one of loads.
    Names expected;
    for (const auto& name : kTableOrder) {
        expected.push_back("clear " + name);
        expected.push_back("load " + name);
    }
    EXPECT_EQ(journal(), expected);
}

TEST_F(TableRegistry, TheBuiltTableReplacesOneTheAccessorMadeBefore) {
    // Asking for the instance before any build makes the accessor provide an object of its own,
    // which becomes visible again once the set is gone.
    Probe<0>* early = Probe<0>::instance();
    DataTableRegistration<Probe<0>>("AchievementData", registry);
    {
        DataTableSet tables;
        tables.build(registry);
        EXPECT_NE(Probe<0>::instance(), early);
        EXPECT_EQ(Probe<0>::instance(), tables.tables().front());
    }
    // The set deleted its table through the creator, and the pointer went with it.
    EXPECT_EQ(Probe<0>::instance(), early);
}

TEST_F(TableRegistry, ANameRegisteredAgainTakesTheNewCreator) {
    DataTableRegistration<Probe<1>>("AnimalData", registry);
    DataTableRegistration<Probe<2>>("AnimalData", registry);
    DataTableSet tables;
    tables.build(registry);
    // The one entry says "BuffData" because Probe<2> was built, under the name "AnimalData"; the
    // replaced creator never ran.
    EXPECT_EQ(journal(), Names{"create BuffData"});
}

class NothingCreator : public f_creator<f_data_base> {
public:
    f_data_base* create() override { return nullptr; }
    void destroy(f_data_base*) override {}
};

using TableRegistryDeathTest = TableRegistry;

TEST_F(TableRegistryDeathTest, ACreatorThatCreatesNothingStopsTheProgram) {
    // The registry receives only a pointer to this creator, so it has to stay alive until build
    // has called it.
    NothingCreator nothing;
    registry.add("BrokenData", &nothing);
    DataTableSet tables;
    EXPECT_TRAPS(tables.build(registry));
}

// A table of the fixtures as the game's tables are written: two files read through a
// short-lived store, records that the first file creates and the second completes.
class ArmsData : public f_data_base, public f_singleton<ArmsData, static_instance_policy> {
public:
    struct Arm {
        std::string name;
        int damage = 0;
        std::string icon;
    };

    // load relies on this having run first: its try_emplace keeps existing records, so without the
    // clear a language change would leave the old names in place.
    void clear() override { m_arms.clear(); }
    void load() override {
        Config store;
        std::vector<std::string> keys;
        if (store.loadXml("config/table/Arms.xml", "id", &keys)) {
            // A key listed twice gives the same id twice, and try_emplace ignores the second; the
            // store has already merged such rows.
            for (const auto& key : keys)
                m_arms.try_emplace(store.getIntOf("id", key.c_str()),
                                   Arm{store.getString("name", key.c_str(), ""),
                                       store.getInt("damage", key.c_str(), 0), ""});
        }
        // The store keeps the first value under a key, so leftovers of the first file could hide
        // values of the second. Emptying the keys keeps the first file's ids out of the next loop.
        store.clear();
        keys.clear();
        if (store.loadXml("config/ArmsClient.xml", "type", &keys)) {
            for (const auto& key : keys) {
                const auto arm = m_arms.find(store.getIntOf("type", key.c_str()));
                // A client row whose type matches no arm is dropped; it must not create a record
                // without name and damage.
                if (arm != m_arms.end())
                    arm->second.icon = store.getString("icon", key.c_str(), "");
            }
        }
    }

    // The pointer leads into the map and is valid only until the next clear, so look the record up
    // again after a reload.
    const Arm* find(int id) const {
        const auto found = m_arms.find(id);
        return found == m_arms.end() ? nullptr : &found->second;
    }
    size_t size() const { return m_arms.size(); }

private:
    std::map<int, Arm> m_arms;
};

const DataTableRegistration<ArmsData> s_armsRegistration("ArmsData");

class FixtureTables : public ConfigSandbox {};

TEST_F(FixtureTables, StaticRegistrationsFillTheSharedRegistryBeforeMain) {
    const auto& entries = DataTableRegistry::shared().entries();
    ASSERT_EQ(entries.count("ArmsData"), 1u);
    DataTableSet tables;
    buildDataTables();
    const auto built = std::find(tables.tables().begin(), tables.tables().end(),
                                 static_cast<f_data_base*>(ArmsData::instance()));
    EXPECT_NE(built, tables.tables().end());
}

TEST_F(FixtureTables, ALanguageChangeReloadsEveryTableWithTheNewTexts) {
    DataTableRegistry registry;
    DataTableRegistration<ArmsData>("ArmsData", registry);
    DataTableSet tables;
    tables.build(registry);
    tables.loadAll();
    // Taken after build, which replaces whatever the accessor returned before. Reloading refills
    // this same object, so the reference stays good through the test.
    const ArmsData& arms = *ArmsData::instance();
    ASSERT_EQ(arms.size(), 2u);
    EXPECT_EQ(arms.find(1)->name, "Axe");
    EXPECT_EQ(arms.find(1)->icon, "axe.png");
    EXPECT_EQ(arms.find(3), nullptr);  // the second file completes rows, it creates none

    setLanguageDirectory(languageDirectoryOf(2));
    tables.reloadAll();
    EXPECT_EQ(arms.find(1)->name, "Hatchet");
    EXPECT_EQ(arms.find(1)->damage, 12);
    EXPECT_EQ(arms.size(), 2u);

    // With both files gone the loads add nothing, yet the clear has already run, so the table ends
    // up empty instead of keeping old records.
    remove("config/table/Arms.xml");
    remove("config/ArmsClient.xml");
    tables.reloadAll();
    EXPECT_EQ(arms.size(), 0u);
    EXPECT_EQ(arms.find(1), nullptr);
}

}  // namespace
