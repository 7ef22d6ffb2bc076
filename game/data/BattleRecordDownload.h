#pragma once
#include <cstdint>
#include <vector>

#include "game/data/BattleRecordSummary.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/ClientStateHolder.h"
#include "game/foundation/f_singleton.h"
#include "game/foundation/tagDWORDTime.h"

class NetMsg;

// The two lists of battle summaries the game server hands out: the defence list (attacks on the
// player's village, fetched once per run) and the attack list (the player's attacks saved as
// replays, fetched again after each save, later pages appended). The main HUD asks for both as
// it refreshes; the record list and the replay read them. Every change is posted:
// BattleRecordsChangedEvent (0 the defence list was replaced, 1 the attack list got its first
// page or its oldest entries were replaced) or ReplayDataReadyEvent (entries appended to an
// attack list that held some).
//
// A request changes the state flags only when it went out; an answer whose count does not fit
// its message is dropped (logged) and lets a later request ask again. Only an asked attack page
// is taken (an unasked one is logged and dropped), and the attack list keeps the newest
// kMaxAttackRecords summaries, as many as the server saves. A request waits for its answer
// AnswerWatch::kTimeoutSeconds at most: then the next refresh asks again. No screen waits on
// these fetches (the lists show what they hold), so nobody is told.
//
// The record list's requests go out here too: the deletion of a saved replay, and the fetch of a
// replay's village, which the player waits on (PlayerState::ask: left unanswered, the lost
// connection tells it). Each village that arrives is posted as ReplayVillageEvent. Main thread
// only.
class BattleRecordDownload : public f_singleton<BattleRecordDownload, static_instance_policy>,
                             public ClientStateHolder {
public:
    static constexpr int32_t kAttackRecords = 0;
    static constexpr int32_t kDefenceRecords = 1;
    // The most replays the server saves for a player: a longer attack list is broken or hostile,
    // and only its newest summaries are kept.
    static constexpr size_t kMaxAttackRecords = 10;
    // The defence list's state.
    enum DefenceState : uint8_t { kNeverAsked = 0, kAsked = 1, kAnswered = 2 };

    BattleRecordDownload();
    ~BattleRecordDownload() override;

    // kDefenceRecords asks for the defence list, any other value for the attack list; at most
    // one request is sent.
    void request(int32_t list);
    // After a replay was saved: the next attack-list request asks for the newer summaries.
    void markAttackRefresh() { m_attackRefresh = 1; }

    // A deleted replay leaves the attack list; false for an index outside it.
    bool eraseAttackRecord(size_t index);
    // A revenge started: the defence summary is marked; false for an index outside the list.
    bool markRevenged(size_t index);
    // Deletes the saved replay at the index: NET_SIC_save_attack_process (0, its battle time) is
    // sent, the summary leaves the attack list and BattleRecordsChangedEvent(1) is posted. False,
    // nothing changed, for an index outside the list or a request that could not go out.
    bool deleteAttackRecord(size_t index);
    // Asks for the village of the summary at the index of the attack list (attack) or of the
    // defence list: NET_SIC_get_attack_process_build or NET_SIC_combat_process_build with its
    // battle time, through PlayerState::ask. False for an index outside the list, while a fetch
    // of that list is awaited, or when the request could not go out.
    bool fetchReplay(size_t index, bool attack);
    // The name of the answer a fetch of the list waits for.
    static const char* replayAnswer(bool attack);

    const std::vector<BattleRecordSummary>& defenceRecords() const { return m_defence; }
    const std::vector<BattleRecordSummary>& attackRecords() const { return m_attack; }
    uint8_t defenceState() const { return m_defenceState; }
    uint8_t attackPending() const { return m_attackWatch.armed() ? 1 : 0; }
    uint8_t attackRefresh() const { return m_attackRefresh; }
    const tagDWORDTime& lastAttackTime() const { return m_lastAttackTime; }

    // Both lists empty, nothing asked, the attack list due for a refresh.
    void reset() override;

private:
    void onDefence(const NetMsg& msg, int);
    void onAttack(const NetMsg& msg, int);
    void onDefenceVillage(const NetMsg& msg, int);
    void onAttackVillage(const NetMsg& msg, int);
    static void postVillage(const NetMsg& msg, bool attack);
    void subscribeAll(bool on);

    std::vector<BattleRecordSummary> m_defence;  // in the server's order
    std::vector<BattleRecordSummary> m_attack;   // in arrival order
    uint8_t m_defenceState = kNeverAsked;
    AnswerWatch m_defenceWatch;  // armed while the defence list is asked
    AnswerWatch m_attackWatch;   // armed while an attack page is asked
    uint8_t m_attackRefresh = 1;
    tagDWORDTime m_lastAttackTime;
};
