// What a harvest shows in the village: the resource flying from the building or animal it was
// taken from, its floating number and the HUD's counter, for as long as the village is entered.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerLevelUpData.h"
#include "game/data/RankStore.h"
#include "game/data/SocialStore.h"
#include "game/data/TexturePackIndex.h"
#include "game/foundation/hashName.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"
#include "game/village/ZeroLayer.h"
#include "game/world/EffectManager.h"
#include "game/world/SceneView.h"
#include "game/world/UnitView.h"
#include "tests/game/village/VillageEditTest.h"

namespace {

namespace fs = std::filesystem;

constexpr int16_t kLobbyKind = 1;
constexpr int16_t kGoldMineKind = 2;
constexpr int16_t kGoldStorageKind = 3;
constexpr uint32_t kMine = 2;
constexpr uint32_t kStorage = 3;
constexpr int16_t kAnimal = 5;

// The village with its own HUD and effects, those of the sample pack, and the managers the HUD
// reads, each the test's own.
class HarvestEffects : public VillageEditTest {
protected:
    HarvestEffects() {
        fs::copy(SAMPLE_PACK_DIR "/data", sandbox.bundle().path() + "/data",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
    void SetUp() override {
        VillageEditTest::SetUp();
        registerTexturePacks();
        levels.emplace();
        levels->load();
        achievementData.emplace();
        achievementData->load();
        achievements.emplace();
        social.emplace();
        ranks.emplace();
        records.emplace();
        guide.emplace();
    }
    void TearDown() override {
        VillageEditTest::TearDown();
        guide.reset();
        records.reset();
        ranks.reset();
        social.reset();
        achievements.reset();
        achievementData.reset();
        levels.reset();
    }

    // The effects on the view of a unit, in the order queued.
    std::vector<const EffectEntry*> effectsOn(const cc_engine::cc_unit* unit) const {
        std::vector<const EffectEntry*> shown;
        const auto& entries = EffectManager::forNode(village)->entries();
        const auto found = entries.find(unit->id());
        if (found != entries.end())
            for (const EffectEntry& entry : found->second) shown.push_back(&entry);
        return shown;
    }
    // The numbers floating over the map.
    std::vector<std::string> numbers() const {
        std::vector<std::string> texts;
        if (CCArray* children = village->sceneView()->mapLayer()->getChildren())
            for (CCObject* child : *children)
                if (auto* label = dynamic_cast<CCLabelBMFont*>(child))
                    texts.push_back(label->getString());
        return texts;
    }
    ZeroLayer* hud() const {
        return dynamic_cast<ZeroLayer*>(
            village->getChildByTag(static_cast<int>(hashName("ZeroLayer"))));
    }

    std::optional<PlayerLevelUpData> levels;
    std::optional<AchievementData> achievementData;
    std::optional<AchievementManager> achievements;
    std::optional<SocialStore> social;
    std::optional<RankStore> ranks;
    std::optional<BattleRecordDownload> records;
    std::optional<InstructionSystem> guide;
};

// A mine of level 1 (500 gold at most, half a gold a second) harvested after 250 s: its 125 gold
// go to the storage, 8 coins (125 / 500 of 30) fly from the mine for their half second, the
// number rises and the HUD's gold counter rolls to 125. Once the village is left a harvest
// shows nothing.
TEST_F(HarvestEffects, ATappedMineSendsItsCoinsFlyingAndTheHudCountsThem) {
    s_building_info mine = at(kMine, kGoldMineKind, 1, 10, 10);
    mine.harvestTime = localNow;
    // A player with a hero: the first-hero choice does not cover the village.
    enterVillage({at(1, kLobbyKind, 1, 20, 20), mine, at(kStorage, kGoldStorageKind, 1, 14, 10)},
                 {tagHero::make(11)});
    ZeroLayer* counters = hud();
    ASSERT_NE(counters, nullptr);
    cc_engine::cc_unit* unit = unitOf(kMine);
    ASSERT_NE(unit, nullptr);
    advance(250);
    frames->step();
    ASSERT_TRUE(village->tipsManager()->isHarvestBubbleShown(kMine));

    tapCell(originOf(kMine));
    EXPECT_EQ(resources->gold(), 125);
    const std::vector<const EffectEntry*> coins = effectsOn(unit);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->name, "eff/eff_coin.ccbi");
    EXPECT_EQ(coins[0]->particleCap, 8);
    EXPECT_EQ(coins[0]->zOrder, 10000);
    CCNode* flying = coins[0]->parts[EffectEntry::kMain];
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->getParent(), village->sceneView()->findUnitView(unit)->root());
    EXPECT_EQ(events.named("FloatingNumber"),
              (std::vector<std::string>{"FloatingNumber 125 0 2 1"}));
    EXPECT_EQ(numbers(), (std::vector<std::string>{"125"}));

    frames->stepBy(0.6f);
    frames->step();
    EXPECT_TRUE(effectsOn(unit).empty()) << "the coins have flown";
    EXPECT_STREQ(counters->goldLabel()->getString(), "125");

    leave();
    events.clear();
    resources->findEntry(kMine)->amount = 50.0f;
    resources->harvestBuilding(kMine);
    EXPECT_EQ(resources->gold(), 175) << "stored all the same";
    EXPECT_TRUE(events.named("FloatingNumber").empty());
}

// The mine's bubble floats over the storage behind it: a tap on the bubble collects the mine's
// gold, as the bubble is drawn over the storage, and selects nothing.
TEST_F(HarvestEffects, ATapOnABubbleDrawnOverAnotherBuildingCollectsItsOwn) {
    s_building_info mine = at(kMine, kGoldMineKind, 1, 25, 20);
    mine.harvestTime = localNow;
    enterVillage({at(1, kLobbyKind, 1, 20, 20), mine, at(kStorage, kGoldStorageKind, 1, 26, 22)},
                 {tagHero::make(11)});
    advance(250);
    frames->step();
    ASSERT_TRUE(village->tipsManager()->isHarvestBubbleShown(kMine));
    // The bubble's middle in the middle of the window, which the HUD, made for a larger one,
    // leaves to the map once it is put aside.
    hud()->removeFromParentAndCleanup(true);
    CCNode* bubble = village->tipsManager()->harvestBubbles().at(kMine).node;
    const CCSize size = bubble->getContentSize();
    const CCPoint middle(kWidth / 2.0f, kHeight / 2.0f);
    const CCPoint drawn = bubble->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    village->sceneView()->scrollBy(middle.x - drawn.x, middle.y - drawn.y);
    frames->step();
    const CCPoint centre = bubble->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    const cc_engine::cc_point<int32_t> cell =
        cc_engine::cc_game::world_to_cell(village->sceneView()->worldToMap(centre));
    ASSERT_TRUE(CCRect(0, 0, kWidth, kHeight).containsPoint(centre)) << centre.x << "," << centre.y;
    ASSERT_EQ(village->world().unit_at_cell(cell), unitOf(kStorage))
        << "the storage stands under the bubble";

    touches->tap(0, centre);
    frames->step();
    EXPECT_EQ(resources->gold(), 125);
    EXPECT_EQ(village->selected(), nullptr);
    EXPECT_TRUE(selections.empty());
}

// An animal's meat flies from the animal: kind 1 holds 200 and gives half a meat a second, so
// 100 s give 50 meat and 8 pieces (50 / 200 of 30). An animal the map no longer shows gets no
// effect and no number.
TEST_F(HarvestEffects, AHarvestedAnimalSendsItsMeatFlyingWhileTheMapShowsIt) {
    tagAnimal hunted = animal(kAnimal, 1, 200, 9, localNow);
    hunted.hunt = cellIndex(30, 30);
    enterVillage({at(1, kLobbyKind, 3, 20, 20)}, {tagHero::make(11)}, {hunted});
    cc_engine::cc_unit* unit = village->unitOfAnimal(kAnimal);
    ASSERT_NE(unit, nullptr);
    advance(100);
    frames->step();

    ASSERT_TRUE(resources->harvestMeat(kAnimal));
    const std::vector<const EffectEntry*> meat = effectsOn(unit);
    ASSERT_EQ(meat.size(), 1u);
    EXPECT_EQ(meat[0]->name, "eff/eff_meat.ccbi");
    EXPECT_EQ(meat[0]->particleCap, 8);
    EXPECT_NE(meat[0]->parts[EffectEntry::kMain], nullptr);
    EXPECT_EQ(events.named("FloatingNumber"),
              (std::vector<std::string>{"FloatingNumber 50 2 5 2"}));

    village->removeAnimalUnit(kAnimal);
    events.clear();
    advance(20);
    frames->step();
    ASSERT_TRUE(resources->harvestMeat(kAnimal));
    EXPECT_TRUE(events.named("FloatingNumber").empty());
}

}  // namespace
