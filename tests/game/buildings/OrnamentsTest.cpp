/*
 * Checks the two things a player can do with an ornament: choose another letter or digit from a
 * grid, and sell it for its price. The fixture puts a lettered and a numbered ornament into the
 * village and writes sale rows only for the lettered one. The tests open the grid or the sale box,
 * call the tap handlers directly, and then look at the stored record, the announced events and the
 * bytes sent since mark().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCTextureCache.h"
#include "game/buildings/OrnamentFontBtn.h"
#include "game/buildings/OrnamentGoodsSelect.h"
#include "game/buildings/SellOrnamentBuilding.h"
#include "game/buildings/openBuildingPanels.h"
#include "game/data/OrnamentData.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/hashName.h"
#include "game/ui/openPopup.h"
#include "tests/game/buildings/BuildingScreensTest.h"
#include "tests/game/buildings/ornamentLayouts.h"
#include "tests/support/RgbaImage.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int16_t kOrnamentKind = 100;
constexpr int16_t kDigitKind = 101;
constexpr int32_t kLettered = 70;  // shows "A"
constexpr int32_t kNumbered = 71;
constexpr int32_t kSoldOrnament = 500;

// The cast is unchecked, so the caller must pass a node that really is a CCLabelTTF.
std::string text(CCNode* label) {
    return static_cast<CCLabelTTF*>(label)->getString();
}

// What a cell shows: the label of its cover.
std::string shown(OrnamentFontBtn* cell) {
    return text(static_cast<CCNode*>(cell->getCover()->getChildren()->objectAtIndex(0)));
}

// A village with a lettered ornament (variant 0) and a numbered one, the grid, its cells and
// the sale box written for it; the lettered ornament's unit sells for 42 diamonds.
class Ornaments : public BuildingScreensTest {
protected:
    // The base set-up comes first, since the unit table and the village it provides are used
    // below. The layouts and the picture are written before any test opens a panel that reads
    // them.
    void SetUp() override {
        BuildingScreensTest::SetUp();
        writeLayout("layout/interface/switch.ccbi", ornament_layouts::grid());
        writeLayout("layout/common/switch_btn.ccbi", ornament_layouts::kCell);
        writeLayout("layout/interface/placing.ccbi", ornament_layouts::kSaleBox);
        sandbox.bundle().write("data/layout/layoutpic/c_zuan2.png",
                               RgbaImage(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)).pngBytes());
        arrive({at(1, PlayerState::kLobby, 3, 20, 20), at(kLettered, kOrnamentKind, 1, 16, 16),
                at(kNumbered, kDigitKind, 1, 17, 16)});
        // Links the unit of the lettered ornament to ornament 500, whose own row then holds the
        // price of 42. A sale needs both rows; the numbered ornament gets neither.
        OrnamentData::instance()->setClientRow(
            {unitData->buildingUnitId(kOrnamentKind, 0, 0), "A", kSoldOrnament, 0, 0});
        OrnamentData::instance()->setRow({kSoldOrnament, 0, 3, 42, -1});
    }
    void TearDown() override {
        // OrnamentData is a single shared object that outlives the test, so its rows must not stay
        // for the next one.
        OrnamentData::instance()->clear();
        BuildingScreensTest::TearDown();
    }
    // The requests of the name among the count sent since the mark.
    std::vector<Bytes> sentNamed(const char* name, size_t count) {
        // The count covers requests of every name, while the result holds only those whose name
        // hash matches.
        std::vector<Bytes> named;
        for (const Bytes& request : sent(count))
            if (fields(request).first == hashName(name)) named.push_back(request);
        return named;
    }
    static int32_t i32At(const Bytes& bytes, size_t at) {
        int32_t value = 0;
        NetReader(bytes.data(), bytes.size()).i32At(at, value);
        return value;
    }
    // Taps the cell of the value on the grid open under the UI root, which must close.
    void choose(int value) {
        auto* grid = dynamic_cast<OrnamentGoodsSelect*>(findPopup("OrnamentGoodsSelect", nullptr));
        ASSERT_NE(grid, nullptr);
        // The tap takes the grid off its parent, so a reference is held until the check of the
        // parent is done.
        grid->retain();
        ornament_layouts::cell(grid, value)->onClickedFont(nullptr, 0);
        EXPECT_EQ(grid->getParent(), nullptr) << "the grid closes";
        grid->release();
    }
};

// The type passed in decides the cells, not the building: all cases open the grid for the same
// numbered ornament, and type 102 offers none.
TEST_F(Ornaments, NumberedOrnamentsOfferTenDigitsAndLetteredOnesTwentySixLetters) {
    struct Case {
        int32_t type;
        int cells;
        const char* first;
        const char* last;
    };
    for (const Case& c : {Case{101, 10, "0", "9"}, Case{100, 26, "A", "Z"}, Case{102, 0, "", ""}}) {
        OrnamentGoodsSelect* grid = openOrnamentChange(kNumbered, c.type);
        ASSERT_NE(grid, nullptr);
        int cells = 0;
        // Probes every value up to the number of letters, so a digit grid with cells beyond its
        // ten would be noticed as well.
        for (int value = 0; value < OrnamentGoodsSelect::kLetters; ++value)
            if (ornament_layouts::cell(grid, value)) ++cells;
        EXPECT_EQ(cells, c.cells) << c.type;
        // Without cells there is no first one, and the last would be asked for at -1.
        if (c.cells == 0) continue;
        EXPECT_EQ(shown(ornament_layouts::cell(grid, 0)), c.first);
        EXPECT_EQ(shown(ornament_layouts::cell(grid, c.cells - 1)), c.last);
    }
}

TEST_F(Ornaments, ANewLetterFromTheMenuIsStoredSentAndAnnouncedTheCurrentOneIsNot) {
    // Set once before both choices, so that a request sent for the unchanged letter would be
    // counted too.
    mark();
    openOrnamentChange(kLettered, kOrnamentKind);
    choose(0);  // "A", what it shows
    EXPECT_TRUE(events.named("OrnamentFlagChanged").empty());
    openOrnamentChange(kLettered, kOrnamentKind);
    choose(5);
    EXPECT_EQ(state->findBuilding(kLettered)->variant, 5);
    EXPECT_EQ(events.named("OrnamentFlagChanged"), Lines{"OrnamentFlagChanged 70 5"});
    const std::vector<Bytes> changes = sentNamed("NET_SIC_change_ornament_flag", 1);
    ASSERT_EQ(changes.size(), 1u) << "nothing for the current letter";
    ASSERT_EQ(changes[0].size(), 14u);
    // The new variant takes two bytes at 8, low byte first, so 5 arrives as 5 and 0. The
    // ornament's id follows in four bytes at 10, which makes the 14 bytes in all.
    EXPECT_EQ(changes[0][8] | changes[0][9] << 8, 5);
    EXPECT_EQ(i32At(changes[0], 10), kLettered);
}

TEST_F(Ornaments, TheSaleShowsTheOrnamentsOwnPriceAndSellsItOnce) {
    SellOrnamentBuilding* box = openSellOrnament(kLettered);
    ASSERT_NE(box, nullptr);
    CCArray* parts = box->getChildren();
    // The parts are found by their place in the sale box layout: child 2 is the price label and
    // child 3 the picture of the currency.
    EXPECT_EQ(text(static_cast<CCNode*>(parts->objectAtIndex(2))), "42");
    EXPECT_EQ(static_cast<CCSprite*>(parts->objectAtIndex(3))->getTexture(),
              CCTextureCache::sharedTextureCache()->addImage("layout/layoutpic/c_zuan2.png"))
        << "the diamonds of its row";
    mark();
    box->onClickedOK(nullptr, 0);
    EXPECT_EQ(findPopup("SellOrnamentBuilding", nullptr), nullptr);
    EXPECT_EQ(events.named("OrnamentSold"), Lines{"OrnamentSold 70"});
    const std::vector<Bytes> sales = sentNamed("NET_SIC_sell_ornament", 1);
    ASSERT_EQ(sales.size(), 1u);
    // Only the id follows the first 8 bytes, 8 + 4 = 12; the request carries no price.
    EXPECT_EQ(sales[0].size(), 12u);
    EXPECT_EQ(i32At(sales[0], 8), kLettered);
}

// The numbered ornament has no row linking its unit to a sale, so the call gives null and leaves
// no popup behind.
TEST_F(Ornaments, AnOrnamentWithoutItsRowsOpensNoSaleBox) {
    EXPECT_EQ(openSellOrnament(kNumbered), nullptr);
    EXPECT_EQ(findPopup("SellOrnamentBuilding", nullptr), nullptr);
}

}  // namespace
