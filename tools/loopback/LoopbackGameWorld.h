#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/NetReader.h"
#include "game/foundation/tagDWORDTime.h"
#include "tools/loopback/LoopbackAccount.h"
#include "tools/loopback/LoopbackAttackRules.h"
#include "tools/loopback/LoopbackContest.h"
#include "tools/loopback/LoopbackGameServer.h"
#include "tools/loopback/LoopbackHeroes.h"
#include "tools/loopback/LoopbackLottery.h"
#include "tools/loopback/LoopbackOpponent.h"
#include "tools/loopback/LoopbackPlayerFile.h"
#include "tools/loopback/LoopbackPriceRules.h"
#include "tools/loopback/LoopbackReplays.h"
#include "tools/loopback/LoopbackSocial.h"
#include "tools/loopback/LoopbackStore.h"
#include "tools/loopback/LoopbackTableRules.h"
#include "tools/loopback/LoopbackTakeOut.h"
#include "tools/loopback/LoopbackVillage.h"

// A game server on 127.0.0.1 for tests and the loopback server program: join, selection and
// creation of its one player (LoopbackPlayerFile), the initial data and the time
// synchronisation.
//
// Social requests are answered as LoopbackSocial says; the chats sent to its friends, the
// friends it gains and the notices it loses are kept.
// The initial data answer NET_SIC_get_player_data by part number, each answer once per ask
// (part 1 followed by the campaign's progress, NET_SIS_send_inst_data):
//   1 NET_SIS_get_player_data (the player record: id, name, level, experience, diamonds and
//     chests; and the two generator seeds)
//   2 NET_SIS_get_player_building_data (the building list)
//   3 NET_SIS_send_hero_info (the hero list)
//   4 nothing: the client asks it last, once it holds the research records
//   5 NET_SIS_send_animal_info   6 NET_SIS_send_plant_info   7 NET_SIS_send_price_info
//   8 NET_SIS_send_privates_research_info   9 NET_SIS_synchronize_time
// The client's chain (1 → 2 → 3 → 5 to 9, 8 → 4) thus brings the eight kinds of initial data
// once each; with the selection answer they are the nine messages of a login, and a
// re-synchronisation (which asks the time itself besides part 1) gets its eight kinds.
// The building list is the player file's village as the game's requests changed it
// (LoopbackVillage answers those requests); the heroes, animals, ground items, chests and
// soldier levels are the player file's (LoopbackLists). A soldier research
// (NET_SIC_uplevel_privates_research: lab, type, gold pairs) is paid from the storages and
// runs until its end (NET_SIC_uplevel_privates_research_end: lab, type, price, paid flag),
// paid in diamonds when flagged, raises the type's level in the player file's "soldier" lines;
// the research message tells a running one.
// The start of a battle of any kind and the opponent's parts (NET_SIC_get_enemy_player_data)
// are answered as the LoopbackOpponent set says, with the neighbour's village; a player
// search's payment (NET_SIC_get_enemy_data's change pairs) comes out of the village's storages
// when they hold it (a payment they do not hold changes nothing; the search is answered all the
// same). The fight's heartbeats (NET_SIC_combat_hearbeat) and its end (NET_SIC_return_local_map)
// are kept, and the end is answered with the settlement (NET_SIS_combat_settle_accounts_end):
// with settlement rules (setAttackRules), a player's attack (a search's or a revenge's) is run
// again by the server itself from the village it served and the deployments it was sent, and
// what that run took goes into the storages, less the gold of the soldiers dispatched for it
// (their price at their research level, paid from the loot first), its prestige to the player
// (served in the player record) and its figures into the kept summary. An instance battle the
// rules' table knows (a campaign stage's NET_SIC_combat_inst, a hero's first battle, the meat
// hill hunt of the lobby's level) is fought on the neighbour's village holding what the
// instance still holds (its progress in the player file, else its row's loot), its troops at the
// instance's levels; the server's run of it gives what it took and no prestige. A stage and the
// hunt are answered after the settlement with their progress (NET_SIS_syn_inst_info: the most
// stars won, what is still held), which later logins serve; the game keeps none of a hero's first
// battle. The hunt (NET_SIC_combat_meat_hill) starts on its instance with the meat it still
// holds, the whole of its row's on the day's first hunt, whose time (NET_SIS_syn_combat_meat_hill_
// time, first in the answer) the player record serves. In every battle the server settles, a
// guarding hero that falls while a hero of the player's is on the field gives the items its hero
// part names, into the bag. Other battles (yinglingdian ones, contests, whose dispatches are
// free), and every battle without rules, win and lose nothing.
// The campaign's battles: an instance battle's first deployment uses one of the five (none is
// counted beyond them: a bought battle), and starts the refill clock when all five were left;
// the clock's start is the player file's (with the server when it gives none and battles are
// used) and is served in the player record. A battle is refilled (NET_SIC_update_inst_combat_num)
// half an hour after the clock's start, which then starts again; one asked sooner is not given.
// A stage won with three stars gives a used battle back; the hunt does not.
// The hero and soldier deployments of the battle served last (NET_SIC_hero_combat,
// NET_SIC_privates_combat) are kept with their ticks, the player's soldier levels and his
// heroes' records. Each attack that ends is kept as a battle summary (LoopbackReplays): its
// battle time the infoTime served, the end tick, the neighbour's guarding heroes as defender
// entries at tick 0 on their guard points in the village's order, then the deployments.
// NET_SIC_save_attack_process saves (1) or deletes (0) the attack of a time, and
// NET_SIC_get_attack_process is answered with the saved ones later than the time asked;
// NET_SIC_combat_process with a sample defence of the player's village at its attack time
// (none when that is 0), fought by the neighbour's heroes when the server has settlement rules. A
// replay's village is the player's own for NET_SIC_combat_process_build and the neighbour's for
// NET_SIC_get_attack_process_build; NET_SIC_revenge loads the neighbour's as any battle does.
// NET_SIC_mt_account_bind is answered with the bind result set (NET_SIS_mt_account_bind).
// The account forms' bind, namings and password recovery are answered as the account answers
// say (LoopbackAccount); an accepted name becomes the player's.
// NET_SIC_update_guide's byte is kept for the run (player().guide) and served in the player
// record.
// The heroes' battle slots, posts and relives are kept as LoopbackHeroes says; a hero sent
// into a player's attack (NET_SIC_hero_combat) spends one energy, into the hunt two.
// NET_SIC_create_hero keeps the hero and starts its first instance (NET_SIS_combat_inst: 1001
// for hero 1, 1002 for hero 2), whose village loads as any battle's.
// The seven-day award and the gift code are answered as LoopbackRewards says; the award's state
// follows the player record when the player has an award.
// With the game's table rules (setTableRules) the account's charges and grants follow the
// tables, as LoopbackGameWorldAccount.cpp says: a hero's steps take their meat and item, an
// achievement's claim and the seven-day award's grant their rewards, a goods of the beginners'
// chain gives what the store gives, the daily meat takes its price and gives its meat, a shield
// takes its diamonds and the shortage box's purchase its diamonds (LoopbackVillage::buyResource).
// The meat hill hunt's paid opening (NET_SIC_open_meat_hill) takes the table rules' price, its
// paid refresh (NET_SIC_refresh_meat_hill) the player file's, each told with NET_SIS_syn_diamond;
// their times are kept and served in the player record (a refresh only in the week it was made:
// the game lets the hunt be refreshed again from Monday), and a refresh fills the hill again.
// Every goods of the store bought (a building or ornament placed from its goods, a hero bought
// with its goods, a chain goods, the daily meat, a shield, a paid pack or promotion) raises the
// progress of the player's goods achievement (kGoodsAchievement) by one, told with
// NET_SIS_Change_Achievement and served in the achievement list of every later login.
// A hero's star step (NET_SIC_hero_upstar) and promotion (NET_SIC_hero_up_elite) are kept in
// its record unanswered; its beyond-god step (NET_SIC_hero_leap) raises its quality, clears its
// elite mark and is answered with NET_SIS_hero_leap, a yellow point (NET_SIC_hero_up_yellow)
// always takes and is answered with NET_SIS_hero_up_yellow (the bonus counts stay 0), and a
// skill reset (NET_SIC_hero_reset_skill) is answered with the skill it keeps. With the table
// rules, the star step, the beyond-god step and the promotion take their meat and item, and the
// yellow point its option's price and item; the diamonds of the diamond option, which the game
// leaves to the server, are told with NET_SIS_syn_diamond. A step the player cannot pay changes
// nothing and is answered with NET_SIS_data_error; a yellow point first with its failure.
// NET_SIC_update_treasure gets a new chest (kinds 0, 1, 2 in turn), NET_SIC_open_treasure the
// treasure row of the chest's kind + 1 with item 101 for an owned hero, and
// NET_SIC_cancel_open_pay_treasure (+8 the kind) takes a chest of the kind from the player.
// Dice draws and pool refreshes are answered as LoopbackLottery says, at the price of the price
// message, paid from the player's diamonds; the take-out draws of the hero and resource
// lotteries as LoopbackTakeOut says, the items drawn joining the player's bag. NET_SIC_shop_change
// keeps the chain's goods for the player record (LoopbackStore), NET_SIC_buy_land the land in use
// (with the table rules for its diamonds, told with NET_SIS_syn_diamond), and a paid order
// credits its pack (creditOrder). Main-thread setters, server-thread answers; the fields are
// guarded.
class LoopbackGameWorld {
public:
    static constexpr uint32_t kPlayerDataBytes = 532;
    // A deployment as the client sent it: a hero's or a soldier's type, the world point, the
    // fight tick.
    struct Deployment {
        bool hero = false;
        int32_t type = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t tick = 0;
        // The soldier's research level; the hero's record in the player's list.
        int32_t level = 1;
        int32_t quality = 1;
        int32_t buffId = -1;
    };

    // A fight's tick and state checksum as a heartbeat or the end reports them.
    struct BattleProof {
        int32_t tick = 0;
        uint32_t checksum = 0;
        bool operator==(const BattleProof& other) const {
            return tick == other.tick && checksum == other.checksum;
        }
    };

    // Listens on the port (0: an ephemeral one).
    explicit LoopbackGameWorld(const LoopbackPlayerFile& player = LoopbackPlayerFile(),
                               uint16_t port = 0);

    bool ok() const { return m_server.ok(); }
    uint16_t port() const { return m_server.port(); }
    LoopbackGameServer& server() { return m_server; }

    // The answer to a join: 0 joins.
    void setJoinResult(uint32_t result);
    // The answer to a creation: 0 creates.
    void setCreateResult(uint32_t result);
    // The answer to a selection of the created player and the attack time it gives (the
    // player file's "select_result" and "attack_time").
    void setSelectAnswer(uint32_t result, uint32_t attackTime = 0);
    // The answer to an own-platform account bind: not 0 binds (the default), 0 refuses.
    void setBindResult(uint32_t result);
    // The answers to the account forms.
    void setAccountAnswers(const LoopbackAccountAnswers& answers);
    // When set, parts of the initial data are not answered (a load that never ends).
    void setSilentData(bool silent);
    // How battles start and whom they load.
    void setOpponent(const LoopbackOpponent& opponent);
    // How a player's attack is settled.
    void setAttackRules(const LoopbackAttackRules& rules);
    // What the game's tables charge and grant.
    void setTableRules(const LoopbackTableRules& rules);
    // What buildings, upgrades, research steps and heroes cost (LoopbackPriceRules).
    void setPrices(const LoopbackPriceRules& prices);
    LoopbackPlayerFile player() const;
    // The ids of the requests read, in order.
    std::vector<uint32_t> requestIds() const;
    // The part numbers of the initial data asked, in order.
    std::vector<uint32_t> partsAsked() const;
    // The part numbers of the opponent data asked, in order.
    std::vector<uint32_t> opponentPartsAsked() const;
    // The contest prizes claimed.
    int32_t contestClaims() const;
    // The deployments of the battle served last, in order.
    std::vector<Deployment> deployments() const;
    // The village's buildings as they stand.
    std::map<uint32_t, LoopbackVillage::Building> buildings() const;
    // The heartbeats and the ends of the fights read, in order.
    std::vector<BattleProof> heartbeats() const;
    std::vector<BattleProof> battleEnds() const;
    // Where the server's own runs of the attacks settled stopped, with the world's checksum
    // there, in order (an end that matches the game's agrees with it).
    std::vector<BattleProof> attackRuns() const;
    // The player's prestige as the settlements left it.
    int32_t prestige() const;
    // How many battles were given up while preparing.
    int givenUp() const;
    // The goods of the beginners' chain bought last, -1 none.
    int32_t shopId() const;
    // The land in use: its store goods, 0 the plain map.
    int32_t land() const;
    // Off: dice draws, pool refreshes and take-out draws are read but not answered.
    void setLotteryAnswered(bool on);
    // The kind the dice results name (LoopbackLottery::setDiceResultKind).
    void setDiceResultKind(uint8_t kind);
    LoopbackLottery::Pool lotteryPool(size_t kind) const;
    // The player's chests of a kind (0 wooden, 1 silver, 2 golden).
    int32_t chests(size_t kind) const;
    // Today's day card was claimed.
    bool dayCardTaken() const;
    // A paid order of the player's account (the order desk's credit): a pack of the player
    // file raises the recharge totals and the diamonds, told with NET_SIS_recharge and
    // NET_SIS_syn_diamond (a month card its days), a promotion is delivered with
    // NET_SIS_rmb_buy_shop; false for another account, goods that are neither, or when the
    // client could not be told.
    bool creditOrder(int32_t account, int32_t goods);
    // The player's friends as the server keeps them.
    std::vector<uint32_t> friendIds() const;
    // The chat texts the player sent to a friend, byte for byte, in the order sent.
    std::vector<std::string> chatsSentTo(uint32_t friendId) const;
    // How many relives of all heroes the server took.
    int32_t relives() const;

private:
    void onRequest(const Bytes& request);
    std::vector<Bytes> answer(uint32_t id, const Bytes& request);
    // The heartbeats and the end of a fight, and a player search's payment; true when the
    // request was the heartbeat or the end.
    bool answerBattle(uint32_t id, const Bytes& request, std::vector<Bytes>& answered);
    // The account requests whose charges and grants follow the table rules: a hero's star step,
    // yellow point, beyond-god step and promotion, an achievement's and the seven-day award's
    // claims, a shield bought and the shortage box's purchase. True when the request was
    // answered here (a beyond-god step or a promotion paid goes on to answerHeroStep).
    bool answerAccount(uint32_t id, const Bytes& request, std::vector<Bytes>& answered);
    void answerStarStep(const NetReader& request, std::vector<Bytes>& answered);
    // A yellow point of a held hero: with the rules paid (the option's price and the item), then
    // it takes and is answered with NET_SIS_hero_up_yellow.
    void answerYellowPoint(const NetReader& request, const Bytes& bytes,
                           std::vector<Bytes>& answered);
    // Whether a beyond-god step or a promotion may go on: true without the rules, for a short
    // request or a hero not held (answerHeroStep passes them over), and when its step was paid.
    bool payHeroStep(uint32_t id, const NetReader& request);
    // Takes a step's meat from the lobby and its item from the bag; false, taking nothing, for a
    // step the tables lack or one the player cannot pay.
    bool payStep(const std::optional<LoopbackHeroStep>& step);
    LoopbackPlayerFile::Hero* heldHero(int32_t type);
    void answerAchievementClaim(const NetReader& request, std::vector<Bytes>& answered);
    // A reward of the table rules granted: experience, diamonds, wood or meat, each told.
    void grantAchievementReward(const LoopbackGrant& reward, std::vector<Bytes>& answered);
    // The seven-day award's day that was claimed: its item into the bag, or the award hero.
    void grantAwardDay(int32_t day);
    // NET_SIC_get_instance_group_award: the chapter whose award is in turn gives what its table
    // row names (resources into their storages up to their capacity and told, items into the
    // bag) and the next chapter's comes in turn; a claim of another chapter gives nothing and is
    // answered with the chapter in turn.
    void answerGroupAward(int32_t group, std::vector<Bytes>& answered);
    // The store's purchases: a building or ornament placed from its goods
    // (NET_SIC_create_building), a hero bought with its goods, a shield, a goods of the
    // beginners' chain, the daily meat and a land. Each one granted counts a goods bought. True
    // when the request was one of them.
    bool answerPurchase(uint32_t id, const Bytes& request, std::vector<Bytes>& answered);
    // One goods bought: the goods achievement's progress, told when the player has it.
    void countGoodsBought(std::vector<Bytes>& told);
    // NET_SIC_buy_meat: with the table rules, the daily meat's price taken and its meat given;
    // answered with the diamond count.
    void sellDailyMeat(const NetReader& request, const Bytes& bytes, std::vector<Bytes>& answered);
    // A goods of the beginners' chain given as the store gives it: its meat, item or hero, and
    // the price the store takes for it, answered with the diamond count; false, with nothing
    // given, for a goods the tables lack or a price the player cannot pay (a data error).
    bool grantChainGoods(const NetReader& request, std::vector<Bytes>& answered);
    // What the chain goods gives, its price aside.
    void grantChain(const LoopbackChainGoods& chain, bool heroHeld, std::vector<Bytes>& answered);
    // A shield's diamonds taken as the store row prices it; false when the player lacks them.
    bool payShield(const NetReader& request, std::vector<Bytes>& answered);
    // NET_SIC_buy_land: the land kept as the one in use and, with the table rules, its price
    // taken and told with the diamond count.
    void buyLand(const NetReader& request, std::vector<Bytes>& answered);
    // NET_SIC_open_meat_hill and NET_SIC_refresh_meat_hill: the price taken and told with the
    // diamond count, the time kept for the player record; one the player cannot pay is a data
    // error.
    void buyHunt(bool refresh, std::vector<Bytes>& answered);
    // The beyond-god step, the promotion and the skill reset of a held hero, kept in the
    // player's heroes; the step and the reset are answered. Nothing for another request.
    std::vector<Bytes> answerHeroStep(uint32_t id, const NetReader& r);
    // The start and end of a soldier research; true when the request was one of them. With
    // prices, a start not paid exactly its price is answered with NET_SIS_data_error.
    bool answerResearch(uint32_t id, const Bytes& request, std::vector<Bytes>& answered);
    // The research level of a soldier type (1 before any research).
    int16_t soldierLevel(int16_t type) const;
    // NET_SIC_buy_hero (+8 goods, +12 hero type): the hero joins the player's heroes at
    // quality 1 and one star. With prices it must be paid: meat from the lobby, diamonds from
    // the player, souls from the bag; a hero held already or a price not held is answered with
    // NET_SIS_data_error and changes nothing. True: the request was taken.
    bool buyHero(const NetReader& r, std::vector<Bytes>& answered);
    // The replay requests; true when the request was one.
    bool answerReplays(uint32_t id, const Bytes& request, std::vector<Bytes>& answered);
    // A dice draw's reward, granted as the game server does: gold and wood into the storages,
    // diamonds to the count (each told to the game), items into the bag, a hero not held yet
    // to the heroes (the game adds the last two itself).
    void grantReward(const LoopbackLottery::Reward& won, std::vector<Bytes>& told);
    Deployment deployment(bool hero, const NetReader& request) const;
    // Keeps the battle that ended as a summary and settles it: a player's attack by the
    // server's own run of it (the attack rules), its loot going into the storages and its
    // prestige to the player; an instance battle by its run too, its loot into the storages and,
    // for one whose progress the game keeps, the progress after the settlement; the items of
    // the fallen guards into the bag; any other battle with nothing won.
    void settleAttack(const BattleProof& end, std::vector<Bytes>& answered);
    // The instance battle of that id served, when the rules know it and the start is not
    // refused; else none.
    void serveInstance(uint32_t instanceId);
    // The meat hill hunt of the lobby's level served, with the answers of its start; nothing
    // when the rules know no hunt for it.
    std::vector<Bytes> startHunt();
    // The progress of the instance the battle served last is fought on: the player file's, else
    // the instance as its row fills it. Only while m_stage is set.
    LoopbackStage stageProgress() const;
    // The instance's progress after a battle: the most stars won, what it still holds after the
    // run; kept for later logins. Three stars on a stage give a used battle back.
    LoopbackStage keepStageResult(const LoopbackAttackOutcome& outcome);
    // An instance's progress kept for later logins, in place of the one it had.
    void keepStage(const LoopbackStage& stage);
    // The gold the soldiers dispatched into the player's attack cost: each its price at its
    // research level, as the attack screen charged it (the attack rules' prices; 0 without).
    uint32_t dispatchesPaid() const;
    // The defence of the player's village that the records list when the player file gives an
    // attack time: with settlement rules, the neighbour's heroes' attack run on the village as
    // it stood when the server started (the attack came before), with its figures; else a
    // summary without a fight. Fought once, when first asked, and kept: every later list and
    // login shows the same record.
    const LoopbackSummary& sampleDefence();
    // The opponent's prestige: the one set, else the player's own (a matched opponent).
    int32_t opponentPrestige() const;
    // The opponent's village as it was served for the battle.
    LoopbackAttackVillage opponentVillage() const;
    Bytes part(uint32_t number) const;
    Bytes opponentPart(uint32_t number) const;
    Bytes timeMessage() const;
    tagDWORDTime serverTime() const;
    // The packed time the village came under attack: the player file's "attack_time", else its
    // "attack_ago" seconds before the server's time; 0 for none.
    uint32_t attackTime() const;

    mutable std::mutex m_mutex;
    LoopbackPlayerFile m_player;
    LoopbackVillage m_village;
    uint32_t m_joinResult = 0;
    uint32_t m_createResult = 0;
    uint32_t m_bindResult = 1;
    LoopbackAccountAnswers m_accountAnswers;
    std::string m_boundAccount;  // the game account a bind gave the player; empty: none
    bool m_silentData = false;
    std::vector<uint32_t> m_ids;
    std::vector<uint32_t> m_parts;
    LoopbackOpponent m_opponent;
    LoopbackContest m_contest;
    LoopbackStore m_store;
    LoopbackLottery m_lottery;
    LoopbackHeroes m_heroPlaces;
    LoopbackTakeOut m_takeOut;
    std::vector<uint32_t> m_opponentParts;
    std::vector<BattleProof> m_heartbeats;
    std::vector<BattleProof> m_battleEnds;
    int m_givenUp = 0;
    std::vector<Deployment> m_deployments;
    bool m_looting = false;  // the battle served last is a player's attack
    // The instance the battle served last is fought on (a stage, a hero's first battle, the
    // hunt), with its row; none for another battle.
    struct ServedStage {
        int16_t id = 0;
        LoopbackStageRow row;
    };
    std::optional<ServedStage> m_stage;
    LoopbackAttackRules m_rules;
    LoopbackTableRules m_tables;
    // The village the sample defence was fought on, and the defence once fought.
    LoopbackAttackVillage m_defenceVillage;
    std::optional<LoopbackSummary> m_defence;
    std::vector<BattleProof> m_attackRuns;
    int32_t m_prestige = 0;
    uint32_t m_servedTime = 0;  // the infoTime of the opponent served last
    struct KeptAttack {
        LoopbackSummary summary;
        bool saved = false;
    };
    std::vector<KeptAttack> m_attacks;
    int32_t m_chestsGiven = 0;
    // The chapter whose award is in turn, told at each login once the first has been claimed.
    int32_t m_awardGroup = 1;
    bool m_giftRedeemed = false;  // the player's gift code was redeemed
    loopbacksocial::ChatBook m_chats;
    loopbacksocial::FriendBook m_friends;
    int16_t m_researching = -1;  // the soldier type under research
    tagDWORDTime m_researchStart;
    LoopbackGameServer m_server;  // last: its thread stops before the fields above go
};
