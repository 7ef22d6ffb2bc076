// The main HUD of the sample pack over the sample player that ./run's loopback server serves
// (data/loopback/player.txt): what the player reads on it stands clear of everything else he
// reads, and the gift's fire shows only with its button.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/CoverButton.h"
#include "game/world/village/ZeroLayer.h"
#include "tests/game/world/village/HudTest.h"
#include "tests/support/NodeBoxes.h"
#include "tools/loopback/LoopbackPlayerFile.h"
#include "tools/loopback/LoopbackVillage.h"

namespace {

// Frames of 10 ms that let the counters roll to their amounts.
constexpr int kRollFrames = 100;
// The hero whose owner is offered no gift.
constexpr int32_t kPromotedHero = 12;

class SampleHud : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ASSERT_TRUE(player.load(DATA_SOURCE_DIR "/loopback/player.txt"));
        // The village as the server holds it, stocks and the lobby's upgrade included.
        const LoopbackVillage village(player, localNow);
        for (const auto& [id, b] : village.buildings()) {
            s_building_info& record = addBuilding(id, b.kind, b.level);
            record.cell = b.cell;
            record.upgradeStart = b.upgradeStart;
            record.gold = b.gold;
            record.wood = b.wood;
            record.meat = b.meat;
        }
        resourceMgr->recomputeGold();
        resourceMgr->recomputeWood();
        resourceMgr->recomputeMeat();
        PlayerRecord& record = state->record();
        record.setName(player.name);
        record.setI16At(PlayerRecord::kLevel, player.level);
        record.setI32At(PlayerRecord::kExperience, player.experience);
        record.setI32At(PlayerRecord::kDiamonds, player.diamonds);
    }
    LoopbackPlayerFile player;
};

// The name, level and experience, the builders, the protection time, each storage's amount
// and capacity and the diamonds: no two of them share a point of the screen.
TEST_F(SampleHud, WhatThePlayerReadsStandsApart) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    runFrames(kRollFrames);
    // The sample player's own figures are among them.
    ASSERT_FALSE(player.name.empty());
    EXPECT_EQ(std::string(hud->mPlayerName->getString()), player.name);
    EXPECT_EQ(std::string(hud->mLevel->getString()), std::to_string(player.level));
    EXPECT_EQ(std::string(hud->mExp->getString()), std::to_string(player.experience));
    EXPECT_EQ(std::string(hud->mGold->getString()), "1 200");

    std::vector<nodeBoxes::ShownText> texts;
    nodeBoxes::collectTexts(hud, texts);
    EXPECT_GE(texts.size(), 12u);
    EXPECT_EQ(nodeBoxes::readingFaults(texts), std::vector<std::string>());
}

// The fire pulses beside the gift button while it is shown, and goes with it: at lobby
// level 2 (the sample's) and with the hero it promotes already owned.
TEST_F(SampleHud, TheFireShowsOnlyWithTheGiftButton) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->show_fire->getChildByTag(ZeroLayer::kFireGlowTag));
    struct Case {
        int16_t lobby;
        bool heroOwned;
        bool shown;
    };
    const Case cases[] = {{2, false, false}, {3, false, true}, {3, true, false}};
    for (const Case& c : cases) {
        state->buildings()[1].level = c.lobby;
        state->promotedGoods = -1;
        heroes->reset();
        if (c.heroOwned) heroes->addHero(kPromotedHero);
        frames->step();
        EXPECT_EQ(hud->money_send->isVisible(), c.shown) << c.lobby << " " << c.heroOwned;
        EXPECT_EQ(nodeBoxes::shown(hud->show_fire), c.shown) << c.lobby << " " << c.heroOwned;
    }
}

}  // namespace
