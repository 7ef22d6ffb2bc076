/*
 * Feeds server messages to the player state and checks what becomes of them in the record, the
 * village and the systems that draw on them, such as resources, defence and lottery. The fixture's
 * login delivers an account record, a building list and an animal list; a test then sends further
 * messages or posts game events. Messages have an 8-byte header, and the malformed ones tried here
 * are dropped whole. Some answers take full effect only while the client waits for them: a
 * settlement after a fight's end, an account binding and an account switch.
 */
#include "game/data/PlayerState.h"

#include <gtest/gtest.h>

#include "engine/core/CCUserDefault.h"
#include "game/data/CombatRequests.h"
#include "game/data/InstructionSystem.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/PasswordDigest.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/TcpClient.h"
#include "game/foundation/hashName.h"
#include "tests/game/data/VillageTest.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/ServerFrame.h"

namespace {

using Lines = std::vector<std::string>;

class PlayerStateTest : public VillageTest {
protected:
    // The player record of the tests' account.
    static PlayerRecord account() {
        PlayerRecord r;
        r.setU32At(PlayerRecord::kPlayerId, 7);
        r.setName("rider");
        r.setI16At(PlayerRecord::kLevel, 12);
        r.setI32At(PlayerRecord::kDiamonds, 100);
        r.setTimeAt(PlayerRecord::kProtectStart, tagDWORDTime(2013, 5, 10, 8, 0, 0));
        r.setI32At(PlayerRecord::kProtectSeconds, 3600);
        r.setI32At(112, 2);                                 // treasures of kind 0
        r.setI32At(128, 900);                               // their refresh seconds
        r.setU32At(PlayerRecord::kLotteryA, 501);           // kind 0, place 0
        // Six places to a kind: 2 * 6 + 5 = 17, four bytes each.
        r.setU32At(PlayerRecord::kLotteryA + 4 * 17, 618);  // kind 2, place 5
        // Counters of two bytes each, so kind 2 lies 4 bytes in.
        r.setI16At(PlayerRecord::kLotteryB + 4, 2);         // kind 2
        r.setI32At(PlayerRecord::kAwardDay, 3);
        r.setI32At(PlayerRecord::kAwardPending, 1);
        r.setI32At(PlayerRecord::kInstanceValue, 42);
        r.setI32At(PlayerRecord::kLandGoods, 80001);
        r.setTimeAt(PlayerRecord::kLandBoughtAt, tagDWORDTime(2013, 5, 9, 7, 0, 0));
        r.setU32At(PlayerRecord::kYellowNormalBonus, 7);
        r.setU32At(PlayerRecord::kYellowDiamondBonus, 9);
        r.setU8At(PlayerRecord::kDayCardTaken, 1);
        r.setU8At(PlayerRecord::kMeatBoughtToday, 1);
        return r;
    }

    // A village: two lobbies (the lower id is the lobby), gold and wood storages, barracks, the
    // research lab, the altar, a workshop hunting animal 1.
    static std::vector<s_building_info> village() {
        // Buildings 5 and 9 are both lobbies; their different levels, 3 and 1, tell which one was
        // chosen.
        s_building_info lobby = building(5, PlayerState::kLobby, 3);
        lobby.meat = 700;
        s_building_info second = building(9, PlayerState::kLobby, 1);
        s_building_info gold1 = building(3, PlayerState::kGoldStorage, 1);
        // The gold is split 400, 0 and 300 over three storages, so a total of 700 shows that they
        // are added up.
        gold1.gold = 400;
        s_building_info gold2 = building(12, PlayerState::kGoldStorage, 2);
        gold2.gold = 0;
        s_building_info gold3 = building(14, PlayerState::kGoldStorage, 1);
        gold3.gold = 300;
        s_building_info wood = building(4, PlayerState::kWoodStorage, 1);
        wood.wood = 250;
        return {lobby,
                second,
                gold1,
                gold2,
                gold3,
                wood,
                workshop(2, 1, 2),
                building(6, PlayerState::kBarracks, 1),
                building(8, PlayerState::kBarracks, 2),
                building(10, PlayerState::kResearchLab, 1),
                building(11, PlayerState::kAltar, 1)};
    }

    static std::vector<tagAnimal> animals() {
        return {animal(1, 1, 200, 2, tagDWORDTime(2013, 5, 10, 12, 0, 0)),
                animal(2, 2, 200, -1, tagDWORDTime())};
    }

    // The login's data, once the server has read what the game sent on them: a test that
    // marks the requests after the login finds only its own.
    void login() {
        deliver(
            {playerData(account(), 1111, 2222), buildingList(village()), animalList(animals())});
        const TcpClient& client = SimpleNetSession::instance()->client();
        // Both counts come from the client: the wait ends when the server has caught up with what
        // the client sent and received.
        ASSERT_TRUE(waitUntil([&] {
            return server.exchangeSettled(static_cast<size_t>(client.messagesSent()),
                                          static_cast<size_t>(client.framesReceived()));
        }));
    }
};

TEST_F(PlayerStateTest, TheLoginDataFillTheVillageAndTheAccount) {
    // Set before the login, since the arrival of the data is stamped with this time.
    clock->set(tagDWORDTime(2013, 5, 10, 12, 30, 0));
    login();

    EXPECT_EQ(state->record().playerId(), 7u);
    EXPECT_EQ(state->record().name(), "rider");
    // The two numbers passed to playerData seed separate generators, one for plants and one for
    // animals.
    EXPECT_EQ(state->rngPlants().state(), 1111u);
    EXPECT_EQ(state->rngAnimals().state(), 2222u);
    EXPECT_EQ(state->dataTime, tagDWORDTime(2013, 5, 10, 12, 30, 0));
    EXPECT_EQ(state->awardDay, 3);
    EXPECT_EQ(state->awardPending, 1);
    EXPECT_EQ(state->newData, 1);
    EXPECT_EQ(state->landGoodsId(), 80001) << "the land in use comes back at every login";
    EXPECT_EQ(state->landBoughtAt(), tagDWORDTime(2013, 5, 9, 7, 0, 0));
    // The store's marks of the day and the yellow points' counters lie apart.
    EXPECT_EQ(state->dayCardTaken, 1);
    EXPECT_EQ(state->monthCardTaken, 0);
    EXPECT_EQ(state->meatBoughtToday, 1);
    EXPECT_EQ(state->record().u32At(PlayerRecord::kYellowNormalBonus), 7u);
    EXPECT_EQ(state->record().u32At(PlayerRecord::kYellowDiamondBonus), 9u);

    EXPECT_TRUE(defence->active());
    EXPECT_EQ(defence->start(), tagDWORDTime(2013, 5, 10, 8, 0, 0));
    EXPECT_EQ(defence->duration(), 3600);
    // Two chests of kind 0, numbered from 1.
    EXPECT_EQ(treasures->chests(), (std::map<int32_t, int32_t>{{1, 0}, {2, 0}}));
    tagDWORDTime refresh;
    // The account sets no start for the refresh, so the 900 s count from the zero time.
    tagDWORDTime::addSeconds(refresh, tagDWORDTime(), 900);
    EXPECT_EQ(treasures->nextRefresh(), refresh);
    EXPECT_EQ(lottery->idsOf(0)[0], 501u);
    EXPECT_EQ(lottery->idsOf(2)[5], 618u);
    EXPECT_EQ(lottery->refreshCount(2), 2);
    EXPECT_EQ(instances->recordValue(), 42);

    EXPECT_EQ(state->lobbyLevel(), 3) << "of two lobbies the lower id is the lobby";
    EXPECT_EQ(state->lobbyId, 5);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("lobbylevel"), 3);
    EXPECT_EQ(state->ids3, (std::vector<uint32_t>{3, 12, 14}));
    EXPECT_EQ(state->ids6, (std::vector<uint32_t>{4}));
    EXPECT_EQ(state->researchLabId, 10);
    EXPECT_EQ(state->altarId, 11);
    EXPECT_EQ(state->soldierCapacity(), 50);
    // The slots must be sized by the same figure as the soldier capacity.
    EXPECT_TRUE(slots->valid());
    EXPECT_EQ(slots->capacity(), 50);
    EXPECT_TRUE(upgrades->timers().empty()) << "no upgrade runs";

    EXPECT_TRUE(resources->loaded());
    EXPECT_EQ(resources->gold(), 700);
    EXPECT_EQ(resources->goldCap(), 4000);
    EXPECT_EQ(resources->wood(), 250);
    EXPECT_EQ(resources->woodCap(), 1000);
    EXPECT_EQ(resources->meat(), 700);
    EXPECT_EQ(resources->meatCap(), 5000);

    ASSERT_NE(state->findAnimal(1), nullptr);
    EXPECT_EQ(state->findAnimal(1)->hunting, 1);
    EXPECT_EQ(state->findAnimal(2)->hunting, 0);
    // An animal's entry is found under its id plus 50,000.
    EXPECT_NE(resources->findEntry(50001), nullptr);
    EXPECT_NE(resources->findEntry(50002), nullptr);
}

TEST_F(PlayerStateTest, BuildingQueriesFollowTheMapOrder) {
    login();
    // The smallest free id: this village starts at 2, so 1 is free; in the village of 1 to 4 below
    // it is 5.
    EXPECT_EQ(state->nextBuildingId(), 1);
    EXPECT_EQ(state->countOfKind(PlayerState::kGoldStorage), 3);
    int32_t idle = -1, total = -1;
    state->workshopsFree(idle, total);
    EXPECT_EQ(total, 1);
    EXPECT_EQ(idle, 0);
    EXPECT_EQ(state->firstLevelOfKind13(), 1);
    EXPECT_EQ(state->allowedCount(2), 0) << "lobby level 3 has no limit row";
    EXPECT_FALSE(state->isMaxLevel(5));
    EXPECT_TRUE(state->isMaxLevel(12)) << "gold storages have two levels";
    EXPECT_TRUE(state->isMaxLevel(77)) << "unknown building";

    // Armory 4 has level 0, as a building under construction has, and comes before armory 3 in the
    // list.
    std::vector<s_building_info> small = {
        building(1, PlayerState::kLobby, 2), building(2, PlayerState::kWorkshop, 1),
        building(4, PlayerState::kArmory, 0), building(3, PlayerState::kArmory, 1)};
    deliver({buildingList(small)});
    EXPECT_EQ(state->nextBuildingId(), 5);
    // Lobby level 2 has a limit row, so real counts come back here.
    EXPECT_EQ(state->allowedCount(11), 3);
    EXPECT_EQ(state->allowedCount(2), 2);
    std::vector<uint32_t> armories;
    state->buildingsOfKind9(armories);
    EXPECT_EQ(armories, std::vector<uint32_t>{3});
    // The same vector is passed again without clearing: it ends as 3 and 4, so the call replaces
    // its content. The result follows the ids and not the order of the list.
    state->buildingsOfKind9All(armories);
    EXPECT_EQ(armories, (std::vector<uint32_t>{3, 4}));

    deliver({buildingList({})});
    EXPECT_TRUE(state->buildings().empty());
    EXPECT_EQ(state->allowedCount(2), 0) << "no lobby, no limit";
    EXPECT_EQ(resources->gold(), 0);
    EXPECT_EQ(resources->meatCap(), 0);
    // An empty list clears buildings and totals but leaves this id, found earlier, so it may name
    // a building that is gone until a reset brings it back to -1.
    EXPECT_EQ(state->researchLabId, 10) << "cached ids stay until reset";
    state->reset();
    EXPECT_EQ(state->researchLabId, -1);
}

// A lost battle left unanswered (the lobby too high for the backfill guide) is the session's:
// after the reset before a synchronisation, the next login's village does not answer it.
TEST_F(PlayerStateTest, TheResetForgetsTheLastBattle) {
    login();
    state->lastBattleLost = 1;
    state->lastBattleInstance = 1;
    state->reset();
    EXPECT_EQ(state->lastBattleLost, 0);
    EXPECT_EQ(state->lastBattleInstance, 0);
}

TEST_F(PlayerStateTest, ListsWhoseCountsDoNotFitAreDroppedWhole) {
    login();
    Bytes buildings =
        buildingList({building(1, PlayerState::kLobby, 2), building(2, PlayerState::kLobby, 4)});
    // The count is at byte 8, right after the header.
    buildings[8] = 3;  // three records claimed, two present
    Bytes animalsMsg = animalList(animals());
    // Bytes 8 and 11 make 0xFF0000FF, a count whose product with the record size no longer fits 32
    // bits, so the comparison with the message's length has to hold for such values too.
    animalsMsg[8] = 0xFF;
    animalsMsg[11] = 0xFF;  // a count near 2^32
    // A player message of 400 bytes is too short for the record and must not overwrite a part of
    // it.
    NetWriter shortPlayer("NET_SIS_get_player_data", 400);
    deliver({buildings, animalsMsg, shortPlayer.bytes()});
    EXPECT_EQ(state->lobbyLevel(), 3) << "the village is unchanged";
    EXPECT_EQ(state->buildings().size(), village().size());
    EXPECT_EQ(state->animals().size(), 2u);
    EXPECT_EQ(state->record().name(), "rider");
}

TEST_F(PlayerStateTest, AHalfHuntedAnimalIsTakenAsNotHunted) {
    tagAnimal odd = animals()[0];
    odd.worker = -1;  // hunted, but by no workshop
    tagAnimal stray = animals()[1];
    stray.catchStart = tagDWORDTime(2013, 1, 1, 0, 0, 0);  // not hunted, but started
    deliver({animalList({odd, stray})});
    // A start time without a workshop makes no hunt. Both records are brought to one state: not
    // hunting, worker -1, start 0.
    for (int32_t id : {1, 2}) {
        const tagAnimal* a = state->findAnimal(id);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->hunted()) << id;
        EXPECT_EQ(a->hunting, 0) << id;
        EXPECT_EQ(a->worker, -1) << id;
        EXPECT_EQ(a->catchStart.value(), 0u) << id;
    }
}

TEST_F(PlayerStateTest, ARepeatedDataErrorPostsOneEvent) {
    deliver({ServerFrame::message("NET_SIS_data_error", 8),
             ServerFrame::message("NET_SIS_data_error", 8)});
    // Both messages arrive in one delivery; the listeners hear of the trouble once.
    EXPECT_EQ(events.named("DataError").size(), 1u);
}

TEST_F(PlayerStateTest, TheAwardOfTheDayJustCompletedIsGrantedOnlyWhenTheNextDayFollows) {
    auto award = [](int32_t day, int32_t pending) {
        NetWriter w("NET_SIS_syn_award_info", 16);
        w.i32At(8, day);
        w.i32At(12, pending);
        return w.bytes();
    };
    // The message names the new day, and the gift belongs to the day before it: going from 1 to 2
    // grants day 1. So the day held has to be set first.
    state->awardDay = 1;
    deliver({award(2, 1)});
    EXPECT_EQ(items->itemCount(30001), 5) << "day 1 gives its item";
    EXPECT_EQ(state->awardDay, 2);
    EXPECT_EQ(state->awardPending, 1);

    deliver({award(3, 0)});
    ASSERT_NE(heroes->findHero(13), nullptr) << "day 2 gives hero 13";
    EXPECT_EQ(heroes->findHero(13)->skill, 190401);
    EXPECT_EQ(events.named("HeroAdded"), Lines{"HeroAdded 13 0"});
    EXPECT_EQ(state->awardPending, 0);

    // From 3 to 5 is a jump, so neither day 3 nor day 4 gives anything.
    deliver({award(5, 1)});
    EXPECT_EQ(state->awardDay, 5) << "a day that does not follow only updates the day";
    // 8 to 9 does follow, but the item and hero counts below show no gift for it.
    state->awardDay = 8;
    deliver({award(9, 1)});
    state->awardDay = 1;
    deliver({award(2, 1)});
    // Day 1 was completed twice, 5 items each time; the event comes with each of the five
    // messages, gift or not.
    EXPECT_EQ(items->itemCount(30001), 10);
    EXPECT_EQ(events.named("AwardInfo").size(), 5u);
    EXPECT_EQ(events.named("HeroAdded").size(), 1u);
}

TEST_F(PlayerStateTest, SettlementAppliesOnlyWhileAFightAwaitsItAndChecksItsCount) {
    login();
    auto settlement = [](int32_t count, uint32_t pairsPresent) {
        // The pairs follow a fixed part of 134 bytes whose last number, at 130, is their count;
        // count and pairs are given apart so that they can disagree.
        NetWriter w("NET_SIS_combat_settle_accounts_end", 134 + 8 * pairsPresent);
        w.i32At(8, 555);
        w.i32At(12, 2);
        w.u32At(16, 31);  // one hero entry, then a zero entry
        w.u32At(28, 3);   // its quality
        w.u16At(36, 2);   // its energy
        w.i32At(130, count);
        // New contents, not changes: storage 3 goes to 900, and building 99 does not exist.
        const uint32_t pairs[][2] = {{3, 900}, {4, 10}, {5, 800}, {99, 1}};
        for (uint32_t i = 0; i < pairsPresent; ++i) {
            w.u32At(134 + 8 * i, pairs[i][0]);
            w.u32At(138 + 8 * i, pairs[i][1]);
        }
        return w.bytes();
    };
    heroes->addHero(31);
    deliver({settlement(4, 4)});
    EXPECT_EQ(state->settled, 0) << "no fight awaits a settlement: it changes nothing";
    EXPECT_EQ(state->record().i32At(PlayerRecord::kScore), 0);
    EXPECT_EQ(resources->gold(), 700);
    EXPECT_FALSE(state->resyncPending());

    for (const Bytes& misfit : {settlement(5, 4), settlement(-1, 0)}) {
        // An answer uses up the wait even when it is dropped, so each round has to end a fight
        // anew.
        ASSERT_TRUE(CombatRequests::sendEnd(6000, 0));
        deliver({misfit});
        EXPECT_FALSE(CombatRequests::settlementAwaited()) << "the answer came";
        EXPECT_EQ(state->settled, 0) << "counts that do not fit drop the message";
        // The result of the fight could not be read, so the village has to be fetched from the
        // server again.
        EXPECT_TRUE(state->resyncPending());
        // Cleared so that the next round has to raise it by itself.
        state->clearResyncPending();
    }
    EXPECT_TRUE(events.named("CombatSettled").empty());

    ASSERT_TRUE(CombatRequests::sendEnd(6000, 0));
    deliver({settlement(4, 4)});
    EXPECT_EQ(state->settled, 1);
    EXPECT_EQ(state->record().i32At(PlayerRecord::kScore), 555);
    EXPECT_EQ(state->record().i32At(PlayerRecord::kBattleResult), 2);
    EXPECT_EQ(heroes->findHero(31)->quality, 3);
    EXPECT_EQ(heroes->findHero(31)->energy, 2);
    // 900 in storage 3, 0 in 12 and still 300 in 14; the pair for 99 is skipped.
    EXPECT_EQ(resources->gold(), 1200);
    EXPECT_EQ(resources->wood(), 10);
    EXPECT_EQ(resources->meat(), 800);
    EXPECT_EQ(events.named("CombatSettled"), Lines{"CombatSettled 2"});
}

TEST_F(PlayerStateTest, ABindAnswerMovesThePendingAccountOnlyForThisClientsRequest) {
    login();
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Puts name and digest under keys of their own and sends the request, which makes the binding
    // pending. They reach the login account's keys only when that request is accepted.
    auto pend = [&](const char* name) {
        defaults->setStringForKey("BindAccountName", name);
        defaults->setStringForKey("BindAccountPW", passwordDigest("secret1"));
        ASSERT_TRUE(state->sendBindRequest(NetWriter("NET_SIC_bind_account", 144)));
    };
    NetWriter bound("NET_SIS_bind_account", 44);
    // The field has 32 bytes with the closing zero, so 31 of the 40 letters arrive.
    bound.textAt(8, 32, std::string(40, 'n'));
    bound.i32At(40, 1);
    const NetWriter refused("NET_SIS_bind_account", 44);

    // An answer nobody here waits for binds the record but leaves the login account alone.
    defaults->setStringForKey("BindAccountName", "stale");
    deliver({bound.bytes()});
    EXPECT_EQ(state->record().i32At(PlayerRecord::kAccountState), 1);
    EXPECT_EQ(state->record().accountName(), std::string(31, 'n')) << "as the answer holds it";
    EXPECT_EQ(state->record().name(), "rider") << "the shown name stays";
    EXPECT_EQ(items->itemCount(20402), 1);
    EXPECT_EQ(defaults->getStringForKey("AccountName"), "");

    // A refusal of this client's bind drops the pending account too.
    pend("rider@example.org");
    EXPECT_TRUE(state->bindPending());
    deliver({refused.bytes()});
    EXPECT_FALSE(state->bindPending());
    EXPECT_EQ(defaults->getStringForKey("BindAccountName"), "");
    EXPECT_EQ(defaults->getStringForKey("BindAccountPW"), "");
    EXPECT_EQ(defaults->getStringForKey("AccountName"), "");

    // A synchronisation forgets the request: its late answer moves nothing.
    pend("rider@example.org");
    state->reset();
    login();
    // The late answer still shows its success notice, the third in the list at the end.
    deliver({bound.bytes()});
    EXPECT_EQ(defaults->getStringForKey("AccountName"), "");

    pend("rider@example.org");
    deliver({bound.bytes()});
    EXPECT_EQ(defaults->getStringForKey("AccountName"), "rider@example.org");
    EXPECT_EQ(defaults->getStringForKey("AccountPW"), passwordDigest("secret1"));
    EXPECT_EQ(defaults->getStringForKey("BindAccountPW"), "");
    // Four notices: the unasked answer, the refusal, the late answer and the awaited one. The
    // notice follows the result in the answer, whether or not this client waits for it.
    EXPECT_EQ(events.named("Notice"), (Lines{"Notice bind_success 1", "Notice bind_failed 0",
                                             "Notice bind_success 1", "Notice bind_success 1"}));
}

TEST_F(PlayerStateTest, OnlyAnAcceptedRenameSpendsTheOneRename) {
    login();
    NetWriter refused("NET_SIS_change_name_only_one", 12);
    refused.u32At(8, 5);
    // Eight bytes are the header alone, with no result to read; the second message has one, and
    // its 5 is a refusal.
    deliver({ServerFrame::message("NET_SIS_change_name_only_one", 8), refused.bytes()});
    EXPECT_EQ(state->record().i32At(PlayerRecord::kRenameUsed), 0)
        << "a short answer is dropped, a refusal changes nothing";
    EXPECT_TRUE(events.named("AccountInfoChanged").empty());
    // The result stays 0 here, which in this message means accepted, the reverse of the binding's.
    deliver({NetWriter("NET_SIS_change_name_only_one", 12).bytes()});
    EXPECT_EQ(state->record().i32At(PlayerRecord::kRenameUsed), 1);
    EXPECT_EQ(events.named("AccountInfoChanged").size(), 1u);
}

TEST_F(PlayerStateTest, LevelDiamondAndPriceMessagesUpdateTheRecord) {
    login();
    NetWriter level("NET_SIS_syn_player_level_exp", 16);
    level.i32At(8, 13);
    level.i32At(12, 4500);
    NetWriter diamonds("NET_SIS_syn_diamond", 12);
    diamonds.i32At(8, 77);
    NetWriter prices("NET_SIS_send_price_info", 36);
    // Seven numbers of 4 bytes after the header: 8 + 28 = 36.
    for (int i = 0; i < 7; ++i) prices.i32At(8 + 4 * i, 10 + i);
    deliver({level.bytes(), diamonds.bytes(), prices.bytes()});
    EXPECT_EQ(state->record().level(), 13);
    EXPECT_EQ(state->record().experience(), 4500);
    EXPECT_EQ(state->record().diamonds(), 77);
    EXPECT_EQ(state->priceInfo, (std::array<int32_t, 7>{10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(events.named("PlayerLevelExp"), Lines{"PlayerLevelExp 13 4500"});
    // Only the last event is compared, so earlier resource changes, such as the login's, do not
    // matter. Diamonds are type 3.
    EXPECT_EQ(events.named("ResourceChanged").back(), "ResourceChanged 3 -1 77");
}

TEST_F(PlayerStateTest, AnAccountSwitchActsOnlyWhenThisClientAskedForOne) {
    // The switch stops the guide: this test's own, gone with it, rather than the process's,
    // which would stay subscribed to the session and the event bus after the test.
    const InstructionSystem guide;
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    NetWriter switched("NET_SIS_change_account", 12);
    switched.i32At(8, 1);
    // No SwitchAccountName is stored yet, so the accepted answer finds no request and the session
    // stays up.
    deliver({switched.bytes()});
    EXPECT_FALSE(defaults->getBoolForKey("ZVAccountSaved", false));
    EXPECT_TRUE(SimpleNetSession::instance()->isConnected());

    defaults->setStringForKey("SwitchAccountName", "other");
    defaults->setStringForKey("SwitchAccountPW", passwordDigest("pw2"));
    deliver({switched.bytes()});
    EXPECT_EQ(defaults->getStringForKey("AccountName"), "other");
    // The value is stored as a digest already; digesting it again would give one that no longer
    // matches the password.
    EXPECT_EQ(defaults->getStringForKey("AccountPW"), passwordDigest("pw2"))
        << "a digest stays as it is";
    EXPECT_TRUE(defaults->getBoolForKey("ZVAccountSaved", false));
    EXPECT_FALSE(SimpleNetSession::instance()->client().isConnected());

    NetWriter refused("NET_SIS_change_account", 12);
    // The switch closed the connection, so a new one is needed to receive the refusal.
    connect();
    deliver({refused.bytes()});
    EXPECT_EQ(events.named("Notice"), Lines{"Notice switch_account_error 0"});
}

TEST_F(PlayerStateTest, EventsOfTheVillageReachTheirRequests) {
    login();
    GameEventBus* bus = GameEventBus::instance();
    // Counted after the login has settled, so late requests of the login cannot slip in behind the
    // mark.
    const size_t sent = server.requests().size();
    bus->post(BuildingMovedEvent(5, 7569));
    // 7569 is accepted and 7570 already lies off the map, so the test stands on its upper edge.
    // The third event repeats the cell the building now has, and 77 is no building.
    bus->post(BuildingMovedEvent(5, 7570));
    bus->post(BuildingMovedEvent(5, 7569));
    bus->post(BuildingMovedEvent(77, 1));
    const std::vector<Bytes> requests = requestsFrom(sent, 1);
    ASSERT_EQ(requests.size(), 1u) << "off the map, unchanged and unknown are ignored";
    NetReader r(requests[0].data(), requests[0].size());
    uint32_t id = 0, building = 0, cell = 0;
    r.u32At(0, id);
    r.u32At(8, building);
    r.u32At(12, cell);
    EXPECT_EQ(id, hashName("NET_SIC_building_change_pos"));
    EXPECT_EQ(requests[0].size(), 16u);
    EXPECT_EQ(building, 5u);
    EXPECT_EQ(cell, 7569u);

    bus->post(DoUpgradeEvent(5));
    bus->post(DoCreateBuildingEvent(20, 9001, 3, 400, 0));
    bus->post(StartHuntEvevt(2));
    bus->post(BuildableStateEvent(4, 6));
    bus->post(ShopIdChangedEvent(12007));
    bus->post(WorkshopBoughtEvent());
    // The only workshop hunts: the upgrade and the construction wait for it, the later kept.
    EXPECT_TRUE(queue->holdsAction());
    // Waiting leaves no half-made trace: no building 20 and no running upgrade on 5.
    EXPECT_EQ(state->findBuilding(20), nullptr);
    EXPECT_FALSE(state->findBuilding(5)->upgrading());
    EXPECT_EQ(state->buildableB, 6);
    EXPECT_EQ(state->record().i32At(PlayerRecord::kShopId), 12007);
    EXPECT_EQ(state->record().i32At(PlayerRecord::kWorkshopsBought), 1);
}

}  // namespace

namespace {

TEST_F(PlayerStateTest, ARechargeAddsUpFillsTheFirstRechargeOnceAndEndsThePurchase) {
    // Lobby level 3 and three workshops, one of them still at level 0: it counts as well.
    deliver({buildingList(
        {building(1, PlayerState::kLobby, 3), building(2, PlayerState::kWorkshop, 1),
         building(3, PlayerState::kWorkshop, 1), building(4, PlayerState::kWorkshop, 0)})});
    AccountPlatform::instance()->purchase(12001, true);
    // Set beforehand, like the two recharge flags, so that the recharge is seen to clear them.
    queue->setHudFlag(0, true);
    state->rechargeFlag1 = state->rechargeFlag2 = 1;
    auto recharge = [](int32_t a, int32_t b, uint16_t firstA, uint16_t firstB) {
        NetWriter w("NET_SIS_recharge", 20);
        w.i32At(8, a);
        w.i32At(12, b);
        w.u16At(16, firstA);
        w.u16At(18, firstB);
        return w.bytes();
    };
    // The totals add up, 60 + 30 and 6 + 3. A first-recharge field takes the first value that is
    // not 0: 5 for A, where 9 comes too late, and 8 for B, where the 0 before it leaves the field
    // open.
    deliver({recharge(60, 6, 5, 0), recharge(30, 3, 9, 8)});
    EXPECT_EQ(state->record().i32At(PlayerRecord::kRechargeTotalA), 90);
    EXPECT_EQ(state->record().i32At(PlayerRecord::kRechargeTotalB), 9);
    EXPECT_EQ(state->record().i16At(PlayerRecord::kFirstRechargeA), 5) << "filled while 0 only";
    EXPECT_EQ(state->monthCardDays(), 5) << "the month card's days are that field";
    EXPECT_EQ(state->record().i16At(PlayerRecord::kFirstRechargeB), 8);
    EXPECT_EQ(state->rechargeFlag1, 0);
    EXPECT_EQ(state->rechargeFlag2, 0);
    EXPECT_FALSE(AccountPlatform::instance()->purchasePending());
    EXPECT_FALSE(AccountPlatform::instance()->onceBought()) << "once-only goods sell again";
    EXPECT_FALSE(queue->hudFlag(0)) << "lobby level 3 with exactly three workshops";
    EXPECT_EQ(events.named("Recharge"), (Lines{"Recharge 1", "Recharge 1"}));

    // Any other village is told of the recharge too, without the workshop hint.
    deliver({buildingList({building(1, PlayerState::kLobby, 4)}), recharge(10, 1, 0, 0)});
    // The last event carries 0, as this village has a lobby of level 4 and no workshops.
    EXPECT_EQ(events.named("Recharge"), (Lines{"Recharge 1", "Recharge 1", "Recharge 0"}));
}

}  // namespace
