#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "game/data/AchievementRecord.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"

class NetMsg;
struct GameEvent;

// The player's achievement progress: one record per achievement of the table, filled by the
// server's whole list and its changes, opened as the village grows, and the claim of a step's
// reward. It posts AchievementStateEvent (a record opened or changed), AchievementDoneEvent (a
// step newly claimable) and AchievementCountEvent (how many are claimable). Start-up makes it;
// it handles its two messages and BuildingUpgradedEvent from construction to destruction.
// Main thread only.
class AchievementManager : public f_singleton<AchievementManager, static_instance_policy>,
                           public ClientStateHolder {
public:
    // The whole list: its fixed part, then one row per achievement.
    static constexpr uint32_t kListBytes = 16;
    static constexpr uint32_t kListRowBytes = 20;
    // One changed achievement.
    static constexpr uint32_t kChangeBytes = 18;
    // The claim: the header and the achievement id.
    static constexpr uint32_t kClaimBytes = 12;
    // What a claim waits for: the change the server makes of the record.
    static constexpr char kChangeAnswer[] = "NET_SIS_Change_Achievement";

    AchievementManager();
    ~AchievementManager() override;

    // The two messages; registered under "NET_SIS_Send_Achievement_Data" and
    // "NET_SIS_Change_Achievement".
    void onAchievementData(const NetMsg& msg, int);
    void onAchievementChange(const NetMsg& msg, int);

    // Sends the claim of the record's current step; false, sending nothing, when the id has no
    // record, the record is finished, or the request could not be sent. The record waits for
    // the server's change of that achievement through PlayerState::ask (kChangeAnswer; a change
    // of another one meanwhile is news): a server that leaves it out is treated as a lost
    // connection.
    bool claim(int32_t id);

    // The record of an id, or null.
    const AchievementRecord* find(int32_t id) const;
    // Replaces the list's contents with the ids of the open records, in id order.
    void openIds(std::vector<int32_t>& ids) const;
    // Puts a record in place as the server's messages would leave it (the screens' tests).
    void setRecord(const AchievementRecord& record) { m_records[record.id] = record; }
    // Posts AchievementCountEvent with the number of open, unfinished records at their target.
    void postClaimableCount() const;

    // The player has read the list, or the HUD's full refresh put the mark of new achievements
    // down: every record open now is no longer new to him.
    void markOpenSeen();
    // Whether the player has read the list, or seen the mark put down, since the achievement
    // opened: its opening, told again by a new login's whole list, shows nothing new. What
    // another player read (an account switched on this device) is not his.
    bool openSeen(int32_t id) const;
    // Nothing read yet, as at the program's launch (a test's new launch in the same process).
    void forgetSeen() {
        m_seenOpen.clear();
        m_seenBy = 0;
    }

    // No record, before a new login; the next whole list rebuilds them. What the player has
    // read stays read.
    void reset() override { m_records.clear(); }

private:
    void onBuildingUpgraded(const GameEvent& event);
    // Opens each closed record whose condition now holds, posting AchievementStateEvent {1}.
    void updateOpenStates();
    // A fresh record for every achievement of the table.
    void resetRecords();

    std::map<int32_t, AchievementRecord> m_records;
    std::set<int32_t> m_seenOpen;  // ids open when the player last read the list
    uint32_t m_seenBy = 0;         // the player who read them
};
