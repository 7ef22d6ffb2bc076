/*
 * Checks what the client does when a message of the awaited name arrives but does not fit the
 * request. Each request goes out through its real owner, and the test then delivers a crafted
 * message in place of the silent server. What counts afterwards is whether the wait has ended,
 * whether the connection stands, whether a resynchronisation is pending and which lost answer was
 * announced. One test runs a table over many kinds of answers; the other follows a dice refresh
 * through a misfit and then through a fitting answer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/AccountAnswer.h"
#include "game/data/AccountRequests.h"
#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/AchievementRecord.h"
#include "game/data/AwaitedAnswers.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/BattleRecordSummary.h"
#include "game/data/CombatRequests.h"
#include "game/data/ContestEntry.h"
#include "game/data/GiftCodeRequest.h"
#include "game/data/OpponentDataRequest.h"
#include "game/data/SocialStore.h"
#include "game/data/StoreRequests.h"
#include "game/data/SynchronizationFlow.h"
#include "game/data/VisitStore.h"
#include "game/data/claimSevenDayAward.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "tests/game/data/HeroVillage.h"

namespace {

// The answers lost, as the screens that show the waits hear of them.
class LostAnswers {
public:
    // The bus is given this object's address, so the destructor has to unsubscribe with the same
    // event id, object and method, or the bus would go on calling a dead object.
    LostAnswers() {
        GameEventBus::instance()->subscribe(AnswerLostEvent::kId, this, &LostAnswers::on);
    }
    ~LostAnswers() {
        GameEventBus::instance()->unsubscribe(AnswerLostEvent::kId, this, &LostAnswers::on);
    }
    // A copy would have another address that was never subscribed: it would hear nothing, and its
    // destructor would unsubscribe something the bus does not know.
    LostAnswers(const LostAnswers&) = delete;
    LostAnswers& operator=(const LostAnswers&) = delete;
    void on(const GameEvent& e) {
        // The cast holds because this method is subscribed under the id of AnswerLostEvent and no
        // other.
        answers.push_back(static_cast<const AnswerLostEvent&>(e).answer);
    }
    std::vector<uint32_t> answers;
};

// A message of the name and size, zero but for the u32 fields given.
Bytes message(const char* name, uint32_t bytes,
              std::vector<std::pair<size_t, uint32_t>> words = {}) {
    // Offsets count from the start of the message and the body begins at 8, so a size of 8 makes a
    // message without any body.
    NetWriter w(name, bytes);
    for (const auto& [at, value] : words) w.u32At(at, value);
    return w.bytes();
}

// The client state with every owner of a request the player waits on, over a game server that
// takes every request and answers none: the test answers in its place. Hero 101 is held with
// what its steps cost, the battle-record lists hold one summary each, and the account forms'
// answers have their forms.
class MisfitAnswers : public HeroVillage {
protected:
    void SetUp() override {
        // The village comes first: the heroes, items, state and resources used further down belong
        // to it.
        HeroVillage::SetUp();
        records.emplace();
        achievementTable.emplace();
        achievements.emplace();
        visits.emplace();
        social.emplace();
        opponent.emplace();
        loading.emplace(0, SynchronizationFlow::Hooks{});
        heroes->addHeroWith(101, 3, 7, false);
        items->addItem(5101, 1);
        items->addItem(5301, 1);
        // The meat is written straight into the building, past the code that keeps the total, so
        // the total has to be worked out again before a request can spend from it.
        state->findBuilding(1)->meat = 5000;
        resources->recomputeMeat();
        state->record().setI32At(PlayerRecord::kDiamonds, 1000);
        // The empty table opens no achievement, so achievement 1 is unlocked by hand for the claim
        // case.
        AchievementRecord open;
        open.id = 1;
        open.unlocked = 1;
        achievements->setRecord(open);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, and the village last, so that no owner
        // outlives what it was built over.
        loading.reset();
        opponent.reset();
        social.reset();
        visits.reset();
        achievements.reset();
        achievementTable.reset();
        records.reset();
        HeroVillage::TearDown();
    }

    bool connected() const { return SimpleNetSession::instance()->client().isConnected(); }
    bool awaiting(const char* answer) const { return state->awaiting(answer); }

    // A replay's list holds one summary, asked and answered.
    bool oneSummary(bool attack) {
        // Two steps: the list is asked for and answered with one summary, and then the replay of
        // entry 0 is fetched. That fetch sends the request the replay cases wait on; without a
        // listed summary there would be no entry 0 to fetch.
        const char* list = attack ? "NET_SIS_get_attack_process" : "NET_SIS_combat_process";
        records->request(attack ? BattleRecordDownload::kAttackRecords
                                : BattleRecordDownload::kDefenceRecords);
        NetWriter answer(list, 12 + BattleRecordSummary::kBytes);
        answer.i32At(8, 1);
        // The summary starts at offset 12, after the count, and its time lies 64 bytes in, at
        // offset 76 of the message.
        answer.u32At(12 + 64, tagDWORDTime(2013, 5, 4, 8, 0, 0).value());
        deliver({answer.bytes()});
        return records->fetchReplay(0, attack);
    }
    // A player search whose first answer and parts before the given one came fitting: the load
    // waits for that part.
    void searchUpTo(int part) {
        opponent->searchPlayer([](const std::optional<OpponentData>&) {}, {}, 0);
        // Listed in the order the load waits for them. With part 2 the first two are delivered and
        // the load waits for the heroes; with part 0 nothing is delivered, and with part 5 all
        // five are, which leaves it waiting for the animals.
        const Bytes fitting[] = {
            message("NET_SIS_get_enemy_data", 16),
            message("NET_SIS_get_enemy_player_data", 59),
            message("NET_SIS_get_enemy_player_hero_data", 42),
            message("NET_SIS_get_enemy_player_building_data", 12),
            message("NET_SIS_enemy_plant_info", 12),
        };
        for (int i = 0; i < part; ++i) deliver({fitting[i]});
    }

    // These are optional so that SetUp can build them once the village stands and TearDown can
    // destroy them before it goes.
    std::optional<BattleRecordDownload> records;
    std::optional<AchievementData> achievementTable;  // empty: no achievement opens
    std::optional<AchievementManager> achievements;
    std::optional<VisitStore> visits;
    std::optional<SocialStore> social;
    std::optional<OpponentDataRequest> opponent;
    std::optional<SynchronizationFlow> loading;
    // The callbacks of the forms do nothing, because the tests look at the wait and the connection
    // and not at what a form would show.
    AccountAnswer nameForm{"NET_SIS_change_name", [](uint32_t) {}};
    AccountAnswer quickPlayForm{"NET_SIS_mt_account_bind", [](uint32_t) {}};
    GiftCodeRequest giftCode{[](int32_t, const GiftCodeRequest::Keys&) {}};
    LostAnswers lost;
};

// How the player is told of an answer that does not fit: by the request's own failure notice,
// after which the village resynchronises, or by the lost connection, whose new login reads the
// account again.
enum class Told { LostConnection, OwnNotice };

// Every answer the door of the requests waits for, answered with a message of its name that does
// not fit what was asked: a field that names something else than the request asked for (another
// pool, hero, chest, player, group, instance or side), or, for an
// answer that carries nothing of its request, a body its owner cannot read. The door ends the
// wait at once and the player is told; nothing of the misfit is applied (the account read again
// brings what the server did). A change of another achievement while a claim waits is the
// server's news, not the claim's answer: the claim still ends told, at the time-out.
TEST_F(MisfitAnswers, EachAwaitedAnswerThatDoesNotFitItsRequestEndsTheWaitTold) {
    // The request and the misfit are functions, so that nothing is sent or built before its case
    // is reached; by then the loop has restored the connection and the flags.
    struct Case {
        const char* what;
        const char* answer;
        std::function<void()> ask;
        std::function<Bytes()> misfit;
        // A case that names neither of these two expects the connection to drop at once. With news
        // set, the message has to leave the wait standing, and only the time-out ends it.
        Told told = Told::LostConnection;
        bool news = false;
    };
    // Added once, before the table, because two functions need its id: one opens this chest and
    // the other answers for the id after it.
    const int32_t chest = treasures->addChest(0);
    // The short sizes have a pattern: 8 bytes end before the first field, and 11 end one byte
    // inside the word that starts at offset 8 and needs 12. Where a size is written as a constant
    // less 1, the message lacks only its last byte.
    const Case cases[] = {
        // The answers that say back what their request asked.
        {"the dice pool's refresh answered for pool 0", LotteryStore::kRefreshAnswer,
         [this] { lottery->sendRefresh(false); },
         [] {
             // The pool is the byte at offset 12, which stays zero here while the request was for
             // the dice kind. The 1 at offset 8 is not the misfit: a fitting answer carries it as
             // well.
             return message(LotteryStore::kRefreshAnswer, 37, {{8, 1}});
         }},
        {"the dice draw's result of pool 1", LotteryStore::kDrawAnswer,
         [this] { lottery->sendDraw(); },
         [] {
             return message(LotteryStore::kDrawAnswer, 37, {{8, 1}, {33, 1}});
         }},
        {"hero 101's leap answered for hero 102", HeroManager::kLeapAnswer,
         [this] {
             // The cases share hero 101, so the quality is set right before the request: 1 here
             // and 3 for the yellow point. This keeps a case from resting on what an earlier one
             // left behind.
             heroes->findHero(101)->quality = 1;
             heroes->doBeyondGod(101);
         },
         [] {
             return message(HeroManager::kLeapAnswer, 14, {{8, 102}});
         }},
        {"hero 101's skill reset answered for hero 102", HeroManager::kResetSkillAnswer,
         [this] { heroes->resetSkill(101, 0); },
         [] {
             return message(HeroManager::kResetSkillAnswer, 20, {{8, 102}});
         },
         Told::OwnNotice},
        {"hero 101's yellow point answered for hero 102", HeroManager::kYellowPointAnswer,
         [this] {
             heroes->findHero(101)->quality = 3;
             heroes->addYellowPoint(101, 1, 0);
         },
         [] {
             return message(HeroManager::kYellowPointAnswer, 32, {{8, 102}, {28, 1}});
         },
         Told::OwnNotice},
        {"a chest's opening answered for another chest", TreasureManager::kOpenAnswer,
         [&] { treasures->open(chest); },
         [&] {
             // Any id but the opened chest's would do; one above it is different whatever id
             // addChest handed out.
             return message(TreasureManager::kOpenAnswer, 20,
                            {{8, static_cast<uint32_t>(chest) + 1}});
         }},
        {"player 77's profile answered with player 78's", "NET_SIS_visit_player_info",
         [this] { visits->requestPlayerInfo(77); },
         [] {
             // The message has the full size of a profile, so it can be read to its end and only
             // the player id is wrong.
             return message("NET_SIS_visit_player_info", VisitStore::kProfileBytes, {{8, 78}});
         }},
        {"group 1's award answered with group 5 next", "NET_SIS_set_inst_group_award_id",
         [this] { instances->requestGroupAward(1); },
         [] {
             // This answer does not repeat the group asked for but names the one that comes next,
             // and 5 does not follow a claim on group 1.
             return message("NET_SIS_set_inst_group_award_id", 12, {{8, 5}});
         }},
        {"instance 7's battle answered for instance 9", "NET_SIS_combat_inst",
         [this] { opponent->combatInstance([](const std::optional<OpponentData>&) {}, 7); },
         [] {
             return message("NET_SIS_combat_inst", 16, {{8, 9}});
         }},
        {"the Scourge's battle answered for the Sentinel", "NET_SIS_combat_yinglingdian",
         [this] {
             opponent->combatYinglingdian([](const std::optional<OpponentData>&) {}, 1, 0,
                                          std::nullopt);
         },
         [] {
             return message("NET_SIS_combat_yinglingdian", 20, {{8, 2}});
         }},
        {"achievement 1's claim while achievement 2 changes", AchievementManager::kChangeAnswer,
         [this] { achievements->claim(1); },
         [] {
             return message(AchievementManager::kChangeAnswer, 18, {{8, 2}});
         },
         Told::LostConnection, true},
        // The answers that carry nothing of their request: a body their owner cannot read.
        {"a hero draw's items past its end", LotteryStore::kTakeOutAnswer,
         [this] { lottery->sendTakeOut(false, 0); },
         [] {
             // Three items are announced, but the message ends at 16, which leaves 4 bytes after
             // the count.
             return message(LotteryStore::kTakeOutAnswer, 16, {{8, 3}});
         }},
        {"a resource draw's items past its end", LotteryStore::kResourceTakeOutAnswer,
         [this] { lottery->sendResourceTakeOut(ResourceMgr::kDiamonds, 0); },
         [] {
             // Here the message ends right after the count, so there are no bytes at all for the
             // three items.
             return message(LotteryStore::kResourceTakeOutAnswer, 12, {{8, 3}});
         }},
        {"the battle's settlement cut short", CombatRequests::kSettlement,
         [] { CombatRequests::sendEnd(100, 5); },
         [] { return message(CombatRequests::kSettlement, 133); }, Told::OwnNotice},
        {"the player selection cut short", "NET_SIS_select_player",
         [] { SynchronizationFlow::askSelection(); },
         [] { return message("NET_SIS_select_player", 15); }},
        {"a defence replay's village without its counts", "NET_SIS_combat_process_build",
         [this] { oneSummary(false); }, [] { return message("NET_SIS_combat_process_build", 8); }},
        {"an attack replay's village without its counts", "NET_SIS_get_attack_process_build",
         [this] { oneSummary(true); },
         [] { return message("NET_SIS_get_attack_process_build", 8); }},
        {"the contest list cut short", "NET_SIS_get_contest_data",
         [this] { instances->requestContestData(); },
         [] { return message("NET_SIS_get_contest_data", ContestList::kBytes - 1); }},
        {"the contest's new opponents cut short", "NET_SIS_get_contest_data",
         [this] { instances->changeContestOpponents(); },
         [] { return message("NET_SIS_get_contest_data", ContestList::kBytes - 1); }},
        {"the hunt's reward cut short", "NET_SIS_sys_meat_hill_reward_id",
         [this] { instances->requestMeatHillReward(); },
         [] { return message("NET_SIS_sys_meat_hill_reward_id", 11); }},
        {"the daily meat's diamonds cut short", StoreRequests::kAnswer,
         [] { StoreRequests::buyMeat(1); }, [] { return message(StoreRequests::kAnswer, 11); }},
        {"the chain goods' diamonds cut short", StoreRequests::kAnswer,
         [] { StoreRequests::shopChange(1); }, [] { return message(StoreRequests::kAnswer, 11); }},
        {"the day card's diamonds cut short", StoreRequests::kAnswer,
         [] { StoreRequests::claimDayCard(); }, [] { return message(StoreRequests::kAnswer, 11); }},
        {"the month card's diamonds cut short", StoreRequests::kAnswer,
         [] { StoreRequests::claimMonthCard(); },
         [] { return message(StoreRequests::kAnswer, 11); }},
        {"the shield's diamonds cut short", StoreRequests::kAnswer,
         [] { StoreRequests::buyShield(1); }, [] { return message(StoreRequests::kAnswer, 11); }},
        {"the soul drop's diamonds cut short", StoreRequests::kAnswer,
         [] { StoreRequests::buyDropChance(1); },
         [] { return message(StoreRequests::kAnswer, 11); }},
        {"the bought resources' diamonds cut short", StoreRequests::kAnswer,
         [] { StoreRequests::buyResource(0, {}); },
         [] { return message(StoreRequests::kAnswer, 11); }},
        {"the account bind cut short", PlayerState::kBindAnswer,
         [] { AccountRequests::askBind("account1", "digest", "13800000000"); },
         [] { return message(PlayerState::kBindAnswer, 43); }, Told::OwnNotice},
        {"the password change cut short", PlayerState::kPasswordAnswer,
         [] { AccountRequests::askPasswordChange("old", "new"); },
         [] { return message(PlayerState::kPasswordAnswer, 11); }, Told::OwnNotice},
        {"the password recovery cut short", "NET_SIS_find_password_phone",
         [] { AccountRequests::askPasswordByMobile("account1", "13800000000"); },
         [] { return message("NET_SIS_find_password_phone", 11); }, Told::OwnNotice},
        {"the account switch cut short", "NET_SIS_change_account",
         [] { AccountRequests::askSwitch("account1", "digest"); },
         [] { return message("NET_SIS_change_account", 11); }, Told::OwnNotice},
        {"the naming cut short", "NET_SIS_change_name",
         [] { AccountRequests::askName("Halvard", false); },
         [] { return message("NET_SIS_change_name", 11); }, Told::OwnNotice},
        {"the rename cut short", "NET_SIS_change_name_only_one",
         [] { AccountRequests::askName("Halvard", true); },
         [] { return message("NET_SIS_change_name_only_one", 11); }, Told::OwnNotice},
        {"the quick-play bind cut short", "NET_SIS_mt_account_bind",
         [] { AccountRequests::askQuickPlayBind(5); },
         [] { return message("NET_SIS_mt_account_bind", 11); }, Told::OwnNotice},
        {"the recommended players past their end", "NET_SIS_search_player_result",
         [this] { social->searchRecommended(); },
         [] {
             // One player is announced and the message stops after the count.
             return message("NET_SIS_search_player_result", 12, {{8, 1}});
         }},
        {"the players of a name past their end", "NET_SIS_search_player_result",
         [this] { social->searchByName("Freya"); },
         [] {
             // Searching by name waits for the same answer as the recommended players, so the
             // misfit is the same; the case is there for the other request.
             return message("NET_SIS_search_player_result", 12, {{8, 1}});
         }},
        {"a friend's chat past its end", "NET_SIS_get_chat_msg",
         [this] { social->loadChatMessages(5); },
         [] {
             // In this message the count is the word at offset 12, and the 16 bytes end with it,
             // so the one announced line is missing.
             return message("NET_SIS_get_chat_msg", 16, {{12, 1}});
         }},
        {"the seven-day award cut short", "NET_SIS_syn_award_info", [] { claimSevenDayAward(1); },
         [] { return message("NET_SIS_syn_award_info", 15); }},
        {"the gift code cut short", "NET_SIS_get_serial_reward", [this] { giftCode.send("GIFT"); },
         [] { return message("NET_SIS_get_serial_reward", GiftCodeRequest::kAnswerBytes - 1); },
         Told::OwnNotice},
        {"the player search's answer without its result", "NET_SIS_get_enemy_data",
         [this] { searchUpTo(0); }, [] { return message("NET_SIS_get_enemy_data", 8); }},
        {"the hunt battle's answer without its result", "NET_SIS_combat_meat_hill",
         [this] { opponent->combatMeatHill([](const std::optional<OpponentData>&) {}); },
         [] { return message("NET_SIS_combat_meat_hill", 8); }},
        {"the contest battle's answer without its result", "NET_SIS_begin_contest",
         [this] { opponent->beginContest([](const std::optional<OpponentData>&) {}, 5, 1); },
         [] { return message("NET_SIS_begin_contest", 8); }},
        {"the revenge's answer without its result", "NET_SIS_revenge",
         [this] {
             opponent->revenge([](const std::optional<OpponentData>&) {}, 1,
                               tagDWORDTime(2013, 5, 4, 8, 0, 0));
         },
         [] { return message("NET_SIS_revenge", 8); }},
        {"the opponent's player part cut short", "NET_SIS_get_enemy_player_data",
         [this] { searchUpTo(1); }, [] { return message("NET_SIS_get_enemy_player_data", 8); }},
        {"the opponent's heroes cut short", "NET_SIS_get_enemy_player_hero_data",
         [this] { searchUpTo(2); },
         [] { return message("NET_SIS_get_enemy_player_hero_data", 8); }},
        {"the opponent's buildings cut short", "NET_SIS_get_enemy_player_building_data",
         [this] { searchUpTo(3); },
         [] { return message("NET_SIS_get_enemy_player_building_data", 8); }},
        {"the opponent's plants cut short", "NET_SIS_enemy_plant_info", [this] { searchUpTo(4); },
         [] { return message("NET_SIS_enemy_plant_info", 8); }},
        {"the opponent's animals cut short", "NET_SIS_enemy_animal_info", [this] { searchUpTo(5); },
         [] { return message("NET_SIS_enemy_animal_info", 8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case told by the lost connection leaves the session down, and the next request could
        // not go out without a new one.
        if (!connected()) connect();
        // A case told by its own notice leaves this set. Uncleared, it would fail the next case
        // that expects the flag to be down, or pass one that never raised it.
        state->clearResyncPending();
        c.ask();
        // Without this check a request that was never sent would pass the later one, as there
        // would be no wait left to end. It stops the whole test because the rest of the case would
        // mean nothing.
        ASSERT_TRUE(awaiting(c.answer)) << "the request waits";
        // Cleared after the request and not before it: some requests deliver fitting answers on
        // their way, and only what the misfit causes should be counted.
        lost.answers.clear();
        deliver({c.misfit()});
        if (c.news) {
            EXPECT_TRUE(awaiting(c.answer)) << "news, not the answer: the wait goes on";
            // One second past the limit, so the time-out has surely run by the checks below, which
            // then serve both kinds of case.
            frames->stepBy(AnswerWatch::kTimeoutSeconds + 1);
        }
        EXPECT_FALSE(awaiting(c.answer));
        // Compares the whole list, so a loss announced twice, or under another answer's name,
        // fails as well.
        EXPECT_EQ(lost.answers, std::vector<uint32_t>{hashName(c.answer)});
        // The two ways of telling exclude each other: the own notice keeps the connection and asks
        // for a resynchronisation, while the lost connection leaves the flag down because the new
        // login reads the account anyway.
        EXPECT_EQ(connected(), c.told == Told::OwnNotice);
        EXPECT_EQ(state->resyncPending(), c.told == Told::OwnNotice);
    }
}

// The dice pool's refresh answered for another pool, among answers that fit: nothing of it is
// kept (pool 0 and the free refreshes stay as they were), the player is told, and the next
// refresh waits afresh for its own answer, which counts its free refresh.
TEST_F(MisfitAnswers, AnotherPoolsRefreshChangesNothingAndEndsTheRefreshTold) {
    // A copy, not a reference, so the later comparison is against the ids as they were before the
    // misfit.
    const LotteryStore::Pool before = lottery->idsOf(0);
    ASSERT_TRUE(lottery->sendRefresh(false));
    NetWriter other(LotteryStore::kRefreshAnswer, LotteryStore::kAnswerBytes);
    other.u32At(8, 1);
    // This byte names the pool and is the only thing wrong with the message; size and ids are
    // those of a fitting answer.
    other.u8At(12, 0);
    // The ids start right after the pool byte: place 0 at offset 13 holds 90, place 1 at 17 holds
    // 91, and so on.
    for (size_t place = 0; place < LotteryStore::kPlaces; ++place)
        other.u32At(13 + 4 * place, static_cast<uint32_t>(90 + place));
    deliver({other.bytes()});
    EXPECT_EQ(lottery->idsOf(0), before);
    // Both counts are checked, since a misfit could be booked under the pool it names or under the
    // one that was asked for.
    EXPECT_EQ(lottery->refreshCount(0), 0);
    EXPECT_EQ(lottery->refreshCount(LotteryStore::kDiceKind), 0);
    EXPECT_FALSE(lottery->refreshPending());
    EXPECT_FALSE(connected()) << "told as the lost connection";

    // The misfit cost the connection, so the second refresh needs a new one before it can be sent.
    connect();
    ASSERT_TRUE(lottery->sendRefresh(false));
    // The same message is used again with just the pool byte changed. That it is now accepted
    // shows that the pool alone had it refused.
    other.u8At(12, static_cast<uint8_t>(LotteryStore::kDiceKind));
    deliver({other.bytes()});
    EXPECT_FALSE(lottery->refreshPending());
    EXPECT_TRUE(connected());
    // The count is 1 and not 2: only the answer that fitted used up a free refresh.
    EXPECT_EQ(lottery->refreshCount(LotteryStore::kDiceKind), 1);
    EXPECT_EQ(lottery->idsOf(LotteryStore::kDiceKind)[0], 90u);
}

}  // namespace
