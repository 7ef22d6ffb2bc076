// A placed ornament sold from its box leaves the village: the village drops its record and
// takes its unit off the map.
#include <gtest/gtest.h>

#include <vector>

#include "game/buildings/SellOrnamentBuilding.h"
#include "game/buildings/openBuildingPanels.h"
#include "game/data/OrnamentData.h"
#include "game/village/GameView.h"
#include "tests/game/buildings/ornamentLayouts.h"
#include "tests/game/village/VillageEditTest.h"
#include "tests/support/RgbaImage.h"

namespace {

constexpr int32_t kSoldOrnament = 500;
constexpr int32_t kOrnamentId = 70;

// A village with an ornament whose unit sells for 42 diamonds, and the sale box written for it.
class VillageOrnamentSale : public VillageEditTest {
protected:
    void SetUp() override {
        VillageEditTest::SetUp();
        writeLayout("layout/interface/placing.ccbi", ornament_layouts::kSaleBox);
        sandbox.bundle().write("data/layout/layoutpic/c_zuan2.png",
                               RgbaImage(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)).pngBytes());
        enterVillage(
            {at(1, PlayerState::kLobby, 3, 20, 20), at(kOrnamentId, kOrnamentKind, 1, 16, 16)});
        OrnamentData::instance()->setClientRow(
            {unitData->buildingUnitId(kOrnamentKind, 0, 0), "A", kSoldOrnament, 0, 0});
        OrnamentData::instance()->setRow({kSoldOrnament, 0, 3, 42, -1});
    }
    void TearDown() override {
        OrnamentData::instance()->clear();
        VillageEditTest::TearDown();
    }
};

TEST_F(VillageOrnamentSale, TheSoldOrnamentLeavesTheRecordsAndTheMap) {
    ASSERT_NE(unitOf(kOrnamentId), nullptr);
    SellOrnamentBuilding* box = openSellOrnament(kOrnamentId);
    ASSERT_NE(box, nullptr);
    box->onClickedOK(nullptr, 0);
    EXPECT_EQ(state->findBuilding(kOrnamentId), nullptr);
    EXPECT_EQ(unitOf(kOrnamentId), nullptr) << "the village takes it off";
}

}  // namespace
