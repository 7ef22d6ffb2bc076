/*
 * Checks which tip text a building type number gives, using the string table the fixture loads.
 * Types without a tip, among them 0 and -1, must give an empty string and not the table's
 * placeholder.
 */
#include "game/data/buildingTypeTip.h"

#include <gtest/gtest.h>

#include "game/data/StringTable.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

class BuildingTypeTips : public ConfigSandbox {
protected:
    // The sandbox base is built before the table loads and goes after the table is cleared.
    BuildingTypeTips() { StringTable::shared().load(); }
    ~BuildingTypeTips() override { StringTable::shared().clear(); }
};

TEST_F(BuildingTypeTips, StoresArmouryLabAndAltarHaveTipsOtherTypesNone) {
    const struct {
        int type;
        std::string tip;
    } cases[] = {
        {1, "Stores resources"},
        {3, "Stores resources"},
        {6, "Stores resources"},
        {10, "Stores resources"},
        {9, "Arms the troops"},
        {16, "Summons heroes"},
        // The fixtures have no text for the lab: the string table's placeholder shows.
        {13, "tips_func_privates_research not found in string table"},
        {0, ""},
        {2, ""},
        {14, ""},
        {17, ""},
        {-1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(buildingTypeTip(c.type), c.tip) << c.type;
}

}  // namespace
