// The main HUD of the sample pack over the sample player that ./run's loopback server serves
// (data/loopback/player.txt): what the player reads on it stands clear of everything else he
// reads, nothing of the village shows through its counters, and the gift's fire shows only with
// its button.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCLayer.h"
#include "game/ui/CoverButton.h"
#include "game/village/ZeroLayer.h"
#include "tests/game/village/HudTest.h"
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
    EXPECT_EQ(std::string(hud->playerNameLabel()->getString()), player.name);
    EXPECT_EQ(std::string(hud->levelLabel()->getString()), std::to_string(player.level));
    EXPECT_EQ(std::string(hud->experienceLabel()->getString()), std::to_string(player.experience));
    EXPECT_EQ(std::string(hud->goldLabel()->getString()), "1 200");

    std::vector<nodeBoxes::ShownText> texts;
    nodeBoxes::collectTexts(hud, texts);
    EXPECT_GE(texts.size(), 12u);
    EXPECT_EQ(nodeBoxes::readingFaults(texts), std::vector<std::string>());
}

// A level beyond any the record can hold shows as the record's largest, five digits that stay
// on the portrait: none runs off the screen's left edge (as ten did, leaving "47483647"), and
// it stands clear of the name, the experience and the score beside the portrait.
TEST_F(SampleHud, TheWidestLevelStaysOnThePortrait) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    hud->showLevel(2147483647);
    hud->showExperience(2147483647, 2147483647);
    hud->showScore(4294967295u);
    runFrames(1);
    EXPECT_EQ(std::string(hud->levelLabel()->getString()), "32767");
    const CCRect level = nodeBoxes::worldBox(hud->levelLabel());
    EXPECT_GE(level.getMinX(), 0.0f) << "the level runs off the screen's left edge";
    for (CCNode* beside :
         {static_cast<CCNode*>(hud->playerNameLabel()),
          static_cast<CCNode*>(hud->experienceLabel()), static_cast<CCNode*>(hud->scoreLabel())})
        EXPECT_FALSE(nodeBoxes::overlap(level, nodeBoxes::worldBox(beside)));
}

// Each counter's amount and "Max:" line, and the diamonds, read the same over a black village
// and over a white one: the plates under them hide what lies below, and no line of a counter
// stands off its plate. Each counter is drawn in the middle of the view.
TEST_F(SampleHud, NothingOfTheVillageShowsThroughTheCounters) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    runFrames(kRollFrames);
    CCLayerColor* village = colourLayer(ccc4(0, 0, 0, 255), 1024, 768);
    root()->addChild(village, -1);
    const CCPoint home = hud->getPosition();
    for (CCLabelBMFont* counter :
         {hud->goldLabel(), hud->maxGoldLabel(), hud->woodLabel(), hud->maxWoodLabel(),
          hud->meatLabel(), hud->maxMeatLabel(), hud->diamondLabel()}) {
        hud->setPosition(home);
        ASSERT_TRUE(nodeBoxes::shown(counter)) << counter->getString();
        const CCRect at = nodeBoxes::worldBox(counter);
        hud->setPosition(home + centre() - CCPoint(at.getMidX(), at.getMidY()));
        const CCRect box = nodeBoxes::worldBox(counter);
        const auto draw = [&](const ccColor3B& colour) {
            village->setColor(colour);
            frames->step();
            return gl.readFrame();
        };
        const RgbaImage overBlack = draw(ccc3(0, 0, 0));
        const RgbaImage overWhite = draw(ccc3(255, 255, 255));
        int through = 0;  // pixels of the counter's box that the village changes
        for (int x = std::max(0, static_cast<int>(box.getMinX()));
             x < std::min(kWidth, static_cast<int>(box.getMaxX())); ++x)
            for (int y = std::max(0, static_cast<int>(box.getMinY()));
                 y < std::min(kHeight, static_cast<int>(box.getMaxY())); ++y)
                if (overBlack.at(x, kHeight - 1 - y) != overWhite.at(x, kHeight - 1 - y)) ++through;
        EXPECT_EQ(through, 0) << "the village shows through \"" << counter->getString() << "\"";
    }
}

// Each storage's amount and capacity stand clear of its bar's fill, whether the storage is
// empty, half full or full, at the widest figures its capacity gives.
TEST_F(SampleHud, EachCountersFiguresStandClearOfItsBarAtAnyFill) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    constexpr int32_t kCapacity = 8888888;
    struct Counter {
        const char* name;
        CCLabelBMFont* amount;
        CCLabelBMFont* capacity;
        CCProgressTimer* bar;
    };
    const Counter counters[] = {
        {"gold", hud->goldLabel(), hud->maxGoldLabel(), hud->goldBar},
        {"wood", hud->woodLabel(), hud->maxWoodLabel(), hud->woodBar},
        {"meat", hud->meatLabel(), hud->maxMeatLabel(), hud->meatBar},
    };
    for (int32_t type = 0; type < 3; ++type) {
        const Counter& c = counters[type];
        ASSERT_NE(c.bar, nullptr) << c.name;
        for (int32_t fill : {0, 50, 100}) {
            hud->showResource(type, kCapacity / 100 * fill, kCapacity);
            runFrames(kRollFrames);
            const CCRect drawn = nodeBoxes::drawnBox(c.bar);
            for (CCLabelBMFont* figures : {c.amount, c.capacity})
                EXPECT_FALSE(nodeBoxes::overlap(nodeBoxes::worldBox(figures), drawn))
                    << c.name << " at " << fill << " %: \"" << figures->getString() << "\"";
        }
    }
}

// The experience's figures stand clear of its bar at no experience, half way to the next level
// and at the level's full experience, at the widest figures the sample's levels give.
TEST_F(SampleHud, TheExperiencesFiguresStandClearOfItsBarAtAnyFill) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->expBar, nullptr);
    constexpr int32_t kLevel = 4;
    const int32_t needed = levels->experienceAt(kLevel - 1);
    ASSERT_GT(needed, 0);
    for (int32_t fill : {0, 50, 100}) {
        hud->showExperience(needed * fill / 100, kLevel);
        runFrames(1);
        EXPECT_NEAR(hud->expBar->getPercentage(), fill, 1);
        EXPECT_FALSE(nodeBoxes::overlap(nodeBoxes::worldBox(hud->experienceLabel()),
                                        nodeBoxes::drawnBox(hud->expBar)))
            << "at " << fill << " %: \"" << hud->experienceLabel()->getString() << "\"";
    }
}

// The fire pulses beside the gift button while it is shown, and goes with it: at lobby
// level 2 (the sample's) and with the hero it promotes already owned.
TEST_F(SampleHud, TheFireShowsOnlyWithTheGiftButton) {
    ZeroLayer* hud = openHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->fireGlowTarget()->getChildByTag(ZeroLayer::kFireGlowTag));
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
        EXPECT_EQ(hud->rechargeButton()->isVisible(), c.shown) << c.lobby << " " << c.heroOwned;
        EXPECT_EQ(nodeBoxes::shown(hud->fireGlowTarget()), c.shown)
            << c.lobby << " " << c.heroOwned;
    }
}

}  // namespace
