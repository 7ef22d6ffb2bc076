/*
 * Taps cells of a running village and checks what becomes selected and what the view shows or
 * plays for it. Each fixture enters a small fixed village; the tests then read the selected unit,
 * the selection reports gathered in selections, and the panel, range circle, arrows or sounds that
 * follow. A report holds an id, 1 for selected or 0 for deselected, and a kind, which is 1 for
 * buildings, 2 for animals and 5 for heroes in these tests. Heroes and animals move, so their
 * cells are computed from their positions and not written down.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "game/data/SoundManager.h"
#include "game/foundation/GameEventBus.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_hero.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"
#include "game/world/SceneView.h"
#include "game/world/ShotRangeDisplayNode.h"
#include "tests/game/village/VillageEditTest.h"
#include "tools/pack/WavFile.h"

namespace {

using Selection = VillageEditTest::Selection;
using Selections = std::vector<Selection>;
using cc_engine::cc_point;

// Lobby 1 (3 x 3) at (20, 20), gold storage 3 (2 x 2) at (24, 20), gold mine 20 at (18, 24),
// tower 60 (2 x 2) at (24, 24); hero 101 wanders, hero 102 guards the tower.
class VillageSelection : public VillageEditTest {
protected:
    void SetUp() override {
        VillageEditTest::SetUp();
        tagHero wanderer = tagHero::make(101);
        tagHero guard = tagHero::make(102);
        // These two fields tie hero 102 to building 60, which makes him a guard and not a
        // wanderer.
        guard.assignment = 1;
        guard.post = 60;
        enterVillage(
            {at(1, PlayerState::kLobby, 3, 20, 20), at(3, PlayerState::kGoldStorage, 2, 24, 20),
             at(20, PlayerState::kGoldMine, 1, 18, 24), at(60, kTowerKind, 1, 24, 24)},
            {wanderer, guard});
    }

    cc_point<int32_t> cellOfUnit(const cc_engine::cc_unit& unit) const {
        return cc_engine::cc_game::world_to_cell(unit.position());
    }

    // The sample rates of the effects playing now, which tell the files apart.
    static std::multiset<int> playingRates() {
        // A multiset, so the same sound playing twice counts twice and a test can demand exactly
        // one. If the audio manager is not initialised the result is empty, which fails a test
        // that expects a sound.
        std::multiset<int> rates;
        if (CDAudioManager::sharedManagerState() != CDAudioManager::kStateInitialised) return rates;
        CDSoundEngine* engine = CDAudioManager::sharedManager()->soundEngine();
        for (int i = 0; i < engine->sourceTotal(); ++i) {
            const ALuint source = engine->sourceInfo(i).sourceId;
            ALint playing = 0, buffer = 0, rate = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &playing);
            // Sources that have stopped may still hold a buffer, so only the playing ones are
            // asked for its rate.
            if (playing != AL_PLAYING) continue;
            alGetSourcei(source, AL_BUFFER, &buffer);
            alGetBufferi(static_cast<ALuint>(buffer), AL_FREQUENCY, &rate);
            rates.insert(rate);
        }
        return rates;
    }
};

TEST_F(VillageSelection, ATapSelectsABuildingAndASecondOneDeselectsIt) {
    tapCell({18, 24});
    EXPECT_EQ(village->selected(), unitOf(20));
    tapCell({18, 24});
    EXPECT_EQ(village->selected(), nullptr);
    // Deselecting by a second tap still names the building: id 20 and kind 1 in both reports, with
    // only the middle value going from 1 to 0.
    EXPECT_EQ(selections, (Selections{{20, 1, 1}, {20, 0, 1}}));
}

TEST_F(VillageSelection, ASelectedBuildingShowsTheInformationPanelUntilDeselected) {
    // The panel object stays the same throughout; whether it has a parent tells if it is on
    // screen.
    CCNode* panel = village->tipsManager()->infoPanel();
    tapCell({18, 24});
    EXPECT_NE(panel->getParent(), nullptr);
    tapCell({30, 30});
    EXPECT_EQ(panel->getParent(), nullptr);
}

// Picking a building up sounds "building_pickup" under its unit record's id over 100: the gold
// mine (record 20101) its own sound, the tower (10101), which has none, the plain one.
TEST_F(VillageSelection, APickedUpBuildingSoundsUnderItsUnitRecordsHundreds) {
    // The two files differ in sample rate so that playingRates() can tell which one was chosen.
    // For the mine, 20101 / 100 = 201 matches the filter below; for the tower, 10101 / 100 = 101
    // matches none, so the entry without a filter is used.
    constexpr int kMineRate = 16000, kPlainRate = 8000;
    sandbox.bundle().write("data/sound/mine.wav", WavFile::tone16(kMineRate, kMineRate, 440, 4000));
    sandbox.bundle().write("data/sound/plain.wav",
                           WavFile::tone16(kPlainRate, kPlainRate, 440, 4000));
    sandbox.bundle().write("data/config/audios.xml", R"(<audios>
  <audio file="sound/mine.wav" name="building_pickup" filter="201"/>
  <audio file="sound/plain.wav" name="building_pickup"/>
</audios>)");
    sounds->load("config/audios.xml");
    tapCell({18, 24});
    EXPECT_EQ(playingRates(), std::multiset<int>{kMineRate});
    // Without this the mine's tone could still be playing and its rate would appear beside the
    // tower's.
    Audio::SimpleAudioEngine::sharedEngine()->stopAllEffects();
    tapCell({24, 24});
    EXPECT_EQ(village->selected(), unitOf(60));
    EXPECT_EQ(playingRates(), std::multiset<int>{kPlainRate});
    // Shuts the shared audio engine down, so that it does not stay up after this test.
    Audio::SimpleAudioEngine::end();
}

TEST_F(VillageSelection, ATapOnAShownHarvestBubbleCollectsInsteadOfSelecting) {
    village->tipsManager()->showHarvestBubble(20);
    ASSERT_TRUE(village->tipsManager()->isHarvestBubbleShown(20));
    tapCell({18, 24});
    EXPECT_EQ(village->selected(), nullptr);
    EXPECT_TRUE(selections.empty());
    // Hidden by hand, so the test does not depend on whether the collecting tap already removed
    // the bubble.
    village->tipsManager()->hideHarvestBubble(20);
    tapCell({18, 24});
    EXPECT_EQ(village->selected(), unitOf(20));
}

// For the tap on (23, 22) the cell itself is empty, so its neighbours are searched, starting with
// column x 22. The lobby covers 20 to 22 both ways and is met there; the storage's cell (24, 21)
// is a neighbour too but lies in a later column.
TEST_F(VillageSelection, ATapFindsTheBuildingOnItsCellThenOnTheNeighboursColumnByColumn) {
    struct Case {
        cc_point<int32_t> cell;
        int32_t building;  // -1: nothing there
    };
    const Case cases[] = {
        {{21, 21}, 1},   // inside the lobby
        {{19, 25}, 20},  // diagonal neighbour of the mine
        {{23, 22}, 1},   // the lobby's column (x 22) comes before the storage's (x 24)
        {{30, 30}, -1},  // nothing near: the selection goes
    };
    // The cases share one village and run in order. Two in a row must not name the same building,
    // because the second tap would deselect it.
    for (const Case& c : cases) {
        tapCell(c.cell);
        EXPECT_EQ(village->selected(), c.building == -1 ? nullptr : unitOf(c.building))
            << c.cell.x << "," << c.cell.y;
    }
}

TEST_F(VillageSelection, AWanderingHeroComesFirstAndDeselectedReportsNoObject) {
    cc_engine::cc_unit* hero = village->unitOfHero(101);
    ASSERT_NE(hero, nullptr);
    tapCell(cellOfUnit(*hero));
    EXPECT_EQ(village->selected(), hero);
    tapCell({30, 30});
    // A tap on empty ground reports id -1 and kind 0, so a listener cannot learn from it which
    // hero was let go.
    EXPECT_EQ(selections, (Selections{{101, 1, 5}, {-1, 0, 0}}));
}

TEST_F(VillageSelection, AHeroGuardingAPostIsNeverPicked) {
    cc_engine::cc_unit* guard = village->unitOfHero(102);
    ASSERT_NE(guard, nullptr);
    // The guard has a unit and the tap lands on that unit's cell, yet the search passes him over
    // and finds the building.
    tapCell(cellOfUnit(*guard));
    EXPECT_EQ(village->selected(), unitOf(60)) << "the tower it guards";
}

TEST_F(VillageSelection, ATowerShowsItsRangeWithHalfItsSizeAdded) {
    tapCell({24, 24});
    ShotRangeDisplayNode* range = village->sceneView()->shotRangeNode();
    ASSERT_NE(range, nullptr);
    EXPECT_TRUE(range->isVisible());
    // The circle is drawn from the tower's centre, so half of its size of 100 is added to both
    // limits: 300 + 50 = 350 and 60 + 50 = 110.
    EXPECT_FLOAT_EQ(range->radius(), 300 + 100 / 2);
    EXPECT_FLOAT_EQ(range->minRadius(), 60 + 100 / 2);
    tapCell({18, 24});
    EXPECT_FALSE(range->isVisible()) << "a mine has no range";
}

// The preview has a unit but no building in the player state yet, hence the id -1. A report would
// give listeners an id they could not look up.
TEST_F(VillageSelection, APreviewIsSelectedWithoutReport) {
    GameEventBus::instance()->post(PlaceNewBuildingEvent(PlayerState::kGoldMine, 9001, 0));
    ASSERT_NE(village->selected(), nullptr);
    EXPECT_EQ(village->buildingIdOfUnit(village->selected()), -1);
    EXPECT_TRUE(selections.empty());
}

// Lobby 1 at (20, 20) and animal 1 roaming from the random cell the seed gives.
class VillageAnimalUnits : public VillageEditTest {
protected:
    void SetUp() override {
        VillageEditTest::SetUp();
        const tagAnimal deer = animal(1, 1, 200, -1, tagDWORDTime());
        // The seed has to be set before entry, when the animal's cell is drawn. The tests ask the
        // unit for its cell, so they do not depend on which one comes out.
        std::srand(5);
        enterVillage({at(1, PlayerState::kLobby, 3, 20, 20)}, {}, {deer});
    }
};

TEST_F(VillageAnimalUnits, AnAnimalIsSelectedAndItsUnitRemovedWithTheSelection) {
    cc_engine::cc_unit* deer = village->unitOfAnimal(1);
    ASSERT_NE(deer, nullptr);
    tapCell(cc_engine::cc_game::world_to_cell(deer->position()));
    EXPECT_EQ(village->selected(), deer);
    village->removeAnimalUnit(1);
    EXPECT_EQ(village->selected(), nullptr);
    EXPECT_EQ(village->unitOfAnimal(1), nullptr);
    EXPECT_TRUE(village->animalUnits().empty());
    // The second report has lost the id but keeps kind 2, unlike a tap on empty ground, which
    // reports kind 0.
    EXPECT_EQ(selections, (Selections{{1, 1, 2}, {-1, 0, 2}}));
    village->removeAnimalUnit(1);  // no unit: nothing more
}

TEST_F(VillageAnimalUnits, AnAnimalsBodyTakesTheFreeCellNearestIt) {
    cc_engine::cc_unit* deer = village->unitOfAnimal(1);
    ASSERT_NE(deer, nullptr);
    cc_point<int32_t> nearest;
    // The expected cell comes from the world's own search, started at the animal's cell, so the
    // test holds wherever the animal stands.
    ASSERT_TRUE(village->world().find_spot_for(unitData->animalBodyUnitId(1),
                                               cc_engine::cc_game::world_to_cell(deer->position()),
                                               nearest));
    int32_t index = -1;
    ASSERT_TRUE(village->animalBodyCell(1, index));
    // Cells are numbered row by row: cell (3, 2) would be 3 + 2 * kBuildingGridSize.
    EXPECT_EQ(index, nearest.x + nearest.y * cc_engine::kBuildingGridSize);
    EXPECT_FALSE(village->animalBodyCell(2, index)) << "an animal without a unit";
}

// Lobby 1 at (20, 20), gold mine 20 at (18, 24) and ornament 70 at (16, 16), whose level may
// not move; hero 101 wanders and animal 1 roams.
class VillageArrows : public VillageEditTest {
protected:
    // Written in the constructor so that the table is in place before SetUp. Only the ornament's
    // row says move="0"; the mine's row has no such attribute, and the mine may be moved.
    VillageArrows() {
        sandbox.bundle().write("data/config/table/BuildInfo.xml", R"(<BuildInfo>
  <row id="101" type="1" max_reserve="1000"/>
  <row id="201" type="2" max_reserve="500" output="0.5"/>
  <row id="10001" type="100" move="0"/>
</BuildInfo>)");
    }
    void SetUp() override {
        VillageEditTest::SetUp();
        // The scene view makes its arrows from these pictures.
        for (const char* name : {"sprit/arrow/left.png", "sprit/arrow/right.png",
                                 "sprit/arrow/top.png", "sprit/arrow/bottom.png"}) {
            // One opaque white 8 x 8 picture, 4 bytes a pixel, 256 in all. The frames must be in
            // the shared cache under these names before enterVillage, because the scene view is
            // made there.
            const std::vector<uint8_t> texels(8 * 8 * 4, 255);
            auto* texture = new CCTexture2D();
            texture->initWithData(texels.data(), kCCTexture2DPixelFormat_RGBA8888, 8, 8,
                                  CCSize(8, 8));
            // Gives up the reference from new; the sprite frame created next retains the texture,
            // and the cache retains the frame.
            texture->autorelease();
            CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
                CCSpriteFrame::create(texture, CCRect(0, 0, 8, 8)), name);
        }
        std::srand(5);
        enterVillage({at(1, PlayerState::kLobby, 1, 20, 20),
                      at(20, PlayerState::kGoldMine, 1, 18, 24), at(70, kOrnamentKind, 1, 16, 16)},
                     {tagHero::make(101)}, {animal(1, 1, 200, -1, tagDWORDTime())});
    }
};

TEST_F(VillageArrows, InviteADragOnlyOfWhatTheVillageLetsMove) {
    struct Case {
        const char* what;
        cc_engine::cc_unit* unit;
        bool arrows;
    };
    // The mine comes first on purpose of order: its arrows are showing when the ornament is
    // selected, so the later cases also prove that arrows are hidden again.
    const Case cases[] = {
        {"a gold mine", unitOf(20), true},
        {"an ornament whose level may not move", unitOf(70), false},
        {"a hero", village->unitOfHero(101), false},
        {"an animal", village->unitOfAnimal(1), false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.unit, nullptr) << c.what;
        // Selects directly instead of tapping, so the order in which a tap searches heroes,
        // animals and buildings plays no part.
        village->selectUnit(c.unit);
        ASSERT_EQ(village->selected(), c.unit) << c.what;
        for (size_t i = 0; i < 4; ++i) {
            ASSERT_NE(village->sceneView()->arrow(i), nullptr);
            EXPECT_EQ(village->sceneView()->arrow(i)->isVisible(), c.arrows)
                << c.what << ", arrow " << i;
        }
    }
}

}  // namespace
