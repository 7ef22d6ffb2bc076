#include "game/data/HeroManager.h"

#include <gtest/gtest.h>

#include "game/foundation/NetWriter.h"
#include "tests/game/data/HeroVillage.h"

namespace {

using Lines = std::vector<std::string>;

class HeroManagerTest : public HeroVillage {};

TEST_F(HeroManagerTest, TheHeroListKeepsTheFirstRecordOfATypeAndDropsAListThatDoesNotFit) {
    tagHero first = hero(101, 2, 3);
    first.post = 50;
    first.skill = 190401;
    first.yellowHitPoints = -1;
    deliver({heroList({first, hero(102, 1, 1), hero(101, 4, 9)})});
    EXPECT_TRUE(heroes->heroesLoaded());
    ASSERT_EQ(heroes->heroes().size(), 2u);
    ASSERT_NE(heroes->findHero(101), nullptr);
    EXPECT_EQ(*heroes->findHero(101), first) << "every field, the first record of the type";

    NetWriter counted("NET_SIS_send_hero_info", 16 + tagHero::kBytes);
    counted.i32At(12, 2);
    NetWriter negative("NET_SIS_send_hero_info", 16);
    negative.i32At(12, -1);
    deliver({counted.bytes(), negative.bytes()});
    EXPECT_EQ(heroes->heroes().size(), 2u) << "misfits change nothing";
    EXPECT_EQ(heroes->findHero(103), nullptr);
}

TEST_F(HeroManagerTest, AddedHeroesTakeTheDefaultsOrTheirFieldsAndNeverReplaceOne) {
    heroes->addHero(101);
    const tagHero& made = *heroes->findHero(101);
    EXPECT_EQ(made, tagHero::make(101));
    EXPECT_EQ(made.quality, 1);
    EXPECT_EQ(made.starLevel, 1);
    EXPECT_EQ(made.post, -1);
    EXPECT_EQ(made.skill, -1);
    EXPECT_EQ(made.energy, 4);
    heroes->addHeroWithSkill(101, 3, 7, 12, true);
    EXPECT_EQ(*heroes->findHero(101), tagHero::make(101)) << "a held type is kept";
    heroes->addHeroWithSkill(102, 2, 4, 555, true);
    heroes->addHeroWith(103, 3, 6, false);
    EXPECT_EQ(heroes->findHero(102)->skill, 555);
    EXPECT_EQ(heroes->findHero(102)->elite, 1);
    EXPECT_EQ(heroes->findHero(103)->starLevel, 6);
    EXPECT_EQ(heroes->findHero(103)->skill, -1);
    EXPECT_EQ(heroes->maxStarLevel(), 6);
    EXPECT_EQ(heroes->heroTypeAtStarLevel(4), 102);
    EXPECT_TRUE(heroes->anyHeroAtQuality(3, 0));
    EXPECT_FALSE(heroes->anyHeroAtQuality(3, 1));
}

}  // namespace
