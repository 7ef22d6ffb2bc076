#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/data/AchievementRecord.h"
#include "game/data/AnswerEcho.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"

class NetMsg;
struct GameEvent;
struct VisitData;

// A player's figures as the profile reply gives them.
struct VisitProfile {
    uint32_t playerId = 0;
    uint16_t iconHeroType = 0;  // the hero type whose picture is the portrait
    std::string name;
    uint32_t reputation = 0;
    int32_t level = 0;
    uint32_t rank = 0;
    int32_t heroCount = 0;
    int32_t maxHeroStar = 0;
    int32_t instanceStars = 0;
    int16_t instanceProgress = 0;  // the furthest instance reached; 0 when none
    int32_t wins = 0;
    int32_t defences = 0;
    int32_t lobbyLevel = 0;
    uint32_t skinGoodsId = 0;  // the map skin; 0 or an unknown goods id: the default map
};

// What the game server tells about another player (or, on the HUD's ask, about the player
// himself): the last profile received with the progress of every achievement the client
// knows, and the visit of his village. It asks the two requests of a visit through the door
// (PlayerState::ask), keeps the profile for the profile popup and hands the village snapshot to
// the visit screen, which the village library installs (it enters the visit scene through the
// clouds). Created on first use (start-up is its first user) and kept until exit; it handles
// its two replies from construction to destruction. Main thread only.
class VisitStore : public f_singleton<VisitStore, static_instance_policy>,
                   public ClientStateHolder {
public:
    // Both requests: the header and the player id asked for.
    static constexpr uint32_t kRequestBytes = 12;
    // The profile reply's fixed part; 20-byte achievement records follow it.
    static constexpr uint32_t kProfileBytes = 92;
    static constexpr uint32_t kProfileRecordBytes = 20;
    // The player id that names nobody: nothing is asked for it.
    static constexpr uint32_t kNoPlayer = 0xFFFFFFFFu;

    VisitStore();
    ~VisitStore();

    // What shows a visited village: the village library enters the visit scene with it.
    using VisitScreen = std::function<void(const std::shared_ptr<VisitData>& data)>;
    void setVisitScreen(VisitScreen screen) { m_visitScreen = std::move(screen); }

    // Asks for the player's profile and village, unless the id is kNoPlayer or a visit is
    // already pending; the village reply then goes to the visit screen. Both replies are awaited
    // through the door: one left unanswered AnswerWatch::kTimeoutSeconds is a lost connection
    // (the lost-connection notice leads back to the login), and a session that went down ends
    // the wait too, so that a lost reply never blocks the visits that follow. A visit that could
    // not be sent stays pending until the resynchronisation its failed send asks for.
    void requestVisit(uint32_t playerId);
    // Asks for the player's profile alone (the HUD asks for the player's own), awaited as the
    // visit's profile is: the profile of another player than the one asked for is a misfit. False,
    // nothing awaited, for kNoPlayer or a request that could not go out.
    bool requestPlayerInfo(uint32_t playerId);

    // One fresh record per achievement of the table, in id order: step 0, the first step's
    // target, unlocked when the achievement is open to everyone.
    void initAchievements();
    // A (re)synchronisation starts: the records are made afresh and no visit is pending any
    // more, whatever reply was lost.
    void reset() override;

    // The record of an achievement id, or null.
    const AchievementRecord* findAchievement(int32_t id) const;
    const std::map<int32_t, AchievementRecord>& achievements() const { return m_achievements; }

    // The two replies; registered under "NET_SIS_visit_player_info" and
    // "NET_SIS_visit_other_player".
    void onPlayerInfo(const NetMsg& msg, int);
    void onOtherPlayer(const NetMsg& msg, int);

    // The last profile received; every field 0 (the name empty) before the first.
    const VisitProfile& profile() const { return m_profile; }
    // A visit is out and its village reply has neither come nor been given up.
    bool requestPending() const { return m_visitPending; }

private:
    bool askFor(const char* request, const char* answer, const char* what, uint32_t playerId,
                AnswerEcho echo = {});
    void onAnswerLost(const GameEvent& event);
    // Back to the state a profile without records gives: steps, progress and targets of
    // step 0, locked unless open to everyone.
    void resetRecords();
    // The message's count records, which the caller has checked lie inside it.
    void applyRecords(const NetMsg& msg, int32_t count);
    void applyOpenLimits();

    VisitProfile m_profile;
    std::map<int32_t, AchievementRecord> m_achievements;
    bool m_visitPending = false;
    VisitScreen m_visitScreen;
};
