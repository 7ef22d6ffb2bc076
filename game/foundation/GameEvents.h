#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "game/foundation/GameEvent.h"

// The game events that the client state posts and handles, each a record with its id first and
// its payload after it. Every type holds its id in a static dealt out by nextGameEventId; the
// deferred actions among them (DoUpgradeEvent, DoCreateBuildingEvent, StartHuntEvevt and the
// others an IEventCache keeps) are copied whole and posted later.

struct BuildingMovedEvent : GameEvent {
    static const GameEventId kId;
    BuildingMovedEvent(int32_t building, int32_t c)
        : GameEvent{kId}, buildingId(building), cell(c) {}
    int32_t buildingId;
    int32_t cell;
};

struct BuildingUpgradedEvent : GameEvent {
    static const GameEventId kId;
    BuildingUpgradedEvent(int32_t building, int32_t v)
        : GameEvent{kId}, buildingId(building), variant(v) {}
    int32_t buildingId;
    int32_t variant;
};

// A resource total changed: its type (0 gold, 1 wood, 2 meat, 3 diamonds), its capacity (-1 for
// diamonds) and the amount now held.
struct ResourceChangedEvent : GameEvent {
    static const GameEventId kId;
    ResourceChangedEvent(int32_t t, int32_t c, int32_t a)
        : GameEvent{kId}, type(t), cap(c), amount(a) {}
    int32_t type;
    int32_t cap;
    int32_t amount;
};

// A producer or animal became ripe (state 0) or was harvested (state 1); kind is the resource.
struct HarvestStateEvent : GameEvent {
    static const GameEventId kId;
    HarvestStateEvent(int32_t object, int32_t s, int32_t k)
        : GameEvent{kId}, objectId(object), state(s), kind(k) {}
    int32_t objectId;
    int32_t state;
    int32_t kind;
};

// The answer of the finish-now box: paid 0 when the player declined.
struct FinishNowResultEvent : GameEvent {
    static const GameEventId kId;
    FinishNowResultEvent(int32_t object, int32_t p, int32_t job)
        : GameEvent{kId}, objectId(object), paid(p), jobKind(job) {}
    int32_t objectId;
    int32_t paid;
    int32_t jobKind;
};

struct WorkerReleasedEvent : GameEvent {
    static const GameEventId kId;
    explicit WorkerReleasedEvent(int32_t animal) : GameEvent{kId}, animalId(animal) {}
    int32_t animalId;
};

struct BuildingBusyEvent : GameEvent {
    static const GameEventId kId;
    BuildingBusyEvent(int32_t object, int32_t b) : GameEvent{kId}, objectId(object), busy(b) {}
    int32_t objectId;
    int32_t busy;
};

// The number of idle workers changed.
struct GroundItemsChangedEvent : GameEvent {
    static const GameEventId kId;
    GroundItemsChangedEvent() : GameEvent{kId} {}
};

// The answer of the resource exchange box: ok non-zero when the shortfall was bought.
struct ExchangeResultEvent : GameEvent {
    static const GameEventId kId;
    explicit ExchangeResultEvent(int32_t o) : GameEvent{kId}, ok(o) {}
    int32_t ok;
};

struct SearchBattlerEvent : GameEvent {
    static const GameEventId kId;
    explicit SearchBattlerEvent(int32_t v) : GameEvent{kId}, value(v) {}
    int32_t value;
};

struct DoUpgradeEvent : GameEvent {
    static const GameEventId kId;
    explicit DoUpgradeEvent(int32_t building) : GameEvent{kId}, buildingId(building) {}
    int32_t buildingId;
};

struct DoCreateBuildingEvent : GameEvent {
    static const GameEventId kId;
    DoCreateBuildingEvent(int32_t building, int32_t g, int32_t k, int32_t c, int32_t v)
        : GameEvent{kId}, buildingId(building), goods(g), kind(k), cell(c), variant(v) {}
    int32_t buildingId;
    int32_t goods;
    int32_t kind;
    int32_t cell;
    int32_t variant;
};

struct DoBuyHeroEvent : GameEvent {
    static const GameEventId kId;
    DoBuyHeroEvent(int32_t a, int32_t b, int32_t c) : GameEvent{kId}, values{a, b, c} {}
    int32_t values[3];
};

struct HeroAddedEvent : GameEvent {
    static const GameEventId kId;
    HeroAddedEvent(int32_t type, int32_t v) : GameEvent{kId}, heroType(type), value(v) {}
    int32_t heroType;
    int32_t value;
};

// Asks the player whether to finish the earliest running job at once (job kind 1 building, 2
// animal, 6 ground item; target its object).
struct FinishNowRequestEvent : GameEvent {
    static const GameEventId kId;
    FinishNowRequestEvent(int32_t job, int32_t t) : GameEvent{kId}, jobKind(job), target(t) {}
    int32_t jobKind;
    int32_t target;
};

struct JobFinishedEvent : GameEvent {
    static const GameEventId kId;
    JobFinishedEvent(int32_t k, int32_t object) : GameEvent{kId}, kind(k), objectId(object) {}
    int32_t kind;
    int32_t objectId;
};

struct StartHuntEvevt : GameEvent {
    static const GameEventId kId;
    explicit StartHuntEvevt(int32_t animal) : GameEvent{kId}, animalId(animal) {}
    int32_t animalId;
};

// A short notice: the string-table key of its text (or the text itself once formatted) and a
// flag (1 a success notice).
struct NoticeTextEvent : GameEvent {
    static const GameEventId kId;
    NoticeTextEvent(std::string k, int32_t f) : GameEvent{kId}, key(std::move(k)), flag(f) {}
    std::string key;
    int32_t flag;
};

struct doUpgradeSoldierEvent : GameEvent {
    static const GameEventId kId;
    doUpgradeSoldierEvent(int32_t type, int32_t s) : GameEvent{kId}, soldierType(type), slot(s) {}
    int32_t soldierType;
    int32_t slot;
};

struct UpgradeHero : GameEvent {
    static const GameEventId kId;
    explicit UpgradeHero(int32_t hero) : GameEvent{kId}, heroId(hero) {}
    int32_t heroId;
};

struct PlayerLevelExpEvent : GameEvent {
    static const GameEventId kId;
    PlayerLevelExpEvent(int32_t l, int32_t e) : GameEvent{kId}, level(l), experience(e) {}
    int32_t level;
    int32_t experience;
};

struct CollectPlant : GameEvent {
    static const GameEventId kId;
    explicit CollectPlant(int32_t item) : GameEvent{kId}, itemId(item) {}
    int32_t itemId;
};

struct DoCollectAfterBuyRes : GameEvent {
    static const GameEventId kId;
    explicit DoCollectAfterBuyRes(int32_t item) : GameEvent{kId}, itemId(item) {}
    int32_t itemId;
};

// A number that floats up from an object: the amount, the resource kind, the object and its
// sort (1 building, 2 animal).
struct FloatingNumberEvent : GameEvent {
    static const GameEventId kId;
    FloatingNumberEvent(int32_t a, int32_t k, int32_t object, int32_t s)
        : GameEvent{kId}, amount(a), kind(k), objectId(object), source(s) {}
    int32_t amount;
    int32_t kind;
    int32_t objectId;
    int32_t source;
};

struct ShopIdChangedEvent : GameEvent {
    static const GameEventId kId;
    explicit ShopIdChangedEvent(int32_t g) : GameEvent{kId}, goods(g) {}
    int32_t goods;
};

struct OpenStoreEvent : GameEvent {
    static const GameEventId kId;
    OpenStoreEvent() : GameEvent{kId} {}
};

struct DoComposeItemAfterExchange : GameEvent {
    static const GameEventId kId;
    explicit DoComposeItemAfterExchange(int32_t item) : GameEvent{kId}, itemId(item) {}
    int32_t itemId;
};

struct DoBeyondHero : GameEvent {
    static const GameEventId kId;
    explicit DoBeyondHero(int32_t hero) : GameEvent{kId}, heroId(hero) {}
    int32_t heroId;
};

struct DoPromoteHero : GameEvent {
    static const GameEventId kId;
    explicit DoPromoteHero(int32_t hero) : GameEvent{kId}, heroId(hero) {}
    int32_t heroId;
};

struct AccountInfoChangedEvent : GameEvent {
    static const GameEventId kId;
    AccountInfoChangedEvent() : GameEvent{kId} {}
};

struct AwardInfoEvent : GameEvent {
    static const GameEventId kId;
    AwardInfoEvent() : GameEvent{kId} {}
};

struct DataErrorEvent : GameEvent {
    static const GameEventId kId;
    DataErrorEvent() : GameEvent{kId} {}
};

// The first name change and its lucky draw are done: the guide records it.
struct GuideProgressEvent : GameEvent {
    static const GameEventId kId;
    GuideProgressEvent() : GameEvent{kId} {}
};

// The fight of a campaign battle (not a yinglingdian one) began.
struct InstanceBattleStartedEvent : GameEvent {
    static const GameEventId kId;
    InstanceBattleStartedEvent() : GameEvent{kId} {}
};

struct CombatSettledEvent : GameEvent {
    static const GameEventId kId;
    explicit CombatSettledEvent(int32_t r) : GameEvent{kId}, result(r) {}
    int32_t result;
};

struct RechargeEvent : GameEvent {
    static const GameEventId kId;
    explicit RechargeEvent(int32_t v) : GameEvent{kId}, value(v) {}
    int32_t value;
};

struct DoAddYellowPoint : GameEvent {
    static const GameEventId kId;
    DoAddYellowPoint(int32_t a, int32_t b, int32_t c, int32_t d)
        : GameEvent{kId}, values{a, b, c, d} {}
    int32_t values[4];
};

// The buildings the player may still build: resource buildings, other buildings, and a third
// value the main HUD posts as 0.
struct BuildableStateEvent : GameEvent {
    static const GameEventId kId;
    BuildableStateEvent(int32_t a, int32_t b, int32_t c = 0)
        : GameEvent{kId}, valueA(a), valueB(b), valueC(c) {}
    int32_t valueA;
    int32_t valueB;
    int32_t valueC;
};

// One more workshop was bought in the store.
struct WorkshopBoughtEvent : GameEvent {
    static const GameEventId kId;
    WorkshopBoughtEvent() : GameEvent{kId} {}
};

// A building's upgrade or construction started.
struct BuildingUpgradeStartedEvent : GameEvent {
    static const GameEventId kId;
    explicit BuildingUpgradeStartedEvent(int32_t building) : GameEvent{kId}, buildingId(building) {}
    int32_t buildingId;
};

// The number of running upgrades (and so of busy builders) changed.
struct BuilderCountChangedEvent : GameEvent {
    static const GameEventId kId;
    BuilderCountChangedEvent() : GameEvent{kId} {}
};

struct BuildingCreatedEvent : GameEvent {
    static const GameEventId kId;
    BuildingCreatedEvent(int32_t k, int32_t l, int32_t c, int32_t building, int32_t v)
        : GameEvent{kId}, kind(k), level(l), cell(c), buildingId(building), variant(v) {}
    int32_t kind;
    int32_t level;
    int32_t cell;
    int32_t buildingId;
    int32_t variant;
};

// An upgrade timer was added: the building, the upgrade's duration in seconds and a value the
// timer views read (0 from the upgrade timers).
struct BuildingUpgradeTimerAddedEvent : GameEvent {
    static const GameEventId kId;
    BuildingUpgradeTimerAddedEvent(int32_t building, int32_t s, int32_t v)
        : GameEvent{kId}, buildingId(building), seconds(s), value(v) {}
    int32_t buildingId;
    int32_t seconds;
    int32_t value;
};

struct BuildingUpgradeTimerRemovedEvent : GameEvent {
    static const GameEventId kId;
    explicit BuildingUpgradeTimerRemovedEvent(int32_t building)
        : GameEvent{kId}, buildingId(building) {}
    int32_t buildingId;
};

// The village view placed a ground item on a cell.
struct GroundItemAssignEvent : GameEvent {
    static const GameEventId kId;
    GroundItemAssignEvent(int32_t item, int32_t c) : GameEvent{kId}, itemId(item), cell(c) {}
    int32_t itemId;
    int32_t cell;
};

struct GroundItemBusyEvent : GameEvent {
    static const GameEventId kId;
    GroundItemBusyEvent(int32_t item, int32_t b) : GameEvent{kId}, itemId(item), busy(b) {}
    int32_t itemId;
    int32_t busy;
};

struct GroundItemRemovedEvent : GameEvent {
    static const GameEventId kId;
    explicit GroundItemRemovedEvent(int32_t item) : GameEvent{kId}, itemId(item) {}
    int32_t itemId;
};

// A hero's rest points changed.
struct HeroCooldownChangedEvent : GameEvent {
    static const GameEventId kId;
    HeroCooldownChangedEvent() : GameEvent{kId} {}
};

// A two-button message box was answered: ok 1 for its OK button; the box's tag, and the box
// itself, so that whoever opened it can tell its answer from that of another box of the tag.
struct MsgboxResultEvent : GameEvent {
    static const GameEventId kId;
    MsgboxResultEvent(uint8_t o, int32_t t, const void* b = nullptr)
        : GameEvent{kId}, ok(o), tag(t), box(b) {}
    uint8_t ok;
    int32_t tag;
    const void* box;  // only compared, never followed
};

// A one-button message box was answered; the box's tag.
struct MsgboxExResultEvent : GameEvent {
    static const GameEventId kId;
    explicit MsgboxExResultEvent(int32_t t) : GameEvent{kId}, tag(t) {}
    int32_t tag;
};

// The research building or the unlocked soldier types changed.
struct SoldierResearchChangedEvent : GameEvent {
    static const GameEventId kId;
    SoldierResearchChangedEvent() : GameEvent{kId} {}
};

struct SoldierResearchStartedEvent : GameEvent {
    static const GameEventId kId;
    explicit SoldierResearchStartedEvent(int32_t type) : GameEvent{kId}, soldierType(type) {}
    int32_t soldierType;
};

struct SoldierResearchDoneEvent : GameEvent {
    static const GameEventId kId;
    explicit SoldierResearchDoneEvent(int32_t type) : GameEvent{kId}, soldierType(type) {}
    int32_t soldierType;
};

// The answer of the upgrade-cancel box: ok 1 for its OK button; the box's tag.
struct CancelUpgradeResultEvent : GameEvent {
    static const GameEventId kId;
    CancelUpgradeResultEvent(uint8_t o, int32_t t) : GameEvent{kId}, ok(o), tag(t) {}
    uint8_t ok;
    int32_t tag;
};

// The context menu of the building is rebuilt.
struct BuildingMenuRefreshEvent : GameEvent {
    static const GameEventId kId;
    explicit BuildingMenuRefreshEvent(int32_t building) : GameEvent{kId}, buildingId(building) {}
    int32_t buildingId;
};

// Soldier capacity, unlocked slots or research levels changed.
struct SoldiersChangedEvent : GameEvent {
    static const GameEventId kId;
    SoldiersChangedEvent() : GameEvent{kId} {}
};

// The player chose to open a treasure chest.
struct GambleTreasureEvent : GameEvent {
    static const GameEventId kId;
    explicit GambleTreasureEvent(int32_t chest) : GameEvent{kId}, chestId(chest) {}
    int32_t chestId;
};

// A chest left the map: its id, its kind (0 free, 1 silver, 2 gold) and the treasure row it
// gave (-1 when declined).
struct TreasureOpenedEvent : GameEvent {
    static const GameEventId kId;
    TreasureOpenedEvent(int32_t chest, int32_t k, int32_t v)
        : GameEvent{kId}, chestId(chest), kind(k), value(v) {}
    int32_t chestId;
    int32_t kind;
    int32_t value;
};

// The events the main HUD reads from the other screens and the client state.

// The player's display name changed.
struct PlayerNameChangedEvent : GameEvent {
    static const GameEventId kId;
    PlayerNameChangedEvent() : GameEvent{kId} {}
};

// An achievement was newly unlocked (flag 1: the lists are rebuilt) or its record changed
// (flag 0: its row is refreshed).
struct AchievementStateEvent : GameEvent {
    static const GameEventId kId;
    AchievementStateEvent(uint8_t f, int32_t achievement)
        : GameEvent{kId}, flag(f), achievementId(achievement) {}
    uint8_t flag;
    int32_t achievementId;
};

// A ranking list arrived: the general one, or the contest's.
struct RankListEvent : GameEvent {
    static const GameEventId kId;
    RankListEvent() : GameEvent{kId} {}
};
struct ContestRankEvent : GameEvent {
    static const GameEventId kId;
    ContestRankEvent() : GameEvent{kId} {}
};

// An achievement row's hint was chosen: the achievement list closes.
struct AchievementListCloseEvent : GameEvent {
    static const GameEventId kId;
    AchievementListCloseEvent() : GameEvent{kId} {}
};

// An achievement reached a new step.
struct AchievementDoneEvent : GameEvent {
    static const GameEventId kId;
    explicit AchievementDoneEvent(int32_t achievement)
        : GameEvent{kId}, achievementId(achievement) {}
    int32_t achievementId;
};

// How many achievements are ready to claim.
struct AchievementCountEvent : GameEvent {
    static const GameEventId kId;
    explicit AchievementCountEvent(int32_t c) : GameEvent{kId}, count(c) {}
    int32_t count;
};

// The social screens' unread count may have changed.
struct SocialBadgeEvent : GameEvent {
    static const GameEventId kId;
    SocialBadgeEvent() : GameEvent{kId} {}
};

// A battle record list changed: ok 0 the defence list was replaced, 1 the attack list got its
// first page or lost an entry.
struct BattleRecordsChangedEvent : GameEvent {
    static const GameEventId kId;
    explicit BattleRecordsChangedEvent(uint8_t o) : GameEvent{kId}, ok(o) {}
    uint8_t ok;
};

// Summaries were appended to an attack list that already held some.
struct ReplayDataReadyEvent : GameEvent {
    static const GameEventId kId;
    ReplayDataReadyEvent() : GameEvent{kId} {}
};

// The contest reward was taken.
struct ContestRewardTakenEvent : GameEvent {
    static const GameEventId kId;
    ContestRewardTakenEvent() : GameEvent{kId} {}
};

// The battle hub is about to show: it refreshes its pages.
struct BattleHubRefreshEvent : GameEvent {
    static const GameEventId kId;
    BattleHubRefreshEvent() : GameEvent{kId} {}
};

// The land preview ended: a new placement or hero offer took the map, or the HUD made no choice.
struct PickBuildingModeEndEvent : GameEvent {
    static const GameEventId kId;
    PickBuildingModeEndEvent() : GameEvent{kId} {}
};

// The store's offers changed (first purchase, month card).
struct StoreRefreshEvent : GameEvent {
    static const GameEventId kId;
    StoreRefreshEvent() : GameEvent{kId} {}
};

// The store is to mark the diamond pack that brings the recharged diamonds to the amount
// (show set), or to forget such a mark (show clear).
struct RechargeHintEvent : GameEvent {
    static const GameEventId kId;
    RechargeHintEvent(uint8_t s, int32_t a) : GameEvent{kId}, show(s), amount(a) {}
    uint8_t show;
    int32_t amount;
};
