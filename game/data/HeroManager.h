#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/CCObject.h"
#include "game/data/HeroData.h"
#include "game/data/tagHero.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/f_singleton.h"

class CCNode;
class NetMsg;
class NetWriter;

// The player's heroes by hero type as the server last described them, and every hero request
// of the client: buying, raising the star level, beyond god, promotion, yellow points, the
// revive timers and reliving all heroes. Each request checks what the client can check, pays
// through the resource manager (or parks itself behind the exchange box for a shortfall), sends
// its request and changes the record at once. The requests the server answers (beyond god, a
// yellow point, a skill reset) are asked through PlayerState::ask, which owns their waits.
// Every change is posted as a game event. Main thread only; owns its records.
class HeroManager : public CCObject,
                    public f_singleton<HeroManager, static_instance_policy>,
                    public ClientStateHolder {
public:
    // One hero entry of a battle settlement.
    static constexpr size_t kSettledEntryBytes = 22;
    using SettledEntry = std::array<uint8_t, kSettledEntryBytes>;
    // Upgrade kinds of the hero screens.
    enum UpgradeKind : int32_t { kStar = 1, kBeyondGod = 2, kPromote = 3, kNoUpgrade = 4 };
    // The answers of the requests the player waits on; each names at kHeroAnswerTypeAt the
    // hero its request asked for (a leap's in 16 bits, the others' in 32), and one that names
    // another hero is none of them.
    static constexpr const char* kLeapAnswer = "NET_SIS_hero_leap";
    static constexpr const char* kYellowPointAnswer = "NET_SIS_hero_up_yellow";
    static constexpr const char* kResetSkillAnswer = "NET_SIS_hero_reset_skill";
    static constexpr size_t kHeroAnswerTypeAt = 8;

    // What the hero requests ask of the hero screens and the village, which live above the
    // client state. The program installs them; unset, the manager logs and goes on (an unset
    // upgradeKind answers kNoUpgrade).
    struct HeroScreens {
        std::function<int32_t(const tagHero&)> upgradeKind;
        // The hero upgrade effect (hero type, kind 2 beyond god or 3 promotion, value).
        std::function<void(int32_t heroType, int32_t kind, int32_t value)> showUpgradeEffect;
        // The bag notice about noticeItem.
        std::function<void()> openBagNotice;
        // The hero information under the parent, with the node to hide while it is open.
        std::function<void(CCNode* parent, int32_t heroType, CCNode* companion)> showHeroInfo;
        // The popup of a held hero's next step (kind kStar, kBeyondGod or kPromote), filled
        // and shown under the UI root.
        std::function<void(int32_t heroType, int32_t kind)> openUpgradePopup;
    };

    HeroManager();
    ~HeroManager() override;

    // The hero list of the login; false (nothing changed) when its count does not fit (logged).
    bool setHeroes(const NetMsg& msg);
    // Before a new login: no heroes, all flags clear.
    void reset() override;
    // A hero entry of a battle settlement; a hero not held is passed over.
    void applySettlement(const SettledEntry& entry);

    // Queries.
    tagHero* findHero(int32_t type);
    const tagHero* findHero(int32_t type) const;
    bool hasUpgradeTime(int32_t type) const;
    // The first hero in type order whose upgrade time is set; found false when none.
    int32_t firstUpgradingHero(bool& found) const;
    // The first hero in type order posted at the building, -1 when none.
    int32_t heroAtPost(int32_t buildingId) const;
    // The first hero in type order whose revival runs (its revive start is set); false when
    // none does.
    bool firstRevivingHero(int32_t& heroId) const;
    // A held hero's revival by the server clock: the seconds left and their share of its
    // duration; both 0 when no revival runs or it is over.
    struct ReviveProgress {
        int32_t left = 0;
        float part = 0;
    };
    ReviveProgress reviveProgress(int32_t type) const;
    int32_t heroTypeAtStarLevel(int32_t level) const;
    int32_t maxStarLevel() const;
    // True when both are 0, or when a hero has at least the quality and exactly the elite value.
    bool anyHeroAtQuality(int32_t quality, int32_t elite) const;
    // The star level reached its quality's cap (4, 6, 8, 10 for qualities 1 to 4).
    bool atQualityLevelCap(int32_t type) const;
    // The lobby allows one more star level (the cap of the lobby's level).
    bool lobbyAllowsLevelUp(int32_t type) const;
    // The highest star level a lobby or altar level allows: 3 at levels 1 and 2, else the level
    // + 1.
    static int32_t heroLevelCap(int32_t level);
    bool canBuyHero(int32_t type) const;
    // The yellow item and count the next point of the attribute (0 damage, 1 hit points) takes.
    HeroItemCount yellowPointItemCost(int32_t type, int32_t attribute) const;
    // The same for a hero of the type that holds points of the attribute; {0, 0} for a type
    // without a hero row.
    static HeroItemCount yellowPointItemAt(int32_t type, int32_t points);
    // The hero is held and its star level is above 6, or 6 with elite at quality 3.
    bool canAddYellowPoint(int32_t type) const;
    // The hero screens' upgrade kind of a held hero; kNoUpgrade for one not held.
    int32_t upgradeKind(int32_t type) const;
    // Whether the bag holds what the star step, the promotion or the beyond-god step takes;
    // when short and asked, noticeItem is set to the item and the bag notice opens. False,
    // without a notice, for a hero whose type has no row of that step.
    bool checkStarItems(int32_t type, bool notice);
    bool checkEliteItems(int32_t type, bool notice);
    bool checkBeyondGodItems(int32_t type, bool notice);
    // Whether a held hero may step beyond god: 0 ready, 1 top quality, 2 too few stars, 3 both
    // yellow-point levels below the hero's requirement.
    enum BeyondGodState : int32_t { kBeyondReady = 0, kTopQuality, kTooFewStars, kYellowShort };
    int32_t beyondGodState(int32_t type) const;
    // The beyond-god step may be taken now (state 0 and the item in the bag). With notice the
    // player is told why not: BeyondGodShortEvent, "beyong_star_not_enough" or the bag notice;
    // a hero at top quality gets no notice.
    bool checkBeyondGod(int32_t type, bool notice);
    // The beyond-god step of a quality (1 to 3): its meat cost (heroLevelValue) and its item
    // with the count (heroLevelCost); 0 and none outside. They read the hero table alone.
    static int32_t heroLevelValue(int32_t type, int32_t quality);
    static std::optional<HeroItemCount> heroLevelCost(int32_t type, int32_t quality);
    // The price of reliving all: with diamonds by the all-relives count in counter; with gold by
    // the gold-relives count, which counter then holds. Bounded: 400 diamonds at most, gold
    // saturates.
    int32_t relivePrice(int32_t type, bool payWithDiamonds, int32_t& counter) const;

    // Adding heroes: a new hero with the defaults (or the given fields) when the type is not
    // held. Nothing is sent.
    void addHero(int32_t type);
    void addHeroWith(int32_t type, int32_t quality, int32_t starLevel, bool elite);
    void addHeroWithSkill(int32_t type, int32_t quality, int32_t starLevel, int32_t skill,
                          bool elite);

    // Requests.
    // The purchase of a confirmed hero: nothing for a hero the shop does not offer through
    // goods of kind 8; at once for goods paid in souls; else with the meat the price asks, or
    // behind the exchange box for the shortfall. A hero the hero shop does not sell is a
    // programming error.
    void buyHero(int32_t goodsId, int32_t type, int32_t source);
    // The purchase request itself: the shop change, the souls or the meat paid and the hero
    // added (also the deferred purchase's handler).
    void requestBuyHero(int32_t goodsId, int32_t type, int32_t source);
    int32_t upgradeHero(int32_t type);
    int32_t upgradeStar(int32_t type);
    void doUpgradeStar(int32_t type);
    // 1 when the beyond-god step was sent or parked behind the exchange box; 0, silently, while
    // a step awaits the server's answer, and when the check fails (its notices told).
    int32_t tryBeyondGod(int32_t type);
    void doBeyondGod(int32_t type);
    int32_t promote(int32_t type);
    void doPromote(int32_t type);
    void addYellowPoint(int32_t type, int32_t attribute, int32_t option);
    void doAddYellowPoint(int32_t amount, int32_t resourceType, int32_t type, int32_t attribute,
                          int32_t option);
    void reliveAll(int32_t type, bool payWithDiamonds);
    void cancelDefend(int32_t type);
    // Re-rolls the skill of a held hero: mode 0 the plain reset, 1 the dear one. The server
    // answers with the new skill (HeroSkillResetEvent); an answer left out
    // AnswerWatch::kTimeoutSeconds is told as a failed reset ("reset_skill_error") and the
    // client's figures are brought from the server. Whether the request went out.
    bool resetSkill(int32_t type, int32_t mode);
    // The popup of the hero's next step; at the top, the notice "hero_reach_top". Nothing for a
    // hero not held.
    void openUpgradeScreen(int32_t type);
    // A battle's energy change of a held hero: a sum above 3 becomes full energy (4), one
    // below 0 becomes 0; posts HeroStateChangedEvent and HeroCooldownChangedEvent. A hero not
    // held changes nothing.
    void addEnergy(int32_t type, int32_t delta);
    void setDefenceSlot(tagHero& hero, int16_t value);

    // The revive timers, once a frame.
    void update(float dt) override;

    void setScreens(HeroScreens screens) { m_screens = std::move(screens); }
    const HeroScreens& screens() const { return m_screens; }
    const std::map<int32_t, tagHero>& heroes() const { return m_heroes; }
    bool heroesLoaded() const { return m_heroesLoaded; }
    // A beyond-god step was sent and its leap has not come yet. A leap left out
    // AnswerWatch::kTimeoutSeconds is given up and the silent server taken for a lost
    // connection (AnswerLostEvent ends the wait here too).
    bool leapPending() const { return m_leapAsked; }
    // A yellow point was sent and its answer has not come yet: no other point is paid or sent.
    // An answer left out AnswerWatch::kTimeoutSeconds ends the wait as a failed point does (its
    // notice, YellowPointAddedEvent), and what was paid for it is resynchronised.
    bool yellowPointPending() const;
    // The village view pauses the timers while it is not shown.
    void setTimersPaused(bool paused) { m_timersPaused = paused; }
    int32_t noticeItem = 0;
    // Whether the selected hero card's purchase requirements passed when last checked.
    bool canBuy = false;

private:
    void insertHero(const tagHero& hero);
    bool checkItems(const std::optional<HeroItemCount>& need, bool notice);
    bool holds(const std::optional<HeroItemCount>& need) const;
    void take(const std::optional<HeroItemCount>& need);
    // Parks the event behind the exchange box when the meat shortfall of cost can be priced;
    // whether it was parked.
    template <class E>
    bool parkForMeat(const E& event, int32_t cost);
    void showEffect(int32_t type, int32_t kind, int32_t value);
    void sendHeroType16(const char* name, int32_t type);

    void onLeap(const NetMsg& msg, int);
    void onRecoverEnergy(const NetMsg& msg, int);
    void onResetSkill(const NetMsg& msg, int);
    void onUpYellow(const NetMsg& msg, int);
    void onBuyHero(const GameEvent& event);
    void onUpgradeHero(const GameEvent& event);
    void onBeyondHero(const GameEvent& event);
    void onPromoteHero(const GameEvent& event);
    void onAddYellowPoint(const GameEvent& event);
    void onAnswerLost(const GameEvent& event);
    void subscribeAll(bool on);

    std::map<int32_t, tagHero> m_heroes;
    bool m_heroesLoaded = false;
    bool m_timersPaused = false;
    // A leap was asked for and neither came nor was given up. Kept here rather than read from
    // the door: the door may see the answer before this manager's handler does.
    bool m_leapAsked = false;
    HeroScreens m_screens;
};
