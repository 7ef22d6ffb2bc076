/*
 * Keeps the player's hero records in one map by type and moves them along as messages, game events
 * and time arrive. setHeroes() fills the map at login, battle settlements and server answers then
 * change records in place, and the queries read them through findHero(). The step checks join
 * three sources: the record's current level, the cost row in HeroData and the count in the bag. A
 * beyond-god step is bracketed by m_leapAsked, without which onLeap() drops the answer. The frame
 * timer does nothing until a hero list was accepted and while the timers are paused. Record
 * pointers handed out here die when setHeroes() or reset() clears the map.
 */
#include "game/data/HeroManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/data/HeroEvents.h"
#include "game/data/InstanceManager.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/StoreData.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace {

// The hero list: a u32 not read, the i32 count at 12, the records from 16.
constexpr uint32_t kHeroCountOffset = 12;
constexpr uint32_t kHeroRecordsOffset = 16;
// Player record field: the score.
constexpr size_t kScore = 72;
// The sizes of the requests that name only a hero.
constexpr uint32_t kHeroType16Bytes = 10;
constexpr uint32_t kReviveBytes = 30;
// Star-level caps of qualities 1 to 4.
constexpr int32_t kQualityCaps[] = {4, 6, 8, 10};
// A lobby or altar caps star levels at this up to its level 2, at its level + 1 above.
constexpr int32_t kLowLobbyCap = 3;
// Reliving all with diamonds costs 50 doubled every two relives, at most 400.
constexpr int32_t kReliveDiamondBase = 50;
constexpr int32_t kReliveDiamondMax = 400;
// Notice styles.
constexpr int32_t kWarning = 0;
constexpr int32_t kSuccess = 1;

void postHeroManagerEvent(const GameEvent& event) {
    GameEventBus::instance()->post(event);
}

}  // namespace

// Both registrations hand out this object's address, so the destructor has to undo each of them.
// The last two scheduler arguments are priority 0 and not paused: update() runs from the start and
// decides for itself whether there is work.
HeroManager::HeroManager() {
    subscribeAll(true);
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

// The scheduler is reached only through a director that still exists, because this singleton may
// be destroyed at program end after the director is gone.
HeroManager::~HeroManager() {
    if (CCDirector::directorExists())
        CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
    subscribeAll(false);
    m_heroes.clear();
}

// One pair of tables serves both subscribing and unsubscribing, so a handler added here is also
// removed on destruction without a second list to maintain.
void HeroManager::subscribeAll(bool on) {
    // The minimum sizes follow the last field each handler reads: the leap's i32 at 10 ends at 14,
    // the reset's u32 at 16 ends at 20, the yellow-point answer's u32 at 28 ends at 32. The energy
    // handler reads no field. A handler that starts reading further needs a larger minimum here.
    const NetSubscription<HeroManager> handlers[] = {
        {kLeapAnswer, &HeroManager::onLeap, NetMsgSize::atLeast(14)},
        {"NET_SIS_hero_recover_energy", &HeroManager::onRecoverEnergy, NetMsgSize::atLeast(8)},
        {kResetSkillAnswer, &HeroManager::onResetSkill, NetMsgSize::atLeast(20)},
        {kYellowPointAnswer, &HeroManager::onUpYellow, NetMsgSize::atLeast(32)},
    };
    NetDispatcher::instance()->setSubscribed(this, handlers, on);
    GameEventBus* bus = GameEventBus::instance();
    const std::pair<GameEventId, void (HeroManager::*)(const GameEvent&)> events[] = {
        {DoBuyHeroEvent::kId, &HeroManager::onBuyHero},
        {UpgradeHero::kId, &HeroManager::onUpgradeHero},
        {DoBeyondHero::kId, &HeroManager::onBeyondHero},
        {DoPromoteHero::kId, &HeroManager::onPromoteHero},
        {DoAddYellowPoint::kId, &HeroManager::onAddYellowPoint},
        {AnswerLostEvent::kId, &HeroManager::onAnswerLost},
    };
    bus->setSubscribed(this, events, on);
}

bool HeroManager::setHeroes(const NetMsg& msg) {
    NetReader r(msg);
    int32_t count = 0;
    // The order of the tests matters. A successful read at 12 means the message holds at least 16
    // bytes, so the subtraction cannot wrap, and a negative count is refused before the unsigned
    // cast. Dividing the remaining bytes by the record size, rather than multiplying the count,
    // keeps a huge count from overflowing past the test.
    if (!r.i32At(kHeroCountOffset, count) || count < 0 ||
        static_cast<uint32_t>(count) > (msg.size() - kHeroRecordsOffset) / tagHero::kBytes) {
        CCLog("HeroManager: hero list of %u bytes names %d heroes; dropped", msg.size(), count);
        return false;
    }
    // Cleared only once the list is accepted, so a refused message leaves the former heroes in
    // place.
    m_heroes.clear();
    for (int32_t i = 0; i < count; ++i) {
        tagHero hero;
        hero.read(r, kHeroRecordsOffset + tagHero::kBytes * static_cast<uint32_t>(i));
        m_heroes.emplace(hero.type, hero);  // a type sent twice keeps its first record
    }
    m_heroesLoaded = true;
    return true;
}

// The installed screens stay, since they belong to the program and not to one login. Clearing
// m_leapAsked keeps a step of the old session from blocking the new one or from accepting a late
// answer.
void HeroManager::reset() {
    m_heroes.clear();
    m_heroesLoaded = false;
    m_timersPaused = false;
    m_leapAsked = false;
}

// The reads cover the entry exactly: five 4-byte fields from 0 to 19 and the 16-bit energy at 20,
// which ends at kSettledEntryBytes, 22. The values replace the hero's own rather than being added
// to them, and no event is posted from here.
void HeroManager::applySettlement(const SettledEntry& entry) {
    NetReader r(entry.data(), entry.size());
    uint32_t type = 0, start = 0, quality = 0;
    int32_t seconds = 0, value = 0;
    uint16_t energy = 0;
    r.u32At(0, type);
    r.u32At(4, start);
    r.i32At(8, seconds);
    r.u32At(12, quality);
    r.i32At(16, value);
    r.u16At(20, energy);
    tagHero* hero = findHero(static_cast<int32_t>(type));
    if (hero == nullptr) return;
    hero->serverValue = value;
    hero->quality = static_cast<int16_t>(quality);
    hero->reviveStart = tagDWORDTime::fromValue(start);
    hero->reviveSeconds = seconds;
    hero->energy = static_cast<int16_t>(energy);
}

// The pointer leads into the map node, so adding other heroes does not move it; only removing the
// hero or clearing the map makes it dangle.
tagHero* HeroManager::findHero(int32_t type) {
    const auto found = m_heroes.find(type);
    return found == m_heroes.end() ? nullptr : &found->second;
}

const tagHero* HeroManager::findHero(int32_t type) const {
    // Casting const away is harmless here because the other overload only looks the type up and
    // changes nothing.
    return const_cast<HeroManager*>(this)->findHero(type);
}

bool HeroManager::hasUpgradeTime(int32_t type) const {
    const tagHero* hero = findHero(type);
    return hero != nullptr && hero->upgradeTime.value() != 0;
}

// The flag is needed because the return value 0 alone could not be told from a hero of type 0.
int32_t HeroManager::firstUpgradingHero(bool& found) const {
    for (const auto& entry : m_heroes)
        if (entry.second.upgradeTime.value() != 0) {
            found = true;
            return entry.first;
        }
    found = false;
    return 0;
}

int32_t HeroManager::heroAtPost(int32_t buildingId) const {
    for (const auto& entry : m_heroes)
        if (entry.second.post == buildingId) return entry.first;
    return -1;
}

// Looks at the start time alone, so a start with a duration of 0 counts here while
// reviveProgress() reports nothing for it. heroId is left untouched when the result is false.
bool HeroManager::firstRevivingHero(int32_t& heroId) const {
    for (const auto& entry : m_heroes)
        if (entry.second.reviveStart.value() != 0) {
            heroId = entry.first;
            return true;
        }
    return false;
}

// Matches the level exactly, not as a minimum, and returns the lowest such type, or 0 when no hero
// is at that level.
int32_t HeroManager::heroTypeAtStarLevel(int32_t level) const {
    for (const auto& entry : m_heroes)
        if (entry.second.starLevel == level) return entry.first;
    return 0;
}

// Without heroes the result is 0. The template argument is spelled out because the star level is
// narrower than highest, and std::max would not deduce one type from the two.
int32_t HeroManager::maxStarLevel() const {
    int32_t highest = 0;
    for (const auto& entry : m_heroes) highest = std::max<int32_t>(highest, entry.second.starLevel);
    return highest;
}

// Asking for 0 and 0 means no requirement, so it passes even with an empty hero list. Otherwise
// one and the same hero has to meet both conditions.
bool HeroManager::anyHeroAtQuality(int32_t quality, int32_t elite) const {
    if (quality == 0 && elite == 0) return true;
    for (const auto& entry : m_heroes)
        if (entry.second.quality >= quality && entry.second.elite == elite) return true;
    return false;
}

// The hero must be held, or the call traps. A quality outside 1 to 4 gets cap 0, which makes a
// star level of 0 or more count as capped. For example, at quality 2 the cap is 6: star level 5
// gives false and 6 gives true.
bool HeroManager::atQualityLevelCap(int32_t type) const {
    const tagHero* hero = findHero(type);
    if (hero == nullptr) CC_TRAP("a hero that is not held was asked for its cap");
    const int32_t cap =
        hero->quality >= 1 && hero->quality <= 4 ? kQualityCaps[hero->quality - 1] : 0;
    return hero->starLevel >= cap;
}

// Tests the level the hero would reach, not the one it has. At lobby level 2 the cap is 3, so a
// hero at 2 may rise and a hero at 3 may not. A hero not held traps.
bool HeroManager::lobbyAllowsLevelUp(int32_t type) const {
    const tagHero* hero = findHero(type);
    if (hero == nullptr) CC_TRAP("a hero that is not held was asked for its lobby cap");
    return hero->starLevel + 1 <= heroLevelCap(PlayerState::instance()->lobbyLevel());
}

// Level 2 would give 3 by the general rule as well, so only level 1 is really lifted, from 2 to 3.
// Level 3 gives 4 and level 5 gives 6.
int32_t HeroManager::heroLevelCap(int32_t level) {
    return level == 1 || level == 2 ? kLowLobbyCap : level + 1;
}

// The shop entry carries the conditions: param[1] the least score, param[0] an instance that needs
// 3 stars, param[2] the least lobby level. A -1 in the score or lobby field means no condition,
// and it must be tested first because the comparison is unsigned and would turn -1 into the
// largest number. An instance for which no progress is returned does not block the purchase.
bool HeroManager::canBuyHero(int32_t type) const {
    const ShopGoods* entry = StoreData::instance()->heroGoods(type);
    if (entry == nullptr) return false;
    const int32_t score = PlayerState::instance()->record().i32At(kScore);
    if (entry->param[1] != -1 &&
        static_cast<uint32_t>(entry->param[1]) > static_cast<uint32_t>(score))
        return false;
    const InstanceProgress* instance = InstanceManager::instance()->progressOf(entry->param[0]);
    if (instance != nullptr && instance->stars < 3) return false;
    if (entry->param[2] != -1 && static_cast<uint32_t>(entry->param[2]) >
                                     static_cast<uint32_t>(PlayerState::instance()->lobbyLevel()))
        return false;
    return entry->cannot_sell < 1;
}

HeroItemCount HeroManager::yellowPointItemCost(int32_t type, int32_t attribute) const {
    const tagHero* hero = findHero(type);
    if (hero == nullptr) return {0, 0};
    return yellowPointItemAt(type, attribute == 0 ? hero->yellowDamage : hero->yellowHitPoints);
}

// The limit itself still belongs to the first item. With item_yellow_num 10, a hero holding 10
// points pays item_id1 for the next one, and a hero holding 11 pays item_id2.
HeroItemCount HeroManager::yellowPointItemAt(int32_t type, int32_t points) {
    const HeroInfo* info = HeroData::instance()->find(type);
    if (info == nullptr) return {0, 0};
    if (points > info->item_yellow_num) return {info->item_id2, info->item_num2};
    return {info->item_id1, info->item_num1};
}

bool HeroManager::canAddYellowPoint(int32_t type) const {
    const tagHero* hero = findHero(type);
    return hero != nullptr && (hero->starLevel > 6 ||
                               (hero->starLevel == 6 && hero->elite != 0 && hero->quality == 3));
}

int32_t HeroManager::upgradeKind(int32_t type) const {
    const tagHero* hero = findHero(type);
    if (hero == nullptr) return kNoUpgrade;
    if (!m_screens.upgradeKind) {
        CCLog("HeroManager: no hero screens to tell the upgrade of hero %d", type);
        return kNoUpgrade;
    }
    return m_screens.upgradeKind(*hero);
}

// A step that names no item, or a count of 0 or less, needs nothing and so counts as held. take()
// skips the same cases; the two conditions have to stay in step, or something would be taken that
// was never checked.
bool HeroManager::holds(const std::optional<HeroItemCount>& need) const {
    if (!need || need->item_id == -1 || need->num <= 0) return true;
    return ItemManager::instance()->itemCount(need->item_id) >= need->num;
}

// Does not check the bag itself, so the caller has to have asked holds() or checkItems() for the
// same need beforehand.
void HeroManager::take(const std::optional<HeroItemCount>& need) {
    if (need && need->item_id != -1 && need->num > 0)
        ItemManager::instance()->removeItem(need->item_id, need->num);
}

bool HeroManager::checkItems(const std::optional<HeroItemCount>& need, bool notice) {
    // A hero without the step's row cannot take the step.
    if (!need) return false;
    // An empty need was already refused above, although holds() would accept it: here a missing
    // row means the step does not exist, while a row with item -1 means the step is free of items.
    if (holds(need)) return true;
    if (notice) {
        // Set before the callback runs, because openBagNotice takes no argument and noticeItem is
        // the only way it learns which item is short.
        noticeItem = need->item_id;
        if (m_screens.openBagNotice)
            m_screens.openBagNotice();
        else
            CCLog("HeroManager: no bag notice to show item %d", noticeItem);
    }
    return false;
}

// The current star level is the number of the step: a hero at 3 is checked against step 3, which
// leads to 4. Levels outside 1 to 9 have no step and give false.
bool HeroManager::checkStarItems(int32_t type, bool notice) {
    const tagHero* hero = findHero(type);
    return hero != nullptr &&
           checkItems(HeroData::instance()->upStarItem(type, hero->starLevel), notice);
}

// Promotion costs exist from quality 2 to 4, so a hero at quality 1 gives false without a notice.
bool HeroManager::checkEliteItems(int32_t type, bool notice) {
    const tagHero* hero = findHero(type);
    return hero != nullptr &&
           checkItems(HeroData::instance()->eliteUpItem(type, hero->quality), notice);
}

// The cost is looked up under the quality the hero leaves, 1 to 3. At quality 4 there is no
// further step, and the answer is false without a notice.
bool HeroManager::checkBeyondGodItems(int32_t type, bool notice) {
    const tagHero* hero = findHero(type);
    return hero != nullptr && checkItems(heroLevelCost(type, hero->quality), notice);
}

// The star level must equal the cap of the current quality exactly, 4, 6 or 8; one beyond it also
// answers kTooFewStars. Only quality 3 asks for yellow points too: with level_yellow_num 10,
// damage 10 and hit points 0 is ready, while 9 and 9 is kYellowShort.
int32_t HeroManager::beyondGodState(int32_t type) const {
    const tagHero* hero = findHero(type);
    if (hero == nullptr) CC_TRAP("the beyond-god state of a hero that is not held was asked");
    switch (hero->quality) {
        case 1: return hero->starLevel == 4 ? kBeyondReady : kTooFewStars;
        case 2: return hero->starLevel == 6 ? kBeyondReady : kTooFewStars;
        case 3: {
            if (hero->starLevel != 8) return kTooFewStars;
            const HeroInfo* info = HeroData::instance()->find(type);
            if (info == nullptr) CC_TRAP("a held hero has no hero row");
            // Either level reaching the requirement is enough.
            const bool short_ = hero->yellowDamage < info->level_yellow_num &&
                                hero->yellowHitPoints < info->level_yellow_num;
            return short_ ? kYellowShort : kBeyondReady;
        }
        case 4: return kTopQuality;
        default: return kTooFewStars;
    }
}

HeroManager::ReviveProgress HeroManager::reviveProgress(int32_t type) const {
    const tagHero* hero = findHero(type);
    // The duration must be known to be positive before it is cast to unsigned and used as a
    // divisor below.
    if (hero == nullptr || hero->reviveSeconds <= 0 || hero->reviveStart.value() == 0) return {};
    const uint32_t passed =
        tagDWORDTime::secondsAfter(ServerClock::instance()->now(), hero->reviveStart);
    // Once this test is passed, the elapsed time is smaller than a positive int32_t, so the cast
    // and the subtraction below stay in range. A duration of 600 with 150 seconds passed leaves
    // 450 and a share of 0.75.
    if (passed >= static_cast<uint32_t>(hero->reviveSeconds)) return {};
    const int32_t left = hero->reviveSeconds - static_cast<int32_t>(passed);
    return {left, static_cast<float>(left) / static_cast<float>(hero->reviveSeconds)};
}

int32_t HeroManager::heroLevelValue(int32_t type, int32_t quality) {
    const HeroInfo* info = HeroData::instance()->find(type);
    // The range test comes before the index: quality 0 would turn into a huge size_t, and quality
    // 4 would read past the three entries.
    if (info == nullptr || quality < 1 || quality > 3) return 0;
    return info->levelUp[static_cast<size_t>(quality - 1)].cost;
}

// Returns the item of the same levelUp entry that heroLevelValue() prices. An entry with item -1
// is still returned as present, which lets checkItems() tell a step without an item from a step
// that does not exist.
std::optional<HeroItemCount> HeroManager::heroLevelCost(int32_t type, int32_t quality) {
    const HeroInfo* info = HeroData::instance()->find(type);
    if (info == nullptr || quality < 1 || quality > 3) return std::nullopt;
    const HeroStepCost& step = info->levelUp[static_cast<size_t>(quality - 1)];
    return HeroItemCount{step.item_id, step.num};
}

// With diamonds the counter is only read and the hero is not looked up: 0 and 1 relives cost 50, 2
// and 3 cost 100, 4 and 5 cost 200, 6 or more cost 400. With gold the counter is an output,
// overwritten with the player's gold relives, except that a hero not held returns 0 and leaves it
// as it was.
int32_t HeroManager::relivePrice(int32_t type, bool payWithDiamonds, int32_t& counter) const {
    if (payWithDiamonds) {
        // 50 * 2^(n / 2) reaches the 400 cap at n = 6; larger powers are never computed, so no
        // overflowing double is ever converted.
        const int32_t doublings = std::max(0, counter) / 2;  // a count below 0 counts as none
        if (doublings >= 3) return kReliveDiamondMax;
        return static_cast<int32_t>(std::ldexp(static_cast<double>(kReliveDiamondBase), doublings));
    }
    if (findHero(type) == nullptr) return 0;
    counter = PlayerState::instance()->record().i32At(PlayerRecord::kGoldRelives);
    const double lobby = PlayerState::instance()->lobbyLevel();
    // The 6 * 500 and the 3000 cancel, so the price is 500 times the square of lobby - 1, raised
    // by one more share after every third relive. Lobby level 5 with 7 relives gives (7 / 3 + 1) *
    // 8000 = 24000; lobby level 1 gives 0. The math is done in double so that large inputs do not
    // overflow.
    const double price =
        static_cast<double>(counter / 3 + 1) * (((lobby - 1) * (lobby - 1) + 6) * 500 - 3000);
    // Saturated: counters and levels from the server must not make a price that wraps.
    if (!(price > 0)) return 0;
    // The limit is tested before the cast because converting a double beyond the int32_t range is
    // undefined.
    return price >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(price);
}

// emplace leaves an existing entry alone, so adding a hero that is already held does not reset its
// progress.
void HeroManager::insertHero(const tagHero& hero) {
    m_heroes.emplace(hero.type, hero);
}

void HeroManager::addHero(int32_t type) {
    insertHero(tagHero::make(static_cast<int16_t>(type)));
}

void HeroManager::addEnergy(int32_t type, int32_t delta) {
    // Below full energy a hero stays at 3 at most: only a sum past 3 fills it.
    constexpr int32_t kMostBelowFull = 3;
    tagHero* hero = findHero(type);
    if (hero == nullptr) return;
    // Summed in 64 bits so that an extreme delta cannot overflow before the limits are applied.
    // Energy 1 plus 2 stays at 3, 2 plus 2 becomes full, and 2 minus 5 becomes 0.
    const int64_t sum = static_cast<int64_t>(delta) + hero->energy;
    hero->energy = sum > kMostBelowFull ? tagHero::kFullEnergy
                                        : static_cast<int16_t>(std::max<int64_t>(sum, 0));
    postHeroManagerEvent(HeroStateChangedEvent(type));
    postHeroManagerEvent(HeroCooldownChangedEvent());
}

void HeroManager::addHeroWith(int32_t type, int32_t quality, int32_t starLevel, bool elite) {
    tagHero hero = tagHero::make(static_cast<int16_t>(type));
    hero.quality = static_cast<int16_t>(quality);
    hero.starLevel = static_cast<int16_t>(starLevel);
    hero.elite = elite ? 1 : 0;
    insertHero(hero);
}

// Differs from addHeroWith() only in setting the skill, which there keeps the value
// tagHero::make() gives it.
void HeroManager::addHeroWithSkill(int32_t type, int32_t quality, int32_t starLevel, int32_t skill,
                                   bool elite) {
    tagHero hero = tagHero::make(static_cast<int16_t>(type));
    hero.quality = static_cast<int16_t>(quality);
    hero.starLevel = static_cast<int16_t>(starLevel);
    hero.skill = skill;
    hero.elite = elite ? 1 : 0;
    insertHero(hero);
}

// The old value is read before it is overwritten because the event carries both. The event is
// posted even when the two are equal.
void HeroManager::setDefenceSlot(tagHero& hero, int16_t value) {
    const int32_t old = hero.assignment;
    hero.assignment = value;
    postHeroManagerEvent(HeroDefenceSlotChangedEvent(hero.type, value, old));
}

void HeroManager::showEffect(int32_t type, int32_t kind, int32_t value) {
    if (m_screens.showUpgradeEffect)
        m_screens.showUpgradeEffect(type, kind, value);
    else
        CCLog("HeroManager: no village to show the upgrade of hero %d", type);
}

// The hero type is the only field written: an i16 at 8, which ends the 10-byte request. Types are
// therefore narrowed to 16 bits on the way out.
void HeroManager::sendHeroType16(const char* name, int32_t type) {
    NetWriter request(name, kHeroType16Bytes);
    request.i16At(8, static_cast<int16_t>(type));
    PlayerState::instance()->send(request);
}

// Ends revivals by comparing the server clock with start plus duration, not by counting frame
// time. A revival that ran out while the timers were paused is therefore finished on the first
// frame after they resume. Handlers of the event posted in the loop must not remove heroes, since
// the map is being walked.
void HeroManager::update(float) {
    if (!m_heroesLoaded || m_timersPaused) return;
    const tagDWORDTime now = ServerClock::instance()->now();
    for (auto& entry : m_heroes) {
        tagHero& hero = entry.second;
        if (hero.reviveStart.value() == 0 || hero.reviveSeconds == 0) continue;
        tagDWORDTime end;
        tagDWORDTime::addSeconds(end, hero.reviveStart,
                                 static_cast<uint32_t>(std::max(0, hero.reviveSeconds)));
        if (tagDWORDTime::compare(now, end) < 0) continue;
        // Both fields are cleared before the request and the event go out, so the next frame
        // cannot send the revival again and listeners already see the hero revived.
        hero.reviveStart = tagDWORDTime();
        hero.reviveSeconds = 0;
        NetWriter request("NET_SIC_hero_revive", kReviveBytes);
        request.i16At(8, hero.type);
        PlayerState::instance()->send(request);
        postHeroManagerEvent(HeroStateChangedEvent(hero.type));
    }
}

void HeroManager::onLeap(const NetMsg& msg, int) {
    // A leap that arrives after the wait was given up or the session was reset is dropped; it
    // would otherwise raise the quality of a hero for which no step is awaited.
    if (!leapPending()) return;
    // Cleared before the hero is looked up, so an answer naming a hero that is not held still ends
    // the wait and new steps are possible.
    m_leapAsked = false;
    NetReader r(msg);
    int16_t type = 0;
    int32_t skill = -1;
    r.i16At(8, type);
    r.i32At(10, skill);
    tagHero* hero = findHero(type);
    if (hero == nullptr) {
        CCLog("HeroManager: beyond god of hero %d, which is not held; ignored", type);
        return;
    }
    // The answer carries no quality, so the step is counted here as exactly one.
    ++hero->quality;
    // The answer's skill is taken on reaching quality 2, or by a hero that has none yet (-1). A
    // hero going from 2 to 3 with a skill keeps it.
    if (hero->quality < 3 || hero->skill == -1) hero->skill = skill;
    // Elite counts for one quality only, so the hero has to be promoted anew after the step.
    hero->elite = 0;
    postHeroManagerEvent(HeroQualityUpEvent(type));
    showEffect(type, kBeyondGod, hero->quality);
}

// Each message gives every held hero one point. Unlike addEnergy(), it goes by single steps and
// stops at full energy. The event goes out for heroes that were already full as well, and its
// handlers must not remove heroes during the walk.
void HeroManager::onRecoverEnergy(const NetMsg&, int) {
    for (auto& entry : m_heroes) {
        tagHero& hero = entry.second;
        hero.energy =
            static_cast<int16_t>(std::clamp<int32_t>(hero.energy + 1, 0, tagHero::kFullEnergy));
        postHeroManagerEvent(HeroStateChangedEvent(entry.first));
    }
}

// The error field decides first: anything but 0 shows the notice and keeps the old skill. The
// event is posted only after the new skill is stored, so its handlers read the new one.
void HeroManager::onResetSkill(const NetMsg& msg, int) {
    NetReader r(msg);
    uint32_t type = 0, skill = 0, error = 0;
    r.u32At(8, type);
    r.u32At(12, skill);
    r.u32At(16, error);
    if (error != 0) {
        postHeroManagerEvent(NoticeTextEvent("reset_skill_error", kWarning));
        return;
    }
    tagHero* hero = findHero(static_cast<int32_t>(type));
    if (hero == nullptr) return;
    hero->skill = static_cast<int32_t>(skill);
    postHeroManagerEvent(HeroSkillResetEvent(hero->type));
}

// This wait lives in PlayerState, unlike the leap's, which has its own flag here; that is why
// onAnswerLost() has nothing to clear for yellow points.
bool HeroManager::yellowPointPending() const {
    return PlayerState::instance()->awaiting(kYellowPointAnswer);
}

// A leap given up (its time-out or the session lost) leaves the quality as it was.
void HeroManager::onAnswerLost(const GameEvent& event) {
    // The cast relies on this handler being subscribed to AnswerLostEvent::kId alone. The event
    // names the lost answer by hash, so losses of other answers leave the leap's wait untouched.
    if (static_cast<const AnswerLostEvent&>(event).answer == hashName(kLeapAnswer))
        m_leapAsked = false;
}

// The answer carries the resulting point levels, not increments, so they replace the stored ones.
// On success for a hero not held the handler returns early: no notice, no event and no change to
// the bonuses.
void HeroManager::onUpYellow(const NetMsg& msg, int) {
    NetReader r(msg);
    uint32_t type = 0, damage = 0, hitPoints = 0, bonus1 = 0, bonus2 = 0, success = 0;
    r.u32At(8, type);
    r.u32At(12, damage);
    r.u32At(16, hitPoints);
    r.u32At(20, bonus1);
    r.u32At(24, bonus2);
    r.u32At(28, success);
    const int32_t heroType = static_cast<int32_t>(type);
    if (success != 0) {
        tagHero* hero = findHero(heroType);
        if (hero == nullptr) {
            CCLog("HeroManager: yellow points of hero %d, which is not held; ignored", heroType);
            return;
        }
        hero->yellowDamage = static_cast<int16_t>(damage);
        hero->yellowHitPoints = static_cast<int16_t>(hitPoints);
        postHeroManagerEvent(NoticeTextEvent("hero_add_point_succ", kSuccess));
    } else {
        postHeroManagerEvent(NoticeTextEvent("hero_add_point_failed", kWarning));
    }
    // Posted for success and failure alike, so a screen waiting on the request hears of its end
    // either way.
    postHeroManagerEvent(YellowPointAddedEvent(heroType));
    PlayerRecord& record = PlayerState::instance()->record();
    // The two bonus values come with the answer and are stored after a failed point too.
    record.setU32At(PlayerRecord::kYellowNormalBonus, bonus1);
    record.setU32At(PlayerRecord::kYellowDiamondBonus, bonus2);
}
