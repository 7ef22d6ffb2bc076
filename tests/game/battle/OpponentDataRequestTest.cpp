/*
 * Runs opponent loads against a loopback game server and checks the whole path: the start message,
 * the chain of part requests, the data read from the answers and the call of the completion
 * handler. The fixture holds the server, the request object and what its handler received. A test
 * describes the opponent the server shall answer with, starts a load, steps frames until it ends
 * and then compares bytes, parts and data. Withheld, misshapen or stray answers bring out the
 * failures: refusal, misfit, time-out, lost session and an owner that goes. The last test turns
 * finished loads into battle scenes.
 */
#include "game/data/OpponentDataRequest.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/battle/makeBattleScene.h"
#include "game/data/AwaitedAnswers.h"
#include "game/data/InstanceData.h"
#include "game/data/OpponentDataEvents.h"
#include "game/data/PlayerState.h"
#include "game/data/StoreData.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/world/SceneView.h"
#include "tests/game/ui/UITest.h"
#include "tests/support/Traps.h"
#include "tools/loopback/LoopbackGameWorld.h"
#include "tools/loopback/LoopbackOpponent.h"

namespace {

// The three events a load posts, as they came.
class EventLog {
public:
    EventLog() {
        GameEventBus* bus = GameEventBus::instance();
        bus->subscribe(InstanceRecordValueEvent::kId, this, &EventLog::onRecord);
        bus->subscribe(ContestListResetEvent::kId, this, &EventLog::onContest);
        bus->subscribe(BattleStartFailedEvent::kId, this, &EventLog::onFailed);
    }
    // Unsubscribing here ties the subscriptions to a scope: a log made inside a loop hears one
    // pass only, and a test left early by a failed assertion leaves no dead log on the bus.
    ~EventLog() {
        GameEventBus* bus = GameEventBus::instance();
        bus->unsubscribe(InstanceRecordValueEvent::kId, this, &EventLog::onRecord);
        bus->unsubscribe(ContestListResetEvent::kId, this, &EventLog::onContest);
        bus->unsubscribe(BattleStartFailedEvent::kId, this, &EventLog::onFailed);
    }
    void onRecord(const GameEvent& event) {
        const auto& record = static_cast<const InstanceRecordValueEvent&>(event);
        // Both fields go into the text, so one comparison of strings checks kind, content and
        // order: "record 1 500" is instance 1 with the value 500.
        entries.push_back("record " + std::to_string(record.instanceId) + " " +
                          std::to_string(record.value));
    }
    void onContest(const GameEvent&) { entries.push_back("contest reset"); }
    void onFailed(const GameEvent& event) {
        entries.push_back("failed " +
                          std::to_string(static_cast<const BattleStartFailedEvent&>(event).reason));
    }
    std::vector<std::string> entries;
};

// A message as the game writes it: the header, then the words.
Bytes message(const char* name, const std::vector<uint32_t>& words) {
    // The size counts the 8 bytes of header as well: three words make 8 + 12 = 20 bytes, with the
    // last at offset 16. An empty list gives the bare header.
    NetWriter writer(name, static_cast<uint32_t>(8 + 4 * words.size()));
    for (size_t i = 0; i < words.size(); ++i) writer.u32At(8 + 4 * i, words[i]);
    return writer.bytes();
}

// A message of size bytes whose words from offset 8 are given; the rest zero.
Bytes sized(const char* name, uint32_t size, const std::vector<uint32_t>& words) {
    // The size is given apart from the words so that a message can contradict its own counts, such
    // as a count of 2 with room for one entry. It must still be at least 8 + 4 times the number of
    // words, since these are written regardless.
    NetWriter writer(name, size);
    for (size_t i = 0; i < words.size(); ++i) writer.u32At(8 + 4 * i, words[i]);
    return writer.bytes();
}

// The game session connected to the loopback game server, which answers every kind of battle
// with the neighbour's village; one request object, whose completions are counted.
class OpponentLoad : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(world.ok());
        connectGameSession(world.port());
        // A fatal assertion in a called function leaves only that function, so SetUp has to ask
        // for it and stop by itself.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(world.server().waitForClient(5000));
        request = std::make_unique<OpponentDataRequest>();
    }
    void TearDown() override {
        // The request goes before the session closes. A session that goes down fails a running
        // load, which would call a handler in the middle of the teardown.
        request.reset();
        SimpleNetSession* session = SimpleNetSession::instance();
        session->close();
        // The session is a singleton that outlives the test, so its update is taken off the
        // scheduler before the base class tears down what the frames run on.
        director->getScheduler()->unscheduleUpdateForTarget(session);
        UITest::TearDown();
    }

    // The handler keeps a pointer to the fixture and stores its own copy of the data, so that a
    // test can compare what was handed over with what the request holds. An empty optional is how
    // a failed load is told.
    OpponentDataRequest::Handler handler() {
        return [this](const std::optional<OpponentData>& data) {
            ++calls;
            got = data;
        };
    }
    // Connects the game session again after the lost connection that told of a misfit.
    void reconnect() {
        // Read before connecting, so that an accept that happens at once still counts as new.
        const int accepted = world.server().clientsAccepted();
        connectGameSession(world.port());
        ASSERT_TRUE(frames->stepUntil(
            [this, accepted] { return world.server().clientsAccepted() > accepted; }));
    }
    // Runs frames until the load ends.
    void finish() {
        ASSERT_TRUE(frames->stepUntil([this] { return request->isReady(); }));
    }
    // Runs frames until the server was asked the parts.
    void waitForParts(size_t count) {
        // The count runs over the whole test, not over one load: after a load that asked two
        // parts, the second part of the next load is awaited with 4.
        ASSERT_TRUE(frames->stepUntil(
            [this, count] { return world.opponentPartsAsked().size() >= count; }));
        frames->step(2);
    }
    Bytes firstRequest() {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. If no request came, empty bytes are returned, so the comparison fails
        // without front() being called on an empty vector.
        EXPECT_TRUE(world.server().waitForRequests(1, 5000));
        const auto requests = world.server().requests();
        return requests.empty() ? Bytes{} : requests.front();
    }
    Bytes part(uint32_t number) { return loopbackOpponentPart(number, LoopbackOpponent()); }
    // Runs frames until the door's wait for the answer has ended.
    void answered(const char* answer) {
        // This wait belongs to PlayerState and is kept by the name of the answer. It can outlast
        // the load that caused it, so isReady() does not tell that it has ended.
        ASSERT_TRUE(
            frames->stepUntil([answer] { return !PlayerState::instance()->awaiting(answer); }));
    }

    LoopbackGameWorld world;
    std::unique_ptr<OpponentDataRequest> request;
    // Tests that start several loads set this back to zero before each one, so that 1 means
    // exactly one completion for that load.
    int calls = 0;
    std::optional<OpponentData> got;
};

TEST_F(OpponentLoad, GoldSearchLoadsTheNeighbourPartByPart) {
    LoopbackOpponent opponent;
    opponent.randPlayerId = 250;
    opponent.infoTime = 0x12345678;
    opponent.mapGoodsId = 9201;
    opponent.prestige = 1200;
    world.setOpponent(opponent);

    // The kind of search comes last in the call but first in the message. The empty list of
    // changes is still sent as one pair of zeros, which gives the words 0, 0, 0 expected below.
    request->searchPlayer(handler(), {}, 0);
    EXPECT_TRUE(request->isBusy());
    EXPECT_FALSE(request->isReady());
    finish();

    EXPECT_EQ(firstRequest(), message("NET_SIC_get_enemy_data", {0, 0, 0}));
    // The parts are asked one after another in a fixed order that is not numeric: 1 player, 4
    // heroes, 2 buildings, 8 plants, 5 animals. The tests that withhold a part rely on it: holding
    // back 4 stops the chain after two requests.
    EXPECT_EQ(world.opponentPartsAsked(), (std::vector<uint32_t>{1, 4, 2, 8, 5}));
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(request->lastResult());
    const OpponentData& data = request->data();
    EXPECT_EQ(data.name, "Sigrid");
    EXPECT_EQ(data.level, 9);
    // The prestige of 1200 given to the server arrives in longInfo.
    EXPECT_EQ(data.longInfo, 1200);
    EXPECT_EQ(data.playerKind, 1);
    EXPECT_EQ(data.infoTime.value(), 0x12345678u);
    EXPECT_EQ(data.mapGoodsId, 9201);
    EXPECT_EQ(data.randPlayerId, 250);
    EXPECT_FALSE(data.isInstance);
    EXPECT_FALSE(data.isContest);
    EXPECT_EQ(data.buildings.size(), 13u);
    EXPECT_EQ(data.plants.size(), 3u);
    EXPECT_EQ(data.animals.size(), 1u);
    ASSERT_EQ(data.heroes.size(), 2u);
    EXPECT_EQ(data.heroes[0].type, 12);
    EXPECT_EQ(data.heroes[0].assignment, tagHero::kGuardingPost);
    EXPECT_EQ(data.heroes[0].skill, 1);
    EXPECT_EQ(data.heroes[1].skill, -1);
    // The middle slot alone holds an item: the empty slots are skipped.
    ASSERT_EQ(data.heroLoopItems.size(), 1u);
    EXPECT_EQ(data.heroLoopItems[0].heroType, 12);
    EXPECT_EQ(data.heroLoopItems[0].itemId, 101);
    EXPECT_EQ(data.heroLoopItems[0].count, 1);
    // The handler's copy and the request's own data must agree, as callers may read either one.
    EXPECT_EQ(got->buildings.size(), data.buildings.size());
    EXPECT_EQ(got->name, data.name);
}

TEST_F(OpponentLoad, EveryKindOfStartSendsItsRequestAndMarksTheRecord) {
    const tagDWORDTime when = tagDWORDTime::fromValue(0x0ABCDEF0);
    // One row for each way to start a load: the exact bytes of the first message, the events
    // posted on the way and the marks left in the data. The same request object serves all rows,
    // so a mark that a start failed to clear would show in a later row.
    struct Case {
        const char* what;
        std::function<void(OpponentDataRequest&, OpponentDataRequest::Handler)> start;
        Bytes sent;
        std::vector<std::string> events;
        bool isInstance, isContest;
        int32_t instanceId, side;
    };
    // The order of words is not the order of arguments: the contest is called with 9001, 2 and
    // sends 2, 9001. Storage changes follow as pairs, and a missing list is sent as a pair of
    // zeros just like an empty one. The hall stages take their instance id from the side: 300 + 2
    // = 302 and 300 + 1 = 301.
    const Case cases[] = {
        {"gold search with two storage changes",
         [](auto& r, auto h) {
             r.searchPlayer(h, {{3, 100}, {4, 50}}, 0);
         },
         message("NET_SIC_get_enemy_data", {0, 3, 100, 4, 50}),
         {},
         false,
         false,
         0,
         0},
        {"diamond search",
         [](auto& r, auto h) { r.searchPlayer(h, {}, 1); },
         message("NET_SIC_get_enemy_data", {1, 0, 0}),
         {},
         false,
         false,
         0,
         0},
        {"instance",
         [](auto& r, auto h) { r.combatInstance(h, 7); },
         message("NET_SIC_combat_inst", {7}),
         {},
         true,
         false,
         7,
         0},
        {"meat hill",
         [](auto& r, auto h) { r.combatMeatHill(h); },
         message("NET_SIC_combat_meat_hill", {}),
         {"record 1 500"},
         true,
         false,
         1,
         0},
        {"yinglingdian without a list",
         [](auto& r, auto h) { r.combatYinglingdian(h, 2, 0, std::nullopt); },
         message("NET_SIC_combat_yinglingdian", {2, 0, 0, 0}),
         {},
         true,
         false,
         302,
         2},
        {"yinglingdian with a list",
         [](auto& r, auto h) {
             r.combatYinglingdian(h, 1, 1, OpponentDataRequest::StorageChanges{{3, 80}});
         },
         message("NET_SIC_combat_yinglingdian", {1, 1, 3, 80}),
         {},
         true,
         false,
         301,
         1},
        {"contest",
         [](auto& r, auto h) { r.beginContest(h, 9001, 2); },
         message("NET_SIC_begin_contest", {2, 9001}),
         {"contest reset"},
         false,
         true,
         0,
         0},
        {"revenge",
         [when](auto& r, auto h) { r.revenge(h, 5, when); },
         message("NET_SIC_revenge", {5, when.value()}),
         {},
         false,
         false,
         0,
         0},
    };
    size_t requestsBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each pass and before the start, so it also hears events posted while the
        // request is being sent.
        EventLog events;
        calls = 0;
        c.start(*request, handler());
        finish();
        // A complete load makes six requests, the start and its five parts. With six from the row
        // before, the next start lies at index 6 and twelve must have come.
        ASSERT_TRUE(world.server().waitForRequests(requestsBefore + 6, 5000));
        const auto requests = world.server().requests();
        EXPECT_EQ(requests[requestsBefore], c.sent);
        // Taken from the list itself, so the next row finds its start message right behind the
        // last request of this one.
        requestsBefore = requests.size();
        EXPECT_EQ(events.entries, c.events);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(request->lastResult());
        EXPECT_EQ(request->data().isInstance, c.isInstance);
        EXPECT_EQ(request->data().isContest, c.isContest);
        EXPECT_EQ(request->data().instanceId, c.instanceId);
        EXPECT_EQ(request->data().yinglingdianSide, c.side);
        EXPECT_EQ(request->data().buildings.size(), 13u);
    }
}

TEST_F(OpponentLoad, AnEmptyNameBecomesSixLettersFromAToY) {
    LoopbackOpponent opponent;
    opponent.name = "";
    world.setOpponent(opponent);
    // Seeding before each load makes the letters repeatable if they come from std::rand, and three
    // seeds give 18 letters to hold against the range. The letter z is outside it.
    for (unsigned seed : {1u, 7u, 12345u}) {
        std::srand(seed);
        request->searchPlayer(handler(), {}, 0);
        finish();
        const std::string& name = request->data().name;
        ASSERT_EQ(name.size(), 6u);
        for (char letter : name) {
            EXPECT_GE(letter, 'a');
            EXPECT_LE(letter, 'y');
        }
    }
}

TEST_F(OpponentLoad, RefusedStartsFailAndOnlyRevengeRefusalsTellWhy) {
    // A first load leaves the time of the record, which every later start keeps.
    request->searchPlayer(handler(), {}, 0);
    finish();
    // Kept to compare after each refusal: a start empties the name and the buildings of the load
    // before, but leaves this time as it was.
    const uint32_t infoTime = request->data().infoTime.value();
    struct Case {
        uint32_t result;
        std::vector<std::string> events;
    };
    // Results 155 to 157 become the reasons 1 to 3, that is the result less 154. The neighbour 158
    // and the plain failure 1 mark the edges: the load fails there too, but no event is posted.
    const Case cases[] = {
        {155, {"failed 1"}}, {156, {"failed 2"}}, {157, {"failed 3"}}, {158, {}}, {1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        LoopbackOpponent opponent;
        opponent.result = c.result;
        world.setOpponent(opponent);
        // A refusal must end the load at its first answer, so this number may not grow.
        const size_t partsBefore = world.opponentPartsAsked().size();
        EventLog events;
        calls = 0;
        // Filled on purpose: got is empty afterwards only if the handler was really called with
        // nothing.
        got = OpponentData();
        request->revenge(handler(), 5, tagDWORDTime::fromValue(77));
        finish();
        EXPECT_EQ(events.entries, c.events);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(got.has_value());
        EXPECT_FALSE(request->lastResult());
        EXPECT_EQ(world.opponentPartsAsked().size(), partsBefore);
        EXPECT_TRUE(request->data().name.empty());
        EXPECT_TRUE(request->data().buildings.empty());
        EXPECT_EQ(request->data().infoTime.value(), infoTime);
    }
}

// A part that does not fit its message fails the load, and the door tells the player: the lost
// connection, whose new login reads the account again.
TEST_F(OpponentLoad, PartAnswersThatDoNotFitTheirMessageFailTheLoad) {
    const std::string fullName(32, 'x');
    NetWriter longName("NET_SIS_get_enemy_player_data", 59);
    // The name field covers offsets 12 to 43. Its 32 letters leave no room for a terminator, so
    // the reader has to stop at the width of the field.
    longName.bytesAt(12, fullName.data(), fullName.size());
    struct Case {
        const char* what;
        uint32_t part;
        Bytes answer;
    };
    // Each size misses by little. A player part has 59 bytes, so 58 is one short. The hero count
    // lies at offsets 38 to 41 and the plant count at 8 to 11, so 40 and 10 bytes end inside them.
    // Buildings follow a head of 12 bytes with 50 bytes each, so 61 is one short of 62. A count of
    // 2^31 buildings needs 25 * 2^32 bytes, which is 0 in 32 bits: a check done in that width
    // would let it pass.
    const Case cases[] = {
        {"player part a byte short", 1, sized("NET_SIS_get_enemy_player_data", 58, {})},
        {"hero part without its count", 4, sized("NET_SIS_get_enemy_player_hero_data", 40, {})},
        {"three heroes counted, two sent", 4,
         [&] {
             Bytes bytes = part(4);
             // Changes the count alone and leaves the two heroes as they were, so the message is
             // well formed up to the third hero, which would begin at its end.
             bytes[38] = 3;
             return bytes;
         }()},
        {"a hero count that wraps 32 bits", 4,
         [] {
             NetWriter heroes("NET_SIS_get_enemy_player_hero_data", 42 + 42);
             // With 42 bytes to a hero, 42 + 42 * 0xFFFFFFFF comes to 0 in 32 bits, which would
             // seem to fit the 84 bytes sent. The size has to be worked out in a wider type or by
             // division.
             heroes.u32At(38, 0xFFFFFFFFu);
             return heroes.bytes();
         }()},
        {"a building a byte short", 2,
         sized("NET_SIS_get_enemy_player_building_data", 12 + 49, {1})},
        {"a building count of 2^31", 2,
         sized("NET_SIS_get_enemy_player_building_data", 12 + 50, {0x80000000u})},
        {"plant part without its count", 8, sized("NET_SIS_enemy_plant_info", 10, {})},
        {"two animals counted, one sent", 5, sized("NET_SIS_enemy_animal_info", 12 + 28, {2})},
    };
    const std::vector<uint32_t> chain = {1, 4, 2, 8, 5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row uses the connection made in SetUp. Each misfit closes the session, so the
        // later rows need a new one before they can start.
        if (!SimpleNetSession::instance()->client().isConnected()) reconnect();
        LoopbackOpponent opponent;
        // Replaces the answer to this one part; the parts before it in the chain are answered as
        // usual, so the load does reach the misfit.
        opponent.rawParts[c.part] = c.answer;
        world.setOpponent(opponent);
        const size_t partsBefore = world.opponentPartsAsked().size();
        calls = 0;
        request->searchPlayer(handler(), {}, 0);
        finish();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(got.has_value());
        EXPECT_FALSE(request->lastResult());
        // No part is asked after the misfit.
        const auto parts = world.opponentPartsAsked();
        // Shows that this load asked something at all. Otherwise back() could be the last part of
        // the row before.
        ASSERT_GT(parts.size(), partsBefore);
        EXPECT_EQ(parts.back(), c.part);
        EXPECT_FALSE(SimpleNetSession::instance()->client().isConnected())
            << "told as the lost connection";
    }

    // A name that fills its 32 bytes without a terminator is taken whole, and no further.
    reconnect();
    LoopbackOpponent opponent;
    opponent.rawParts[1] = longName.bytes();
    world.setOpponent(opponent);
    request->searchPlayer(handler(), {}, 0);
    finish();
    EXPECT_TRUE(request->lastResult());
    EXPECT_EQ(request->data().name, fullName);
}

TEST_F(OpponentLoad, OnlyTheAwaitedAnswerIsTaken) {
    // The hero part is held back while strays arrive: answers of other kinds, a second first
    // answer, parts not asked for and a second player part.
    LoopbackOpponent opponent;
    // Empty bytes make the server note the request but send nothing, which holds the load at this
    // part for as long as the test needs.
    opponent.rawParts[4] = {};
    world.setOpponent(opponent);
    request->combatInstance(handler(), 7);
    waitForParts(2);
    ASSERT_TRUE(request->isBusy());
    // Given the full 59 bytes so that its size is right: it has to be passed over because no
    // player part is awaited any more, not because it does not fit.
    NetWriter stranger("NET_SIS_get_enemy_player_data", 59);
    stranger.textAt(12, 32, "Stranger");
    // Sent in one frame with the awaited hero part last, so every stray is met while the load
    // still waits for part 4. Each would leave a trace if taken: randPlayerId 250, instance 9 in
    // place of 7, a failed load from the result 155, or the name Stranger.
    ASSERT_TRUE(world.server().sendFrame({
        message("NET_SIS_get_enemy_data", {0, 250}),
        message("NET_SIS_combat_inst", {9, 0}),
        message("NET_SIS_revenge", {155}),
        stranger.bytes(),
        part(2),
        part(5),
        part(4),
    }));
    finish();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(request->lastResult());
    const OpponentData& data = request->data();
    EXPECT_EQ(data.name, "Sigrid");
    EXPECT_EQ(data.instanceId, 7);
    EXPECT_EQ(data.randPlayerId, 0);
    EXPECT_EQ(data.heroes.size(), 2u);
    EXPECT_EQ(data.buildings.size(), 13u);
    EXPECT_EQ(data.animals.size(), 1u);
    // Parts 2 and 5 came early and were dropped, so both are asked again in their turn and the
    // chain is neither shortened nor reordered.
    EXPECT_EQ(world.opponentPartsAsked(), (std::vector<uint32_t>{1, 4, 2, 8, 5}));

    // Idle, the request ignores every answer.
    ASSERT_TRUE(world.server().sendFrame({message("NET_SIS_combat_inst", {9, 0}), part(1)}));
    // Nothing is expected to change, so there is no condition to wait for; a fixed run of frames
    // gives the two answers time to arrive.
    frames->step(20);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(world.opponentPartsAsked().size(), 5u);
}

TEST_F(OpponentLoad, AnAnswerThatNeverComesFailsAfterTheTimeOut) {
    LoopbackOpponent opponent;
    opponent.rawParts[2] = {};
    world.setOpponent(opponent);
    request->searchPlayer(handler(), {}, 0);
    // The third request is the building part, so the chain has already moved on twice when the
    // answer fails to come.
    waitForParts(3);
    // One second short of the limit the load must still wait; the two seconds stepped next take it
    // one second past. Testing both sides catches a time-out that comes early as well as one that
    // is missing.
    frames->stepBy(OpponentDataRequest::kTimeoutSeconds - 1);
    EXPECT_TRUE(request->isBusy());
    frames->stepBy(2);
    EXPECT_TRUE(request->isReady());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got.has_value());
    EXPECT_FALSE(request->lastResult());
    EXPECT_FALSE(SimpleNetSession::instance()->isConnected()) << "told as a lost connection";
}

// A server that reads and never answers, whatever the start: at the time-out the door tells the
// player as a lost connection (the session closed, whose notice leads to a new login that brings
// the server's account, so that no fee stays taken) and the load ends on its AnswerLostEvent,
// which opens the clouds that wait on it.
TEST_F(OpponentLoad, AStartLeftUnansweredIsToldAsALostConnection) {
    struct Case {
        const char* what;
        std::function<void(OpponentDataRequest&, OpponentDataRequest::Handler)> start;
        // The name whose hash the AnswerLostEvent must carry. Where it is null, the check of the
        // lost ids is left out.
        const char* answer;
    };
    const Case cases[] = {
        {"search",
         [](auto& r, auto h) {
             r.searchPlayer(h, {{3, 120}}, 0);
         },
         "NET_SIS_get_enemy_data"},
        {"instance", [](auto& r, auto h) { r.combatInstance(h, 7); }, "NET_SIS_combat_inst"},
        {"meat hill", [](auto& r, auto h) { r.combatMeatHill(h); }, "NET_SIS_combat_meat_hill"},
        {"hall", [](auto& r, auto h) { r.combatYinglingdian(h, 1, 0, std::nullopt); },
         "NET_SIS_combat_yinglingdian"},
        {"contest", [](auto& r, auto h) { r.beginContest(h, 31, 2); }, "NET_SIS_begin_contest"},
        {"revenge", [](auto& r, auto h) { r.revenge(h, 5, tagDWORDTime::fromValue(9)); },
         "NET_SIS_revenge"},
        {"a new hero's instance", [](auto& r, auto h) { r.awaitInstance(h); }, nullptr},
    };
    struct LostAnswers {
        std::vector<uint32_t> ids;
        void on(const GameEvent& event) {
            ids.push_back(static_cast<const AnswerLostEvent&>(event).answer);
        }
    } lost;
    GameEventBus::instance()->subscribe(AnswerLostEvent::kId, &lost, &LostAnswers::on);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!SimpleNetSession::instance()->isConnected()) {
            // The time-out of the row before closed the session while the server was not reading.
            // Reading is resumed before the new connection is made and paused again just before
            // the start, so only the start goes unanswered.
            world.server().pauseReading(false);
            connectGameSession(world.port());
            ASSERT_TRUE(world.server().waitForClient(5000));
        }
        world.server().pauseReading(true);
        calls = 0;
        // Emptied for each row, because the comparison below demands exactly one lost answer and
        // not merely that the right one is among them.
        lost.ids.clear();
        c.start(*request, handler());
        frames->stepBy(OpponentDataRequest::kTimeoutSeconds - 1);
        EXPECT_TRUE(request->isBusy());
        EXPECT_TRUE(SimpleNetSession::instance()->isConnected());
        frames->stepBy(2);
        EXPECT_TRUE(request->isReady());
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(request->lastResult());
        EXPECT_FALSE(SimpleNetSession::instance()->isConnected()) << "told as a lost connection";
        if (c.answer) EXPECT_EQ(lost.ids, std::vector<uint32_t>{hashName(c.answer)});
    }
    GameEventBus::instance()->unsubscribe(AnswerLostEvent::kId, &lost, &LostAnswers::on);
    world.server().pauseReading(false);
}

TEST_F(OpponentLoad, ASessionThatGoesDownFailsTheLoad) {
    LoopbackOpponent opponent;
    opponent.rawParts[4] = {};
    world.setOpponent(opponent);
    request->searchPlayer(handler(), {}, 0);
    waitForParts(2);
    // The load is waiting for the hero part here, so it has to end through the loss of the session
    // and not through an answer.
    world.server().dropClient();
    finish();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got.has_value());
    EXPECT_FALSE(request->lastResult());

    // Started with the session down, a load fails on the next frames.
    calls = 0;
    request->combatMeatHill(handler());
    finish();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(request->lastResult());
}

TEST_F(OpponentLoad, AnOwnerThatGoesNeverHearsOfTheLoad) {
    LoopbackOpponent opponent;
    opponent.rawParts[4] = {};
    world.setOpponent(opponent);
    request->searchPlayer(handler(), {}, 0);
    waitForParts(2);
    request->cancel();
    // Cancelling makes the request ready at once, without a frame and without calling the handler;
    // lastResult() is what tells this end from a success.
    EXPECT_TRUE(request->isReady());
    EXPECT_FALSE(request->lastResult());
    // The door still waits for the part asked: its answer ends that wait, not the load.
    ASSERT_TRUE(world.server().sendFrame({part(4)}));
    answered("NET_SIS_get_enemy_player_hero_data");
    // Runs past the time-out to show that no timer of the cancelled load is left to call the
    // handler late.
    frames->stepBy(OpponentDataRequest::kTimeoutSeconds + 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world.opponentPartsAsked().size(), 2u);

    // A request that goes while it waits leaves nothing that answers or ticks.
    request->searchPlayer(handler(), {}, 0);
    // Two parts from the cancelled load and two from this one: the load again stands at the
    // withheld hero part when its object is destroyed.
    waitForParts(4);
    request.reset();
    ASSERT_TRUE(world.server().sendFrame({part(4), part(5)}));
    answered("NET_SIS_get_enemy_player_hero_data");
    frames->stepBy(OpponentDataRequest::kTimeoutSeconds + 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(OpponentLoad, StartingWhileBusyIsAProgrammingError) {
    LoopbackOpponent opponent;
    // The withheld player part keeps the first load running, so the second start is sure to meet a
    // busy request. A request may be started again only after its load has ended or was cancelled.
    opponent.rawParts[1] = {};
    world.setOpponent(opponent);
    request->searchPlayer(handler(), {}, 0);
    EXPECT_TRAPS(request->combatInstance(handler(), 7));
}

// An owner that goes while the load goes on for others drops only its handler: the load
// completes for those who share it.
TEST_F(OpponentLoad, AnOwnerThatDropsItsHandlerLeavesTheLoadToTheOthers) {
    world.setOpponent(LoopbackOpponent());
    request->searchPlayer(handler(), {}, 0);
    // Unlike cancel(), this leaves the load busy: the parts are still fetched and the result is
    // kept in the request, while the handler is never called.
    request->dropHandler();
    EXPECT_TRUE(request->isBusy());
    finish();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(request->lastResult());
    EXPECT_EQ(request->data().name, "Sigrid");
}

// The battle scene of a finished load: none while the load runs or after it failed; its map by
// the kind of opponent; a meat hill zoomed out; the revenge flag handed to the view.
TEST_F(OpponentLoad, TheBattleSceneTakesTheMapOfItsKindOfOpponent) {
    // The map name is found through both files: the goods id 9201 has its row in the first, and
    // the row with the same id in the second names the skin "meadow". Both must be written before
    // load() reads them.
    resources.write("config/table/ShopData.xml", R"(<ShopData><row id="9201"/></ShopData>)");
    resources.write("config/ShopDataClient.xml",
                    R"(<ShopData><row id="9201" skin_name="meadow"/></ShopData>)");
    std::optional<StoreData> store(std::in_place);
    store->load();
    std::optional<InstanceData> instances(std::in_place);
    instances->addRandPlayerTitle(250, "robbers");
    // The first flag marks a meat hill, the second a yinglingdian stage. Rows 8 and 9 carry map
    // names of their own, "hill" and "stage", which the scene must not use: expecting "given" for
    // them proves that only the stage of row 7 brings its own map.
    instances->addRow(InstanceRow{7, 1, "valley", false, true, {}});
    instances->addRow(InstanceRow{8, 1, "hill", true, false, {}});
    instances->addRow(InstanceRow{9, 1, "stage", false, false, {}});
    // Scenes are made from a shared request, so it is moved out of the fixture. The member is null
    // from here on, which is why this test steps frames on shared itself and does not call
    // finish().
    auto shared = std::shared_ptr<OpponentDataRequest>(std::move(request));

    struct Case {
        const char* what;
        int32_t randPlayerId;
        std::function<void(OpponentDataRequest&, OpponentDataRequest::Handler)> start;
        const char* map;
        float zoom;  // 0: the view's own
    };
    const auto search = [](OpponentDataRequest& r, OpponentDataRequest::Handler h) {
        r.searchPlayer(h, {}, 0);
    };
    const auto instance = [](int32_t id) {
        return [id](OpponentDataRequest& r, OpponentDataRequest::Handler h) {
            r.combatInstance(h, static_cast<uint32_t>(id));
        };
    };
    const Case cases[] = {
        {"a player: the map of his store goods", 0, search, "meadow", 0},
        {"a generated opponent: its title", 250, search, "robbers", 0},
        {"a yinglingdian stage: its own map", 0, instance(7), "valley", 0},
        {"a meat hill: the given map, zoomed out", 0, instance(8), "given", 0.5f},
        {"another stage: the given map", 0, instance(9), "given", 0},
        {"a stage the table lacks: the given map", 0, instance(10), "given", 0},
    };
    for (const Case& c : cases) {
        LoopbackOpponent opponent;
        opponent.randPlayerId = c.randPlayerId;
        // Set for every row, so the title of opponent 250 is seen to take precedence over the map
        // of the store goods.
        opponent.mapGoodsId = 9201;
        world.setOpponent(opponent);
        c.start(*shared, handler());
        // No frame has run since the start, so the load cannot have ended yet, and the data of an
        // earlier row must not be used for a scene.
        EXPECT_EQ(makeBattleScene(shared, "given", true), nullptr) << c.what << ": still loading";
        ASSERT_TRUE(frames->stepUntil([&] { return shared->isReady(); })) << c.what;
        CombatScene* scene = makeBattleScene(shared, "given", true);
        ASSERT_NE(scene, nullptr) << c.what;
        EXPECT_EQ(scene->sceneView()->mapName(), c.map) << c.what;
        EXPECT_EQ(scene->getView()->isRevenge, 1) << c.what;
        EXPECT_EQ(scene->getView()->opponent().name, "Sigrid") << c.what;
        if (c.zoom > 0) EXPECT_FLOAT_EQ(scene->sceneView()->getZoom(), c.zoom) << c.what;
    }

    LoopbackOpponent refused;
    // The load becomes ready but without a result. Being ready is therefore not enough for a
    // scene, even though earlier loads of the same request succeeded.
    refused.result = 1;
    world.setOpponent(refused);
    shared->searchPlayer(handler(), {}, 0);
    ASSERT_TRUE(frames->stepUntil([&] { return shared->isReady(); }));
    EXPECT_EQ(makeBattleScene(shared, "given", false), nullptr);
}

}  // namespace
