// The loopback game world's account requests whose charges and grants follow the game's tables,
// as a game server keeps them: what the game paid or was given locally is paid or given here
// too, so that the next login serves the same account.
#include <algorithm>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tools/loopback/LoopbackAchievements.h"
#include "tools/loopback/LoopbackGameWorld.h"
#include "tools/loopback/LoopbackInstances.h"
#include "tools/loopback/LoopbackRewards.h"

namespace {

constexpr int16_t kAchievementDone = 3;
// The award hero of the seven-day award, as the game adds it: type, quality, stars, skill.
constexpr int16_t kAwardHero = 13;
constexpr int16_t kAwardHeroQuality = 2;
constexpr int16_t kAwardHeroStars = 4;
constexpr int32_t kAwardHeroSkill = 190401;
constexpr int32_t kAwardDays = 7;
constexpr int32_t kAwardItemReward = 2;
constexpr int32_t kAwardHeroReward = 1;
// Achievement reward types.
constexpr int32_t kExperienceReward = 0;
constexpr int32_t kDiamondReward = 1;
constexpr int32_t kWoodReward = 2;
constexpr int32_t kMeatReward = 3;
// The kinds of a chapter award's grants.
constexpr int32_t kGroupGold = 0, kGroupWood = 1, kGroupMeat = 2, kGroupDiamonds = 3,
                  kGroupItem = 4;
constexpr int32_t kDiamondPrice = 3;
constexpr uint32_t kLevelExpBytes = 16;
// What a goods of the beginners' chain gives, and the diamond the store takes for it.
constexpr int32_t kChainGivesNothing = 2;
constexpr int32_t kChainGivesMeat = 3;
constexpr int32_t kChainGivesHero = 4;
constexpr int32_t kChainGivesItem = 5;
// NET_SIC_hero_up_yellow: +8 hero type, +12 the option flag (1 diamonds), +13 the attribute,
// then the storage pairs; NET_SIS_hero_up_yellow's size.
constexpr size_t kYellowPairs = 14;
constexpr uint32_t kYellowAnswerBytes = 32;

// The star levels that a hero's quality 1 to 4 lets it reach; 0 for another quality.
int16_t starCap(int16_t quality) {
    return quality >= 1 && quality <= 4 ? static_cast<int16_t>(2 + 2 * quality) : 0;
}

Bytes accountDataError() {
    return NetWriter("NET_SIS_data_error", 8).bytes();
}

}  // namespace

void LoopbackGameWorld::setTableRules(const LoopbackTableRules& rules) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tables = rules;
}

bool LoopbackGameWorld::answerAccount(uint32_t id, const Bytes& request,
                                      std::vector<Bytes>& answered) {
    if (answerPurchase(id, request, answered)) return true;
    const NetReader r(request.data(), request.size());
    if (id == messageId("NET_SIC_hero_upstar")) {
        answerStarStep(r, answered);
        return true;
    }
    if (id == messageId("NET_SIC_hero_up_yellow")) {
        answerYellowPoint(r, request, answered);
        return true;
    }
    if ((id == messageId("NET_SIC_hero_leap") || id == messageId("NET_SIC_hero_up_elite")) &&
        !payHeroStep(id, r)) {
        answered.push_back(accountDataError());
        return true;
    }
    if (id == messageId("NET_SIC_Get_Achievement_Award") && m_tables.achievementStep) {
        answerAchievementClaim(r, answered);
        return true;
    }
    if (id == messageId("NET_SIC_get_7Days_award")) {
        const int32_t day = m_player.awardDay;
        answered = loopbackRewardAnswer(id, request, m_player, m_giftRedeemed);
        if (m_player.awardDay == day + 1) grantAwardDay(day);
        return true;
    }
    if (id == messageId("NET_SIC_buy_resource") && m_tables.exchangePrice) {
        m_village.buyResource(request, m_tables.exchangePrice, answered);
        return true;
    }
    if (id == messageId("NET_SIC_open_meat_hill") || id == messageId("NET_SIC_refresh_meat_hill")) {
        buyHunt(id == messageId("NET_SIC_refresh_meat_hill"), answered);
        return true;
    }
    return false;
}

// The game keeps the opening or refresh as it sends it, after checking the diamonds, and leaves
// their fall to the server: the price is taken and the new count told (the HUD shows it), and the
// time is kept for every later login, whose hunt page shows the hunt paid. A price the player
// cannot pay changes nothing and is a data error, after which the game asks for the account
// again and finds the hunt as it was. The opening's price is the table rules' (without them it
// is kept unpaid), the refresh's the player's own, as his record serves it; a refresh fills the
// hill of the lobby's hunt with its whole meat again, as the hub shows it.
void LoopbackGameWorld::buyHunt(bool refresh, std::vector<Bytes>& answered) {
    const int32_t price = refresh                     ? m_player.huntRefreshPrice
                          : m_tables.huntOpeningPrice ? m_tables.huntOpeningPrice()
                                                      : 0;
    if (price > m_village.diamonds()) {
        answered.push_back(accountDataError());
        answered.push_back(m_village.addDiamonds(0));
        return;
    }
    if (price > 0) answered.push_back(m_village.addDiamonds(-price));
    const uint32_t now = serverTime().value();
    if (!refresh) {
        m_player.meatHillOpenTime = now;
        return;
    }
    m_player.meatHillRefreshTime = now;
    if (!m_rules.hunt || !m_rules.stage) return;
    const int32_t hunt = m_rules.hunt(m_village.lobbyLevel());
    const std::optional<LoopbackStageRow> row = m_rules.stage(hunt);
    if (!row || !row->hunt) return;
    LoopbackStage hill{static_cast<int16_t>(hunt), 0, row->gold, row->wood, row->meat};
    for (const LoopbackStage& kept : m_player.stages)
        if (kept.id == hill.id) hill = kept;
    hill.meat = row->meat;
    keepStage(hill);
}

// Each purchase is answered as the village, the hero list or the store answers it; one that
// was granted counts a goods bought.
bool LoopbackGameWorld::answerPurchase(uint32_t id, const Bytes& request,
                                       std::vector<Bytes>& answered) {
    const NetReader r(request.data(), request.size());
    const int32_t sold = m_store.goodsSold();
    const size_t buildings = m_village.buildings().size();
    const size_t heroes = m_player.heroes.size();
    int32_t given = 0;
    if (id == messageId("NET_SIC_create_building")) {
        m_village.handle(id, request, serverTime(), answered);
        // The beginners' workshop is the chain's goods: built, it moves the chain on, as the
        // game moved it when it placed the workshop.
        int32_t goods = 0;
        if (m_village.buildings().size() > buildings && r.i32At(20, goods))
            m_store.keepChainGoods(goods);
    } else if (id == messageId("NET_SIC_buy_hero")) {
        buyHero(r, answered);
    } else if (id == messageId("NET_SIC_buy_protect")) {
        if (payShield(r, answered)) m_store.handle(id, request, serverTime(), given);
    } else if (id == messageId("NET_SIC_shop_change")) {
        // Without the table rules the chain goods is only kept. The game waits for the diamond
        // count, which a granted goods ends with.
        const bool granted = !m_tables.chainGoods || grantChainGoods(r, answered);
        if (granted) m_store.handle(id, request, serverTime(), given);
        if (!granted || !m_tables.chainGoods) answered.push_back(m_village.addDiamonds(0));
    } else if (id == messageId("NET_SIC_buy_meat")) {
        sellDailyMeat(r, request, answered);
    } else if (id == messageId("NET_SIC_buy_land")) {
        buyLand(r, answered);
    } else {
        return false;
    }
    if (m_store.goodsSold() > sold || m_village.buildings().size() > buildings ||
        m_player.heroes.size() > heroes)
        countGoodsBought(answered);
    return true;
}

void LoopbackGameWorld::countGoodsBought(std::vector<Bytes>& told) {
    if (std::optional<Bytes> change = ::countGoodsBought(m_player)) told.push_back(*change);
}

// The daily meat is sold once a day: its price as its card shows it out of the diamonds and its
// meat into the lobby, each told; the game waits for the diamond count, which every answer
// ends with. One the player cannot pay changes nothing and is a data error. Without the table
// rules it is only kept as bought.
void LoopbackGameWorld::sellDailyMeat(const NetReader& r, const Bytes& request,
                                      std::vector<Bytes>& answered) {
    int32_t goods = 0, given = 0;
    const std::optional<LoopbackDailyMeat> meat =
        m_tables.dailyMeat && r.i32At(8, goods) ? m_tables.dailyMeat(goods) : std::nullopt;
    if (!meat) {
        m_store.handle(messageId("NET_SIC_buy_meat"), request, serverTime(), given);
    } else if (!m_store.meatBought()) {
        const int32_t diamonds =
            meat->price.type == kDiamondPrice ? std::max(0, meat->price.amount) : 0;
        if (diamonds > m_village.diamonds()) {
            answered.push_back(accountDataError());
        } else {
            m_store.handle(messageId("NET_SIC_buy_meat"), request, serverTime(), given);
            if (meat->meat > 0)
                for (Bytes& sync : m_village.store(LoopbackVillage::Resource::kMeat,
                                                   static_cast<uint32_t>(meat->meat)))
                    answered.push_back(std::move(sync));
            m_village.addDiamonds(-diamonds);
        }
    }
    answered.push_back(m_village.addDiamonds(0));
}

LoopbackPlayerFile::Hero* LoopbackGameWorld::heldHero(int32_t type) {
    for (LoopbackPlayerFile::Hero& held : m_player.heroes)
        if (held.type == type) return &held;
    return nullptr;
}

bool LoopbackGameWorld::payStep(const std::optional<LoopbackHeroStep>& step) {
    const bool item = step && step->item != -1 && step->count > 0;
    if (!step || step->meat < 0 || (item && m_player.itemCount(step->item) < step->count) ||
        !m_village.spendMeat(static_cast<uint32_t>(step->meat)))
        return false;
    if (item) m_player.changeItem(step->item, -step->count);
    return true;
}

// The game raised the star and paid for it before it sent the step; the step's meat comes out
// of the lobby and its item out of the bag here. A step the player cannot pay, or one past the
// quality's cap, changes nothing and is a data error.
void LoopbackGameWorld::answerStarStep(const NetReader& r, std::vector<Bytes>& answered) {
    uint16_t type = 0;
    if (!r.u16At(8, type)) return;
    LoopbackPlayerFile::Hero* hero = heldHero(static_cast<int16_t>(type));
    if (hero == nullptr) return;
    if (m_tables.starStep && (hero->star >= starCap(hero->quality) ||
                              !payStep(m_tables.starStep(hero->type, hero->star)))) {
        answered.push_back(accountDataError());
        return;
    }
    ++hero->star;
}

// The game paid the beyond-god step or the promotion of the hero's quality before it sent it:
// the same meat and item are taken here. A hero already elite cannot be promoted again.
bool LoopbackGameWorld::payHeroStep(uint32_t id, const NetReader& r) {
    const bool leap = id == messageId("NET_SIC_hero_leap");
    const auto& rule = leap ? m_tables.beyondGodStep : m_tables.promotion;
    if (!rule) return true;
    int32_t type = 0;
    int16_t shortType = 0;
    if (leap ? !r.i32At(8, type) : !r.i16At(8, shortType)) return true;
    LoopbackPlayerFile::Hero* hero = heldHero(leap ? type : shortType);
    if (hero == nullptr) return true;
    if (!leap && hero->elite != 0) return false;
    return payStep(rule(hero->type, hero->quality));
}

// The game took the yellow item and, with the normal option, the price (gold and wood from the
// storages the pairs name, meat from the lobby, diamonds) before it sent the point; with the
// diamond option it leaves the price to the server, which tells the diamonds left. A point the
// player cannot pay fails and changes nothing; the game's bag and stock are then out of step, a
// data error.
void LoopbackGameWorld::answerYellowPoint(const NetReader& r, const Bytes& request,
                                          std::vector<Bytes>& answered) {
    uint32_t type = 0;
    uint8_t flag = 0, attribute = 0;
    if (!r.u32At(8, type) || !r.u8At(12, flag) || !r.u8At(13, attribute)) return;
    LoopbackPlayerFile::Hero* hero = heldHero(static_cast<int32_t>(type));
    if (hero == nullptr) return;
    int16_t& points = attribute == 0 ? hero->yellowDamage : hero->yellowHitPoints;
    const auto answer = [&](bool success) {
        NetWriter told("NET_SIS_hero_up_yellow", kYellowAnswerBytes);
        told.u32At(8, type);
        told.u32At(12, static_cast<uint32_t>(hero->yellowDamage));
        told.u32At(16, static_cast<uint32_t>(hero->yellowHitPoints));
        told.u32At(28, success ? 1 : 0);
        answered.push_back(told.bytes());
    };
    if (m_tables.yellowPoint) {
        const bool diamonds = flag != 0;
        const std::optional<LoopbackYellowPoint> point =
            m_tables.yellowPoint(hero->type, attribute, points, diamonds);
        const bool item = point && point->item != -1 && point->count > 0;
        const LoopbackPrice price{point ? point->resource : -1, point ? point->amount : 0};
        if (!point || (item && m_player.itemCount(point->item) < point->count) ||
            !m_village.charge(&price, request, kYellowPairs)) {
            answer(false);
            answered.push_back(accountDataError());
            return;
        }
        if (item) m_player.changeItem(point->item, -point->count);
        if (diamonds && price.resource == kDiamondPrice)
            answered.push_back(m_village.addDiamonds(0));
    }
    ++points;
    answer(true);
}

// A finished step is claimed: the achievement moves on and its rewards are granted, each told;
// a step not reached yet is answered with the achievement as it stands.
void LoopbackGameWorld::answerAchievementClaim(const NetReader& r, std::vector<Bytes>& answered) {
    uint32_t claimed = 0;
    r.u32At(8, claimed);
    for (LoopbackPlayerFile::Achievement& a : m_player.achievements) {
        if (a.id != claimed || a.step >= kAchievementDone) continue;
        const std::optional<LoopbackAchievementStep> step =
            m_tables.achievementStep(a.id, a.step + 1);
        if (!step || a.progress < static_cast<uint32_t>(std::max(step->target, 0))) {
            answered.push_back(achievementChangeMessage(a));
            return;
        }
        ++a.step;
        answered.push_back(achievementChangeMessage(a));
        for (const LoopbackGrant& reward : step->rewards) grantAchievementReward(reward, answered);
        return;
    }
}

void LoopbackGameWorld::grantAchievementReward(const LoopbackGrant& reward,
                                               std::vector<Bytes>& answered) {
    if (reward.amount <= 0) return;
    const auto amount = static_cast<uint32_t>(reward.amount);
    switch (reward.type) {
        case kExperienceReward: {
            m_player.experience += reward.amount;
            NetWriter levelExp("NET_SIS_syn_player_level_exp", kLevelExpBytes);
            levelExp.i32At(8, m_player.level);
            levelExp.i32At(12, m_player.experience);
            answered.push_back(levelExp.bytes());
            return;
        }
        case kDiamondReward: answered.push_back(m_village.addDiamonds(reward.amount)); return;
        case kWoodReward:
        case kMeatReward:
            for (Bytes& sync :
                 m_village.store(reward.type == kWoodReward ? LoopbackVillage::Resource::kWood
                                                            : LoopbackVillage::Resource::kMeat,
                                 amount))
                answered.push_back(std::move(sync));
            return;
        default: return;
    }
}

void LoopbackGameWorld::answerGroupAward(int32_t group, std::vector<Bytes>& answered) {
    if (group != m_awardGroup) {
        answered.push_back(
            wordMessage("NET_SIS_set_inst_group_award_id", static_cast<uint32_t>(m_awardGroup)));
        return;
    }
    const std::vector<LoopbackGrant> grants =
        m_tables.groupAward ? m_tables.groupAward(group) : std::vector<LoopbackGrant>();
    for (const LoopbackGrant& grant : grants) {
        if (grant.amount <= 0) continue;
        const auto amount = static_cast<uint32_t>(grant.amount);
        switch (grant.type) {
            case kGroupGold:
            case kGroupWood:
            case kGroupMeat: {
                const LoopbackVillage::Resource resource =
                    grant.type == kGroupGold   ? LoopbackVillage::Resource::kGold
                    : grant.type == kGroupWood ? LoopbackVillage::Resource::kWood
                                               : LoopbackVillage::Resource::kMeat;
                for (Bytes& sync : m_village.storeWithin(resource, amount, m_rules.capacity))
                    answered.push_back(std::move(sync));
                break;
            }
            case kGroupDiamonds: answered.push_back(m_village.addDiamonds(grant.amount)); break;
            case kGroupItem: m_player.changeItem(grant.id, grant.amount); break;
            default: break;
        }
    }
    m_awardGroup = group + 1;
    answered.push_back(
        wordMessage("NET_SIS_set_inst_group_award_id", static_cast<uint32_t>(m_awardGroup)));
}

// The game grants the day it has just completed when the award's answer moves it on; so does
// the server.
void LoopbackGameWorld::grantAwardDay(int32_t day) {
    if (!m_tables.awardDay || day < 1 || day > kAwardDays) return;
    const std::optional<LoopbackGrant> reward = m_tables.awardDay(day);
    if (!reward) return;
    if (reward->type == kAwardItemReward) {
        if (reward->amount > 0) m_player.changeItem(reward->id, reward->amount);
        return;
    }
    if (reward->type != kAwardHeroReward) return;
    for (const LoopbackPlayerFile::Hero& held : m_player.heroes)
        if (held.type == kAwardHero) return;
    LoopbackPlayerFile::Hero hero;
    hero.type = kAwardHero;
    hero.quality = kAwardHeroQuality;
    hero.star = kAwardHeroStars;
    hero.skill = kAwardHeroSkill;
    m_player.heroes.push_back(hero);
}

// The store gives meat (kept in the lobby and told), an item, a hero (an item in its stead when
// the hero is held) or nothing, and takes the goods' price by the game's one rule, as the game
// does on its side; the diamond count that follows answers the purchase. A price the player
// cannot pay changes nothing and is a data error.
bool LoopbackGameWorld::grantChainGoods(const NetReader& r, std::vector<Bytes>& answered) {
    int32_t goods = 0;
    if (!r.i32At(8, goods)) return false;
    const std::optional<LoopbackChainGoods> chain = m_tables.chainGoods(goods);
    if (!chain) return false;
    const auto& param = chain->param;
    bool heroHeld = false;
    for (const LoopbackPlayerFile::Hero& hero : m_player.heroes)
        heroHeld |= chain->gives == kChainGivesHero && hero.type == param[0];
    const LoopbackGrant& price = heroHeld ? chain->heldHeroPrice : chain->price;
    const int32_t diamonds = price.type == kDiamondPrice ? std::max(0, price.amount) : 0;
    if (diamonds > m_village.diamonds()) {
        answered.push_back(accountDataError());
        return false;
    }
    grantChain(*chain, heroHeld, answered);
    answered.push_back(m_village.addDiamonds(-diamonds));
    return true;
}

void LoopbackGameWorld::grantChain(const LoopbackChainGoods& chain, bool heroHeld,
                                   std::vector<Bytes>& answered) {
    const auto& param = chain.param;
    switch (chain.gives) {
        case kChainGivesNothing: break;
        case kChainGivesMeat:
            if (param[0] > 0)
                for (Bytes& sync : m_village.store(LoopbackVillage::Resource::kMeat,
                                                   static_cast<uint32_t>(param[0])))
                    answered.push_back(std::move(sync));
            break;
        case kChainGivesHero: {
            if (heroHeld) {
                m_player.changeItem(chain.replaceItem, 1);
                return;
            }
            LoopbackPlayerFile::Hero hero;
            hero.type = static_cast<int16_t>(param[0]);
            hero.quality = static_cast<int16_t>(param[4]);
            hero.star = static_cast<int16_t>(param[5]);
            hero.skill = param[6];
            hero.elite = param[8] != 0 ? 1 : 0;
            m_player.heroes.push_back(hero);
            break;
        }
        case kChainGivesItem:
            if (param[4] > 0) m_player.changeItem(param[0], param[4]);
            return;
        default: return;
    }
}

// The game sends the shield's purchase once it holds the price and waits for the server's
// diamond count; one the player cannot pay is a data error.
bool LoopbackGameWorld::payShield(const NetReader& r, std::vector<Bytes>& answered) {
    int32_t goods = 0;
    if (!m_tables.goodsPrice || !r.i32At(8, goods) || m_player.shields.count(goods) == 0)
        return true;
    const std::optional<LoopbackGrant> price = m_tables.goodsPrice(goods);
    if (!price || price->type != kDiamondPrice || price->amount <= 0) return true;
    if (price->amount > m_village.diamonds()) {
        // The game waits for the diamond count, which follows the refusal.
        answered.push_back(accountDataError());
        answered.push_back(m_village.addDiamonds(0));
        return false;
    }
    answered.push_back(m_village.addDiamonds(-price->amount));
    return true;
}

// The game makes the previewed land its own as it sends the purchase, pays nothing for it and
// waits for no answer: the land is kept as the one in use, bought now, and its price taken from
// the diamonds, whose new count is told (the HUD shows it). A goods that is no land, a price in
// another resource (which would name storages the request does not carry) or one the player
// cannot pay changes nothing and is a data error, after which the game asks for the account
// again. Without the table rules the land is kept unpaid.
void LoopbackGameWorld::buyLand(const NetReader& r, std::vector<Bytes>& answered) {
    int32_t goods = 0;
    if (!r.i32At(8, goods)) return;
    if (!m_tables.landPrice) {
        m_store.keepLand(goods, serverTime());
        return;
    }
    const std::optional<LoopbackGrant> price = m_tables.landPrice(goods);
    const int32_t diamonds =
        price && price->type == kDiamondPrice ? std::max(0, price->amount) : -1;
    if (diamonds < 0 || diamonds > m_village.diamonds()) {
        answered.push_back(accountDataError());
        return;
    }
    m_store.keepLand(goods, serverTime());
    answered.push_back(m_village.addDiamonds(-diamonds));
}
