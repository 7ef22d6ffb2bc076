// The road with a layout or a picture of the village damaged (cut short or emptied): the game
// reaches the village, no half-read screen answers the events that follow, and the player is
// told once with the damaged-data box, as for a damaged table.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/village/GameScene.h"
#include "tests/app/SampleRoad.h"

namespace sample_road {
namespace {

// What the box of a damaged file says first, its file named after it.
constexpr char kDamagedBox[] = "The game's data is damaged (";

// The layouts a village reads as it is entered: its HUD, building menu, notices, marquee and
// progress bars, and the pictures of its buildings, people, animals, plants and ornaments.
const char* const kVillageLayouts[] = {
    "layout/common/centermenu.ccbi", "layout/common/horseracelight_glide.ccbi",
    "layout/common/jdt.ccbi",        "layout/common/mcdj.ccbi",
    "layout/common/sjlt.ccbi",       "layout/common/tywz.ccbi",
    "layout/common/xk.ccbi",         "layout/interface/zjm.ccbi",
    "sprit/animal/hare.ccbi",        "sprit/building/gold_mine.ccbi",
    "sprit/building/lobby.ccbi",     "sprit/ornament/letter_A.ccbi",
    "sprit/plant/pine.ccbi",         "sprit/soldier/base_hero.ccbi",
    "sprit/worker/farmer_0.ccbi",    "sprit/worker/worker.ccbi",
};

// The lengths a file is cut to, as parts of its length: emptied, and cut at a quarter, a half
// and three quarters, and one byte short.
enum class Cut { kEmpty, kQuarter, kHalf, kThreeQuarters, kOneByteShort };
constexpr Cut kCuts[] = {Cut::kEmpty, Cut::kQuarter, Cut::kHalf, Cut::kThreeQuarters,
                         Cut::kOneByteShort};

std::string cut(const std::string& bytes, Cut how) {
    switch (how) {
        case Cut::kEmpty: return "";
        case Cut::kQuarter: return bytes.substr(0, bytes.size() / 4);
        case Cut::kHalf: return bytes.substr(0, bytes.size() / 2);
        case Cut::kThreeQuarters: return bytes.substr(0, bytes.size() * 3 / 4);
        case Cut::kOneByteShort: return bytes.substr(0, bytes.size() - 1);
    }
    return bytes;
}

// The boxes of damaged files told so far, by the file they name.
std::map<std::string, int> damagedBoxes(const FileSandbox& sandbox) {
    std::map<std::string, int> boxes;
    for (const FileSandbox::Alert& alert : sandbox.alerts()) {
        const size_t at = alert.message.find(kDamagedBox);
        if (at == std::string::npos) continue;
        const size_t from = at + sizeof kDamagedBox - 1;
        ++boxes[alert.message.substr(from, alert.message.find(' ', from) - from)];
    }
    return boxes;
}

class DamagedVillageRoad : public SampleRoad {
protected:
    // Writes the bundle's file cut so; answers its whole bytes.
    std::string damage(const std::string& file, Cut how) {
        const std::string bytes = readText(fs::path(sandbox.bundle().path()) / "data" / file);
        sandbox.bundle().write("data/" + file, cut(bytes, how));
        return bytes;
    }
};

// The HUD's layout as a player met it, cut in half or emptied: the road into the village and
// its first second, whose arriving data posts the events the HUD answers.
class DamagedHudRoad : public DamagedVillageRoad, public testing::WithParamInterface<Cut> {};

TEST_P(DamagedHudRoad, GivesTheVillageWithoutTheHudAndOneBox) {
    damage("layout/interface/zjm.ccbi", GetParam());
    playToTheVillage(false);
    frames->step(60);
    EXPECT_TRUE(showing<GameScene>());
    EXPECT_EQ(findPopup("ZeroLayer", getUIRoot()), nullptr);
    EXPECT_EQ(damagedBoxes(sandbox),
              (std::map<std::string, int>{{"layout/interface/zjm.ccbi", 1}}));
}

INSTANTIATE_TEST_SUITE_P(HalfAndEmpty, DamagedHudRoad, testing::Values(Cut::kHalf, Cut::kEmpty));

// Every layout a village reads as it is entered, damaged at each length in turn while the
// village is entered anew: the village comes each time, and each damaged file is told once.
TEST_F(DamagedVillageRoad, EveryVillageLayoutCutOrEmptiedGivesTheVillageOrTheBox) {
    playToTheVillage(false);
    ASSERT_TRUE(damagedBoxes(sandbox).empty());
    for (const char* layout : kVillageLayouts) {
        SCOPED_TRACE(layout);
        std::string whole;
        for (Cut how : kCuts) {
            whole = damage(layout, how);
            director->replaceScene(GameScene::create());
            frames->step(3);
            ASSERT_TRUE(showing<GameScene>()) << static_cast<int>(how);
        }
        sandbox.bundle().write(std::string("data/") + layout, whole);
    }
    // Each told once, whatever its length and however often it was read.
    std::map<std::string, int> once;
    for (const char* layout : kVillageLayouts) once[layout] = 1;
    EXPECT_EQ(damagedBoxes(sandbox), once);
}

// A picture of the HUD cut short: logged and told once, the HUD shown without it.
TEST_F(DamagedVillageRoad, ACutHudPictureIsLoggedAndToldOnce) {
    damage("layout/layoutpic/c_hud_top.png", Cut::kHalf);
    playToTheVillage(false);
    frames->step(30);
    EXPECT_TRUE(showing<GameScene>());
    EXPECT_NE(findPopup("ZeroLayer", getUIRoot()), nullptr);
    EXPECT_NE(endLog().find("layout/layoutpic/c_hud_top.png is damaged"), std::string::npos);
    EXPECT_EQ(damagedBoxes(sandbox),
              (std::map<std::string, int>{{"layout/layoutpic/c_hud_top.png", 1}}));
}

}  // namespace
}  // namespace sample_road
