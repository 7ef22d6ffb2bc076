/*
 * Loads the reward, hero reward, seven-day, serial and contest tables and checks what their
 * look-ups answer afterwards. Each test fills a table with load(), reads single rows back and
 * compares them with the rows of the configuration files. Reward, serial and contest rows are
 * reached by id, the seven-day rows by their position, and a look-up that finds no row answers
 * null.
 */
#include <gtest/gtest.h>

#include "game/data/ContestRewardData.h"
#include "game/data/EnterPrizeData.h"
#include "game/data/RewardData.h"
#include "game/data/SerialRewardData.h"
#include "tests/game/data/ConfigSandbox.h"

namespace {

class RewardTables : public ConfigSandbox {};

TEST_F(RewardTables, RewardsAndHeroRewardsTakeTheirDefaults) {
    RewardData rewards;
    rewards.load();
    const RewardInfo* gold = rewards.find(1);
    // Stops the test on a missing row, since the lines below dereference the pointer.
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->quanlity, 3);
    EXPECT_EQ(gold->num, 10);
    EXPECT_EQ(gold->type, 2);
    EXPECT_EQ(gold->pct, 50);
    EXPECT_EQ(gold->param, 4);
    EXPECT_EQ(gold->icon, "gold.png");
    EXPECT_EQ(gold->name, "金币");
    // Row 2 pins the fallbacks: num and pct become 1, param -1 and quanlity 0.
    const RewardInfo* bare = rewards.find(2);
    EXPECT_EQ(bare->num, 1);
    EXPECT_EQ(bare->pct, 1);
    EXPECT_EQ(bare->param, -1);
    EXPECT_EQ(bare->quanlity, 0);

    const HeroRewardInfo* elite = rewards.findHeroReward(1);
    ASSERT_NE(elite, nullptr);
    EXPECT_EQ(elite->hero_type, 101);
    EXPECT_EQ(elite->quanlity, 4);
    EXPECT_EQ(elite->star, 2);
    EXPECT_TRUE(elite->elite);
    const HeroRewardInfo* plain = rewards.findHeroReward(2);
    EXPECT_FALSE(plain->elite);  // "elite" 2 is not elite
    EXPECT_EQ(plain->quanlity, 1);
    EXPECT_EQ(plain->star, 1);
    EXPECT_EQ(rewards.findHeroReward(3), nullptr);

    rewards.clear();
    EXPECT_EQ(rewards.find(1), nullptr);
    EXPECT_EQ(rewards.findHeroReward(1), nullptr);
}

TEST_F(RewardTables, SevenDayRowsStayInFileOrderAndARepeatedDayTakesNoReward) {
    EnterPrizeData award;
    award.load();
    ASSERT_EQ(award.days().size(), 4u);
    // day(n) counts rows from 1 and does not search by id: day(3) is the third row, whose id is 1
    // again, and id 3 sits at day(4).
    const int ids[] = {1, 2, 1, 3};
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(award.day(n)->id, ids[n - 1]) << n;
    EXPECT_EQ(award.day(1)->pic_path1, "day1.png");
    EXPECT_EQ(award.day(1)->desc1, "第一天");
    EXPECT_EQ(award.day(1)->reward_type_num_1, 500);
    EXPECT_EQ(award.day(2)->reward_type_1, 3);
    EXPECT_EQ(award.day(2)->reward_type_id_1, 11);
    EXPECT_EQ(award.day(2)->reward_type_num_1, 2);
    // The repeated row reads the first row's values and gets no reward of its own.
    EXPECT_EQ(award.day(3)->pic_path1, "day1.png");
    EXPECT_EQ(award.day(3)->reward_type_num_1, 0);
    EXPECT_EQ(award.day(4)->reward_type_1, 0);
    // With four rows the valid positions are 1 to 4; the neighbours 0 and 5 answer null.
    EXPECT_EQ(award.day(0), nullptr);
    EXPECT_EQ(award.day(5), nullptr);
    award.clear();
    EXPECT_TRUE(award.days().empty());
}

TEST_F(RewardTables, SerialAndContestRewardsAreFoundById) {
    SerialRewardData serial;
    serial.load();
    EXPECT_EQ(serial.find(1)->reward_type, 2);
    EXPECT_EQ(serial.find(1)->param1, 100);
    EXPECT_EQ(serial.find(1)->param2, -1);
    EXPECT_EQ(serial.find(2)->param2, 6);
    EXPECT_EQ(serial.find(3), nullptr);

    ContestRewardData contest;
    contest.load();
    contest.load();  // a load empties the table first
    EXPECT_EQ(contest.find(1)->xisui, 10);
    EXPECT_EQ(contest.find(1)->meat, 1000);
    EXPECT_EQ(contest.find(2)->xisui, 0);
    // Without the file, load() still empties the table, so id 1, found a moment ago, answers null
    // and not a stale row.
    remove("config/contest_reward.xml");
    contest.load();
    EXPECT_EQ(contest.find(1), nullptr);
}

}  // namespace
