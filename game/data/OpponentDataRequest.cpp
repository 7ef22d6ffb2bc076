/*
 * Loads a battle's opponent through a chain of answers. An opening request, or an instance answer
 * merely awaited, puts the load in Step::First; its answer leads to the player part, then heroes,
 * buildings, plants and animals, each handler storing its part in m_data and asking for the next.
 * m_step and m_firstAnswer decide which message counts, and others are ignored. A wait is held
 * either by PlayerState, with m_awaited naming the answer, or by m_watch, with m_awaited zero.
 * Success, refusal, misfit and lost answers all end in finish, which calls the handler; cancel
 * ends the load without calling it.
 */
#include "game/data/OpponentDataRequest.h"

#include <cstdlib>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/data/AwaitedAnswers.h"
#include "game/data/BattleVillageReader.h"
#include "game/data/OpponentDataEvents.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace {

// Serves twice: as the least size of a reply worth handing over, and as the whole size of the meat
// hill request, which carries no fields.
constexpr uint32_t kOpponentDataRequestHeaderBytes = 8;
constexpr size_t kNameOffset = 12;
// The name fills 12 to 43, so the level follows directly at 44.
constexpr size_t kNameBytes = 32;
constexpr size_t kRandomNameLetters = 6;
constexpr size_t kLoopSlots = 3;
// A slot is a 2-byte hero type, a 4-byte item id and a 4-byte count, packed without padding.
constexpr size_t kLoopSlotBytes = 10;
// The hero answer: the loop slots from 8, the hero count at 38, the heroes from 42.
constexpr size_t kHeroCountOffset = 8 + kLoopSlots * kLoopSlotBytes;
// The other part answers: the count at 8, the records from 12.
constexpr size_t kCountOffset = 8;
// The revenge refusals that tell the player why: 155, 156 and 157 are reasons 1 to 3.
constexpr uint32_t kFirstRevengeReason = 155;
constexpr uint32_t kLastRevengeReason = 157;

// Every reply is handed over once it holds its header: the handlers check the rest themselves,
// so that an awaited answer that is too short fails the load instead of leaving it waiting.
const NetSubscription<OpponentDataRequest> kReplies[] = {
    {"NET_SIS_get_enemy_data", &OpponentDataRequest::onEnemyData,
     NetMsgSize::atLeast(kOpponentDataRequestHeaderBytes)},
    {"NET_SIS_combat_inst", &OpponentDataRequest::onCombatInstance,
     NetMsgSize::atLeast(kOpponentDataRequestHeaderBytes)},
    {"NET_SIS_combat_meat_hill", &OpponentDataRequest::onCombatMeatHill,
     NetMsgSize::atLeast(kOpponentDataRequestHeaderBytes)},
    {"NET_SIS_combat_yinglingdian", &OpponentDataRequest::onCombatYinglingdian,
     NetMsgSize::atLeast(kOpponentDataRequestHeaderBytes)},
    {"NET_SIS_begin_contest", &OpponentDataRequest::onBeginContest,
     NetMsgSize::atLeast(kOpponentDataRequestHeaderBytes)},
    {"NET_SIS_revenge", &OpponentDataRequest::onRevenge,
     NetMsgSize::atLeast(kOpponentDataRequestHeaderBytes)},
    {"NET_SIS_get_enemy_player_data", &OpponentDataRequest::onPlayerPart,
     NetMsgSize::atLeast(kOpponentDataRequestHeaderBytes)},
    {"NET_SIS_get_enemy_player_hero_data", &OpponentDataRequest::onHeroPart,
     NetMsgSize::atLeast(kOpponentDataRequestHeaderBytes)},
    {"NET_SIS_get_enemy_player_building_data", &OpponentDataRequest::onBuildingPart,
     NetMsgSize::atLeast(kOpponentDataRequestHeaderBytes)},
    {"NET_SIS_enemy_plant_info", &OpponentDataRequest::onPlantPart,
     NetMsgSize::atLeast(kOpponentDataRequestHeaderBytes)},
    {"NET_SIS_enemy_animal_info", &OpponentDataRequest::onAnimalPart,
     NetMsgSize::atLeast(kOpponentDataRequestHeaderBytes)},
};

// What the waits of a load are called in the log.
constexpr const char* kLoadWait = "opponent load";

// The answer of each part request.
const char* partAnswer(uint32_t part) {
    // The default stands for the animal part, the only other one this file requests.
    switch (part) {
        case OpponentDataRequest::kPartPlayer: return "NET_SIS_get_enemy_player_data";
        case OpponentDataRequest::kPartHeroes: return "NET_SIS_get_enemy_player_hero_data";
        case OpponentDataRequest::kPartBuildings: return "NET_SIS_get_enemy_player_building_data";
        case OpponentDataRequest::kPartPlants: return "NET_SIS_enemy_plant_info";
        default: return "NET_SIS_enemy_animal_info";
    }
}

// Must match what writeChanges puts out, because the requests are sized with it before the list is
// written.
uint32_t changesBytes(const OpponentDataRequest::StorageChanges& changes) {
    return static_cast<uint32_t>(kChangePairBytes * changes.size());
}

}  // namespace

// The subscriptions last as long as the object, not just a load, so replies can arrive while
// nothing is pending; awaits turns those away.
OpponentDataRequest::OpponentDataRequest() : m_watch(kLoadWait, [this] { ownWaitEnded(); }) {
    NetDispatcher::instance()->setSubscribed(this, kReplies, true);
    GameEventBus::instance()->subscribe(AnswerLostEvent::kId, this,
                                        &OpponentDataRequest::onAnswerLost);
}

OpponentDataRequest::~OpponentDataRequest() {
    // Both subscriptions hold this object's address and must go before it does. A load still
    // pending ends here without its handler being called.
    GameEventBus::instance()->unsubscribe(AnswerLostEvent::kId, this,
                                          &OpponentDataRequest::onAnswerLost);
    NetDispatcher::instance()->setSubscribed(this, kReplies, false);
}

void OpponentDataRequest::searchPlayer(Handler handler, const StorageChanges& changes,
                                       uint32_t kind) {
    // An empty list is sent as a single pair of zeros, so this request carries at least one pair
    // after its 12 bytes.
    const StorageChanges sent = changes.empty() ? StorageChanges{{0, 0}} : changes;
    NetWriter request("NET_SIC_get_enemy_data", 12 + changesBytes(sent));
    request.u32At(8, kind);
    writeChanges(request, 12, sent);
    start(std::move(handler), "NET_SIS_get_enemy_data", &request);
}

// The id is written at 8 and the answer is matched on its own word at 8, so an answer about
// another instance does not pass for this one.
void OpponentDataRequest::combatInstance(Handler handler, uint32_t instanceId) {
    NetWriter request("NET_SIC_combat_inst", 12);
    request.u32At(8, instanceId);
    // The answer names the instance, which must be the one asked for.
    start(std::move(handler), "NET_SIS_combat_inst", &request, AnswerEcho::u32(8, instanceId));
}

void OpponentDataRequest::awaitInstance(Handler handler) {
    // Nothing is sent here, so PlayerState holds no wait for this answer; the null request makes
    // start arm the load's own watch instead.
    start(std::move(handler), "NET_SIS_combat_inst", nullptr);
}

void OpponentDataRequest::combatMeatHill(Handler handler) {
    const NetWriter request("NET_SIC_combat_meat_hill", kOpponentDataRequestHeaderBytes);
    start(std::move(handler), "NET_SIS_combat_meat_hill", &request);
}

void OpponentDataRequest::combatYinglingdian(Handler handler, uint32_t side, uint32_t repeat,
                                             const std::optional<StorageChanges>& changes) {
    // Without a list two zero words stand for it.
    const uint32_t listBytes = changes ? changesBytes(*changes) : 8;
    // No list gives 16 + 8 = 24 bytes, with the last 8 left unwritten. A list that is present but
    // empty adds no bytes, so the two cases differ in size.
    NetWriter request("NET_SIC_combat_yinglingdian", 16 + listBytes);
    request.u32At(8, side);
    request.u32At(12, repeat);
    if (changes) writeChanges(request, 16, *changes);
    // The answer names the side, which must be the one asked for.
    start(std::move(handler), "NET_SIS_combat_yinglingdian", &request, AnswerEcho::u32(8, side));
}

// The message order is the reverse of the parameters: the slot goes first at 8, the opponent's id
// second at 12.
void OpponentDataRequest::beginContest(Handler handler, uint32_t opponentId, uint32_t slot) {
    NetWriter request("NET_SIC_begin_contest", 16);
    request.u32At(8, slot);
    request.u32At(12, opponentId);
    start(std::move(handler), "NET_SIS_begin_contest", &request);
}

void OpponentDataRequest::revenge(Handler handler, uint32_t firstWord, tagDWORDTime time) {
    NetWriter request("NET_SIC_revenge", 16);
    request.u32At(8, firstWord);
    request.u32At(12, time.value());
    start(std::move(handler), "NET_SIS_revenge", &request);
}

// Only the handler goes. The step and the wait stay, so the remaining answers still run the chain
// to its end, and finish then records the result without calling anyone.
void OpponentDataRequest::dropHandler() {
    m_handler = nullptr;
}

// Ends the load at once and silently. A wait held by PlayerState is not withdrawn, but its late
// answer matches no step once the load is idle, and its loss is ignored because m_awaited is zero.
void OpponentDataRequest::cancel() {
    m_handler = nullptr;
    m_step = Step::Idle;
    m_lastResult = false;
    m_awaited = 0;
    m_watch.disarm();
}

void OpponentDataRequest::start(Handler handler, const char* firstAnswer, const NetWriter* request,
                                AnswerEcho echo) {
    // Both checks come before any member is changed. Loads share one m_data and one step, so a
    // second one would mix its parts with the first's.
    if (isBusy()) CC_TRAP("an opponent load started while one is pending");
    if (!handler) CC_TRAP("an opponent load started without a completion handler");
    m_handler = std::move(handler);
    // The info time outlives the reset: until a new player part is read, m_data keeps the one from
    // the last load that got that far.
    const tagDWORDTime infoTime = m_data.infoTime;
    m_data = OpponentData();
    m_data.infoTime = infoTime;
    m_step = Step::First;
    // Several kinds of load share Step::First, so the id of the expected answer is kept to tell
    // their replies apart.
    m_firstAnswer = messageId(firstAnswer);
    if (request) {
        ask(*request, firstAnswer, echo);
    } else {
        m_awaited = 0;
        m_watch.arm();
    }
}

void OpponentDataRequest::ask(const NetWriter& request, const char* answer, AnswerEcho echo) {
    // The watch may still be armed from awaitInstance, whose answer leads here through
    // requestPart. It must stop, or it could end the load while PlayerState holds the new wait.
    m_watch.disarm();
    m_awaited = messageId(answer);
    if (PlayerState::instance()->ask(request, answer, kLoadWait, nullptr, echo)) return;
    // Not sent: the session is treated as lost, and the load fails on the next frame, when the
    // watch sees it down.
    m_awaited = 0;
    // The handler is not called from here, so a caller of start still finds its load pending. With
    // m_awaited zero, onAnswerLost leaves the ending to the watch.
    AnswerWatch::loseSilentSession(kLoadWait);
    m_watch.arm();
}

// Reached for the two waits PlayerState does not hold: an instance answer awaited without a
// request, and a request that could not be sent.
void OpponentDataRequest::ownWaitEnded() {
    // The instance answer left out by a server that is still up: the door's rule for an
    // unanswered wait, the lost connection.
    AnswerWatch::loseSilentSession(kLoadWait);
    finish(false);
}

void OpponentDataRequest::onAnswerLost(const GameEvent& event) {
    // The event reports lost answers of other requests too, so only the one whose id this load
    // awaits may fail it. Zero means the load's own watch is in charge.
    if (!isBusy() || m_awaited == 0 ||
        static_cast<const AnswerLostEvent&>(event).answer != m_awaited)
        return;
    CCLog("opponent load: the wait for its answer ended unanswered; the load fails");
    finish(false);
}

// The later steps have one handler each, so the step alone identifies their answer. In Step::First
// the id decides as well: a revenge answer arriving during a contest load is ignored, though both
// belong to that step.
bool OpponentDataRequest::awaits(const NetMsg& msg, Step step) const {
    if (!isBusy() || m_step != step) return false;
    return step != Step::First || msg.id() == m_firstAnswer;
}

// Each part uses the same request, told apart by the word at 8, while the answers have separate
// names. The step moves on before the request goes out, so the answer finds its handler ready.
void OpponentDataRequest::requestPart(uint32_t part, Step next) {
    m_step = next;
    NetWriter request("NET_SIC_get_enemy_player_data", 12);
    request.u32At(8, part);
    ask(request, partAnswer(part));
}

void OpponentDataRequest::misfit(const NetMsg& msg, const char* what) {
    CCLog("opponent load: %s does not fit its message; the load fails", what);
    // Refused, so that the door ends its wait as one whose answer did not fit: the player is
    // told, and the account read again brings what the server did with the request.
    msg.refuse();
    // Comes last because the handler called by finish may start another load, and the refusal
    // concerns only the message of this one.
    finish(false);
}

void OpponentDataRequest::onEnemyData(const NetMsg& msg, int) {
    if (!awaits(msg, Step::First)) return;
    const NetReader r(msg);
    uint32_t result = 0;
    int32_t randPlayerId = 0;
    // Both words are read before the result is judged, so even a refusal must reach 16 bytes or it
    // counts as a misfit.
    if (!r.u32At(8, result) || !r.i32At(12, randPlayerId)) return misfit(msg, "the search answer");
    // A nonzero result is a proper answer saying no: the load fails, but the message is not
    // refused as a misfit would be.
    if (result != 0) return finish(false);
    m_data.randPlayerId = randPlayerId;
    requestPart(kPartPlayer, Step::Player);
}

void OpponentDataRequest::onCombatInstance(const NetMsg& msg, int) {
    if (!awaits(msg, Step::First)) return;
    const NetReader r(msg);
    uint32_t instanceId = 0, result = 0;
    // Here the instance id comes first and the result second, at 12, unlike in the search answer.
    if (!r.u32At(8, instanceId) || !r.u32At(12, result)) return misfit(msg, "the instance answer");
    if (result != 0) return finish(false);
    m_data.isInstance = true;
    m_data.instanceId = static_cast<int32_t>(instanceId);
    requestPart(kPartPlayer, Step::Player);
}

void OpponentDataRequest::onCombatMeatHill(const NetMsg& msg, int) {
    if (!awaits(msg, Step::First)) return;
    const NetReader r(msg);
    uint32_t instanceId = 0, result = 0;
    int32_t meat = 0;
    if (!r.u32At(8, instanceId) || !r.i32At(12, meat) || !r.u32At(16, result))
        return misfit(msg, "the meat hill answer");
    // The result is checked before the meat value is posted, so a refused battle changes no
    // record.
    if (result != 0) return finish(false);
    GameEventBus::instance()->post(
        InstanceRecordValueEvent(static_cast<int32_t>(instanceId), meat));
    m_data.isInstance = true;
    m_data.instanceId = static_cast<int32_t>(instanceId);
    requestPart(kPartPlayer, Step::Player);
}

void OpponentDataRequest::onCombatYinglingdian(const NetMsg& msg, int) {
    if (!awaits(msg, Step::First)) return;
    const NetReader r(msg);
    uint32_t side = 0, instanceId = 0, result = 0;
    if (!r.u32At(8, side) || !r.u32At(12, instanceId) || !r.u32At(16, result))
        return misfit(msg, "the yinglingdian answer");
    if (result != 0) return finish(false);
    // This battle counts as an instance as well; the side is stored in addition and comes from the
    // answer, not from the request.
    m_data.isInstance = true;
    m_data.instanceId = static_cast<int32_t>(instanceId);
    m_data.yinglingdianSide = static_cast<int32_t>(side);
    requestPart(kPartPlayer, Step::Player);
}

void OpponentDataRequest::onBeginContest(const NetMsg& msg, int) {
    if (!awaits(msg, Step::First)) return;
    const NetReader r(msg);
    uint32_t result = 0;
    // The result sits at 12; the word at 8 is not read.
    if (!r.u32At(12, result)) return misfit(msg, "the contest answer");
    if (result != 0) return finish(false);
    m_data.isContest = true;
    requestPart(kPartPlayer, Step::Player);
    // Posted only for an accepted contest, once the load has moved on to the player step.
    GameEventBus::instance()->post(ContestListResetEvent());
}

void OpponentDataRequest::onRevenge(const NetMsg& msg, int) {
    if (!awaits(msg, Step::First)) return;
    const NetReader r(msg);
    uint32_t result = 0;
    if (!r.u32At(8, result)) return misfit(msg, "the revenge answer");
    // For example, 156 gives 156 - 155 + 1 = reason 2. The event is posted before the load fails;
    // other nonzero results fail it without an event.
    if (result >= kFirstRevengeReason && result <= kLastRevengeReason)
        GameEventBus::instance()->post(
            BattleStartFailedEvent(static_cast<uint8_t>(result - kFirstRevengeReason + 1)));
    if (result != 0) return finish(false);
    requestPart(kPartPlayer, Step::Player);
}

void OpponentDataRequest::onPlayerPart(const NetMsg& msg, int) {
    if (!awaits(msg, Step::Player)) return;
    const NetReader r(msg);
    std::string name;
    int16_t level = 0;
    int32_t longInfo = 0, mapGoodsId = 0;
    uint8_t playerKind = 0;
    uint32_t infoTime = 0;
    // The fields are packed, so those after the playerKind byte at 50 lie at odd offsets, 51 and
    // 55. All are read into locals first, so a message cut short leaves m_data, including the kept
    // info time, as it was.
    if (!r.textAt(kNameOffset, kNameBytes, name) || !r.i16At(44, level) || !r.i32At(46, longInfo) ||
        !r.u8At(50, playerKind) || !r.u32At(51, infoTime) || !r.i32At(55, mapGoodsId))
        return misfit(msg, "the player part");
    // An opponent sent without a name gets six random lowercase letters, so the stored name is not
    // empty.
    if (name.empty())
        for (size_t i = 0; i < kRandomNameLetters; ++i)
            name.push_back(static_cast<char>('a' + std::rand() % 25));
    m_data.name = name;
    m_data.level = level;
    m_data.longInfo = longInfo;
    m_data.playerKind = playerKind;
    m_data.infoTime = tagDWORDTime::fromValue(infoTime);
    m_data.mapGoodsId = mapGoodsId;
    requestPart(kPartHeroes, Step::Heroes);
}

void OpponentDataRequest::onHeroPart(const NetMsg& msg, int) {
    if (!awaits(msg, Step::Heroes)) return;
    const NetReader r(msg);
    std::vector<tagHeroLoopItem> items;
    for (size_t slot = 0; slot < kLoopSlots; ++slot) {
        // The slots start at 8, 18 and 28. The last has its fields at 28, 30 and 34 and ends at
        // 38, where the hero count begins.
        const size_t at = kCountOffset + slot * kLoopSlotBytes;
        tagHeroLoopItem item;
        if (!r.i16At(at, item.heroType) || !r.i32At(at + 2, item.itemId) ||
            !r.i32At(at + 6, item.count))
            return misfit(msg, "the hero part");
        // A hero type of 0 marks an unused slot, which is left out, so the list can be shorter
        // than three and an item's index is not its slot number.
        if (item.heroType != 0) items.push_back(item);
    }
    if (!BattleVillageReader(r).readCountedRun(kHeroCountOffset, m_data.heroes, "the hero part"))
        return misfit(msg, "the hero part");
    // Added only after the heroes were read too, so a misfit in either half leaves no loop items
    // behind.
    m_data.heroLoopItems.insert(m_data.heroLoopItems.end(), items.begin(), items.end());
    requestPart(kPartBuildings, Step::Buildings);
}

void OpponentDataRequest::onBuildingPart(const NetMsg& msg, int) {
    if (!awaits(msg, Step::Buildings)) return;
    const NetReader r(msg);
    // A run that does not read ends the load here, so the plants are requested only after the
    // buildings are in place.
    if (!BattleVillageReader(r).readCountedRun(kCountOffset, m_data.buildings, "the building part"))
        return misfit(msg, "the building part");
    requestPart(kPartPlants, Step::Plants);
}

void OpponentDataRequest::onPlantPart(const NetMsg& msg, int) {
    if (!awaits(msg, Step::Plants)) return;
    const NetReader r(msg);
    if (!BattleVillageReader(r).readCountedRun(kCountOffset, m_data.plants, "the plant part"))
        return misfit(msg, "the plant part");
    requestPart(kPartAnimals, Step::Animals);
}

void OpponentDataRequest::onAnimalPart(const NetMsg& msg, int) {
    if (!awaits(msg, Step::Animals)) return;
    const NetReader r(msg);
    if (!BattleVillageReader(r).readCountedRun(kCountOffset, m_data.animals, "the animal part"))
        return misfit(msg, "the animal part");
    // The animals are the last part, so the data is complete only here and goes to the handler.
    finish(true);
}

void OpponentDataRequest::finish(bool success) {
    // The state is cleared and the result recorded before the handler runs; otherwise a load
    // started from inside it would trip the pending check in start, or have its new step and wait
    // wiped afterwards.
    m_step = Step::Idle;
    m_awaited = 0;
    m_watch.disarm();
    m_lastResult = success;
    // The handler may start the next load.
    const Handler handler = std::move(m_handler);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. This
    // happens before the call, so a handler set by a new load is kept.
    m_handler = nullptr;
    // Empty after dropHandler: the load still ends properly, and only m_lastResult tells how.
    if (!handler) return;
    // Success passes the loaded data and failure an empty optional, whatever the cause, so the
    // handler cannot tell a refusal from a lost answer.
    if (success)
        handler(m_data);
    else
        handler(std::nullopt);
}
