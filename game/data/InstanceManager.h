#pragma once
#include <cstdint>
#include <map>

#include "engine/core/CCObject.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

class NetMsg;
struct InstanceGroupRow;
struct InstanceRow;

// The progress of one stage: stars won and the loot it still holds. Once open it stays open.
struct InstanceProgress {
    const InstanceRow* row = nullptr;
    int32_t stars = 0;  // 0..3; 0 not won
    int32_t wood = 0;
    int32_t gold = 0;
    int32_t meat = 0;  // for a meat hill: today's hunt's remaining meat
    bool open = false;
    bool synced = false;  // the server has sent this record
};

// The progress of one group (chapter).
struct GroupProgress {
    const InstanceGroupRow* row = nullptr;
    bool open = false;
    bool awardReached = false;
};

// The player's campaign on the client: every stage's stars and remaining loot, which stages
// and groups are open, which group award is due, the battles left with their half-hour refill,
// and the switches and times of the meat hill, the yinglingdian mode and the contest. Filled by
// the game server's messages and the player record; tells the hub about changes through game
// events. Server data naming a stage or group the table lacks is logged and skipped. Rows point
// into InstanceData and stay valid until its next clear, which refreshRows or the next instance
// data follows.
// Main thread only.
class InstanceManager : public CCObject,
                        public f_singleton<InstanceManager, static_instance_policy>,
                        public ClientStateHolder {
public:
    // The battles the refill fills up to, and the seconds of one refill.
    static constexpr int32_t kFullBattles = 5;
    static constexpr int32_t kRefillSeconds = 1800;
    // The diamonds the hunt's paid opening costs, whatever the player's level.
    static constexpr int32_t kMeatHillOpenPrice = 380;

    InstanceManager();
    ~InstanceManager() override;

    // Schedules the refill check on the running director's scheduler, as the constructor does:
    // a manager that outlives its director (one per test) follows the next one this way.
    void scheduleOnDirector();

    const InstanceProgress* progressOf(int32_t id) const;
    const GroupProgress* groupOf(int32_t group) const;
    // Open without pre-stages, or when one pre-stage is open and won; a pre-stage that is not
    // tracked opens nothing.
    bool isOpen(int32_t id) const;
    // The stars of the group's open stages.
    int32_t starSum(int32_t group) const;
    // The hunt is closed, or its last time lies on another date than the server's today.
    bool isFreshHunt() const;
    // Seconds until the meat hill's or yinglingdian's window opens or closes, -1 when there is
    // nothing to count down (or no window within a week).
    int32_t secondsToMeatHillChange() const;
    int32_t secondsToYinglingdianChange() const;
    // A stage (flag 0) or the meat hill (flag 1) asked for: the battle starts or is offered.
    void tryEnterStage(int32_t id, int32_t meatHill);
    // The award of a group asked for: its box opens when it is reached and next.
    void claimGroupAward(int32_t group);
    // Back to the state before any login (the group table, the meat hill time and the contest
    // changes stay until the next instance data); posts ContestListResetEvent.
    void reset() override;
    // Every stage and group takes its row of the reloaded table afresh; one the table no longer
    // holds is dropped.
    void refreshRows();

    // The hub's requests. The contest list (NET_SIC_get_contest_data) and a change of contest
    // opponents (NET_SIC_contest_refresh, whose diamonds the server takes) wait for the list
    // through PlayerState::ask (left unanswered, the lost connection tells it); each list that
    // arrives keeps its count of changes and is posted as ContestDataEvent. False when a list is
    // awaited already or the request could not go out.
    bool requestContestData();
    bool changeContestOpponents();
    bool contestDataRequested() const;
    // The paid refresh (refresh) or opening of the meat hill, whose diamonds the server takes. The
    // server answers neither, so nothing waits: once the request went out the record keeps the
    // server's now as the refresh or opening time. False, nothing kept, when it could not go out.
    bool buyMeatHill(bool refresh);
    // The claims of the award box: a group's award (answered by NET_SIS_set_inst_group_award_id,
    // which names the next group: one naming another is a misfit) and the hunt's reward
    // (answered by NET_SIS_sys_meat_hill_reward_id), each waited for through PlayerState::ask.
    // False while that claim is awaited or when it could not go out.
    bool requestGroupAward(int32_t group);
    bool requestMeatHillReward();

    // The instance value of the player record.
    void setRecordValue(int32_t value) { m_recordValue = value; }
    int32_t recordValue() const { return m_recordValue; }

    bool loaded() const { return m_loaded; }
    int32_t battleCount() const { return m_battleCount; }
    const tagDWORDTime& lastRefillTime() const { return m_lastRefillTime; }
    const tagDWORDTime& meatHillTime() const { return m_meatHillTime; }
    bool roshanOpen() const { return m_roshanOpen; }
    bool yinglingdianOpen() const { return m_yinglingdianOpen; }
    bool contestOpen() const { return m_contestOpen; }
    void setContestOpen(bool open) { m_contestOpen = open; }
    bool awardPending() const { return m_awardPending; }
    int32_t awardGroupId() const { return m_awardGroupId; }
    int32_t contestRefreshCount() const { return m_contestRefreshCount; }
    void setContestRefreshCount(int32_t count) { m_contestRefreshCount = count; }
    const std::map<int32_t, InstanceProgress>& progress() const { return m_progress; }
    const std::map<int32_t, GroupProgress>& groups() const { return m_groups; }

    // The refill check, once a second.
    void refillCheck(float dt = 0);

private:
    void onInstanceData(const NetMsg& msg, int);
    void onInstanceInfo(const NetMsg& msg, int);
    void onMeatHillTime(const NetMsg& msg, int);
    void onMeatHillSwitch(const NetMsg& msg, int);
    void onYinglingdianSwitch(const NetMsg& msg, int);
    void onContestSwitch(const NetMsg& msg, int);
    void onMeatHillRewardId(const NetMsg& msg, int);
    void onGroupAwardId(const NetMsg& msg, int);
    void onContestData(const NetMsg& msg, int);
    void onBattleStarted(const GameEvent& event);
    void onBattleBought(const GameEvent& event);
    void onRecordValue(const GameEvent& event);
    void subscribeAll(bool on);

    // Opens what the stars open: the stages, then the groups and their awards.
    void openPasses();
    // The countdown of the meat hill's (or else the yinglingdian's) window.
    int32_t secondsToChange(bool open, bool meatHill) const;

    std::map<int32_t, InstanceProgress> m_progress;
    std::map<int32_t, GroupProgress> m_groups;
    bool m_loaded = false;
    tagDWORDTime m_meatHillTime;
    bool m_contestOpen = false;
    bool m_yinglingdianOpen = false;
    bool m_roshanOpen = false;
    tagDWORDTime m_lastRefillTime;
    int32_t m_battleCount = 0;
    bool m_awardPending = true;
    int32_t m_awardGroupId = 1;
    int32_t m_contestRefreshCount = 0;
    int32_t m_recordValue = 0;
    bool m_refillSent = false;  // a refill was sent and its period has not begun again
};
