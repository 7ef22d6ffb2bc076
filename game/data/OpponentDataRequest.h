#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/data/AnswerEcho.h"
#include "game/data/BattleRecord.h"
#include "game/data/ResourceMgr.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/tagDWORDTime.h"

class NetMsg;
class NetWriter;

// Loads the opponent of a battle from the game server into one OpponentData: a start operation
// asks, through the door of the requests the player waits on (PlayerState::ask), the request
// that names the kind of battle; its first answer, then the five part answers (player, heroes,
// buildings, plants, animals), each asked the same way, fill the record, and the owner's
// completion handler gets a copy of it, or nothing when the server refused, an answer did not
// fit its message or a wait ended without its answer. A wait left unanswered, or whose answer
// did not fit, is the door's to tell (the lost-connection notice, whose new login brings the
// server's account, so that no search fee stays taken); the load ends on its AnswerLostEvent, which
// makes the request ready, so that the clouds that wait on it open. Only the first answer of the
// kind started and the answer of the part asked last are taken; any other is ignored. Shared
// between its owner and the callables the owner hands on; an owner that goes before the request
// calls cancel, or dropHandler when the load must go on for the others, so that its handler is
// never called. Handles its replies from construction to destruction. Main thread only.
class OpponentDataRequest {
public:
    // The completion handler: the record, or nothing when the load failed.
    using Handler = std::function<void(const std::optional<OpponentData>&)>;
    // The storage changes of a payment, in the order reported.
    using StorageChanges = ResourceChanges;

    // How long the request waits for each answer, in seconds of frame time.
    static constexpr float kTimeoutSeconds = AnswerWatch::kTimeoutSeconds;
    // The part numbers of NET_SIC_get_enemy_player_data, in the order asked.
    static constexpr uint32_t kPartPlayer = 1, kPartHeroes = 4, kPartBuildings = 2, kPartPlants = 8,
                              kPartAnimals = 5;

    OpponentDataRequest();
    ~OpponentDataRequest();
    OpponentDataRequest(const OpponentDataRequest&) = delete;
    OpponentDataRequest& operator=(const OpponentDataRequest&) = delete;

    // The start operations. Each requires that no request is pending: starting while busy is a
    // programming error and traps. Kind: 0 paid in gold from the hub, 1 in diamonds in battle.
    // The answer of an instance or a yinglingdian battle names the instance or the side asked
    // for: one naming another is a misfit, which ends the load's wait as one left unanswered.
    void searchPlayer(Handler handler, const StorageChanges& changes, uint32_t kind);
    void combatInstance(Handler handler, uint32_t instanceId);
    // Waits, without a request of its own, for the instance answer that the server sends after
    // another request (a new hero's first battle), then loads as combatInstance does. That first
    // wait is the request's own: unanswered after kTimeoutSeconds it ends as the door's do.
    void awaitInstance(Handler handler);
    void combatMeatHill(Handler handler);
    // Side 1 Scourge, 2 Sentinel; repeat 1 for the next opponent from the attack screen.
    void combatYinglingdian(Handler handler, uint32_t side, uint32_t repeat,
                            const std::optional<StorageChanges>& changes);
    void beginContest(Handler handler, uint32_t opponentId, uint32_t slot);
    void revenge(Handler handler, uint32_t firstWord, tagDWORDTime time);
    // The owner goes: the pending handler is dropped without a call and the request turns
    // idle, unsuccessful; answers that still come are ignored.
    void cancel();
    // The handler's owner goes while the load goes on for those who share the request (the
    // scene maker of a cloud transition): the load completes without a call.
    void dropHandler();

    bool isBusy() const { return m_step != Step::Idle; }
    bool isReady() const { return !isBusy(); }
    bool lastResult() const { return m_lastResult; }
    const OpponentData& data() const { return m_data; }

    // The replies, registered under their message names.
    void onAnswerLost(const GameEvent& event);
    void onEnemyData(const NetMsg& msg, int);
    void onCombatInstance(const NetMsg& msg, int);
    void onCombatMeatHill(const NetMsg& msg, int);
    void onCombatYinglingdian(const NetMsg& msg, int);
    void onBeginContest(const NetMsg& msg, int);
    void onRevenge(const NetMsg& msg, int);
    void onPlayerPart(const NetMsg& msg, int);
    void onHeroPart(const NetMsg& msg, int);
    void onBuildingPart(const NetMsg& msg, int);
    void onPlantPart(const NetMsg& msg, int);
    void onAnimalPart(const NetMsg& msg, int);

private:
    // What the request waits for.
    enum class Step { Idle, First, Player, Heroes, Buildings, Plants, Animals };

    // Asks the request when there is one, else waits for the first answer on its own; `echo`
    // is what the first answer says back of the request.
    void start(Handler handler, const char* firstAnswer, const NetWriter* request,
               AnswerEcho echo = {});
    // Asks through the door for the answer named that says back `echo`; a request that cannot
    // go out fails the load once the own watch has seen the session down.
    void ask(const NetWriter& request, const char* answer, AnswerEcho echo = {});
    bool awaits(const NetMsg& msg, Step step) const;
    void requestPart(uint32_t part, Step next);
    // The own wait ended: the session went down, or the server left the answer out.
    void ownWaitEnded();
    // An awaited answer that does not hold what its layout says: logged and refused, so that
    // the door tells the player; the load fails.
    void misfit(const NetMsg& msg, const char* what);
    void finish(bool success);

    OpponentData m_data;
    Handler m_handler;
    bool m_lastResult = false;
    Step m_step = Step::Idle;
    uint32_t m_firstAnswer = 0;  // the message id of the first answer of the kind started
    uint32_t m_awaited = 0;      // the message id of the answer the door waits for; 0 none
    // Armed while the load waits on its own: for an instance answer that it did not ask, or
    // after a request that could not go out.
    AnswerWatch m_watch;
};
