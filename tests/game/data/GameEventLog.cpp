/*
 * Turns game events into text lines that tests can compare. One table, built on first use, maps
 * each event id to a line name and a function that writes the payload; the constructor, the
 * destructor and the event handler all read it. Constructing a log subscribes it to each id in the
 * table, a posted event then reaches onEvent, which appends one line, and destruction unsubscribes
 * the same ids. An event type without a table entry is not recorded at all, so a log shows only
 * what the table knows.
 */
#include "tests/game/data/GameEventLog.h"

#include <functional>
#include <map>

#include "game/data/HeroEvents.h"
#include "game/data/InstanceEvents.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/VillageEvents.h"

namespace {

using Format = std::function<std::string(const GameEvent&)>;

// Puts a space before each value, not between values, so the result can be appended straight to a
// name: {0, 1000, 250} gives " 0 1000 250" and an empty list gives an empty string. The braces at
// the call sites accept only fields that convert to int without narrowing; a 64-bit or unsigned
// field would need an explicit cast.
std::string join(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text += " " + std::to_string(v);
    return text;
}

// Makes one table row from a formatter written for the concrete event type E. The key comes from
// E::kId, so the id cannot drift from the type the formatter reads. Callers must spell out E,
// because it cannot be deduced from a lambda passed where a std::function is expected.
template <class E>
std::pair<GameEventId, std::pair<std::string, Format>> entry(
    const char* name, std::function<std::string(const E&)> f) {
    // The wrapper gives all rows one common signature by casting the base reference down to E. The
    // cast is unchecked and relies on the rule that an event carrying E::kId really is an E; the
    // lookup by id in onEvent upholds it. The formatter is captured by copy since the parameter f
    // is gone once this function returns.
    return {E::kId, {name, [f](const GameEvent& e) { return f(static_cast<const E&>(e)); }}};
}

// Holds the single list of recorded events. A function-local static is built at the first call and
// then shared by every log, so the references handed out stay valid between calls. To record
// another event, add a row here; subscribing and unsubscribing follow from it. Ids must differ,
// because a map built from a list keeps just one row per key and would drop the other silently.
// The names and the field order are what tests compare against, so changing either breaks their
// expected lines.
const std::map<GameEventId, std::pair<std::string, Format>>& formats() {
    static const std::map<GameEventId, std::pair<std::string, Format>> all = {
        entry<ResourceChangedEvent>("ResourceChanged",
                                    [](const ResourceChangedEvent& e) {
                                        // The order is type, cap, amount, with the cap ahead of
                                        // the amount: "ResourceChanged 0 1000 250" means type 0, a
                                        // cap of 1000 and an amount of 250.
                                        return join({e.type, e.cap, e.amount});
                                    }),
        entry<HarvestStateEvent>("HarvestState",
                                 [](const HarvestStateEvent& e) {
                                     // The object comes first, then its state, then the kind.
                                     return join({e.objectId, e.state, e.kind});
                                 }),
        entry<NoticeTextEvent>(
            "Notice", [](const NoticeTextEvent& e) { return " " + e.key + join({e.flag}); }),
        entry<OpenStoreEvent>("OpenStore", [](const OpenStoreEvent&) { return std::string(); }),
        entry<FinishNowRequestEvent>("FinishNowRequest",
                                     [](const FinishNowRequestEvent& e) {
                                         // The job kind precedes the target, the same
                                         // kind-then-object order that JobFinished uses.
                                         return join({e.jobKind, e.target});
                                     }),
        entry<DoUpgradeEvent>("DoUpgrade",
                              [](const DoUpgradeEvent& e) { return join({e.buildingId}); }),
        entry<StartHuntEvevt>("StartHunt",
                              [](const StartHuntEvevt& e) { return join({e.animalId}); }),
        entry<FloatingNumberEvent>("FloatingNumber",
                                   [](const FloatingNumberEvent& e) {
                                       // The amount leads and the object is third: "FloatingNumber
                                       // 4 3 1 3" reads as amount 4, kind 3, object 1, source 3.
                                       return join({e.amount, e.kind, e.objectId, e.source});
                                   }),
        entry<WorkerReleasedEvent>("WorkerReleased",
                                   [](const WorkerReleasedEvent& e) { return join({e.animalId}); }),
        entry<BuildingBusyEvent>("BuildingBusy",
                                 [](const BuildingBusyEvent& e) {
                                     // The busy field is written as a number, so a test can tell
                                     // the line that sets it from the line that clears it.
                                     return join({e.objectId, e.busy});
                                 }),
        entry<GroundItemsChangedEvent>(
            "GroundItemsChanged", [](const GroundItemsChangedEvent&) { return std::string(); }),
        entry<PlayerLevelExpEvent>("PlayerLevelExp",
                                   [](const PlayerLevelExpEvent& e) {
                                       return join({e.level, e.experience});
                                   }),
        entry<DataErrorEvent>("DataError", [](const DataErrorEvent&) { return std::string(); }),
        entry<AwardInfoEvent>("AwardInfo", [](const AwardInfoEvent&) { return std::string(); }),
        entry<HeroAddedEvent>("HeroAdded",
                              [](const HeroAddedEvent& e) {
                                  // Other hero rows write the hero type alone; this one adds the
                                  // event's value after it.
                                  return join({e.heroType, e.value});
                              }),
        entry<HeroStateChangedEvent>(
            "HeroState", [](const HeroStateChangedEvent& e) { return join({e.heroType}); }),
        entry<HeroCooldownChangedEvent>(
            "HeroCooldown", [](const HeroCooldownChangedEvent&) { return std::string(); }),
        entry<BeyondGodShortEvent>("BeyondGodShort",
                                   [](const BeyondGodShortEvent& e) { return join({e.heroType}); }),
        entry<HeroPromoteUnlockedEvent>(
            "PromoteUnlocked", [](const HeroPromoteUnlockedEvent&) { return std::string(); }),
        entry<HeroStarUpEvent>("StarUp",
                               [](const HeroStarUpEvent& e) { return join({e.heroType}); }),
        entry<HeroQualityUpEvent>("QualityUp",
                                  [](const HeroQualityUpEvent& e) { return join({e.heroType}); }),
        entry<HeroEliteUpEvent>("EliteUp",
                                [](const HeroEliteUpEvent& e) { return join({e.heroType}); }),
        entry<YellowPointAddedEvent>(
            "YellowAdded", [](const YellowPointAddedEvent& e) { return join({e.heroType}); }),
        entry<HeroSkillResetEvent>("SkillReset",
                                   [](const HeroSkillResetEvent& e) { return join({e.heroType}); }),
        entry<HeroDefenceSlotChangedEvent>("DefenceSlot",
                                           [](const HeroDefenceSlotChangedEvent& e) {
                                               // The new value is written before the old one, so a
                                               // change from 0 to 2 for hero type 101 ends in "101
                                               // 2 0".
                                               return join({e.heroType, e.newValue, e.oldValue});
                                           }),
        entry<DefenceHeroChangedEvent>("DefenceHero",
                                       [](const DefenceHeroChangedEvent& e) {
                                           // The building comes first and the hero second, unlike
                                           // the rows that begin with a hero type.
                                           return join({e.buildingId, e.heroId});
                                       }),
        entry<ItemsChangedEvent>("ItemsChanged",
                                 [](const ItemsChangedEvent&) { return std::string(); }),
        entry<StoreItemBoughtEvent>("StoreItemBought",
                                    [](const StoreItemBoughtEvent&) { return std::string(); }),
        entry<CombatSettledEvent>("CombatSettled",
                                  [](const CombatSettledEvent& e) { return join({e.result}); }),
        entry<RechargeEvent>("Recharge", [](const RechargeEvent& e) { return join({e.value}); }),
        entry<AccountInfoChangedEvent>(
            "AccountInfoChanged", [](const AccountInfoChangedEvent&) { return std::string(); }),
        entry<BuildingUpgradeStartedEvent>(
            "UpgradeStarted",
            [](const BuildingUpgradeStartedEvent& e) { return join({e.buildingId}); }),
        entry<BuilderCountChangedEvent>(
            "BuilderCount", [](const BuilderCountChangedEvent&) { return std::string(); }),
        entry<BuildingCreatedEvent>(
            "Created",
            [](const BuildingCreatedEvent& e) {
                // The building id stands fourth here, after kind, level and cell, whereas DoCreate
                // puts it first. Expected lines for the two events cannot be copied from one
                // another.
                return join({e.kind, e.level, e.cell, e.buildingId, e.variant});
            }),
        entry<BuildingUpgradeTimerAddedEvent>("TimerAdded",
                                              [](const BuildingUpgradeTimerAddedEvent& e) {
                                                  // The seconds come before the extra value, and
                                                  // TimerRemoved carries the building id alone.
                                                  return join({e.buildingId, e.seconds, e.value});
                                              }),
        entry<BuildingUpgradeTimerRemovedEvent>(
            "TimerRemoved",
            [](const BuildingUpgradeTimerRemovedEvent& e) { return join({e.buildingId}); }),
        entry<BuildingUpgradedEvent>("Upgraded",
                                     [](const BuildingUpgradedEvent& e) {
                                         return join({e.buildingId, e.variant});
                                     }),
        entry<DoCreateBuildingEvent>(
            "DoCreate",
            [](const DoCreateBuildingEvent& e) {
                // The order is building id, goods, kind, cell, variant. There is no level in this
                // payload, so it also has five numbers like Created but with other meanings.
                return join({e.buildingId, e.goods, e.kind, e.cell, e.variant});
            }),
        entry<ShopIdChangedEvent>("ShopIdChanged",
                                  [](const ShopIdChangedEvent& e) { return join({e.goods}); }),
        entry<WorkshopBoughtEvent>("WorkshopBought",
                                   [](const WorkshopBoughtEvent&) { return std::string(); }),
        entry<GroundItemBusyEvent>("ItemBusy",
                                   [](const GroundItemBusyEvent& e) {
                                       // A gathering yields two such lines for its item, "ItemBusy
                                       // 1 1" when it starts and "ItemBusy 1 0" when it ends.
                                       return join({e.itemId, e.busy});
                                   }),
        entry<GroundItemRemovedEvent>(
            "ItemRemoved", [](const GroundItemRemovedEvent& e) { return join({e.itemId}); }),
        entry<CollectPlant>("CollectPlant", [](const CollectPlant& e) { return join({e.itemId}); }),
        entry<DoCollectAfterBuyRes>("DoCollect",
                                    [](const DoCollectAfterBuyRes& e) { return join({e.itemId}); }),
        entry<JobFinishedEvent>("JobFinished",
                                [](const JobFinishedEvent& e) {
                                    // The kind comes before the object: "JobFinished 6 3" is a job
                                    // of kind 6 on object 3.
                                    return join({e.kind, e.objectId});
                                }),
        entry<SoldierResearchChangedEvent>(
            "ResearchChanged", [](const SoldierResearchChangedEvent&) { return std::string(); }),
        entry<SoldierResearchStartedEvent>(
            "ResearchStarted",
            [](const SoldierResearchStartedEvent& e) { return join({e.soldierType}); }),
        entry<SoldierResearchDoneEvent>(
            "ResearchDone",
            [](const SoldierResearchDoneEvent& e) { return join({e.soldierType}); }),
        entry<BuildingMenuRefreshEvent>(
            "MenuRefresh", [](const BuildingMenuRefreshEvent& e) { return join({e.buildingId}); }),
        entry<SoldiersChangedEvent>("SoldiersChanged",
                                    [](const SoldiersChangedEvent&) { return std::string(); }),
        entry<TreasureOpenedEvent>("TreasureOpened",
                                   [](const TreasureOpenedEvent& e) {
                                       return join({e.chestId, e.kind, e.value});
                                   }),
        entry<InstanceDataChangedEvent>(
            "InstanceData", [](const InstanceDataChangedEvent&) { return std::string(); }),
        entry<MeatHillChangedEvent>("MeatHill",
                                    [](const MeatHillChangedEvent&) { return std::string(); }),
        entry<TranscriptConfirmEvent>("TranscriptConfirm",
                                      [](const TranscriptConfirmEvent& e) {
                                          // The payload has the same shape as that of
                                          // TranscriptPrompt below, so only the name tells the two
                                          // lines apart.
                                          return join({e.instanceId, e.flag});
                                      }),
        entry<ShowTranscriptPromptEvent>("TranscriptPrompt",
                                         [](const ShowTranscriptPromptEvent& e) {
                                             return join({e.instanceId, e.flag});
                                         }),
        entry<ShowGroupAwardEvent>("GroupAward",
                                   [](const ShowGroupAwardEvent& e) { return join({e.group}); }),
        entry<InstanceGroupDetailEvent>("GroupDetail",
                                        [](const InstanceGroupDetailEvent& e) {
                                            // The show field is spelled out as 1 or 0 and stands
                                            // before the group: showing group 4 gives "GroupDetail
                                            // 1 4".
                                            return join({e.show ? 1 : 0, e.group});
                                        }),
        entry<OrnamentChangedEvent>("OrnamentChanged",
                                    [](const OrnamentChangedEvent& e) {
                                        return join({e.type, e.id, e.value});
                                    }),
        entry<OrnamentFlagChangedEvent>("OrnamentFlagChanged",
                                        [](const OrnamentFlagChangedEvent& e) {
                                            return join({e.buildingId, e.appearanceId});
                                        }),
        entry<OrnamentSoldEvent>("OrnamentSold",
                                 [](const OrnamentSoldEvent& e) { return join({e.buildingId}); }),
    };
    return all;
}

}  // namespace

// Registers this object's own address for every id in the table, so the log must stay where it was
// built; the deleted copy operations in the header keep to that. Events posted before construction
// are not recorded.
GameEventLog::GameEventLog() {
    for (const auto& f : formats())
        GameEventBus::instance()->subscribe(f.first, this, &GameEventLog::onEvent);
}

// Walks the same table with the same object and method as the constructor, so each subscription is
// matched by one removal. Without this the bus would be left with a pointer to a destroyed log.
GameEventLog::~GameEventLog() {
    for (const auto& f : formats())
        GameEventBus::instance()->unsubscribe(f.first, this, &GameEventLog::onEvent);
}

void GameEventLog::onEvent(const GameEvent& event) {
    // The lookup throws std::out_of_range for an id without a row. That cannot happen through the
    // bus, since the subscriptions come from this very table, but a direct call with another event
    // would throw.
    const auto& f = formats().at(event.id);
    // The payload brings its own leading space or is empty, so no separator is added. The event
    // becomes text here, and nothing refers to it after the handler returns.
    m_lines.push_back(f.first + f.second(event));
}

// Matches whole words from the start of a line, not bare prefixes. "HeroState" finds "HeroState
// 101", while "Hero" finds nothing there because an S follows it. The argument may include leading
// payload numbers: "ItemBusy 1" finds "ItemBusy 1 0" but not "ItemBusy 12 0".
std::vector<std::string> GameEventLog::named(const std::string& name) const {
    std::vector<std::string> out;
    // The comparison fails for a line shorter than the name, and the size test comes before the
    // index, so the character after the name is read only when there is one.
    for (const std::string& line : m_lines)
        if (line.compare(0, name.size(), name) == 0 &&
            (line.size() == name.size() || line[name.size()] == ' '))
            out.push_back(line);
    // The result holds copies, so a later clear() or new events leave it unchanged.
    return out;
}
