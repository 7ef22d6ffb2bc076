// The hero requests of the client: buying, star steps, beyond god, promotion, yellow points,
// reliving and cancelling a defence, and the deferred events that run them after an exchange.
#include <algorithm>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/data/Cost.h"
#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StoreData.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"

namespace {

// The fixed parts of the requests that carry storage pairs.
constexpr uint32_t kReliveAllBytes = 9;
// Fields start at offset 8: the hero type takes 8 to 11, the option byte 12 and the attribute byte
// 13, so the storage pairs begin at 14.
constexpr uint32_t kUpYellowBytes = 14;
constexpr uint32_t kResetSkillBytes = 16;
// Goods of this type and type_ex change the hero shop.
constexpr int16_t kShopChangeType = 8;
constexpr int32_t kShopChangeTypeEx = 4;
// Notice styles.
constexpr int32_t kHeroManagerRequestsWarning = 0;

void postHeroManagerRequestsEvent(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

std::string text(const std::string& key) {
    return StringTable::shared().get(key.c_str());
}

// The fixed part and the pairs; one zero pair when the payment drew on no storage.
uint32_t withPairs(uint32_t fixed, size_t pairs) {
    // Zero pairs and one pair give the same size: a 14-byte fixed part becomes 14 plus one
    // kChangePairBytes in both cases, and 14 plus two of them for two pairs. The size must be
    // worked out after the payment, when the number of pairs is known.
    return static_cast<uint32_t>(fixed + kChangePairBytes * std::max<size_t>(1, pairs));
}

}  // namespace

// Parks an action the player lacks the meat for. The event goes to the ExchangeWaiter and comes
// back through one of the on... handlers at the end, so it must carry all that the handler needs.
// True means parked, not carried out; false means exchangeCost gave no exchange and nothing was
// opened.
template <class E>
bool HeroManager::parkForMeat(const E& event, int32_t cost) {
    int32_t shortfall = 0, price = 0;
    if (!ResourceMgr::instance()->exchangeCost(ResourceMgr::kMeat, cost, shortfall, price))
        return false;
    // The order turns round here: exchangeCost fills the shortfall first and the price second,
    // while ExchangeRequest takes the price before the shortfall. Both are int32_t, so a swap
    // would compile unnoticed.
    ExchangeWaiter::instance()->open(
        event, ExchangeRequest{"notice", ResourceMgr::kMeat, price, shortfall});
    return true;
}

// Decides whether the purchase can run now or must wait for an exchange; nothing is paid or sent
// here. Both ways end in requestBuyHero, directly or through DoBuyHeroEvent and onBuyHero.
void HeroManager::buyHero(int32_t goodsId, int32_t type, int32_t source) {
    const ShopGoods* entry = StoreData::instance()->heroGoods(type);
    if (entry == nullptr) CC_TRAP("a hero the hero shop does not sell was offered");
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(goodsId));
    // Goods of the shop-change kind cost no meat; of them only the shop change itself may offer
    // a hero the shop does not sell now.
    const bool changeKind = goods != nullptr && goods->type == kShopChangeType;
    if (!canBuyHero(type) && changeKind && goods->type_ex != kShopChangeTypeEx) return;
    // Souls and the beginners' diamond are checked by the request itself; meat can be bought.
    const Cost price = Cost::ofHero(goodsId, type);
    if (price.resource != ResourceMgr::kMeat || ResourceMgr::instance()->meat() >= price.amount) {
        requestBuyHero(goodsId, type, source);
        return;
    }
    // The event holds just the three ids, not the price, because requestBuyHero works the price
    // out again when it runs. If the meat cannot be exchanged, the purchase ends here.
    parkForMeat(DoBuyHeroEvent(goodsId, type, source), price.amount);
}

// Carries out a purchase in one of three ways: the shop change paid in diamonds, a hero paid in
// souls, or a hero paid from another resource. It may run long after buyHero, so goods, shop entry
// and price are looked up afresh. The hero is added at once, without waiting for an answer.
void HeroManager::requestBuyHero(int32_t goodsId, int32_t type, int32_t source) {
    const ShopGoods* goods = StoreData::instance()->find(static_cast<uint32_t>(goodsId));
    const ShopGoods* entry = StoreData::instance()->heroGoods(type);
    const Cost price = Cost::ofHero(goodsId, type);
    if (goods != nullptr && goods->type == kShopChangeType && goods->type_ex == kShopChangeTypeEx) {
        // The change costs its diamond, checked before anything changes.
        if (!ResourceMgr::instance()->isEnough(price.resource, price.amount, true)) return;
        NetWriter request("NET_SIC_shop_change", 12);
        request.i32At(8, goodsId);
        PlayerState::instance()->send(request);
        // The skill values sit one place lower in the shop-change goods than in a hero shop entry:
        // param 4, 5 and 6 here against 5, 6 and 7 below. Param 8 is the flag in both.
        addHeroWithSkill(type, goods->param[4], goods->param[5], goods->param[6],
                         goods->param[8] != 0);
        postHeroManagerRequestsEvent(HeroAddedEvent(type, source));
        postHeroManagerRequestsEvent(ShopIdChangedEvent(goodsId));
        PlayerState::instance()->spendDiamonds(price.amount);
        return;
    }
    // The shop change above takes its skill values from the goods row, so a missing hero shop
    // entry matters only from here on, where the soul purchase reads the entry's params.
    if (entry == nullptr) {
        CCLog("HeroManager: hero %d is not sold in the hero shop; not bought", type);
        return;
    }
    // The four-byte goods id fills 8 to 11 and the two-byte hero type 12 and 13, which gives the
    // 14 bytes.
    NetWriter request("NET_SIC_buy_hero", 14);
    request.i32At(8, goodsId);
    request.i16At(12, static_cast<int16_t>(type));
    if (price.resource == Cost::kSouls) {
        const int32_t soul = price.item;
        const int32_t souls = price.amount;
        // With a price of 30 souls and 29 held, the player gets the notice and the method returns
        // before take and send, so neither side changes.
        if (ItemManager::instance()->itemCount(soul) < souls) {
            postHeroManagerRequestsEvent(
                NoticeTextEvent(text("soul_num_not_enough"), kHeroManagerRequestsWarning));
            return;
        }
        take(HeroItemCount{soul, souls});
        PlayerState::instance()->send(request);
        // A non-zero param 7 marks an entry whose hero comes with a skill; with zero the plain
        // addHero is used and params 5, 6 and 8 are ignored.
        if (entry->param[7] != 0)
            addHeroWithSkill(type, entry->param[5], entry->param[6], entry->param[7],
                             entry->param[8] != 0);
        else
            addHero(type);
        postHeroManagerRequestsEvent(HeroAddedEvent(type, source));
        return;
    }
    ResourceChanges changes;
    // A screen that let the player buy without the meat gets nothing sent and nothing added.
    if (!ResourceMgr::instance()->spend(price.resource, price.amount, changes)) return;
    PlayerState::instance()->send(request);
    addHero(type);
    postHeroManagerRequestsEvent(HeroAddedEvent(type, source));
}

// Runs whichever step upgradeKind names as next for the hero. A result of 1 means the step passed
// its checks, not that it is finished: it may still be waiting for an exchange of meat or, for
// beyond god, for the server's answer.
int32_t HeroManager::upgradeHero(int32_t type) {
    switch (upgradeKind(type)) {
        case kStar: return upgradeStar(type);
        case kBeyondGod: return tryBeyondGod(type);
        case kPromote: return promote(type);
        default: return 0;
    }
}

// Checks a star step in a fixed order: an upgrade already running, the lobby level, the quality's
// level cap, the items and last the meat. The first check that fails ends the step with 0, so the
// player sees one reason at a time. Meat comes last because its lack can still be made good by an
// exchange.
int32_t HeroManager::upgradeStar(int32_t type) {
    const tagHero* hero = findHero(type);
    if (hero == nullptr) CC_TRAP("a hero that is not held was raised");
    bool upgrading = false;
    // Only the flag is used, not the returned hero. The call names no hero, so an upgrade running
    // on a different one blocks this step as well.
    firstUpgradingHero(upgrading);
    if (upgrading) {
        postHeroManagerRequestsEvent(
            NoticeTextEvent("hero_upgrading", kHeroManagerRequestsWarning));
        return 0;
    }
    if (!lobbyAllowsLevelUp(type)) {
        postHeroManagerRequestsEvent(NoticeTextEvent(
            fillPlaceholder(text("hero_notice_altar"), 'd', std::to_string(hero->starLevel)),
            kHeroManagerRequestsWarning));
        return 0;
    }
    if (atQualityLevelCap(type)) {
        // The key is built from the next quality: a hero of quality 2 at its cap looks up
        // "quanlity_notice3". Quality 4 has no next one and gets the max notice. The spelling is
        // part of the key and must stay as it is in the string table.
        postHeroManagerRequestsEvent(NoticeTextEvent(
            hero->quality == 4 ? std::string("quanlity_notice_max")
                               : text("quanlity_notice" + std::to_string(hero->quality + 1)),
            kHeroManagerRequestsWarning));
        return 0;
    }
    if (!checkStarItems(type, true)) return 0;
    const int32_t cost = HeroData::instance()->upStarCost(type, hero->starLevel);
    if (ResourceMgr::instance()->isEnough(ResourceMgr::kMeat, cost, false)) {
        doUpgradeStar(type);
        return 1;
    }
    // When no exchange is possible the result is 0, as for a failed check; when the step is parked
    // it is 1, and onUpgradeHero calls doUpgradeStar later.
    return parkForMeat(UpgradeHero(type), cost) ? 1 : 0;
}

// Pays for the star step, sends it and raises the hero on the client straight away. Item and cost
// are both read for the present star level, so they must be fetched before the level goes up.
void HeroManager::doUpgradeStar(int32_t type) {
    // Also run later from the exchange box: the hero and its item are looked up again.
    tagHero* hero = findHero(type);
    const std::optional<HeroItemCount> item =
        hero ? HeroData::instance()->upStarItem(type, hero->starLevel) : std::nullopt;
    if (hero == nullptr || !holds(item)) {
        CCLog("HeroManager: star step of hero %d without the hero or its item; not raised", type);
        return;
    }
    ResourceChanges changes;
    const int32_t cost = HeroData::instance()->upStarCost(type, hero->starLevel);
    // Meat is the last thing that can fail. Spending it before the item is taken and the request
    // sent means a refused payment leaves hero, item and server as they were.
    if (!ResourceMgr::instance()->spend(ResourceMgr::kMeat, cost, changes)) return;
    take(item);
    sendHeroType16("NET_SIC_hero_upstar", type);
    // The highest star level is read before and after the step, so the promotion unlock is
    // announced just when this step moves it from 2 to 3. When a second hero reaches 3 later, the
    // level before is already 3 and no event follows.
    const int32_t before = maxStarLevel();
    ++hero->starLevel;
    hero->upgradeTime = tagDWORDTime();
    if (maxStarLevel() == 3 && before == 2)
        postHeroManagerRequestsEvent(HeroPromoteUnlockedEvent());
    postHeroManagerRequestsEvent(HeroStarUpEvent(type));
}

// Tells whether the hero can go beyond god now. Pass false for notice to ask silently, for
// instance to draw a button. A lack of yellow points has its own event instead of a notice text,
// and the items are looked at only once the hero's state is ready.
bool HeroManager::checkBeyondGod(int32_t type, bool notice) {
    switch (beyondGodState(type)) {
        case kYellowShort:
            if (notice) postHeroManagerRequestsEvent(BeyondGodShortEvent(type));
            return false;
        case kTooFewStars:
            if (notice)
                postHeroManagerRequestsEvent(
                    NoticeTextEvent(text("beyong_star_not_enough"), kHeroManagerRequestsWarning));
            return false;
        case kBeyondReady: return checkBeyondGodItems(type, notice);
        default: return false;
    }
}

int32_t HeroManager::tryBeyondGod(int32_t type) {
    // The pending test comes first, so a second tap while a leap waits for its answer sends
    // nothing and shows no notice.
    if (leapPending() || !checkBeyondGod(type, true)) return 0;
    doBeyondGod(type);
    return 1;
}

// Pays for the leap and asks the server for it. Unlike the star step and the promotion, it leaves
// the hero itself unchanged here. When meat is short it parks itself, and onBeyondHero runs the
// whole method again, with hero, item and cost looked up anew.
void HeroManager::doBeyondGod(int32_t type) {
    tagHero* hero = findHero(type);
    const std::optional<HeroItemCount> item =
        hero ? heroLevelCost(type, hero->quality) : std::nullopt;
    if (hero == nullptr || !holds(item)) {
        CCLog("HeroManager: beyond god of hero %d without the hero or its item; not sent", type);
        return;
    }
    const int32_t cost = heroLevelValue(type, hero->quality);
    if (!ResourceMgr::instance()->isEnough(ResourceMgr::kMeat, cost, false)) {
        parkForMeat(DoBeyondHero(type), cost);
        return;
    }
    ResourceChanges changes;
    if (!ResourceMgr::instance()->spend(ResourceMgr::kMeat, cost, changes)) return;
    NetWriter request("NET_SIC_hero_leap", 12);
    request.i32At(8, type);
    // The echo ties the answer to this hero by its type, compared as 16 bits here but as 32 bits
    // for the skill reset and the yellow point. The result of ask is kept in m_leapAsked, and no
    // failure handler is given.
    m_leapAsked = PlayerState::instance()->ask(request, kLeapAnswer, "the hero leap", nullptr,
                                               AnswerEcho::u16(kHeroAnswerTypeAt, type));
    take(item);
}

// Asks for a skill reset and changes nothing on the client. False means the hero is not held or
// ask itself returned false; true does not mean that the skill has been reset.
bool HeroManager::resetSkill(int32_t type, int32_t mode) {
    if (findHero(type) == nullptr) {
        CCLog("HeroManager: skill reset of hero %d, which is not held; not sent", type);
        return false;
    }
    NetWriter request("NET_SIC_hero_reset_skill", kResetSkillBytes);
    request.u32At(8, static_cast<uint32_t>(type));
    // Only mode 1 is sent as 1; every other value, such as 2, goes out as 0.
    request.u32At(12, mode == 1 ? 1u : 0u);
    // The server takes the pills and diamonds; a reset left unanswered is told as one refused.
    return PlayerState::instance()->ask(
        request, kResetSkillAnswer, "the skill reset",
        [] {
            postHeroManagerRequestsEvent(
                NoticeTextEvent("reset_skill_error", kHeroManagerRequestsWarning));
        },
        AnswerEcho::u32(kHeroAnswerTypeAt, static_cast<uint32_t>(type)));
}

void HeroManager::openUpgradeScreen(int32_t type) {
    if (findHero(type) == nullptr) return;
    const int32_t kind = upgradeKind(type);
    if (kind == kNoUpgrade) {
        postHeroManagerRequestsEvent(
            NoticeTextEvent(text("hero_reach_top"), kHeroManagerRequestsWarning));
        return;
    }
    // The popup is a callback that the screens supply and may be unset, so it is tested before the
    // call; calling an empty one would fail.
    if (m_screens.openUpgradePopup)
        m_screens.openUpgradePopup(type, kind);
    else
        CCLog("HeroManager: no hero screens to open the step of hero %d", type);
}

int32_t HeroManager::promote(int32_t type) {
    // The kind is checked again because promote can also be called without going through
    // upgradeHero, whose switch has already made sure of it.
    if (upgradeKind(type) != kPromote || !checkEliteItems(type, true)) return 0;
    doPromote(type);
    return 1;
}

// Carries out the promotion on the client at once, after the payment. The item and cost depend on
// the hero's quality and are looked up again on each run, since a lack of meat parks the step and
// onPromoteHero starts it over.
void HeroManager::doPromote(int32_t type) {
    tagHero* hero = findHero(type);
    const std::optional<HeroItemCount> item =
        hero ? HeroData::instance()->eliteUpItem(type, hero->quality) : std::nullopt;
    if (hero == nullptr || !holds(item)) {
        CCLog("HeroManager: promotion of hero %d without the hero or its item; not sent", type);
        return;
    }
    const int32_t cost = HeroData::instance()->eliteUpCost(type, hero->quality);
    if (!ResourceMgr::instance()->isEnough(ResourceMgr::kMeat, cost, false)) {
        parkForMeat(DoPromoteHero(type), cost);
        return;
    }
    ResourceChanges changes;
    if (!ResourceMgr::instance()->spend(ResourceMgr::kMeat, cost, changes)) return;
    sendHeroType16("NET_SIC_hero_up_elite", type);
    hero->elite = 1;
    take(item);
    postHeroManagerRequestsEvent(HeroEliteUpEvent(type));
    showEffect(type, kPromote, 1);
}

// Finds the price of the next yellow point and either pays now or parks the step for an exchange.
// Attribute 0 raises damage, any other value hit points. Option 1 pays the first cost of the
// level, any other option the second.
void HeroManager::addYellowPoint(int32_t type, int32_t attribute, int32_t option) {
    const tagHero* hero = findHero(type);
    if (yellowPointPending() || !canAddYellowPoint(type)) return;
    const HeroItemCount item = yellowPointItemCost(type, attribute);
    if (ItemManager::instance()->itemCount(item.item_id) < item.num) return;
    const int32_t points = attribute == 0 ? hero->yellowDamage : hero->yellowHitPoints;
    // The price belongs to the point about to be added: a hero with 4 points in damage looks up
    // level 5. No row for that level ends the step with a log line.
    const HeroYellowLevel* level = HeroData::instance()->findLevelCost(points + 1, attribute == 0);
    if (level == nullptr) {
        CCLog("HeroManager: no yellow level %d for hero %d", points + 1, type);
        return;
    }
    const int32_t resource = option == 1 ? level->cost_type1 : level->cost_type2;
    const int32_t amount = option == 1 ? level->cost1 : level->cost2;
    ResourceMgr* resources = ResourceMgr::instance();
    if (resources->isEnough(resource, amount, false)) {
        doAddYellowPoint(amount, resource, type, attribute, option);
        return;
    }
    int32_t shortfall = 0, price = 0;
    // Only option 1 can go on to an exchange; with another option a shortage simply ends the step.
    // That is why the parked event need not carry the option.
    if (option != 1 || !resources->exchangeCost(resource, amount, shortfall, price)) return;
    ExchangeWaiter::instance()->open(DoAddYellowPoint(type, attribute, amount, resource),
                                     ExchangeRequest{"notice", resource, price, shortfall});
}

// Sends one yellow point and pays for it. The amount and resource are those worked out by
// addYellowPoint and are not looked up again, while the hero and the item are checked anew.
void HeroManager::doAddYellowPoint(int32_t amount, int32_t resourceType, int32_t type,
                                   int32_t attribute, int32_t option) {
    // Also run later from the exchange box, when another point may have been sent meanwhile.
    if (yellowPointPending()) {
        CCLog("HeroManager: a yellow point of hero %d waits for its answer; not sent", type);
        return;
    }
    const HeroItemCount item = yellowPointItemCost(type, attribute);
    if (findHero(type) == nullptr || !holds(item)) {
        CCLog("HeroManager: yellow point of hero %d without the hero or its item; not sent", type);
        return;
    }
    ResourceChanges changes;
    // With another option than 1 the client spends nothing here, so changes stays empty and the
    // request carries the single zero pair.
    if (option == 1 && !ResourceMgr::instance()->spend(resourceType, amount, changes)) return;
    NetWriter request("NET_SIC_hero_up_yellow", withPairs(kUpYellowBytes, changes.size()));
    request.i32At(8, type);
    // The wire value is the reverse of what one might expect: option 1 is sent as 0, the others as
    // 1.
    request.u8At(12, option == 1 ? 0 : 1);
    request.u8At(13, static_cast<uint8_t>(attribute));
    writeChanges(request, kUpYellowBytes, changes);
    // The point may or may not have been taken by a server that does not answer, while the
    // client paid for it: the player is told that it failed, as a refused point is.
    PlayerState::instance()->ask(
        request, kYellowPointAnswer, "the yellow point",
        [type] {
            postHeroManagerRequestsEvent(
                NoticeTextEvent("hero_add_point_failed", kHeroManagerRequestsWarning));
            // This event is posted on failure too, so a listener must not take it as proof that a
            // point was added.
            postHeroManagerRequestsEvent(YellowPointAddedEvent(type));
        },
        AnswerEcho::u32(kHeroAnswerTypeAt, static_cast<uint32_t>(type)));
    take(item);
}

// Restores the energy of every held hero for one payment; the hero type given serves just to find
// the price. The price also depends on the count of earlier relives, which is why the counter is
// read here and raised only at the end.
void HeroManager::reliveAll(int32_t type, bool payWithDiamonds) {
    if (findHero(type) == nullptr) return;
    PlayerRecord& record = PlayerState::instance()->record();
    int32_t counter = record.i32At(PlayerRecord::kAllRelives);
    const int32_t price = relivePrice(type, payWithDiamonds, counter);
    ResourceChanges changes;
    // A price of zero skips the payment, but the request still goes out, with one zero pair, and
    // the counters still rise.
    if (price != 0 &&
        !ResourceMgr::instance()->spend(
            payWithDiamonds ? ResourceMgr::kDiamonds : ResourceMgr::kGold, price, changes))
        return;
    NetWriter request("NET_SIC_hero_relive_all", withPairs(kReliveAllBytes, changes.size()));
    request.u8At(8, payWithDiamonds ? 0 : 1);
    writeChanges(request, kReliveAllBytes, changes);
    PlayerState::instance()->send(request);
    bool first = true;
    for (auto& entry : m_heroes) {
        entry.second.energy = tagHero::kFullEnergy;
        postHeroManagerRequestsEvent(HeroStateChangedEvent(entry.first));
        // The cooldown event concerns all heroes together, so it is posted once, after the first
        // hero's own event, rather than once per hero.
        if (first) postHeroManagerRequestsEvent(HeroCooldownChangedEvent());
        first = false;
    }
    const size_t paidCounter =
        payWithDiamonds ? PlayerRecord::kDiamondRelives : PlayerRecord::kGoldRelives;
    // Counters wrap as the server's do.
    record.setU32At(paidCounter, record.u32At(paidCounter) + 1);
    record.setU32At(PlayerRecord::kAllRelives, record.u32At(PlayerRecord::kAllRelives) + 1);
}

void HeroManager::cancelDefend(int32_t type) {
    tagHero* hero = findHero(type);
    // Assignment 1 can be cancelled whatever the post, other non-zero assignments only with a
    // post: assignment 2 with post -1 returns here, and so does assignment 0.
    if (hero == nullptr || !(hero->assignment == 1 || (hero->assignment != 0 && hero->post != -1)))
        return;
    // The request and the slot change come before the post is cleared, since the server needs the
    // old post and setDefenceSlot is handed the hero while it still holds it.
    NetWriter request("NET_SIC_hero_cancel_defend", 14);
    request.i32At(8, hero->post);
    request.i16At(12, hero->type);
    PlayerState::instance()->send(request);
    setDefenceSlot(*hero, 0);
    const int32_t oldPost = hero->post;
    hero->post = -1;
    postHeroManagerRequestsEvent(DefenceHeroChangedEvent(oldPost, -1));
}

// The handlers from here on run the parked steps. Each casts the event without a check, so it must
// be subscribed only to the event type it names. The values come in the order buyHero gave them:
// goods id, hero type, source.
void HeroManager::onBuyHero(const GameEvent& event) {
    const auto& buy = static_cast<const DoBuyHeroEvent&>(event);
    requestBuyHero(buy.values[0], buy.values[1], buy.values[2]);
}

void HeroManager::onUpgradeHero(const GameEvent& event) {
    doUpgradeStar(static_cast<const UpgradeHero&>(event).heroId);
}

void HeroManager::onBeyondHero(const GameEvent& event) {
    doBeyondGod(static_cast<const DoBeyondHero&>(event).heroId);
}

void HeroManager::onPromoteHero(const GameEvent& event) {
    doPromote(static_cast<const DoPromoteHero&>(event).heroId);
}

// The option is fixed at 1 because addYellowPoint parks no other. The parked order differs from
// the parameter order of doAddYellowPoint, hence the mixed indexes.
void HeroManager::onAddYellowPoint(const GameEvent& event) {
    const auto& add = static_cast<const DoAddYellowPoint&>(event);
    // Parked as {hero type, attribute, amount, resource type}.
    doAddYellowPoint(add.values[2], add.values[3], add.values[0], add.values[1], 1);
}
