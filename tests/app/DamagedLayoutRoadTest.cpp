// The road with a layout, a picture, a table or a string file damaged (cut short, emptied or
// garbled): the game reaches the village, or, where a layout it cannot go on without is damaged,
// still leads on to a login or an end; no half-read screen answers the events that follow; and
// the player is told once, in the game's language, with the damaged-data box.
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCUserDefault.h"
#include "engine/platform/CCEventLoop.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/data/StringTable.h"
#include "game/village/GameScene.h"
#include "game/village/ZeroLayer.h"
#include "tests/app/EnglishWords.h"
#include "tests/app/SampleRoad.h"
#include "tests/support/FileSandbox.h"

namespace sample_road {
namespace {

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
// and three quarters, and one byte short; or its whole length garbled (each byte's low bits
// flipped).
enum class Cut { kEmpty, kQuarter, kHalf, kThreeQuarters, kOneByteShort, kGarbled };
constexpr Cut kCuts[] = {Cut::kEmpty, Cut::kQuarter, Cut::kHalf, Cut::kThreeQuarters,
                         Cut::kOneByteShort};

constexpr char kGarbleBits = 0x0f;

std::string cut(const std::string& bytes, Cut how) {
    switch (how) {
        case Cut::kEmpty: return "";
        case Cut::kQuarter: return bytes.substr(0, bytes.size() / 4);
        case Cut::kHalf: return bytes.substr(0, bytes.size() / 2);
        case Cut::kThreeQuarters: return bytes.substr(0, bytes.size() * 3 / 4);
        case Cut::kOneByteShort: return bytes.substr(0, bytes.size() - 1);
        case Cut::kGarbled: {
            std::string garbled = bytes;
            for (char& byte : garbled) byte = static_cast<char>(byte ^ kGarbleBits);
            return garbled;
        }
    }
    return bytes;
}

// The damaged-data box of the Chinese game, the sample road's, and of the English game: its
// title, and its text up to the file it names.
struct DamagedBox {
    const char* title;
    const char* opening;
};
constexpr DamagedBox kChineseBox{"提示", "游戏数据已损坏（"};
constexpr DamagedBox kEnglishBox{"Notice", "The game's data is damaged ("};

// The boxes of damaged files told so far, by the file they name. A box is known by the game's
// own texts for it: a box in another language, or with another title, is not counted.
std::map<std::string, int> damagedBoxes(const FileSandbox& sandbox,
                                        const DamagedBox& box = kChineseBox) {
    const std::string opening = box.opening;
    std::map<std::string, int> boxes;
    for (const FileSandbox::Alert& alert : sandbox.alerts()) {
        if (alert.title != box.title || alert.message.rfind(opening, 0) != 0) continue;
        const size_t from = opening.size();
        ++boxes[alert.message.substr(from, alert.message.find(' ', from) - from)];
    }
    return boxes;
}

class DamagedVillageRoad : public SampleRoad {
protected:
    // A launch in another language leaves its directory behind.
    void TearDown() override {
        SampleRoad::TearDown();
        setLanguageDirectory(std::nullopt);
    }
    // Writes the bundle's file cut so; answers its whole bytes.
    std::string damage(const std::string& file, Cut how) {
        const std::string bytes = readText(fs::path(sandbox.bundle().path()) / "data" / file);
        sandbox.bundle().write("data/" + file, cut(bytes, how));
        return bytes;
    }
    // The launch leads on to the server choice after as many boxes as files are damaged.
    void theServerChoiceComesAfterBoxes(size_t boxes) {
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        followTestDirector(director);
        ASSERT_TRUE(frames->stepUntil([this] {
            SelectServerLayer* choice = serverChoice();
            return choice && choice->parsed();
        }));
        EXPECT_EQ(sandbox.alerts().size(), boxes);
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

// A picture of the HUD cut short: logged and told once, the HUD shown without it. Another
// one missing is told once by the file utilities' box, which speaks the game's language as
// the damaged-data box does: no English word in its title, its text or its button. A string
// the table lacks, the shield's none, reads in the game's language too.
TEST_F(DamagedVillageRoad, ADamagedAndAMissingPictureAndAMissingStringSpeakTheGamesLanguage) {
    const std::string missing = "layout/layoutpic/c_hud_counter.png";
    damage("layout/layoutpic/c_hud_top.png", Cut::kHalf);
    fs::remove(fs::path(sandbox.bundle().path()) / "data" / missing);
    const std::string strings = "config/string/village.xml";
    sandbox.bundle().write(
        "data/" + strings,
        std::regex_replace(readText(fs::path(sandbox.bundle().path()) / "data" / strings),
                           std::regex("  <string name=\"protection_time_none\"[^\n]*\n"), ""));
    playToTheVillage(false);
    frames->step(30);
    EXPECT_TRUE(showing<GameScene>());
    auto* hud = dynamic_cast<ZeroLayer*>(findPopup("ZeroLayer", getUIRoot()));
    ASSERT_NE(hud, nullptr);
    EXPECT_NE(endLog().find("layout/layoutpic/c_hud_top.png is damaged"), std::string::npos);
    EXPECT_EQ(damagedBoxes(sandbox),
              (std::map<std::string, int>{{"layout/layoutpic/c_hud_top.png", 1}}));
    EXPECT_EQ(std::count_if(sandbox.alerts().begin(), sandbox.alerts().end(),
                            [&](const FileSandbox::Alert& alert) {
                                return alert.message.find(missing) != std::string::npos;
                            }),
              1);
    EXPECT_EQ(english_words::alertFaults(sandbox.alerts(), serverWords()),
              std::vector<std::string>());
    ASSERT_EQ(StringTable::shared().find("protection_time_none"), nullptr);
    EXPECT_EQ(english_words::faultOf(hud->protectionLabel()->getString(), "the shield's none",
                                     serverWords()),
              "");
}

// A file damaged as a tester met it (a layout the game cannot go on without, a table or a string
// file read at the launch), and the road that shows the game leading on past the one box that
// tells of it.
class DamagedFileRoad;
struct DamagedFile {
    const char* name;  // the test's name
    const char* file;
    Cut how;
    void (DamagedFileRoad::*leadOn)();
};

class DamagedFileRoad : public DamagedVillageRoad, public testing::WithParamInterface<DamagedFile> {
public:
    // The loading screen's: the login runs on a plain scene and reaches the village.
    void loginRunsWithoutTheLoadingScreen() {
        ASSERT_NO_FATAL_FAILURE(playToTheVillage(false));
        EXPECT_TRUE(showing<GameScene>());
    }
    // The OK box's: a dropped connection is told by the native box with the notice's texts,
    // and its OK starts a new login that reaches the village again.
    void lostConnectionIsToldByTheNativeBox() {
        ASSERT_NO_FATAL_FAILURE(playToTheVillage(false));
        const std::string title = StringTable::shared().get("notice");
        const std::string text = StringTable::shared().get("notice_text");
        CCScene* village = director->getRunningScene();
        world.server().dropClient();
        ASSERT_TRUE(frames->stepUntil([&] {
            for (const FileSandbox::Alert& alert : sandbox.alerts())
                if (alert.title == title && alert.message == text) return true;
            return false;
        }));
        ASSERT_TRUE(frames->stepUntil([this] { return showing<SynScene>(); }));
        EXPECT_TRUE(frames->stepUntil(
            [&] { return showing<GameScene>() && director->getRunningScene() != village; }));
    }
    // The server choice's: with no login screen to go on to, the game ends after its one box,
    // which says so.
    void theGameEndsAfterOneBox() {
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        followTestDirector(director);
        ASSERT_TRUE(frames->stepUntil([this] { return !sandbox.alerts().empty(); }));
        frames->step(30);
        ASSERT_EQ(sandbox.alerts().size(), 1u);
        const std::string ends = "无法显示服务器选择，游戏无法继续，即将结束。";
        const std::string& said = sandbox.alerts()[0].message;
        EXPECT_EQ(said.substr(said.size() - std::min(said.size(), ends.size())), ends) << said;
        EXPECT_NE(endLog().find("no login scene can be shown; the game ends"), std::string::npos);
        // The quit is handled here, so that no later test's loop ends on it.
        CCEventLoop::sharedEventLoop()->processEvents();
    }
    // A table's or a string file's, read at the launch: the server choice comes after its one
    // box.
    void theServerChoiceComesAfterOneBox() { theServerChoiceComesAfterBoxes(1); }
};

// The English game with files of its own damaged, as a tester met them (its strings cut and
// garbled, its labels' words cut): each is told once, in English, before the server choice,
// whose labels and boxes then fall back on the base files' words.
TEST_F(DamagedVillageRoad, TheEnglishGamesOwnDamagedFilesAreToldInEnglish) {
    CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey, 2);
    const std::pair<const char*, Cut> files[] = {
        {"local/enus/config/string/ui.xml", Cut::kHalf},
        {"local/enus/config/string/common.xml", Cut::kGarbled},
        {"local/enus/config/ccb_i18n.xml", Cut::kHalf},
    };
    std::map<std::string, int> once;
    for (const auto& [file, how] : files) {
        damage(file, how);
        once[file] = 1;
    }
    ASSERT_NO_FATAL_FAILURE(theServerChoiceComesAfterBoxes(once.size()));
    EXPECT_EQ(damagedBoxes(sandbox, kEnglishBox), once);
}

TEST_P(DamagedFileRoad, IsToldOnceAndTheGameLeadsOn) {
    damage(GetParam().file, GetParam().how);
    (this->*GetParam().leadOn)();
    EXPECT_EQ(damagedBoxes(sandbox), (std::map<std::string, int>{{GetParam().file, 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    ByFile, DamagedFileRoad,
    testing::Values(DamagedFile{"EmptiedLoadingScreen", "layout/interface/load.ccbi", Cut::kEmpty,
                                &DamagedFileRoad::loginRunsWithoutTheLoadingScreen},
                    DamagedFile{"CutOkBox", "layout/interface/tyjm_xg.ccbi", Cut::kHalf,
                                &DamagedFileRoad::lostConnectionIsToldByTheNativeBox},
                    DamagedFile{"EmptiedServerChoice", "layout/interface/comegame.ccbi",
                                Cut::kEmpty, &DamagedFileRoad::theGameEndsAfterOneBox},
                    // Read before the string tables, whose box has none of their texts yet.
                    DamagedFile{"CutBuildingTable", "config/table/BuildInfo.xml", Cut::kHalf,
                                &DamagedFileRoad::theServerChoiceComesAfterOneBox},
                    // The file of the damaged-data box's own texts.
                    DamagedFile{"CutUiStrings", "config/string/ui.xml", Cut::kHalf,
                                &DamagedFileRoad::theServerChoiceComesAfterOneBox},
                    // The file of the boxes' title.
                    DamagedFile{"GarbledCommonStrings", "config/string/common.xml", Cut::kGarbled,
                                &DamagedFileRoad::theServerChoiceComesAfterOneBox}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

}  // namespace
}  // namespace sample_road
