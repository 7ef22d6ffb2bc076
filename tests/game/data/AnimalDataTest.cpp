/*
 * Loads the animal and player level tables from the sandbox's configuration and checks lookups of
 * present, incomplete and missing rows. Both tests then clear and load again, to show that a table
 * can be refilled.
 */
#include "game/data/AnimalData.h"

#include <gtest/gtest.h>

#include "game/data/PlayerLevelUpData.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

TEST_F(ConfigSandbox, AnimalsComeFromTheServerFileAndTakeTheirTextsFromTheClientFile) {
    AnimalData animals;
    animals.load();
    ASSERT_TRUE(animals.loaded());
    const AnimalInfo* boar = animals.find(1);
    ASSERT_NE(boar, nullptr);
    EXPECT_EQ(boar->id, 1);
    EXPECT_FLOAT_EQ(boar->output, 0.5f);  // the repeated row changes nothing
    EXPECT_EQ(boar->max_reserve, 200);
    EXPECT_EQ(boar->name, "野猪");
    EXPECT_EQ(boar->pic_name, "boar.png");
    EXPECT_EQ(boar->desc, "肉多");
    EXPECT_EQ(animals.output(2), 0.0f);  // no "output": it never produces meat
    EXPECT_EQ(animals.find(2)->name, "");
    EXPECT_EQ(animals.find(3), nullptr);  // only in the client file
    // An unknown id gives the same 0 as an animal without output; find() tells the two apart.
    EXPECT_EQ(animals.output(3), 0.0f);

    animals.clear();
    EXPECT_FALSE(animals.loaded());
    animals.load();
    EXPECT_EQ(animals.find(1)->max_reserve, 200);
}

TEST_F(ConfigSandbox, PlayerLevelsHoldTheExperienceOfEachRowInOrder) {
    PlayerLevelUpData levels;
    levels.load();
    EXPECT_EQ(levels.experience(), (std::vector<int32_t>{100, 250, 0}));
    EXPECT_EQ(levels.experienceAt(1), 250);
    // Three rows take indexes 0 to 2, so 3 is the first past the end.
    EXPECT_EQ(levels.experienceAt(3), 0);
    EXPECT_EQ(levels.experienceAt(-1), 0);
    levels.clear();
    levels.load();
    EXPECT_EQ(levels.experience().size(), 3u);  // a reload holds the rows once
}

}  // namespace
