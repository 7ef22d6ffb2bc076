#pragma once
#include <cstdint>
#include <map>

#include "engine/core/CCObject.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

class NetMsg;
struct UpgradeSoldierType;

// The soldier research of the village: the research level of every soldier type and the one
// research that may run at a time. Starting one pays gold; it ends on the server clock (checked
// once a second) or at once for diamonds, and both are reported to the server. A research ends
// only while the research building (kind 13) stands at a level above 0. Main thread only.
class SoldierUpManager : public CCObject,
                         public f_singleton<SoldierUpManager, static_instance_policy>,
                         public ClientStateHolder {
public:
    // The job kind of a research in the finish-now events.
    static constexpr int32_t kFinishNowJob = 4;
    // The research message: start, researching type, then one i16 level per soldier type.
    static constexpr uint32_t kInfoBytes = 14 + 2 * 12;

    SoldierUpManager();
    ~SoldierUpManager() override;

    // Schedules the once-a-second check on the running director's scheduler, as the constructor
    // does: a manager that outlives its director (one per test) follows the next one this way.
    // Again on the same director it changes nothing.
    void scheduleOnDirector();

    // The research message of the login; false (nothing changed) when it is too short (logged).
    bool load(const NetMsg& msg);
    // Pays the next level of the type in gold and starts its research in the building.
    // Nothing happens while a research runs, for a type whose next level the table lacks
    // (logged) or when the gold is short.
    void start(int32_t type, int32_t buildingId);
    // Ends the running research at once for its diamond price; nothing when none runs or the
    // diamonds are short.
    void finishNow();
    // Back to the state before the first research message.
    void reset() override;

    // What a soldier type's research can do now, tested in this order.
    enum ResearchState {
        kLocked = 3,         // above the highest type the barracks unlocked
        kTopLevel = 4,       // fully researched
        kLabTooLow = 2,      // the next level needs a higher research building
        kCanResearch = 0,    // also: another type's research runs
        kUnderResearch = 1,  // this type's research runs
    };

    // The type's research level: 1 when the server named none.
    int32_t soldierLevel(int32_t type) const;
    // True when the type has no further level: its level is at or past the table's count
    // (levels the server sends beyond the table count as the top) or the table lacks it.
    bool isTopLevel(int32_t type) const;
    ResearchState researchState(int32_t type) const;
    bool researchRuns() const { return m_start != tagDWORDTime() && m_researching != -1; }
    // Launches the type's next level from the research panel: at once when the gold covers it,
    // else behind the exchange box (doUpgradeSoldierEvent {type, lab}); marks the menu refresh
    // pending. False, doing nothing, without a known research building, while a research runs,
    // when the type's state is not kCanResearch or when the exchange is refused.
    bool tryStartResearch(int32_t type);
    // Seconds until the running research ends, never below 0; 0 when none runs.
    int32_t remainingSeconds() const;
    // max(1, seconds left ^ 0.85 * 5 / 100).
    int32_t finishNowPrice() const;

    const std::map<int32_t, int32_t>& levels() const { return m_levels; }
    int32_t researching() const { return m_researching; }
    const tagDWORDTime& startTime() const { return m_start; }
    bool loaded() const { return m_loaded; }
    int32_t labId() const { return m_labId; }
    int32_t maxUnlockedType() const { return m_maxUnlockedType; }
    // The building whose menu a finished research refreshes: the research building.
    int32_t menuBuildingId() const { return m_labId; }

    // Set by the research panel before it opens the exchange box; the box posts
    // BuildingMenuRefreshEvent {menuBuildingId()} after a successful exchange and clears it
    // when it closes.
    uint8_t menuRefreshPending = 0;

    // The once-a-second check: a research whose time is up ends.
    void tick(float dt);

private:
    // The table's record of the running research when its next level exists, else null.
    const UpgradeSoldierType* runningRow() const;
    tagDWORDTime endTime(const UpgradeSoldierType& row) const;
    void sendEnd(int32_t diamonds, int32_t finishedWithDiamonds);
    void complete();
    void recomputeMaxUnlockedType();

    void onBuildingUpgraded(const GameEvent& event);
    void onDoUpgradeSoldier(const GameEvent& event);
    void onFinishNowResult(const GameEvent& event);
    void subscribeAll(bool on);

    std::map<int32_t, int32_t> m_levels;  // soldier type -> level; absent types are at 1
    int32_t m_researching = -1;
    tagDWORDTime m_start;
    bool m_loaded = false;
    int32_t m_labId = -1;
    int32_t m_maxUnlockedType = 0;
    bool m_brokenLogged = false;  // the running research without a next level was reported
};
