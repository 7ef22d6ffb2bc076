// The loopback game server's side of a hero's beyond-god step, promotion and skill reset over a
// real socket: each is kept in the player's heroes; the step and the reset are answered.
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"

namespace {

// Heroes 11 (quality 1, 4 stars, buff 7) and 12 (quality 2, 4 stars).
LoopbackPlayerFile heroStepsVillage() {
    LoopbackPlayerFile player;
    player.heroes = {{11, 1, 4, 0, -1, 7}, {12, 2, 4, 0, -1, -1}};
    return player;
}

Bytes leap(int32_t type) {
    NetWriter w("NET_SIC_hero_leap", 12);
    w.i32At(8, type);
    return w.bytes();
}

Bytes elite(int16_t type) {
    NetWriter w("NET_SIC_hero_up_elite", 16);
    w.i16At(8, type);
    return w.bytes();
}

Bytes reset(uint32_t type, uint32_t mode) {
    NetWriter w("NET_SIC_hero_reset_skill", 16);
    w.u32At(8, type);
    w.u32At(12, mode);
    return w.bytes();
}

class LoopbackHeroSteps : public LoopbackClientTest {
protected:
    LoopbackHeroSteps() : LoopbackClientTest(heroStepsVillage()) {}
    LoopbackPlayerFile::Hero hero(int16_t type) const {
        for (const LoopbackPlayerFile::Hero& held : world.player().heroes)
            if (held.type == type) return held;
        return {};
    }
};

TEST_F(LoopbackHeroSteps, AStepRaisesTheQualityAndIsAnswered) {
    send({elite(12), leap(11)});
    const Bytes answer = nextAnswer();
    ASSERT_EQ(answer.size(), 14u);
    NetReader r(answer.data(), answer.size());
    uint32_t id = 0;
    int16_t type = 0;
    int32_t skill = 0;
    r.u32At(0, id);
    r.i16At(8, type);
    r.i32At(10, skill);
    EXPECT_EQ(id, hashName("NET_SIS_hero_leap"));
    EXPECT_EQ(type, 11);
    EXPECT_EQ(skill, 7);
    EXPECT_EQ(hero(11).quality, 2);
    EXPECT_EQ(hero(12).elite, 1) << "the promotion before it is kept, unanswered";

    // A leap clears the elite mark; a hero not held is passed over without an answer.
    send({leap(99), leap(12), reset(11, 1)});
    EXPECT_EQ(nextAnswer().size(), 14u);
    EXPECT_EQ(hero(12).quality, 3);
    EXPECT_EQ(hero(12).elite, 0);
    const Bytes rolled = nextAnswer();
    ASSERT_EQ(rolled.size(), 20u);
    NetReader reset(rolled.data(), rolled.size());
    uint32_t resetId = 0, resetType = 0, resetSkill = 0, error = 1;
    reset.u32At(0, resetId);
    reset.u32At(8, resetType);
    reset.u32At(12, resetSkill);
    reset.u32At(16, error);
    EXPECT_EQ(resetId, hashName("NET_SIS_hero_reset_skill"));
    EXPECT_EQ(resetType, 11u);
    EXPECT_EQ(resetSkill, 7u);
    EXPECT_EQ(error, 0u);
}

TEST_F(LoopbackHeroSteps, ThePlayerFileKeepsTheEliteMark) {
    send({elite(12), leap(11)});
    ASSERT_FALSE(nextAnswer().empty());
    const std::string path = ::testing::TempDir() + "/hero_steps_player.txt";
    ASSERT_TRUE(world.player().save(path));
    LoopbackPlayerFile read;
    ASSERT_TRUE(read.load(path));
    ASSERT_EQ(read.heroes.size(), 2u);
    EXPECT_EQ(read.heroes[1].elite, 1);
    EXPECT_EQ(read.heroes[0].quality, 2);
    EXPECT_EQ(read.heroes[0].skill, 7);
}

}  // namespace
