#include "tools/loopback/LoopbackGameWorld.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "game/foundation/tagDWORDTime.h"
#include "tools/loopback/LoopbackAchievements.h"
#include "tools/loopback/LoopbackInstances.h"
#include "tools/loopback/LoopbackLists.h"
#include "tools/loopback/LoopbackProfile.h"
#include "tools/loopback/LoopbackRewards.h"
#include "tools/loopback/LoopbackSocial.h"
#include "tools/loopback/LoopbackVisit.h"

namespace {

constexpr uint32_t kSelectNoPlayer = 205;
// The part of the player data that the game asks for last of those it waits on (the time).
constexpr uint32_t kLastInitialPart = 9;
// The answers of a beyond-god step and a skill reset.
constexpr uint32_t kLeapAnswerBytes = 14;
constexpr uint32_t kResetAnswerBytes = 20;
// The player record lies behind the header; its id first, its shown name from 4, the game
// account bound to the player from 36 (and at 88 whether there is one), its level at 70, its
// diamonds at 80, its experience at 84, the time the last animal came at 92, the chests of each
// kind from 112, the guide's progress byte at 142, the shown hero (type, quality, stars, elite)
// from 373 and the signature from 380.
constexpr size_t kRecordOffset = 8;
constexpr size_t kRecordName = 4;
constexpr size_t kRecordAccountName = 36;
constexpr size_t kRecordNameBytes = 32;
constexpr size_t kRecordLevel = 70;
constexpr size_t kRecordExperience = 84;
constexpr size_t kRecordDiamonds = 80;
constexpr size_t kRecordLastAnimal = 92;
constexpr size_t kRecordChests = 112;
constexpr size_t kRecordShownHero = 373;
constexpr size_t kRecordSignature = 380;
constexpr size_t kRecordSignatureBytes = 121;
constexpr size_t kRecordGuide = 142;
// Whether a game account is bound to the player (1) or not (0).
constexpr size_t kRecordAccountBound = 88;
// The extra workshops bought.
constexpr size_t kRecordWorkshopsBought = 159;
// The prestige, as the last settlement left it.
constexpr size_t kRecordPrestige = 72;
// The campaign's fields: the start of the battles' refill clock, battles used, the time of the
// day's meat hill hunt, the meat hill, yinglingdian and contest switches.
constexpr size_t kRecordRefillTime = 175;
constexpr size_t kRecordBattlesUsed = 179;
constexpr size_t kRecordMeatHillTime = 183;
constexpr size_t kRecordSwitches[3] = {187, 132, 136};
// The hunt's paid opening and paid refresh (packed times, 0 none) and the refresh's price.
constexpr size_t kRecordMeatHillOpenTime = 195;
constexpr size_t kRecordMeatHillRefreshTime = 345;
constexpr size_t kRecordHuntRefreshPrice = 341;
constexpr size_t kRecordContestRanking = 309;
// The pills a skill reset takes.
constexpr size_t kRecordSkillPills = 313;
// The energy a hero spends entering a player's attack and a meat hill hunt.
constexpr int16_t kAttackEnergy = 1;
constexpr int16_t kHuntEnergy = 2;
// The diamond prices of the raised blue and purple soul-drop chances.
constexpr size_t kRecordSoulDropPrices[2] = {325, 333};
// A campaign battle comes back this long after the refill clock started.
constexpr int32_t kRefillSeconds = 1800;
// The campaign's battles of a day; those bought beyond them are used without being counted.
constexpr int32_t kFullBattles = 5;
constexpr uint8_t kMostStars = 3;
// The first instance of each of the two first heroes.
constexpr uint32_t kFirstInstances[2] = {1001, 1002};
constexpr uint32_t kPriceBytes = 36;  // header and seven prices
constexpr int32_t kPrice = 10;
// A chest of kind k gives the sample treasure row k + 1; this item stands in for an owned hero.
constexpr int32_t kTreasureFallbackItem = 101;
constexpr int32_t kChestKinds = 3;
// The heartbeat and the end carry the tick at 8; the heartbeat its checksum at 12, the end at 24.
constexpr size_t kProofTick = 8;
constexpr size_t kHeartbeatChecksum = 12;
constexpr size_t kEndChecksum = 24;
// A player search's change pairs follow its kind.
constexpr size_t kSearchChanges = 12;
// The soldier research's start (its gold pairs follow) and end.
constexpr size_t kResearchChanges = 14;
constexpr size_t kResearchEndBytes = 22;
constexpr int16_t kSoldierTypes = 12;
// A price in a hero's souls.
constexpr int32_t kSoulsResource = 4;
// Where the opponent's player part carries its battle time.
constexpr size_t kServedTime = 51;

// The sample defence: the neighbour's heroes put down at these world points, one above the
// other, fighting for the whole of a fight.
constexpr int32_t kDefenceX = 700;
constexpr int32_t kDefenceFirstY = 1000;
constexpr int32_t kDefenceSpacing = 60;
constexpr int32_t kLastFightTick = 6000;

// The prestige an attack wins or loses: the further the opponent's prestige lies above the
// player's, the more a win brings and the less a loss costs, scaled by the destruction (or what
// was left standing, for a loss); nothing for a player of 200 or more against a kind-5 opponent.
int32_t prestigeChange(int32_t player, int32_t opponent, uint8_t playerKind, int32_t stars,
                       int32_t percent) {
    constexpr uint32_t kNoPrestigeFrom = 200;
    constexpr uint8_t kNoPrestigeKind = 5;
    // The player's prestige read unsigned, as the client reads it.
    const uint32_t held = static_cast<uint32_t>(player);
    const float v = static_cast<float>(held);
    const float u = static_cast<float>(opponent);
    const float p = static_cast<float>(percent);
    float change = 0;
    if (stars >= 1) {
        const float x = std::clamp((u - v) * 16 / (0.1f * v + 200) + 20, 4.0f, 36.0f);
        change = p / 100 * x;
    } else {
        const float x = std::clamp(-16 * (v - u) / (0.1f * v + 200) - 20, -36.0f, -4.0f);
        change = (100 - p) / 100 * x;
    }
    if (held >= kNoPrestigeFrom && playerKind == kNoPrestigeKind) return 0;
    return static_cast<int32_t>(change);
}

// The game lets the hunt be refreshed again once a week has begun, on Monday at 00:00:00: a
// refresh of an earlier week is no longer served.
constexpr int kDaySeconds = 86400;
constexpr int kMonday = 1;
constexpr int kDaysInWeek = 7;
bool sameWeek(const tagDWORDTime& earlier, const tagDWORDTime& now) {
    const int days = (tagDWORDTime::weekday(now) - kMonday + kDaysInWeek) % kDaysInWeek;
    const int intoWeek = days * kDaySeconds + now.hour() * 3600 + now.minute() * 60 + now.second();
    return tagDWORDTime::secondsAfter(now, earlier) <= static_cast<uint32_t>(intoWeek);
}

bool sameDay(const tagDWORDTime& a, const tagDWORDTime& b) {
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// A compose as the game makes it: the recipe's counts taken, one target added; a source
// without a recipe or with counts short changes nothing.
void composeItem(LoopbackPlayerFile& player, int32_t source) {
    const auto found = player.recipes.find(source);
    if (found == player.recipes.end()) return;
    const LoopbackPlayerFile::Recipe& recipe = found->second;
    const bool stuff = recipe.stuff != -1;
    if (player.itemCount(source) < recipe.num ||
        (stuff && player.itemCount(recipe.stuff) < recipe.stuffNum))
        return;
    player.changeItem(recipe.target, 1);
    if (stuff) player.changeItem(recipe.stuff, -recipe.stuffNum);
    player.changeItem(source, -recipe.num);
}

}  // namespace

LoopbackGameWorld::LoopbackGameWorld(const LoopbackPlayerFile& player, uint16_t port)
    : m_player(player), m_village(player, serverTime()), m_store(player), m_server(port) {
    // The player's own guards carry nothing the neighbour could take.
    m_defenceVillage = {m_village.buildingList(), plantList(m_player), animalList(m_player), {}};
    // Battles used before the server started, with no refill time of theirs, are refilled from
    // its start.
    if (m_player.battlesUsed > 0 && m_player.refillTime == 0)
        m_player.refillTime = serverTime().value();
    m_server.onRequest([this](const Bytes& request) { onRequest(request); });
}

void LoopbackGameWorld::setJoinResult(uint32_t result) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_joinResult = result;
}

void LoopbackGameWorld::setCreateResult(uint32_t result) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_createResult = result;
}

void LoopbackGameWorld::setSelectAnswer(uint32_t result, uint32_t attackTime) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_player.selectResult = result;
    m_player.attackTime = attackTime;
}

void LoopbackGameWorld::setBindResult(uint32_t result) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_bindResult = result;
}

void LoopbackGameWorld::setAccountAnswers(const LoopbackAccountAnswers& answers) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_accountAnswers = answers;
}

void LoopbackGameWorld::setSilentData(bool silent) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_silentData = silent;
}

void LoopbackGameWorld::setOpponent(const LoopbackOpponent& opponent) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_opponent = opponent;
}

LoopbackPlayerFile LoopbackGameWorld::player() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    LoopbackPlayerFile player = m_player;
    player.diamonds = m_village.diamonds();  // the village spends and finds them
    return player;
}

std::vector<uint32_t> LoopbackGameWorld::requestIds() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_ids;
}

std::vector<uint32_t> LoopbackGameWorld::partsAsked() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_parts;
}

int32_t LoopbackGameWorld::contestClaims() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_contest.claims();
}

std::vector<uint32_t> LoopbackGameWorld::opponentPartsAsked() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_opponentParts;
}

std::vector<LoopbackGameWorld::Deployment> LoopbackGameWorld::deployments() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_deployments;
}

std::map<uint32_t, LoopbackVillage::Building> LoopbackGameWorld::buildings() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_village.buildings();
}

std::vector<LoopbackGameWorld::BattleProof> LoopbackGameWorld::heartbeats() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_heartbeats;
}

void LoopbackGameWorld::setAttackRules(const LoopbackAttackRules& rules) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rules = rules;
}

void LoopbackGameWorld::setPrices(const LoopbackPriceRules& prices) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_village.setPrices(prices);
}

std::vector<LoopbackGameWorld::BattleProof> LoopbackGameWorld::attackRuns() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_attackRuns;
}

int32_t LoopbackGameWorld::prestige() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_prestige;
}

std::vector<LoopbackGameWorld::BattleProof> LoopbackGameWorld::battleEnds() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_battleEnds;
}

int LoopbackGameWorld::givenUp() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_givenUp;
}

void LoopbackGameWorld::setLotteryAnswered(bool on) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_lottery.setAnswered(on);
    m_takeOut.setAnswered(on);
}

void LoopbackGameWorld::setDiceResultKind(uint8_t kind) {
    std::lock_guard<std::mutex> hold(m_mutex);
    m_lottery.setDiceResultKind(kind);
}

LoopbackLottery::Pool LoopbackGameWorld::lotteryPool(size_t kind) const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_lottery.pool(kind);
}

int32_t LoopbackGameWorld::chests(size_t kind) const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_player.chests[kind];
}

int32_t LoopbackGameWorld::shopId() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_store.shopId();
}

int32_t LoopbackGameWorld::land() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_store.land();
}

bool LoopbackGameWorld::dayCardTaken() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_store.dayCardTaken();
}

bool LoopbackGameWorld::creditOrder(int32_t account, int32_t goods) {
    std::vector<Bytes> messages(1);
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        if (static_cast<uint32_t>(account) != m_player.playerId) return false;
        const auto diamonds = m_store.recharge(goods, messages[0]);
        if (diamonds && *diamonds > 0)
            messages.push_back(m_village.addDiamonds(*diamonds));
        else if (!diamonds && !m_store.deliver(goods, messages[0]))
            return false;
        // A promotion pack's items go into the bag, where the game puts them on its delivery.
        if (!diamonds && m_tables.promotionPack)
            if (const std::optional<LoopbackGrant> items = m_tables.promotionPack(goods))
                if (items->amount > 0) m_player.changeItem(items->id, items->amount);
        countGoodsBought(messages);
    }
    return m_server.sendFrame(messages);
}

std::vector<uint32_t> LoopbackGameWorld::friendIds() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_friends.friendIds();
}

std::vector<std::string> LoopbackGameWorld::chatsSentTo(uint32_t friendId) const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_chats.sentTo(friendId);
}

int32_t LoopbackGameWorld::relives() const {
    std::lock_guard<std::mutex> hold(m_mutex);
    return m_heroPlaces.relives();
}

void LoopbackGameWorld::onRequest(const Bytes& request) {
    const NetReader r(request.data(), request.size());
    uint32_t id = 0;
    if (!r.u32At(0, id)) return;
    std::vector<Bytes> messages;
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_ids.push_back(id);
        messages = answer(id, request);
    }
    if (!messages.empty()) m_server.sendFrame(messages);
}

std::vector<Bytes> LoopbackGameWorld::answer(uint32_t id, const Bytes& request) {
    const NetReader r(request.data(), request.size());
    uint32_t value = 0;
    r.u32At(8, value);
    if (id == messageId("NET_SIC_join_game")) {
        NetWriter joined("NET_SIS_join_game", 12);
        joined.u32At(8, value == m_player.playerId ? m_joinResult : 1);
        return {joined.bytes()};
    }
    if (id == messageId("NET_SIC_select_player")) {
        NetWriter selected("NET_SIS_select_player", 16);
        selected.u32At(8, attackTime());
        selected.u32At(12, m_player.created ? m_player.selectResult : kSelectNoPlayer);
        return {selected.bytes()};
    }
    if (id == messageId("NET_SIC_create_player")) {
        if (m_createResult == 0) m_player.created = true;
        NetWriter created("NET_SIS_create_player", 12);
        created.u32At(8, m_createResult);
        return {created.bytes()};
    }
    if (id == messageId("NET_SIC_mt_account_bind")) {
        NetWriter bound("NET_SIS_mt_account_bind", 12);
        bound.u32At(8, m_bindResult);
        return {bound.bytes()};
    }
    LoopbackAccountNames held{m_player.name, m_boundAccount};
    if (std::vector<Bytes> account = loopbackAccountAnswer(id, request, m_accountAnswers, held);
        !account.empty()) {
        m_player.name = held.name;
        m_boundAccount = held.account;
        return account;
    }
    if (id == messageId("NET_SIC_synchronize_time")) return {timeMessage()};
    if (id == messageId("NET_SIC_get_instance_group_award")) {
        std::vector<Bytes> answered;
        answerGroupAward(static_cast<int32_t>(value), answered);
        return answered;
    }
    // The hunt's reward taken: no reward waits any more.
    if (id == messageId("NET_SIC_get_meat_hill_reward"))
        return {wordMessage("NET_SIS_sys_meat_hill_reward_id", 0)};
    if (id == messageId("NET_SIC_update_guide")) {
        uint8_t guide = 0;
        if (r.u8At(8, guide)) m_player.guide = guide;
        return {};
    }
    // A new player's first hero: kept, and its first instance begins at once.
    if (id == messageId("NET_SIC_create_hero")) {
        uint16_t type = 0;
        r.u16At(8, type);
        if (type != 1 && type != 2) return {};
        m_player.heroes.push_back({static_cast<int16_t>(type), 1, 1, 0, -1});
        NetWriter start("NET_SIS_combat_inst", 16);
        start.u32At(8, kFirstInstances[type - 1]);
        start.u32At(12, m_opponent.result);
        m_deployments.clear();
        m_looting = false;
        serveInstance(kFirstInstances[type - 1]);
        return {start.bytes()};
    }
    if (m_heroPlaces.take(id, r, m_player)) return {};
    if (std::vector<Bytes> account; answerAccount(id, request, account)) return account;
    if (id == messageId("NET_SIC_item_compose")) {
        composeItem(m_player, static_cast<int32_t>(value));
        return {};
    }
    // A raised soul-drop chance costs its price, which the answer's diamond count shows.
    if (id == messageId("NET_SIC_buy_drop_pro")) {
        if (value != 1 && value != 2) return {};
        return {m_village.addDiamonds(-m_player.soulDropPrices[value - 1])};
    }
    if (std::vector<Bytes> raised = answerHeroStep(id, r); !raised.empty()) return raised;
    if (std::vector<Bytes> reward = loopbackRewardAnswer(id, request, m_player, m_giftRedeemed);
        !reward.empty())
        return reward;
    bool achievement = false;
    if (std::vector<Bytes> answered = loopbackAchievementAnswer(id, request, m_player, achievement);
        achievement)
        return answered;
    if (id == messageId("NET_SIC_visit_player_info"))
        return loopbackProfile(value, m_player, m_village.buildings());
    if (id == messageId("NET_SIC_visit_other_player"))
        return loopbackVisit(value, m_player.playerId);
    if (id == messageId("NET_SIC_update_treasure")) {
        NetWriter chest("NET_SIS_update_treasure", 16);
        chest.i32At(12, m_chestsGiven++ % kChestKinds);
        return {chest.bytes()};
    }
    if (id == messageId("NET_SIC_open_treasure")) {
        int32_t kind = 0;
        r.i32At(12, kind);
        NetWriter opened("NET_SIS_open_treasure", 20);
        opened.u32At(8, value);
        opened.i32At(12, kind + 1);
        opened.i32At(16, kTreasureFallbackItem);
        return {opened.bytes()};
    }
    std::vector<Bytes> answered;
    if (answerBattle(id, request, answered)) return answered;
    if (answerResearch(id, request, answered)) return answered;
    if (id == messageId("NET_SIC_combat_meat_hill"))
        if (std::vector<Bytes> hunt = startHunt(); !hunt.empty()) return hunt;
    if (Bytes start = loopbackBattleStart(id, request, m_opponent); !start.empty()) {
        m_deployments.clear();
        m_looting = id == messageId("NET_SIC_get_enemy_data") || id == messageId("NET_SIC_revenge");
        m_stage.reset();
        if (id == messageId("NET_SIC_combat_inst")) serveInstance(value);
        return {start};
    }
    const bool hero = id == messageId("NET_SIC_hero_combat");
    if (hero || id == messageId("NET_SIC_privates_combat")) {
        if (!r.holds(8, 16)) return {};
        // An instance battle's first deployment starts its fight, which uses one of the campaign's
        // battles; one bought beyond the day's five leaves the count at five.
        if (m_stage && m_deployments.empty() && m_player.battlesUsed < kFullBattles &&
            ++m_player.battlesUsed == 1)
            m_player.refillTime = serverTime().value();
        m_deployments.push_back(deployment(hero, r));
        // A hero sent into a player's attack or a hunt spends its energy, as the attack screen
        // took it.
        const int16_t energy = m_looting                      ? kAttackEnergy
                               : m_stage && m_stage->row.hunt ? kHuntEnergy
                                                              : 0;
        if (hero && energy > 0)
            for (LoopbackPlayerFile::Hero& held : m_player.heroes)
                if (held.type == m_deployments.back().type)
                    held.energy = static_cast<int16_t>(std::max(0, held.energy - energy));
        return {};
    }
    if (answerReplays(id, request, answered)) return answered;
    if (m_contest.answer(id, answered)) return answered;
    if (id == messageId("NET_SIC_get_enemy_player_data")) {
        m_opponentParts.push_back(value);
        Bytes data = opponentPart(value);
        if (data.empty()) return {};
        if (value == 1) NetReader(data.data(), data.size()).u32At(kServedTime, m_servedTime);
        return {data};
    }
    if (std::vector<Bytes> social = loopbacksocial::answer(
            id, request, m_player.playerId, serverTime().value(), m_chats, m_friends);
        !social.empty())
        return social;
    if (m_village.handle(id, request, serverTime(), answered)) return answered;
    int32_t given = 0;
    // The store's requests are answered with the diamond count, which the game awaits.
    if (m_store.handle(id, request, serverTime(), given)) return {m_village.addDiamonds(given)};
    const auto payDiamonds = [this](int32_t price) { return m_village.payFinish(1, price); };
    if (m_lottery.handle(
            id, request, kPrice, payDiamonds,
            [this](const LoopbackLottery::Reward& won, std::vector<Bytes>& told) {
                grantReward(won, told);
            },
            answered))
        return answered;
    std::vector<uint32_t> drawn;
    if (m_takeOut.handle(
            id, request, kPrice, m_village.lobbyLevel(), payDiamonds,
            [this](const Bytes& paid, size_t at) { m_village.pay(paid, at); }, answered, drawn)) {
        for (uint32_t item : drawn) m_player.changeItem(static_cast<int32_t>(item), 1);
        return answered;
    }
    if (id == messageId("NET_SIC_cancel_open_pay_treasure")) {
        // The chest given up does not come back with the next player record.
        int32_t kind = 0;
        if (r.i32At(8, kind) && kind >= 0 && kind < kChestKinds && m_player.chests[kind] > 0)
            --m_player.chests[kind];
        return {};
    }
    if (id == messageId("NET_SIC_get_player_data")) {
        m_parts.push_back(value);
        if (m_silentData) return {};
        Bytes data = part(value);
        if (data.empty()) return {};
        // The campaign's progress follows the player record it reads, and so do the award's
        // state when the player has an award and the chapter whose award is in turn once one
        // was claimed; the bag and the achievements follow the last of the initial data.
        if (value == 1) {
            std::vector<Bytes> answered{data, instanceDataMessage(m_player.stages)};
            if (m_player.awardDay != 0) answered.push_back(awardInfoMessage(m_player));
            if (m_awardGroup > 1)
                answered.push_back(wordMessage("NET_SIS_set_inst_group_award_id",
                                               static_cast<uint32_t>(m_awardGroup)));
            return answered;
        }
        if (value == kLastInitialPart)
            return {data, itemList(m_player), achievementListMessage(m_player)};
        return {data};
    }
    return {};
}

void LoopbackGameWorld::grantReward(const LoopbackLottery::Reward& won, std::vector<Bytes>& told) {
    const uint32_t amount = won.num > 0 ? static_cast<uint32_t>(won.num) : 0;
    switch (won.type) {
        case LoopbackLottery::kGold:
        case LoopbackLottery::kWood: {
            const auto resource = won.type == LoopbackLottery::kGold
                                      ? LoopbackVillage::Resource::kGold
                                      : LoopbackVillage::Resource::kWood;
            for (Bytes& sync : m_village.store(resource, amount)) told.push_back(std::move(sync));
            return;
        }
        case LoopbackLottery::kDiamonds: told.push_back(m_village.addDiamonds(won.num)); return;
        case LoopbackLottery::kItem:
        case LoopbackLottery::kGlowItem:
            if (amount > 0) m_player.changeItem(won.param, static_cast<int32_t>(amount));
            return;
        case LoopbackLottery::kHero: {
            const LoopbackLottery::HeroReward* hero = LoopbackLottery::heroReward(won.param);
            if (hero == nullptr) return;
            for (const LoopbackPlayerFile::Hero& held : m_player.heroes)
                if (held.type == hero->type) return;
            LoopbackPlayerFile::Hero added;
            added.type = hero->type;
            added.quality = hero->quality;
            added.star = hero->star;
            added.elite = hero->elite;
            m_player.heroes.push_back(added);
            return;
        }
        default: return;
    }
}

std::vector<Bytes> LoopbackGameWorld::answerHeroStep(uint32_t id, const NetReader& r) {
    const bool leap = id == messageId("NET_SIC_hero_leap");
    const bool elite = id == messageId("NET_SIC_hero_up_elite");
    const bool reset = id == messageId("NET_SIC_hero_reset_skill");
    if (!leap && !elite && !reset) return {};
    int32_t type = 0;
    if (elite) {
        int16_t shortType = 0;
        if (!r.i16At(8, shortType)) return {};
        type = shortType;
    } else if (!r.i32At(8, type)) {
        return {};
    }
    LoopbackPlayerFile::Hero* hero = nullptr;
    for (LoopbackPlayerFile::Hero& held : m_player.heroes)
        if (held.type == type) hero = &held;
    if (hero == nullptr) return {};
    if (elite) {
        hero->elite = 1;
        return {};
    }
    if (leap) {
        ++hero->quality;
        hero->elite = 0;
        NetWriter stepped("NET_SIS_hero_leap", kLeapAnswerBytes);
        stepped.i16At(8, hero->type);
        stepped.i32At(10, hero->skill);
        return {stepped.bytes()};
    }
    // The roll is the server's: this one keeps the skill the hero has.
    NetWriter rolled("NET_SIS_hero_reset_skill", kResetAnswerBytes);
    rolled.i32At(8, type);
    rolled.i32At(12, hero->skill);
    rolled.u32At(16, 0);
    return {rolled.bytes()};
}

bool LoopbackGameWorld::answerBattle(uint32_t id, const Bytes& request,
                                     std::vector<Bytes>& answered) {
    const NetReader r(request.data(), request.size());
    BattleProof proof;
    if (id == messageId("NET_SIC_combat_hearbeat")) {
        if (r.i32At(kProofTick, proof.tick) && r.u32At(kHeartbeatChecksum, proof.checksum))
            m_heartbeats.push_back(proof);
        return true;
    }
    if (id == messageId("NET_SIC_return_local_map")) {
        if (!r.i32At(kProofTick, proof.tick) || !r.u32At(kEndChecksum, proof.checksum)) return true;
        m_battleEnds.push_back(proof);
        settleAttack(proof, answered);
        return true;
    }
    if (id == messageId("NET_SIC_update_inst_combat_num")) {
        const tagDWORDTime now = serverTime();
        if (m_player.battlesUsed > 0 &&
            tagDWORDTime::compare(now, tagDWORDTime::fromValue(m_player.refillTime)) >=
                kRefillSeconds) {
            --m_player.battlesUsed;
            m_player.refillTime = now.value();
        }
        return true;
    }
    // A battle given up while preparing: nothing to settle, no answer.
    if (id == messageId("NET_SIC_give_up_combat")) {
        ++m_givenUp;
        return true;
    }
    // The search is paid for, then answered as the opponent says.
    if (id == messageId("NET_SIC_get_enemy_data")) m_village.pay(request, kSearchChanges);
    return false;
}

int16_t LoopbackGameWorld::soldierLevel(int16_t type) const {
    const auto level = m_player.soldierLevels.find(type);
    return level == m_player.soldierLevels.end() ? 1 : level->second;
}

bool LoopbackGameWorld::buyHero(const NetReader& r, std::vector<Bytes>& answered) {
    int32_t goods = 0;
    int16_t type = 0;
    if (!r.i32At(8, goods) || !r.i16At(12, type)) return true;
    for (const LoopbackPlayerFile::Hero& held : m_player.heroes)
        if (held.type == type) {
            answered.push_back(NetWriter("NET_SIS_data_error", 8).bytes());
            return true;
        }
    const LoopbackPriceRules& prices = m_village.prices();
    if (prices.hero) {
        const LoopbackPrice price = prices.hero(goods, type);
        bool paid = false;
        if (price.resource == kSoulsResource) {
            paid = price.amount >= 0 && m_player.itemCount(price.item) >= price.amount;
            if (paid) m_player.changeItem(price.item, -price.amount);
        } else {
            paid = m_village.charge(&price, Bytes(), 0);
        }
        if (!paid) {
            answered.push_back(NetWriter("NET_SIS_data_error", 8).bytes());
            return true;
        }
    }
    m_player.heroes.push_back({type, 1, 1, 0, -1});
    return true;
}

bool LoopbackGameWorld::answerResearch(uint32_t id, const Bytes& request,
                                       std::vector<Bytes>& answered) {
    const NetReader r(request.data(), request.size());
    int16_t type = 0;
    if (id == messageId("NET_SIC_uplevel_privates_research")) {
        if (request.size() < kResearchChanges || !r.i16At(12, type) || type < 0 ||
            type >= kSoldierTypes || m_researching != -1)
            return true;
        const LoopbackPriceRules& prices = m_village.prices();
        LoopbackPrice price;
        if (prices.research) price = prices.research(type, soldierLevel(type));
        if (!m_village.charge(prices.research ? &price : nullptr, request, kResearchChanges) &&
            prices.research) {
            answered.push_back(NetWriter("NET_SIS_data_error", 8).bytes());
            return true;
        }
        m_researching = type;
        m_researchStart = serverTime();
        return true;
    }
    if (id != messageId("NET_SIC_uplevel_privates_research_end")) return false;
    int32_t price = 0, flag = 0;
    if (request.size() < kResearchEndBytes || !r.i16At(12, type) || !r.i32At(14, price) ||
        !r.i32At(18, flag) || type != m_researching || !m_village.payFinish(flag, price))
        return true;
    m_player.soldierLevels[type] = static_cast<int16_t>(soldierLevel(type) + 1);
    m_researching = -1;
    m_researchStart = tagDWORDTime();
    return true;
}

LoopbackGameWorld::Deployment LoopbackGameWorld::deployment(bool hero,
                                                            const NetReader& request) const {
    Deployment d;
    d.hero = hero;
    request.i32At(8, d.type);
    request.i32At(12, d.x);
    request.i32At(16, d.y);
    request.i32At(20, d.tick);
    if (!hero && m_stage) {
        // A stage's troops are its own, at its levels.
        const auto level = m_stage->row.soldierLevels.find(d.type);
        if (level != m_stage->row.soldierLevels.end()) d.level = level->second;
        return d;
    }
    if (!hero) {
        const auto level = m_player.soldierLevels.find(static_cast<int16_t>(d.type));
        if (level != m_player.soldierLevels.end()) d.level = level->second;
        return d;
    }
    for (const LoopbackPlayerFile::Hero& h : m_player.heroes)
        if (h.type == d.type) {
            d.quality = h.quality;
            d.level = h.star;
            d.buffId = h.skill;
            break;
        }
    return d;
}

void LoopbackGameWorld::settleAttack(const BattleProof& end, std::vector<Bytes>& answered) {
    KeptAttack kept;
    LoopbackSummary& s = kept.summary;
    s.opponentId = kLoopbackOpponentId;
    s.name = m_opponent.name;
    s.time = m_servedTime;
    s.endTick = end.tick;
    for (const NeighbourDefender& h : neighbourDefenders())
        s.heroes.push_back({h.type, h.x, h.y, 0, 1, h.quality, h.star, 0, h.skill, 0, 0});
    for (const Deployment& d : m_deployments) {
        if (d.hero)
            s.heroes.push_back(
                {d.type, d.x, d.y, d.tick, 0, d.quality, d.level, 0, d.buffId, 0, 0});
        else
            s.soldiers.push_back({d.type, d.x, d.y, d.tick, d.level});
    }
    // Only a player's attack and a stage take loot; other battles settle with nothing won.
    if ((!m_looting && !m_stage) || !m_rules.runAttack) {
        m_attacks.push_back(kept);
        answered.push_back(m_village.settle({0, 0, 0}, 0, m_prestige, 0, m_rules.capacity));
        return;
    }
    LoopbackAttackVillage village = opponentVillage();
    village.instance = m_stage.has_value();
    const LoopbackAttackOutcome outcome = m_rules.runAttack(village, s, m_village.lobbyLevel());
    m_attackRuns.push_back({outcome.endTick, outcome.checksum});
    if (!(m_attackRuns.back() == end))
        std::fprintf(stderr,
                     "loopback game server: the attack ended at tick %d (checksum %08x); the "
                     "server's run at %d (%08x) settles it\n",
                     end.tick, end.checksum, outcome.endTick, outcome.checksum);
    s.endTick = outcome.endTick;
    s.gold = static_cast<int32_t>(outcome.gold);
    s.wood = static_cast<int32_t>(outcome.wood);
    s.meat = static_cast<int32_t>(outcome.meat);
    s.stars = outcome.stars;
    s.percent = outcome.percent;
    s.won = outcome.stars >= 1;
    s.opponentPrestige = opponentPrestige();
    // The items of the fallen guards join the bag, where the game puts them at the fight's end.
    for (const auto& [item, count] : outcome.items) m_player.changeItem(item, count);
    if (m_stage) {
        // An instance's troops are its own and it moves no prestige.
        m_attacks.push_back(kept);
        answered.push_back(m_village.settle({outcome.gold, outcome.wood, outcome.meat}, 0,
                                            m_prestige, 0, m_rules.capacity));
        if (m_stage->row.tracked) answered.push_back(instanceInfoMessage(keepStageResult(outcome)));
        return;
    }
    // The change is the one the result popup shows, whole: the record and the settlement tell
    // it as it is. The prestige it leaves is held unsigned, as the client holds it: a defeat
    // larger than what the player holds leaves 0.
    s.prestige = prestigeChange(m_prestige, s.opponentPrestige, m_opponent.playerKind,
                                outcome.stars, outcome.percent);
    m_prestige = std::max(0, m_prestige + s.prestige);
    m_attacks.push_back(kept);
    answered.push_back(m_village.settle({outcome.gold, outcome.wood, outcome.meat},
                                        dispatchesPaid(), m_prestige, s.prestige,
                                        m_rules.capacity));
}

LoopbackStage LoopbackGameWorld::stageProgress() const {
    for (const LoopbackStage& stage : m_player.stages)
        if (stage.id == m_stage->id) return stage;
    const LoopbackStageRow& row = m_stage->row;
    return {m_stage->id, 0, row.gold, row.wood, row.meat};
}

LoopbackStage LoopbackGameWorld::keepStageResult(const LoopbackAttackOutcome& outcome) {
    LoopbackStage stage = stageProgress();
    stage.stars = static_cast<uint8_t>(
        std::clamp<int32_t>(std::max<int32_t>(stage.stars, outcome.stars), 0, kMostStars));
    stage.gold = static_cast<int32_t>(outcome.goldLeft);
    stage.wood = static_cast<int32_t>(outcome.woodLeft);
    stage.meat = static_cast<int32_t>(outcome.meatLeft);
    keepStage(stage);
    if (stage.stars == kMostStars && !m_stage->row.hunt && m_player.battlesUsed >= 1)
        --m_player.battlesUsed;
    return stage;
}

void LoopbackGameWorld::keepStage(const LoopbackStage& stage) {
    const auto kept = std::find_if(m_player.stages.begin(), m_player.stages.end(),
                                   [&stage](const LoopbackStage& s) { return s.id == stage.id; });
    if (kept == m_player.stages.end())
        m_player.stages.push_back(stage);
    else
        *kept = stage;
}

void LoopbackGameWorld::serveInstance(uint32_t instanceId) {
    m_stage.reset();
    if (m_opponent.result != 0 || !m_rules.stage) return;
    if (std::optional<LoopbackStageRow> row = m_rules.stage(static_cast<int32_t>(instanceId)))
        m_stage = ServedStage{static_cast<int16_t>(instanceId), *row};
}

std::vector<Bytes> LoopbackGameWorld::startHunt() {
    m_deployments.clear();
    m_looting = false;
    serveInstance(m_rules.hunt ? static_cast<uint32_t>(m_rules.hunt(m_village.lobbyLevel())) : 0);
    if (!m_stage || !m_stage->row.hunt) {
        m_stage.reset();
        return {};
    }
    // The day's first hunt finds the hill holding its whole meat again.
    const tagDWORDTime now = serverTime();
    LoopbackStage hill = stageProgress();
    if (!sameDay(tagDWORDTime::fromValue(m_player.meatHillTime), now)) {
        hill.meat = m_stage->row.meat;
        keepStage(hill);
    }
    m_player.meatHillTime = now.value();
    return {wordMessage("NET_SIS_syn_combat_meat_hill_time", now.value()),
            huntStartMessage(static_cast<uint32_t>(m_stage->id), hill.meat)};
}

uint32_t LoopbackGameWorld::dispatchesPaid() const {
    if (!m_rules.dispatchPrice) return 0;
    uint64_t paid = 0;
    for (const Deployment& d : m_deployments)
        if (!d.hero)
            paid += static_cast<uint64_t>(std::max(0, m_rules.dispatchPrice(d.type, d.level)));
    return static_cast<uint32_t>(std::min<uint64_t>(paid, std::numeric_limits<uint32_t>::max()));
}

const LoopbackSummary& LoopbackGameWorld::sampleDefence() {
    if (m_defence) return *m_defence;
    LoopbackSummary& defence = m_defence.emplace();
    defence.opponentId = kLoopbackOpponentId;
    defence.name = kNeighbourName;
    defence.time = attackTime();
    if (!m_rules.runAttack) return defence;
    // The neighbour's heroes came in from the west, side by side, at the start of the fight.
    int32_t y = kDefenceFirstY;
    for (const NeighbourHero& hero : neighbourHeroes()) {
        defence.heroes.push_back(
            {hero.type, kDefenceX, y, 0, 0, hero.quality, hero.star, 0, hero.skill, 0, 0});
        y += kDefenceSpacing;
    }
    defence.endTick = kLastFightTick;
    const LoopbackAttackOutcome outcome =
        m_rules.runAttack(m_defenceVillage, defence, kNeighbourLevel);
    defence.endTick = outcome.endTick;
    defence.gold = static_cast<int32_t>(outcome.gold);
    defence.wood = static_cast<int32_t>(outcome.wood);
    defence.meat = static_cast<int32_t>(outcome.meat);
    defence.stars = outcome.stars;
    defence.percent = outcome.percent;
    defence.won = outcome.stars >= 1;
    defence.opponentPrestige = opponentPrestige();
    // What the neighbour won, the player lost.
    defence.prestige = -prestigeChange(defence.opponentPrestige, m_prestige, m_opponent.playerKind,
                                       outcome.stars, outcome.percent);
    return defence;
}

LoopbackAttackVillage LoopbackGameWorld::opponentVillage() const {
    return {opponentPart(2), opponentPart(8), opponentPart(5), opponentPart(4)};
}

bool LoopbackGameWorld::answerReplays(uint32_t id, const Bytes& request,
                                      std::vector<Bytes>& answered) {
    const NetReader r(request.data(), request.size());
    if (id == messageId("NET_SIC_save_attack_process")) {
        uint32_t save = 0, time = 0;
        if (!r.u32At(8, save) || !r.u32At(12, time)) return true;
        for (auto it = m_attacks.begin(); it != m_attacks.end(); ++it)
            if (it->summary.time == time) {
                if (save)
                    it->saved = true;
                else
                    m_attacks.erase(it);
                break;
            }
        return true;
    }
    if (id == messageId("NET_SIC_get_attack_process")) {
        uint32_t after = 0;
        r.u32At(8, after);
        std::vector<LoopbackSummary> later;
        // Packed times order as their values do.
        for (const KeptAttack& kept : m_attacks)
            if (kept.saved && kept.summary.time > after) later.push_back(kept.summary);
        answered.push_back(summariesMessage("NET_SIS_get_attack_process", later));
        return true;
    }
    // The village of a replay: the player's own as the sample defence found it, the
    // neighbour's for a kept attack.
    if (id == messageId("NET_SIC_combat_process_build")) {
        answered.push_back(villageBuildMessage("NET_SIS_combat_process_build",
                                               m_defenceVillage.buildings, m_defenceVillage.plants,
                                               m_defenceVillage.animals));
        return true;
    }
    if (id == messageId("NET_SIC_get_attack_process_build")) {
        answered.push_back(villageBuildMessage(
            "NET_SIS_get_attack_process_build", loopbackOpponentPart(2, m_opponent),
            loopbackOpponentPart(8, m_opponent), loopbackOpponentPart(5, m_opponent)));
        return true;
    }
    if (id == messageId("NET_SIC_combat_process")) {
        std::vector<LoopbackSummary> defences;
        if (attackTime() != 0) defences.push_back(sampleDefence());
        answered.push_back(summariesMessage("NET_SIS_combat_process", defences));
        return true;
    }
    return false;
}

Bytes LoopbackGameWorld::part(uint32_t number) const {
    switch (number) {
        case 1: {
            NetWriter data("NET_SIS_get_player_data", kPlayerDataBytes);
            data.u32At(kRecordOffset, m_player.playerId);
            data.textAt(kRecordOffset + kRecordName, kRecordNameBytes, m_player.name);
            data.fieldAt(kRecordOffset + kRecordAccountName, kRecordNameBytes, m_boundAccount);
            data.u32At(kRecordOffset + kRecordAccountBound, m_boundAccount.empty() ? 0 : 1);
            data.i16At(kRecordOffset + kRecordLevel, m_player.level);
            data.i32At(kRecordOffset + kRecordDiamonds, m_village.diamonds());
            data.i32At(kRecordOffset + kRecordPrestige, m_prestige);
            data.i32At(kRecordOffset + kRecordExperience, m_player.experience);
            data.u32At(kRecordOffset + kRecordWorkshopsBought, m_village.workshopsBought());
            data.u8At(kRecordOffset + kRecordGuide, m_player.guide);
            // The animals of the list have just come: the next is not due yet.
            data.u32At(kRecordOffset + kRecordLastAnimal, serverTime().value());
            for (size_t kind = 0; kind < 3; ++kind)
                data.i32At(kRecordOffset + kRecordChests + 4 * kind, m_player.chests[kind]);
            const LoopbackPlayerFile::ShownHero& shown = m_player.shownHero;
            data.i32At(kRecordOffset + kRecordShownHero, shown.type);
            data.u8At(kRecordOffset + kRecordShownHero + 4, shown.quality);
            data.u8At(kRecordOffset + kRecordShownHero + 5, shown.star);
            data.u8At(kRecordOffset + kRecordShownHero + 6, shown.elite);
            data.textAt(kRecordOffset + kRecordSignature, kRecordSignatureBytes,
                        m_player.signature);
            data.u32At(kRecordOffset + kRecordRefillTime, m_player.refillTime);
            data.i32At(kRecordOffset + kRecordBattlesUsed, m_player.battlesUsed);
            data.u32At(kRecordOffset + kRecordMeatHillTime, m_player.meatHillTime);
            data.u32At(kRecordOffset + kRecordMeatHillOpenTime, m_player.meatHillOpenTime);
            const uint32_t refreshed = m_player.meatHillRefreshTime;
            data.u32At(kRecordOffset + kRecordMeatHillRefreshTime,
                       sameWeek(tagDWORDTime::fromValue(refreshed), serverTime()) ? refreshed : 0);
            data.i32At(kRecordOffset + kRecordHuntRefreshPrice, m_player.huntRefreshPrice);
            for (size_t k = 0; k < 3; ++k)
                data.i32At(kRecordOffset + kRecordSwitches[k], m_player.switches[k]);
            m_store.writeRecord(data, kRecordOffset);
            m_lottery.writeRecord(data, kRecordOffset);
            m_takeOut.writeRecord(data, kRecordOffset);
            data.i32At(kRecordOffset + kRecordContestRanking, m_player.contestRanking);
            data.u32At(kRecordOffset + kRecordSkillPills, m_player.skillPills);
            for (size_t k = 0; k < 2; ++k)
                data.i32At(kRecordOffset + kRecordSoulDropPrices[k], m_player.soulDropPrices[k]);
            return data.bytes();
        }
        case 2: return m_village.buildingList();
        case 3: return heroList(m_player, serverTime());
        case 5: return animalList(m_player);
        case 6: return plantList(m_player);
        case 7: {
            NetWriter prices("NET_SIS_send_price_info", kPriceBytes);
            for (size_t offset = 8; offset < kPriceBytes; offset += 4) prices.i32At(offset, kPrice);
            return prices.bytes();
        }
        case 8: return researchInfo(m_player, m_researching, m_researchStart);
        case 9: return timeMessage();
        default: return {};
    }
}

Bytes LoopbackGameWorld::opponentPart(uint32_t number) const {
    const auto raw = m_opponent.rawParts.find(number);
    if (raw != m_opponent.rawParts.end()) return raw->second;
    LoopbackOpponent opponent = m_opponent;
    if (opponent.infoTime == 0) opponent.infoTime = serverTime().value();
    opponent.prestige = opponentPrestige();
    Bytes part = loopbackOpponentPart(number, opponent);
    if (number == 2 && m_stage) return stageBuildings(part, stageProgress());
    return part;
}

int32_t LoopbackGameWorld::opponentPrestige() const {
    return m_opponent.prestige.value_or(m_prestige);
}

Bytes LoopbackGameWorld::timeMessage() const {
    NetWriter time("NET_SIS_synchronize_time", 12);
    time.u32At(8, serverTime().value());
    return time.bytes();
}

tagDWORDTime LoopbackGameWorld::serverTime() const {
    return m_player.serverTime != 0 ? tagDWORDTime::fromValue(m_player.serverTime)
                                    : tagDWORDTime::now();
}

uint32_t LoopbackGameWorld::attackTime() const {
    if (m_player.attackTime != 0 || m_player.attackAgo == 0) return m_player.attackTime;
    // The server's calendar fields counted as universal time, so that no change of the local
    // clock's offset falls between the two.
    const tagDWORDTime now = serverTime();
    std::tm fields{};
    fields.tm_year = now.year() + 100;
    fields.tm_mon = now.month() - 1;
    fields.tm_mday = now.day();
    fields.tm_hour = now.hour();
    fields.tm_min = now.minute();
    fields.tm_sec = now.second();
    const std::time_t then = timegm(&fields) - static_cast<std::time_t>(m_player.attackAgo);
    std::tm at{};
    if (!gmtime_r(&then, &at)) return 0;
    return tagDWORDTime(at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min,
                        at.tm_sec)
        .value();
}
