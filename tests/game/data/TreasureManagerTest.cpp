/*
 * Drives the treasure manager with server messages, gamble events and direct calls, and checks its
 * chest map, the chests being opened, the requests sent, the rewards and the logged events. A
 * login deals chests out of the counts in the player record, opening one sends a request, and the
 * answer gives the reward and removes the chest. Most tests write the answers by hand; one plays
 * against the loopback game world instead. All start from the same login, so chests 1 and 2 are
 * free, 3 is silver and 4 is gold.
 */
#include "game/data/TreasureManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/data/TreasureData.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "tests/game/data/HeroVillage.h"
#include "tests/game/data/reconnectSession.h"
#include "tests/support/Traps.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameWorld.h"

namespace {

using Lines = std::vector<std::string>;
using Fields = std::vector<uint32_t>;
using Ids = std::vector<int32_t>;

// The hero village with the treasure table of tests/fixtures/village: row 1 gives item 5001,
// row 2 hero 101 (quality 2, star level 3, elite), row 3 hero 102. The player logs in with
// two free chests, a silver and a gold one; what the village shows of an opening is logged.
class TreasureTest : public HeroVillage {
protected:
    // The base set-up comes first because it creates the manager and points the file utilities at
    // the copied tables. The mark is set before the login, so that the request the login itself
    // causes still counts as sent since the mark.
    void SetUp() override {
        HeroVillage::SetUp();
        treasureData.emplace();
        treasureData->load();
        treasures->setScreens(
            {[this](int32_t item) { shown.push_back("item " + std::to_string(item)); },
             [this](int32_t hero) { shown.push_back("hero " + std::to_string(hero)); }});
        mark();
        login(2, 1, 1);
    }
    // The table goes while the manager still lives; the base then takes down the manager and the
    // session.
    void TearDown() override {
        treasureData.reset();
        HeroVillage::TearDown();
    }

    // Works on a copy of the record, so the manager learns of the new counts only through the
    // delivered message, as in a real login. The three counts are adjacent 32-bit values: free at
    // kCounts, silver 4 bytes on, gold 8 bytes on. The refresh time is given as a base and a
    // number of seconds after it.
    void login(int32_t free, int32_t silver, int32_t gold) {
        PlayerRecord record = state->record();
        record.setI32At(TreasureManager::kCounts, free);
        record.setI32At(TreasureManager::kCounts + 4, silver);
        record.setI32At(TreasureManager::kCounts + 8, gold);
        record.setTimeAt(TreasureManager::kRefreshBase, localNow);
        record.setI32At(TreasureManager::kRefreshSeconds, 90);
        deliver({playerData(record, kPlantSeed, 99)});
    }

    // The fields follow an 8-byte header. A result of 0 grants a chest of the kind.
    static Bytes updateAnswer(int32_t result, int32_t kind) {
        NetWriter w("NET_SIS_update_treasure", 16);
        w.i32At(8, result);
        w.i32At(12, kind);
        return w.bytes();
    }
    // The row picks the reward from the treasure table; the fallback item is given in place of a
    // hero the player already owns.
    static Bytes openAnswer(int32_t chest, int32_t row, int32_t fallbackItem) {
        NetWriter w("NET_SIS_open_treasure", 20);
        w.i32At(8, chest);
        w.i32At(12, row);
        w.i32At(16, fallbackItem);
        return w.bytes();
    }

    // Writes straight into the live record, with no message, so the chests and the openings stay
    // as they are.
    void setDiamonds(int32_t n) { state->record().setI32At(PlayerRecord::kDiamonds, n); }

    std::optional<TreasureData> treasureData;
    Lines shown;
};

TEST_F(TreasureTest, TheRecordDealsOutChestsAndFewChestsAskForMore) {
    EXPECT_TRUE(treasures->loaded());
    // Ids are dealt from 1 in the order free, silver, gold, and the map's values are the kinds 0,
    // 1 and 2.
    EXPECT_EQ(treasures->chests(), (std::map<int32_t, int32_t>{{1, 0}, {2, 0}, {3, 1}, {4, 2}}));
    EXPECT_EQ(treasures->created(), (Ids{1, 2, 3, 4}));
    EXPECT_EQ(treasures->lastId(), 4);
    tagDWORDTime refresh;
    tagDWORDTime::addSeconds(refresh, localNow, 90);
    EXPECT_EQ(treasures->nextRefresh(), refresh);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    // Only the header is sent: the request has no fields.
    EXPECT_EQ(requests[0].size(), 8u);
    EXPECT_EQ(fields(requests[0]).first, idOf("NET_SIC_update_treasure"));

    NetWriter time("NET_SIS_syn_treasure_update_time", 16);
    time.u32At(8, localNow.value());
    time.i32At(12, 600);
    deliver({time.bytes()});
    tagDWORDTime::addSeconds(refresh, localNow, 600);
    EXPECT_EQ(treasures->nextRefresh(), refresh);
}

TEST_F(TreasureTest, TheTenMinuteCheckAsksOnlyWhileAtMostFourChestsRemain) {
    // The login left four chests, so the one granted here is the fifth and stops the periodic
    // request. The refused answer uses up no id.
    deliver({updateAnswer(0, 1), updateAnswer(3, 2)});
    EXPECT_EQ(treasures->chests().size(), 5u) << "result 0 adds, any other result does not";
    EXPECT_EQ(treasures->chests().at(5), 1);
    mark();
    frames->stepBy(600.0f);
    expectNothingSent();

    // Back at four chests, the next check asks again. The new mark is needed because
    // expectNothingSent() has sent a move of its own.
    treasures->removeTreasure(5, -1);
    mark();
    frames->stepBy(600.0f);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(fields(requests[0]).first, idOf("NET_SIC_update_treasure"));
}

TEST_F(TreasureTest, ChestCountsOfTheRecordAreBounded) {
    struct Case {
        int32_t free, silver, gold;
        size_t chests;
    };
    // Negative counts deal nothing and don't reduce the other kinds: -3 free and 2 gold make 2
    // chests. A count above the cap is cut to it. Each login replaces the chests of the one
    // before, so the sizes don't add up over the cases.
    const Case cases[] = {
        {-3, 0, 2, 2},
        {TreasureManager::kMaxChestsPerKind + 5, -1, 0,
         static_cast<size_t>(TreasureManager::kMaxChestsPerKind)},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        login(c.free, c.silver, c.gold);
        EXPECT_EQ(treasures->chests().size(), c.chests) << c.free << " " << c.silver;
        EXPECT_TRUE(treasures->opening().empty());
    }
}

// A new chest of a kind no box shows is dropped, logged once per message; one of a known kind
// is dropped too once the map holds the most of its kind. Freed room takes a chest again.
TEST_F(TreasureTest, NewChestsOfUnknownKindsOrBeyondTheCapAreDropped) {
    testing::internal::CaptureStdout();
    // Kinds 3 and -1 are dropped without using an id, so the silver chest after them becomes
    // number 5.
    deliver({updateAnswer(0, 3), updateAnswer(0, -1), updateAnswer(0, 1)});
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(treasures->chests(),
              (std::map<int32_t, int32_t>{{1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 1}}));
    EXPECT_EQ(treasures->created(), (Ids{1, 2, 3, 4, 5}));
    size_t logged = 0;
    // Counts the occurrences by searching on from one past the last hit; two dropped chests must
    // give two lines.
    for (size_t at = log.find("which no box shows"); at != std::string::npos;
         at = log.find("which no box shows", at + 1))
        ++logged;
    EXPECT_EQ(logged, 2u);

    const int32_t most = TreasureManager::kMaxChestsPerKind;
    // Free and gold are now full with ids 1 to 2 * most, while silver is empty. Of the three
    // grants only the silver one fits, and it gets id 2 * most + 1.
    login(most, 0, most);
    deliver({updateAnswer(0, 0), updateAnswer(0, 2), updateAnswer(0, 1)});
    EXPECT_EQ(treasures->chests().size(), static_cast<size_t>(2 * most + 1));
    EXPECT_EQ(treasures->chests().rbegin()->second, 1);
    EXPECT_EQ(treasures->addChest(2), -1) << "the month card's chest as well";
    // Chest 1 is a free one, so its removal makes room for kind 0. The freed id isn't used again:
    // the new chest takes the next number, 2 * most + 2.
    treasures->removeTreasure(1, -1);
    EXPECT_EQ(treasures->addChest(0), 2 * most + 2);
}

TEST_F(TreasureTest, TheLobbyReachingLevelThreeAddsAFreeChest) {
    s_building_info& lobby = *state->findBuilding(1);
    // The level is set by hand so that the first finished upgrade reaches 3 and the second 4. The
    // chest is tied to reaching level 3, not to each upgrade.
    lobby.level = 2;
    state->finishUpgrade(lobby, localNow);
    EXPECT_EQ(treasures->chests().at(5), 0);
    state->finishUpgrade(lobby, localNow);
    EXPECT_EQ(treasures->chests().size(), 5u) << "level 4 adds none";
}

TEST_F(TreasureTest, AGoldChestTakesSixteenDiamondsAndIsAskedForOnce) {
    // One diamond short of the price: the balance stays, no opening begins, and the player gets
    // the notice and the store.
    setDiamonds(15);
    mark();
    GameEventBus::instance()->post(GambleTreasureEvent(4));
    EXPECT_TRUE(treasures->opening().empty());
    EXPECT_EQ(state->record().diamonds(), 15);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice diam_not_enough 0"});
    EXPECT_EQ(events.named("OpenStore").size(), 1u);
    expectNothingSent();

    setDiamonds(40);
    // Marked anew, as the move sent by expectNothingSent() would otherwise be counted among the
    // three requests.
    mark();
    GameEventBus::instance()->post(GambleTreasureEvent(4));
    GameEventBus::instance()->post(GambleTreasureEvent(4));
    treasures->open(3);
    treasures->open(1);
    // Gold costs 16, silver 8 and a free chest nothing, which leaves 16 of the 40. Had the second
    // tap been charged, nothing would be left for the silver chest.
    EXPECT_EQ(state->record().diamonds(), 40 - 16 - 8) << "the second tap pays nothing";
    EXPECT_EQ(treasures->opening(), (Ids{4, 3, 1}));
    const std::vector<Bytes> requests = sent(3);
    ASSERT_EQ(requests.size(), 3u);
    // The fields are the chest's id and its kind, in the order the chests were opened.
    const std::pair<uint32_t, Fields> expected[] = {
        {idOf("NET_SIC_open_treasure"), Fields{4, 2}},
        {idOf("NET_SIC_open_treasure"), Fields{3, 1}},
        {idOf("NET_SIC_open_treasure"), Fields{1, 0}},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].size(), 16u);
        EXPECT_EQ(fields(requests[i]), expected[i]);
    }
}

TEST_F(TreasureTest, AnAnswerGivesTheRowsItemOrHeroThenRemovesTheChest) {
    // Hero 102 is owned beforehand, so that row 3 has to fall back to the answer's item, while
    // hero 101 of row 2 is new.
    deliver({heroList({hero(102, 1, 1)})});
    for (int32_t chest : {1, 2, 3}) treasures->open(chest);
    deliver({openAnswer(1, 1, 0), openAnswer(2, 3, 5101), openAnswer(3, 2, 5201)});

    EXPECT_EQ(shown, (Lines{"item 5001", "item 5101", "hero 101"}));
    EXPECT_EQ(items->itemCount(5001), 1);
    EXPECT_EQ(items->itemCount(5101), 1) << "hero 102 is owned: the fallback item";
    EXPECT_EQ(items->itemCount(5201), 0);
    const tagHero* gained = heroes->findHero(101);
    ASSERT_NE(gained, nullptr);
    EXPECT_EQ(gained->quality, 2);
    EXPECT_EQ(gained->starLevel, 3);
    EXPECT_EQ(gained->elite, 1);
    Lines order;
    for (const std::string& line : events.lines())
        if (line.rfind("HeroAdded", 0) == 0 || line.rfind("TreasureOpened", 0) == 0)
            order.push_back(line);
    // The numbers after TreasureOpened are chest, kind and row. The hero is added before the
    // opening of its chest is announced.
    EXPECT_EQ(order, (Lines{"TreasureOpened 1 0 1", "TreasureOpened 2 0 3", "HeroAdded 101 0",
                            "TreasureOpened 3 1 2"}));
    EXPECT_EQ(treasures->chests(), (std::map<int32_t, int32_t>{{4, 2}}));
    EXPECT_TRUE(treasures->opening().empty());
}

// An answer while no chest is being opened gives nothing. One that names another chest than the
// one opened, one whose row the table lacks and one cut short give nothing either, and each ends
// the opening's wait told, as the lost connection, whose new login reads the account again: the
// chest stays, no longer being opened.
TEST_F(TreasureTest, AnswersForChestsNotBeingOpenedOrUnknownRowsGiveNothing) {
    deliver({openAnswer(1, 1, 0)});  // nothing is being opened
    Bytes shortAnswer = openAnswer(2, 1, 0);
    // Cuts off the fallback item and sets the header's length to 16 to match, so the message still
    // travels as a whole one and lacks just its last field.
    shortAnswer.resize(16);
    shortAnswer[4] = 16;
    for (const Bytes& misfit : {openAnswer(3, 1, 0), openAnswer(2, 99, 5101), shortAnswer}) {
        // Each misfit ends the connection, so the rounds after the first need a new one before
        // they can open the chest again.
        if (!SimpleNetSession::instance()->client().isConnected()) connect();
        treasures->open(2);
        deliver({misfit});
        EXPECT_TRUE(treasures->opening().empty());
        EXPECT_FALSE(SimpleNetSession::instance()->client().isConnected()) << "told";
    }

    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(items->itemCount(5001), 0);
    EXPECT_EQ(items->itemCount(5101), 0);
    EXPECT_EQ(treasures->chests().size(), 4u) << "the chest stays";
    EXPECT_TRUE(events.named("TreasureOpened").empty());

    connect();
    treasures->open(2);
    // This login comes between the request and its answer, and deals a single chest, so chest 2 is
    // gone as well.
    login(1, 0, 0);
    deliver({openAnswer(2, 1, 0)});
    EXPECT_EQ(items->itemCount(5001), 0) << "a new login forgets what was being opened";
}

TEST_F(TreasureTest, TheLoopbackGameServerDealsAndOpensChests) {
    LoopbackGameWorld world;
    ASSERT_TRUE(world.ok());
    // From here the session talks to the world instead of the fixture's own server, so deliver()
    // and sent() are of no use in this test.
    ASSERT_TRUE(reconnectSession(world.port()));

    // Four chests remain after the login, few enough for the check to send its request.
    treasures->refreshCheck();
    ASSERT_TRUE(frames->stepUntil([&] { return treasures->chests().size() == 5; }));
    EXPECT_EQ(treasures->chests().at(5), 0) << "the first chest it deals is free";
    treasures->open(5);
    ASSERT_TRUE(frames->stepUntil([&] { return treasures->chests().size() == 4; }));
    EXPECT_EQ(items->itemCount(5001), 1) << "a free chest gives row 1";
    EXPECT_EQ(events.named("TreasureOpened"), Lines{"TreasureOpened 5 0 1"});
    // The world is a local and dies before TearDown() runs, so the session is closed while its
    // server still exists.
    SimpleNetSession::instance()->close();
}

using TreasureDeathTest = TreasureTest;

// The login dealt ids 1 to 4 only. GoogleTest runs suites whose names end in DeathTest before the
// others, which is what the alias is for.
TEST_F(TreasureDeathTest, OpeningAChestTheMapDoesNotHoldTraps) {
    EXPECT_TRAPS(treasures->open(9));
}

}  // namespace
