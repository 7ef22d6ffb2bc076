/*
 * Writes small text files, loads them into a LoopbackPlayerFile and checks its members, then saves
 * them and loads the result into a fresh object. Each line starts with a keyword that names what
 * its numbers or text mean. A line that lacks a required value is skipped without failing the
 * load, and optional values left out take their defaults. Using a second object and a second path
 * means the values checked after the save can have come only from the saved file.
 */
#include "tools/loopback/LoopbackPlayerFile.h"

#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace {

// The tuple holds copies, so two heroes can be compared in one check. The expected tuples spell
// out int16_t and int32_t to match the members.
auto fields(const LoopbackPlayerFile::Hero& h) {
    return std::make_tuple(h.type, h.quality, h.star, h.assignment, h.post);
}

// What lives in the village, and the packs sold for money, read from their lines, optional numbers
// at their defaults, lines short of a required number skipped; a saved file reads back the same.
TEST(LoopbackPlayerFile, ReadsAndSavesWhatLivesInTheVillage) {
    TempDir dir;
    const std::string path = dir.file("player.txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load opens it. The valid and the short lines are mixed, so a short one must not
    // swallow the line after it. A hero line gives type, quality, star, assignment and post first;
    // its seventh and eighth numbers are the yellow damage and hit points.
    std::ofstream(path) << "animal 1 2 400\n"
                           "animal 3 1\n"  // no meat: skipped
                           "hero 11 2 3\n"
                           "hero 12 1 2 1 9 -1 4 2\n"
                           "hero 13\n"  // no quality: skipped
                           "plant 4 9 1156\n"
                           "plant 6 1 -1\n"
                           "plant 7 5\n"  // no cell: skipped
                           "chests 3 1 1\n"
                           "soldier 0 2\n"
                           "soldier 2\n"  // no level: skipped
                           "upgrade 1 16\n"
                           "item 101 2\n"
                           "item 1101\n"  // no count: skipped
                           "item 1201 1\n"
                           "recipe 101 2 102\n"
                           "recipe 1101 3 1201 101 1\n"
                           "recipe 102 3\n"  // no target: skipped
                           "soul_drop_prices 20 50\n"
                           "pack 10002 300 30\n"
                           "pack 10003 980\n"  // no money: skipped
                           "account\n"         // no name: skipped
                           "account Halvard.77\n";
    LoopbackPlayerFile player;
    ASSERT_TRUE(player.load(path));
    ASSERT_EQ(player.animals.size(), 1u);
    EXPECT_EQ(std::make_tuple(player.animals[0].id, player.animals[0].kind, player.animals[0].meat),
              std::make_tuple(int16_t{1}, int16_t{2}, 400u));
    ASSERT_EQ(player.heroes.size(), 2u);
    // This line stops after the star, so the assignment is 0 and the post -1 by default.
    EXPECT_EQ(fields(player.heroes[0]),
              std::make_tuple(int16_t{11}, int16_t{2}, int16_t{3}, int16_t{0}, int32_t{-1}));
    EXPECT_EQ(fields(player.heroes[1]),
              std::make_tuple(int16_t{12}, int16_t{1}, int16_t{2}, int16_t{1}, int32_t{9}));
    // A cell of -1 is a value and is kept, while a line with no cell at all is dropped. That is
    // why two of the three plants remain.
    ASSERT_EQ(player.plants.size(), 2u);
    EXPECT_EQ(player.plants[0].cell, 1156);
    EXPECT_EQ(player.plants[1].cell, -1);
    EXPECT_EQ(std::make_tuple(player.chests[0], player.chests[1], player.chests[2]),
              std::make_tuple(3, 1, 1));
    // The key is the soldier's type and the value its level. Type 2 has no entry at all rather
    // than one with level 0.
    EXPECT_EQ(player.soldierLevels, (std::map<int16_t, int16_t>{{0, 2}}));
    ASSERT_EQ(player.upgrades.size(), 1u);
    EXPECT_EQ(std::make_pair(player.upgrades[0].building, player.upgrades[0].workshop),
              std::make_pair(1u, 16));
    ASSERT_EQ(player.items.size(), 2u);
    EXPECT_EQ(std::make_pair(player.items[1].id, player.items[1].count), std::make_pair(1201, 1));
    // The size is asserted before the pack is indexed, because indexing a map adds an entry for a
    // missing key, and that entry would then be saved below.
    ASSERT_EQ(player.packs.size(), 1u);
    EXPECT_EQ(std::make_pair(player.packs[10002].diamonds, player.packs[10002].money),
              std::make_pair(300, 30));
    // The line with no name comes first in the file and leaves the one after it to set the name.
    EXPECT_EQ(player.accountName, "Halvard.77");

    const std::string saved = dir.file("saved.txt");
    ASSERT_TRUE(player.save(saved));
    LoopbackPlayerFile again;
    ASSERT_TRUE(again.load(saved));
    // The sizes are asserted before the elements are indexed, so a lost line ends the test instead
    // of reading past the end.
    ASSERT_EQ(again.heroes.size(), 2u);
    EXPECT_EQ(fields(again.heroes[1]), fields(player.heroes[1]));
    EXPECT_EQ(again.animals.size(), 1u);
    EXPECT_EQ(again.plants.size(), 2u);
    EXPECT_EQ(again.plants[1].cell, -1);
    EXPECT_EQ(again.chests[0], 3);
    EXPECT_EQ(again.soldierLevels, player.soldierLevels);
    EXPECT_EQ(again.accountName, player.accountName);
    ASSERT_EQ(again.upgrades.size(), 1u);
    EXPECT_EQ(again.upgrades[0].workshop, 16);
    ASSERT_EQ(again.items.size(), 2u);
    EXPECT_EQ(std::make_pair(again.items[0].id, again.items[0].count), std::make_pair(101, 2));
    ASSERT_EQ(again.packs.count(10002), 1u);
    EXPECT_EQ(again.packs[10002].money, 30);
    EXPECT_EQ(std::make_pair(again.heroes[1].yellowDamage, again.heroes[1].yellowHitPoints),
              std::make_pair(int16_t{4}, int16_t{2}));
    // Recipes are keyed by their first number. The line "recipe 101 2 102" gives num 2 and target
    // 102, and its missing stuff reads as -1, also after the save. The longer line for 1101 gives
    // stuff 101 and stuffNum 1.
    ASSERT_EQ(again.recipes.size(), 2u);
    EXPECT_EQ(std::make_tuple(again.recipes[101].num, again.recipes[101].target,
                              again.recipes[101].stuff),
              std::make_tuple(2, 102, -1));
    EXPECT_EQ(std::make_tuple(again.recipes[1101].stuff, again.recipes[1101].stuffNum),
              std::make_tuple(101, 1));
    EXPECT_EQ(std::make_pair(again.soulDropPrices[0], again.soulDropPrices[1]),
              std::make_pair(20, 50));
}

// A hero's energy and revive follow its elite flag, full and none when left out; the skill
// pills and the hunt's paid opening, refresh and refresh price are numbers of their own. All save
// and read back.
TEST(LoopbackPlayerFile, ReadsAndSavesAHerosEnergyAndReviveAndTheSkillPills) {
    TempDir dir;
    const std::string path = dir.file("player.txt");
    // Counted from the type, the elite flag is the ninth number, the energy the tenth and the
    // revive seconds the eleventh. The first hero therefore has energy 0 and 3600 seconds, the
    // second stops at energy 2, and the third leaves out both.
    std::ofstream(path) << "hero 11 2 3 2 -1 1 0 0 0 0 3600\n"
                           "hero 12 1 2 0 -1 -1 0 0 1 2\n"
                           "hero 10 4 5\n"
                           "skill_pills 3\n"
                           "meat_hill_open_time 71\n"
                           "meat_hill_refresh_time 72\n"
                           "hunt_refresh_price 50\n";
    const auto hunt = [](const LoopbackPlayerFile& p) {
        return std::make_tuple(p.meatHillOpenTime, p.meatHillRefreshTime, p.huntRefreshPrice);
    };
    LoopbackPlayerFile player;
    ASSERT_TRUE(player.load(path));
    // Gathers type, energy and revive in the order of the heroes, so one comparison also catches a
    // lost or reordered hero.
    const auto weariness = [](const LoopbackPlayerFile& p) {
        std::vector<std::tuple<int16_t, int16_t, int32_t>> out;
        for (const LoopbackPlayerFile::Hero& h : p.heroes)
            out.emplace_back(h.type, h.energy, h.reviveSeconds);
        return out;
    };
    // The energy of 0 was given and must stay 0, not turn into the default; hero 10, which gave
    // none, gets 4. A missing revive is 0 seconds.
    const std::vector<std::tuple<int16_t, int16_t, int32_t>> expected = {
        {11, 0, 3600}, {12, 2, 0}, {10, 4, 0}};
    EXPECT_EQ(weariness(player), expected);
    EXPECT_EQ(player.skillPills, 3u);
    EXPECT_EQ(hunt(player), std::make_tuple(71u, 72u, 50));

    const std::string saved = dir.file("saved.txt");
    ASSERT_TRUE(player.save(saved));
    LoopbackPlayerFile again;
    ASSERT_TRUE(again.load(saved));
    EXPECT_EQ(weariness(again), expected);
    EXPECT_EQ(again.skillPills, 3u);
    EXPECT_EQ(hunt(again), hunt(player));
}

// The player's name is the rest of its line without the blanks around it; an empty name or
// one longer than the record holds is skipped. Level and experience read as numbers; all three
// save and read back.
TEST(LoopbackPlayerFile, ReadsAndSavesThePlayersNameLevelAndExperience) {
    struct Case {
        std::string lines;
        std::string name;
        int16_t level;
        int32_t experience;
    };
    // Exactly as many bytes as the record holds, so adding one more 'n' is the first length that
    // is refused.
    const std::string longest(LoopbackPlayerFile::kMaxNameBytes, 'n');
    // In the second case the blanks and the carriage return around the name go, but the blank
    // inside it stays. In the last case the keywords have no usable value, so the level stays 1
    // and the experience 0.
    const Case cases[] = {
        {"name Halvard\nlevel 3\nexperience 420\n", "Halvard", 3, 420},
        {"name   Old Halvard \r\n", "Old Halvard", 1, 0},
        {"name " + longest + "\n", longest, 1, 0},
        {"name " + longest + "n\n", "", 1, 0},  // longer than the record's name: skipped
        {"name\nlevel\nexperience x\n", "", 1, 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // The cases share one path: opening the stream truncates the file, so nothing is left from
        // the case before.
        const std::string path = dir.file("player.txt");
        std::ofstream(path) << c.lines;
        LoopbackPlayerFile player;
        // A skipped line is not an error, so load succeeds for every case here.
        ASSERT_TRUE(player.load(path)) << c.lines;
        EXPECT_EQ(std::make_tuple(player.name, player.level, player.experience),
                  std::make_tuple(c.name, c.level, c.experience))
            << c.lines;

        const std::string saved = dir.file("saved.txt");
        ASSERT_TRUE(player.save(saved));
        LoopbackPlayerFile again;
        // Preset so that a load which finds no name can be told from one that sets an empty name.
        // Where the first player had no name, "default" must survive.
        again.name = "default";
        ASSERT_TRUE(again.load(saved));
        EXPECT_EQ(std::make_tuple(again.name, again.level, again.experience),
                  std::make_tuple(c.name.empty() ? std::string("default") : c.name, c.level,
                                  c.experience))
            << c.lines;
    }
}

// The shown hero takes its four numbers (a line short of one is skipped); the signature is the
// rest of its line, at most kMaxSignatureBytes bytes. Both save and read back.
TEST(LoopbackPlayerFile, ReadsAndSavesTheSocialCard) {
    struct Case {
        std::string lines;
        int32_t type;
        int quality, star, elite;
        std::string signature;
    };
    const std::string longest(LoopbackPlayerFile::kMaxSignatureBytes, 's');
    // The second case has three of the shown hero's four numbers, so the whole hero stays at 1, 1,
    // 1, 0 instead of taking the three. The third is one byte over the signature's limit, and the
    // signature stays empty rather than being cut.
    const Case cases[] = {
        {"shown_hero 12 3 2 1\nsignature Ready for anything\n", 12, 3, 2, 1, "Ready for anything"},
        {"shown_hero 12 3 2\nsignature " + longest + "\n", 1, 1, 1, 0, longest},
        {"signature " + longest + "s\n", 1, 1, 1, 0, ""},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.file("player.txt");
        std::ofstream(path) << c.lines;
        LoopbackPlayerFile player;
        ASSERT_TRUE(player.load(path)) << c.lines;
        const std::string saved = dir.file("saved.txt");
        ASSERT_TRUE(player.save(saved));
        LoopbackPlayerFile again;
        ASSERT_TRUE(again.load(saved));
        // Both objects are held to the same expected values, so a fault in reading and one in
        // saving each show up.
        for (const LoopbackPlayerFile* read : {&player, &again}) {
            const LoopbackPlayerFile::ShownHero& hero = read->shownHero;
            // The braces widen the small members to int to match the expected tuple, and they
            // would not compile if a member could lose its value.
            EXPECT_EQ(std::make_tuple(hero.type, int{hero.quality}, int{hero.star}, int{hero.elite},
                                      read->signature),
                      std::make_tuple(c.type, c.quality, c.star, c.elite, c.signature))
                << c.lines;
        }
    }
}

}  // namespace
