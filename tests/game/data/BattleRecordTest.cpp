#include "game/data/BattleRecord.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/PeakMemory.h"

namespace {

std::string saved(const BattleRecord& record) {
    std::ostringstream out;
    EXPECT_TRUE(saveBattleRecord(out, record));
    return out.str();
}

// The tokens after the archive's header ("22 serialization::archive <library version>").
std::vector<std::string> bodyTokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    EXPECT_GE(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], "22");
    EXPECT_EQ(tokens[1], "serialization::archive");
    return std::vector<std::string>(tokens.begin() + 3, tokens.end());
}

BattleRecord fullRecord() {
    BattleRecord r;
    r.opponent.name = "the red keep";
    r.opponent.level = 12;
    r.opponent.longInfo = -5;
    tagHero guard = tagHero::make(101);
    guard.yellowHitPoints = -1;
    guard.post = 50;
    guard.reviveStart = tagDWORDTime(2013, 5, 10, 12, 0, 0);
    r.opponent.heroes = {guard, tagHero::make(102)};
    s_building_info lobby = s_building_info::make(1, 7, 1, 4321, 0);
    lobby.level = 5;
    lobby.meat = 0xFFFFFFFFu;
    r.opponent.buildings = {lobby};
    s_plant_data plant;
    plant.id = 3;
    plant.kind = 2;
    r.opponent.plants = {plant};
    tagAnimal animal;
    animal.id = -1;
    r.opponent.animals = {animal};
    r.opponent.heroLoopItems = {{101, 5001, 2}};
    r.opponent.isInstance = true;
    r.opponent.instanceId = 40;
    r.opponent.randPlayerId = 201;
    r.opponent.yinglingdianSide = 2;
    r.opponent.playerKind = 5;
    r.opponent.isContest = true;
    r.opponent.mapGoodsId = 9001;
    r.opponent.infoTime = tagDWORDTime(2013, 5, 11, 8, 30, 0);
    r.soldierDispatches = {{3, {120, -40}, 2001}, {9, {0, 0}, 2002}};
    r.heroDispatches = {{5, {64, 64}, guard}};
    r.endTick = 3;
    r.startChecksum = -123456789;
    r.endChecksum = 77;
    r.tickChecksums = {1, -2, 3};
    return r;
}

TEST(BattleRecord, ARecordReadBackThroughTheLoadOrdersEqualsTheOneWritten) {
    const BattleRecord written = fullRecord();
    const std::string text = saved(written);
    std::istringstream in(text);
    BattleRecord read;
    ASSERT_TRUE(loadBattleRecord(in, read));
    EXPECT_EQ(saved(read), text) << "every field in its order";
    EXPECT_EQ(read.opponent.name, "the red keep");
    EXPECT_EQ(read.opponent.heroes[0], written.opponent.heroes[0]);
    EXPECT_EQ(read.heroDispatches[0].hero, written.opponent.heroes[0]);
    EXPECT_EQ(read.opponent.buildings[0].meat, 0xFFFFFFFFu);
    EXPECT_EQ(read.opponent.infoTime, written.opponent.infoTime);
    EXPECT_EQ(read.soldierDispatches[0].point, (cc_engine::cc_point<int>{120, -40}));
    EXPECT_EQ(read.tickChecksums, (std::vector<int32_t>{1, -2, 3}));
}

TEST(BattleRecord, SignedAndUnsignedFieldsAreWrittenWithTheirOwnSign) {
    BattleRecord r;
    tagHero h = tagHero::make(7);
    h.yellowHitPoints = -1;  // i16
    h.post = -1;             // u32
    r.heroDispatches = {{0, {0, 0}, h}};
    const std::vector<std::string> tokens = bodyTokens(saved(r));
    // The hero's fourteen fields close the list of hero deployments, before the end tick, the
    // two checksums and the empty per-tick list.
    ASSERT_GE(tokens.size(), 14u + 5u);
    const std::vector<std::string> hero(tokens.end() - 5 - 14, tokens.end() - 5);
    EXPECT_EQ(hero, (std::vector<std::string>{"7", "1", "1", "0", "4294967295", "0", "0", "0", "0",
                                              "4294967295", "0", "4", "0", "-1"}));
}

TEST(BattleRecord, EmptyListsAreWrittenAsEmptyCollections) {
    const std::vector<std::string> tokens = bodyTokens(saved(BattleRecord()));
    // The record's and the opponent's class prefixes, the empty name, the two figures, then
    // each of the five lists as its prefix, count 0 and item version 0.
    const std::vector<std::string> head(tokens.begin(), tokens.begin() + 27);
    EXPECT_EQ(head, (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0",  //
                                              "0", "0", "0", "0",                 // heroes
                                              "0", "0", "0", "0",                 // buildings
                                              "0", "0", "0", "0",                 // plants
                                              "0", "0", "0", "0",                 // animals
                                              "0", "0", "0", "0"}));              // loop items
    // The end: the two empty deployment lists, three figures and the per-tick list (count and
    // item version, no class prefix).
    const std::vector<std::string> tail(tokens.end() - 13, tokens.end());
    EXPECT_EQ(tail, std::vector<std::string>(13, "0"));
}

// A whole file, token by token: the header names library version 10; an opponent without
// heroes, so that the first hero (and its class prefix) is the deployed one, and the first time
// field that of the first building; a name with spaces; a checksum of 2^31 or more written
// negative, an aura of -1 as 4294967295; a fight that ended at tick 0.
TEST(BattleRecord, AFileHoldsExactlyTheTokensOfTheFormat) {
    BattleRecord r;
    r.opponent.name = "the red keep";
    r.opponent.level = 3;
    s_building_info lobby = s_building_info::make(1, 7, 1, 4321, 0);
    lobby.level = 5;
    lobby.worker = -1;
    r.opponent.buildings = {lobby};
    tagHero hero = tagHero::make(11);
    hero.skill = -1;
    hero.post = -1;
    r.heroDispatches = {{0, {125, 480}, hero}};
    r.startChecksum = static_cast<int32_t>(0x80000001u);
    r.endChecksum = static_cast<int32_t>(0xFFFFFFFFu);
    const std::string expected =
        "22 serialization::archive 10 "
        "0 0 "                       // BattleRecord
        "0 0 "                       // OpponentData
        "12 the red keep 3 0 "       // name, level, longInfo
        "0 0 0 0 "                   // no heroes
        "0 0 1 0 "                   // one building
        "0 0 1 7 1 5 4321 "          // its prefix, id, owner, kind, level, cell
        "0 0 0 0 "                   // the first time field's prefix and value, the second
        "0 0 0 0 0 4294967295 0 0 "  // wood, gold, meat, two carried, worker, job, variant
        "0 0 0 0 0 0 0 0 0 0 0 0 "   // no plants, animals, loop items
        "0 0 0 0 0 0 0 0 "           // the flags and figures of the opponent, its time
        "0 0 0 0 "                   // no soldiers
        "0 0 1 0 0 0 0 "             // one hero deployment: prefix, tick 0
        "0 0 125 480 "               // the point's prefix and the point
        "0 0 11 1 1 0 4294967295 0 0 0 0 4294967295 0 4 0 0 "  // the hero, first seen here
        "0 -2147483647 -1 "                                    // end tick, start and end checksums
        "0 0\n";                                               // the empty per-tick list
    EXPECT_EQ(saved(r), expected);
}

TEST(BattleRecord, TruncatedOrCorruptArchivesAreRefused) {
    const std::string text = saved(fullRecord());
    const std::string cases[] = {
        "",
        text.substr(0, text.size() / 2),
        "22 serialization::archive 17 0 0 x",
        "21 serialization::archive 17",
        "22 serialization::archive 3 0 0",
        // A list count that the bytes left cannot hold is refused before anything is reserved
        // (under the sanitizer, reserving the first would stop the program).
        "22 serialization::archive 10 0 0 0 0 0  0 0 0 0 4294967295 0 0 0",
        "22 serialization::archive 10 0 0 0 0 0  0 0 0 0 1000000 0 0 0 1 2 3 4 5 6 7 8 9",
    };
    for (const std::string& c : cases) {
        std::istringstream in(c);
        BattleRecord read;
        EXPECT_FALSE(loadBattleRecord(in, read)) << c;
    }
}

// A name's length is the first length of the file: a few bytes naming a name of 100 MB, or of
// more than the address space, are refused before anything is allocated for it; a name that
// runs one byte past the end of the file too.
TEST(BattleRecord, ANameLongerThanTheBytesLeftIsRefusedBeforeItIsAllocated) {
    const std::string head = "22 serialization::archive 10 0 0 0 0 ";
    const std::string cases[] = {
        head + "100000000 x",
        head + "3000000000 the red keep 3 0",
        head + "18446744073709551615 x",
        head + "5 abcd",
    };
    for (const std::string& c : cases) {
        std::istringstream in(c);
        BattleRecord read;
        bool loaded = true;
        const int64_t rise = PeakMemory::riseDuring([&] { loaded = loadBattleRecord(in, read); });
        EXPECT_FALSE(loaded) << c;
        EXPECT_LT(rise, int64_t{16} << 20) << c;
    }
}

}  // namespace
