/*
 * Asks the server for a player's profile and village and takes in the two replies. A visit sends
 * both requests and sets the pending flag; the village reply, its loss or a reset clears it, and a
 * village reply that finds no visit pending is dropped. A profile reply is taken with or without a
 * visit: it overwrites the stored profile and then rebuilds the achievement records. The records
 * must have been made by initAchievements() or reset() beforehand, since a reply updates those in
 * the map and adds none.
 */
#include "game/data/VisitStore.h"

#include <vector>

#include "engine/core/CCCommon.h"
#include "game/data/AchievementData.h"
#include "game/data/AwaitedAnswers.h"
#include "game/data/OwnInfoReceivedEvent.h"
#include "game/data/PlayerState.h"
#include "game/data/VisitData.h"
#include "game/data/achievementOpens.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"

namespace {

// Fields of the profile reply.
constexpr size_t kPlayerIdOffset = 8;
constexpr size_t kNameOffset = 12;
constexpr size_t kNameBytes = 32;
constexpr size_t kIconOffset = 44;
// The fields are packed, so this 4-byte figure follows the 2-byte icon directly and is not aligned
// to four; it has to be read by offset, not through a struct laid over the message.
constexpr size_t kReputationOffset = 46;
constexpr size_t kLevelOffset = 50;
constexpr size_t kRankOffset = 52;
constexpr size_t kHeroCountOffset = 56;
constexpr size_t kMaxHeroStarOffset = 60;
constexpr size_t kInstanceStarsOffset = 64;
constexpr size_t kInstanceProgressOffset = 68;
constexpr size_t kWinsOffset = 70;
constexpr size_t kDefencesOffset = 74;
constexpr size_t kLobbyLevelOffset = 78;
constexpr size_t kSkinOffset = 80;
constexpr size_t kCountOffset = 84;
// Fields of an achievement record of the profile reply.
constexpr size_t kRecordIdOffset = 0;
// The id fills bytes 0 to 3; bytes 4 to 7 and those from 14 to the record's end are not read here.
constexpr size_t kRecordStepOffset = 8;
constexpr size_t kRecordProgressOffset = 10;

// The two requests of a visit and the replies they wait for.
constexpr char kProfileRequest[] = "NET_SIC_visit_player_info";
constexpr char kProfileAnswer[] = "NET_SIS_visit_player_info";
constexpr char kVillageRequest[] = "NET_SIC_visit_other_player";
constexpr char kVillageAnswer[] = "NET_SIS_visit_other_player";

// A profile answers the request of the player it names.
AnswerEcho profileOf(uint32_t playerId) {
    return AnswerEcho::u32(kPlayerIdOffset, playerId);
}

// The minimum sizes cover just the fixed parts. What follows them depends on counts inside the
// message, so each handler still has to measure that against the message size.
const NetSubscription<VisitStore> kSubscriptions[] = {
    {kProfileAnswer, &VisitStore::onPlayerInfo, NetMsgSize::atLeast(VisitStore::kProfileBytes)},
    {kVillageAnswer, &VisitStore::onOtherPlayer, NetMsgSize::atLeast(VisitData::kFixedBytes)},
};

}  // namespace

VisitStore::VisitStore() {
    NetDispatcher::instance()->setSubscribed(this, kSubscriptions, true);
    GameEventBus::instance()->subscribe(AnswerLostEvent::kId, this, &VisitStore::onAnswerLost);
}

VisitStore::~VisitStore() {
    // The bus and the dispatcher were given a bare this, so both registrations must be undone
    // before the object goes.
    GameEventBus::instance()->unsubscribe(AnswerLostEvent::kId, this, &VisitStore::onAnswerLost);
    NetDispatcher::instance()->setSubscribed(this, kSubscriptions, false);
}

bool VisitStore::askFor(const char* request, const char* answer, const char* what,
                        uint32_t playerId, AnswerEcho echo) {
    NetWriter message(request, kRequestBytes);
    message.u32At(NetMsgHeader::kBytes, playerId);
    return PlayerState::instance()->ask(message, answer, what, nullptr, echo);
}

void VisitStore::requestVisit(uint32_t playerId) {
    if (playerId == kNoPlayer || requestPending()) return;
    // Pending even when the session is down: the request that could not go out asks for the
    // resynchronisation, whose reset ends the visit.
    m_visitPending = true;
    askFor(kProfileRequest, kProfileAnswer, "the visited player's profile", playerId,
           profileOf(playerId));
    // This request is awaited without an echo, so nothing here could tell the village replies of
    // two visits apart. The pending check above keeps it to one visit at a time.
    askFor(kVillageRequest, kVillageAnswer, "the visit", playerId);
}

bool VisitStore::requestPlayerInfo(uint32_t playerId) {
    if (playerId == kNoPlayer) return false;
    // The pending flag stays untouched: asking for a profile neither blocks a visit nor ends one.
    return askFor(kProfileRequest, kProfileAnswer, "the profile", playerId, profileOf(playerId));
}

// The door gave the village reply up (the lost-connection notice tells the player): the next
// visit may go out once connected again.
void VisitStore::onAnswerLost(const GameEvent& event) {
    // The event names the lost answer by its hash. A lost profile must not end the visit, whose
    // village reply may still come.
    if (static_cast<const AnswerLostEvent&>(event).answer == hashName(kVillageAnswer))
        m_visitPending = false;
}

void VisitStore::initAchievements() {
    const AchievementData* table = AchievementData::instance();
    std::vector<int32_t> ids;
    table->collectIds(ids);
    m_achievements.clear();
    // The row is dereferenced without a null check because the ids were collected from this same
    // table just above.
    for (int32_t id : ids) m_achievements.emplace(id, AchievementRecord::fresh(*table->find(id)));
}

void VisitStore::reset() {
    initAchievements();
    m_visitPending = false;
}

const AchievementRecord* VisitStore::findAchievement(int32_t id) const {
    const auto found = m_achievements.find(id);
    return found == m_achievements.end() ? nullptr : &found->second;
}

void VisitStore::resetRecords() {
    const AchievementData* table = AchievementData::instance();
    // The set of ids stays as it is and just the values are replaced. An achievement the next
    // profile does not mention thus ends at step 0 instead of keeping the progress of the player
    // shown before.
    for (auto& entry : m_achievements) {
        const AchievementInfo* row = table->find(entry.first);
        if (!row) {
            // The table was reloaded without it: nothing can open or list it.
            entry.second = AchievementRecord{entry.first};
            continue;
        }
        entry.second = AchievementRecord::fresh(*row);
    }
}

void VisitStore::applyRecords(const NetMsg& msg, int32_t count) {
    const NetReader reader(msg);
    const AchievementData* table = AchievementData::instance();
    for (int32_t i = 0; i < count; ++i) {
        // Records follow the fixed part back to back: record 2 starts at 92 + 2 * 20 = 132.
        const size_t at = kProfileBytes + static_cast<size_t>(i) * kProfileRecordBytes;
        uint32_t id = 0;
        int16_t step = 0;
        uint32_t progress = 0;
        reader.u32At(at + kRecordIdOffset, id);
        reader.i16At(at + kRecordStepOffset, step);
        reader.u32At(at + kRecordProgressOffset, progress);
        const auto found = m_achievements.find(static_cast<int32_t>(id));
        const AchievementInfo* row = table->find(static_cast<int32_t>(id));
        // Both lookups are needed: the map was filled when the records were made, and the table
        // may have been reloaded since. A misfit costs this one record, and the loop goes on with
        // the next.
        if (found == m_achievements.end() || !row) {
            CCLog("visit: the profile names achievement %u, which the table lacks; skipped", id);
            continue;
        }
        if (!AchievementRecord::validStep(step)) {
            CCLog("visit: achievement %u of the profile has step %d; skipped", id, step);
            continue;
        }
        found->second.setProgress(*row, step, static_cast<int32_t>(progress));
    }
}

void VisitStore::applyOpenLimits() {
    const AchievementData* table = AchievementData::instance();
    // This pass can unlock but never lock, so it relies on resetRecords() having put every record
    // back. It also needs the new lobby level and the steps from applyRecords(), since finished
    // achievements can open others.
    for (auto& entry : m_achievements) {
        const AchievementInfo* row = table->find(entry.first);
        // A profile names no buildings: only the lobby and finished achievements open.
        if (row && achievementOpens(*row, m_profile.lobbyLevel, nullptr, m_achievements))
            entry.second.unlocked = 1;
    }
}

void VisitStore::onPlayerInfo(const NetMsg& msg, int) {
    const NetReader reader(msg);
    int32_t count = 0;
    reader.i32At(kCountOffset, count);
    // Three achievements need 92 + 3 * 20 = 152 bytes. A negative count turns into a meaningless
    // large number here, which does no harm because the test below looks at the sign first.
    const uint64_t needed =
        kProfileBytes + static_cast<uint64_t>(kProfileRecordBytes) * static_cast<uint64_t>(count);
    if (count < 0 || needed > msg.size()) {
        CCLog("visit: the profile reply counts %d achievements in %u bytes; dropped", count,
              msg.size());
        // Nothing has been stored yet, so the previous profile and its records stay whole.
        msg.refuse();
        return;
    }
    // The fixed part lies inside the message: the dispatcher checked its size.
    reader.u32At(kPlayerIdOffset, m_profile.playerId);
    reader.textAt(kNameOffset, kNameBytes, m_profile.name);
    reader.u16At(kIconOffset, m_profile.iconHeroType);
    reader.u32At(kReputationOffset, m_profile.reputation);
    // The message holds the level and the lobby level in 16 bits and the profile in 32, so both
    // pass through this variable and are widened with their sign.
    int16_t shortField = 0;
    reader.i16At(kLevelOffset, shortField);
    m_profile.level = shortField;
    reader.u32At(kRankOffset, m_profile.rank);
    reader.i32At(kHeroCountOffset, m_profile.heroCount);
    reader.i32At(kMaxHeroStarOffset, m_profile.maxHeroStar);
    reader.i32At(kInstanceStarsOffset, m_profile.instanceStars);
    reader.i16At(kInstanceProgressOffset, m_profile.instanceProgress);
    reader.i32At(kWinsOffset, m_profile.wins);
    reader.i32At(kDefencesOffset, m_profile.defences);
    reader.i16At(kLobbyLevelOffset, shortField);
    m_profile.lobbyLevel = shortField;
    reader.u32At(kSkinOffset, m_profile.skinGoodsId);

    // The order matters: reset clears the last player's progress, the records bring in this one's,
    // and the open limits are judged on the result.
    resetRecords();
    applyRecords(msg, count);
    applyOpenLimits();
    // Posted last, when profile and records are complete, and just for the player's own id;
    // another player's profile raises no event here.
    if (m_profile.playerId == PlayerState::instance()->record().playerId())
        GameEventBus::instance()->post(OwnInfoReceivedEvent());
}

void VisitStore::onOtherPlayer(const NetMsg& msg, int) {
    // Only the answer to this client's own visit may change the scene.
    if (!requestPending()) {
        CCLog("visit: a village reply came while no visit is pending; dropped");
        return;
    }
    // Cleared before parsing, so a reply that turns out malformed, or one no screen can show,
    // still ends the visit and the next may be asked for.
    m_visitPending = false;
    auto data = std::make_shared<VisitData>();
    if (!data->parse(msg)) {
        msg.refuse();
        return;
    }
    if (!m_visitScreen) {
        CCLog("visit: no visit screen is installed; the village is not shown");
        return;
    }
    // The data is shared, so the screen may hold on to it after this handler returns; the store
    // keeps no copy of the village.
    m_visitScreen(data);
}
