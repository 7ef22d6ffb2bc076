/*
 * Builds a village client around a loopback server and gives tests the means to send it messages
 * and inspect its requests. Messages go out through deliver(), which waits for their arrival and
 * then steps a frame to dispatch them. Requests are counted from an index that mark() sets, so a
 * test marks, acts and then calls sent() or expectNothingSent(). The static builders write the
 * messages byte by byte at fixed offsets, and the tests' expectations rest on those layouts.
 */
#include "tests/game/data/VillageTest.h"

#include <filesystem>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCFileUtils.h"
#include "game/data/ClientConfig.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/StringTable.h"
#include "game/foundation/IFS.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "game/sim/cc_game.h"
#include "tests/support/WaitUntil.h"

namespace fs = std::filesystem;

// The fixtures are copied into the sandbox, so a test can change its tables without touching the
// originals. A failed copy throws.
VillageTest::VillageTest() {
    fs::copy(VILLAGE_FIXTURE_DIR, sandbox.bundle().file("data"), fs::copy_options::recursive);
}

// The order matters: the resource directory is set before anything is loaded, the tables are
// filled before the managers are created, and the stepper exists before connect(), which steps a
// frame. A failed assertion in here keeps the test body from running.
void VillageTest::SetUp() {
    ViewTest::SetUp();
    ASSERT_TRUE(server.ok()) << server.error();
    CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
    setDefaultFileSystem(nullptr);
    setLanguageDirectory(std::nullopt);
    loadClientConfig();
    buildingData.emplace();
    buildingData->load();
    animalData.emplace();
    animalData->load();
    prizeData.emplace();
    prizeData->load();
    storeData.emplace();
    storeData->load();
    plantData.emplace();
    plantData->load();
    StringTable::shared().clear();
    StringTable::shared().load();
    clock.emplace();
    // The lambda reads localNow at each call, so advance() takes effect without setting the clock
    // again.
    clock->setLocalClock([this] { return localNow; });
    sounds.emplace();
    upgrades.emplace();
    defence.emplace();
    treasures.emplace();
    lottery.emplace();
    instances.emplace();
    heroes.emplace();
    items.emplace();
    slots.emplace();
    queue.emplace();
    state.emplace();
    resources.emplace();
    plants.emplace();
    m_login.emplace();

    // The game session outlives the tests' directors: it is scheduled on this one.
    SimpleNetSession* session = SimpleNetSession::instance();
    director->getScheduler()->scheduleUpdateForTarget(session, 0, false);
    frames.emplace();
    connect();
}

// The accept count is read before connecting, as the server may accept at once. Both ends are
// awaited because the client can be connected before the server has taken the connection.
void VillageTest::connect() {
    SimpleNetSession* session = SimpleNetSession::instance();
    const int accepted = server.clientsAccepted();
    session->connect("127.0.0.1", server.port());
    ASSERT_TRUE(waitUntil([&] { return session->client().isConnected(); }));
    ASSERT_TRUE(waitUntil([&] { return server.clientsAccepted() == accepted + 1; }));
    frames->step();
}

// The session is a singleton that outlives the fixture, so it is closed and unscheduled while the
// director still exists. The managers then go in reverse order of creation, before the tables.
void VillageTest::TearDown() {
    SimpleNetSession* session = SimpleNetSession::instance();
    session->close();
    director->getScheduler()->unscheduleUpdateForTarget(session);
    frames.reset();
    m_login.reset();
    plants.reset();
    resources.reset();
    state.reset();
    queue.reset();
    slots.reset();
    items.reset();
    heroes.reset();
    instances.reset();
    lottery.reset();
    treasures.reset();
    defence.reset();
    upgrades.reset();
    sounds.reset();
    clock.reset();
    plantData.reset();
    storeData.reset();
    StringTable::shared().clear();
    prizeData.reset();
    animalData.reset();
    buildingData.reset();
    clientConfig().clear();
    ViewTest::TearDown();
}

void VillageTest::deliver(const std::vector<Bytes>& messages) {
    SimpleNetSession* session = SimpleNetSession::instance();
    // Taken before sending; read afterwards, it could already include the new frame and the wait
    // would never end well. All the messages count as one frame.
    const int before = session->client().framesReceived();
    ASSERT_TRUE(server.sendFrame(messages));
    ASSERT_TRUE(waitUntil([&] { return session->client().framesReceived() == before + 1; }));
    frames->step();
}

// Returns everything from first on, which can be more than count, so callers also check the size
// to catch extra requests. After a failed wait the start is clamped to the end, and the result is
// empty instead of out of range.
std::vector<Bytes> VillageTest::requestsFrom(size_t first, size_t count) {
    EXPECT_TRUE(server.waitForRequests(first + count, 5000));
    const std::vector<Bytes> all = server.requests();
    return std::vector<Bytes>(
        all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end());
}

// Moves the time only. No frame is stepped, so timers driven by frames don't advance.
void VillageTest::advance(uint32_t seconds) {
    tagDWORDTime::addSeconds(localNow, localNow, seconds);
}

// The heroes parameter hides the manager of the same name. The hero list differs from the other
// lists: its count is at 12 and its records start at 16, not at 8 and 12.
void VillageTest::deliverPlayer(uint32_t playerId, const std::vector<s_building_info>& buildings,
                                const std::vector<tagHero>& heroes,
                                const std::vector<tagAnimal>& animals) {
    PlayerRecord record;
    record.setU32At(PlayerRecord::kPlayerId, playerId);
    record.setI16At(PlayerRecord::kLevel, 3);
    record.setI32At(PlayerRecord::kDiamonds, 100);
    NetWriter heroList("NET_SIS_send_hero_info",
                       static_cast<uint32_t>(16 + tagHero::kBytes * heroes.size()));
    heroList.i32At(12, static_cast<int32_t>(heroes.size()));
    for (size_t i = 0; i < heroes.size(); ++i) heroes[i].write(heroList, 16 + tagHero::kBytes * i);
    deliver({playerData(record, 4242, 99), buildingList(buildings), heroList.bytes(),
             animalList(animals)});
}

// Waits until the server has as many requests as the client has sent. Without this a late arrival
// could be taken for one sent after the mark.
void VillageTest::mark() {
    m_mark = static_cast<size_t>(SimpleNetSession::instance()->client().messagesSent());
    ASSERT_TRUE(server.waitForRequests(m_mark, 5000));
}

// Absence can't be waited for, so a known request is sent and must be the first after the mark;
// anything sent earlier would arrive ahead of it. As that move is itself a request, mark again
// before the next sent().
void VillageTest::expectNothingSent(uint32_t movedBuilding) {
    PlayerState::instance()->moveBuilding(movedBuilding, 7000);
    const std::vector<Bytes> next = sent(1);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(fields(next[0]).first, hashName("NET_SIC_building_change_pos"));
}

// Cells are numbered row by row: (3, 2) is 3 plus two full rows.
int32_t VillageTest::cellIndex(int32_t x, int32_t y) {
    return x + y * cc_engine::kBuildingGridSize;
}

s_building_info VillageTest::at(uint32_t id, int16_t kind, int16_t level, int32_t x, int32_t y) {
    s_building_info record = building(id, kind, level);
    // Replaces the position building() derived from the id.
    record.cell = static_cast<uint32_t>(cellIndex(x, y));
    return record;
}

// The record follows the 8-byte header, and the two seeds come after it at 524 and 528.
Bytes VillageTest::playerData(const PlayerRecord& record, uint32_t plantSeed, uint32_t animalSeed) {
    NetWriter w("NET_SIS_get_player_data", PlayerState::kPlayerDataBytes);
    w.bytesAt(8, record.bytes(), PlayerRecord::kBytes);
    w.u32At(524, plantSeed);
    w.u32At(528, animalSeed);
    return w.bytes();
}

// The count is at 8 and the records follow from 12 without gaps, so an empty list is a 12-byte
// message. The animal and plant lists have the same layout.
Bytes VillageTest::buildingList(const std::vector<s_building_info>& buildings) {
    NetWriter w("NET_SIS_get_player_building_data",
                static_cast<uint32_t>(12 + s_building_info::kBytes * buildings.size()));
    w.u32At(8, static_cast<uint32_t>(buildings.size()));
    for (size_t i = 0; i < buildings.size(); ++i)
        buildings[i].write(w, 12 + s_building_info::kBytes * i);
    return w.bytes();
}

Bytes VillageTest::animalList(const std::vector<tagAnimal>& animals) {
    NetWriter w("NET_SIS_send_animal_info",
                static_cast<uint32_t>(12 + tagAnimal::kBytes * animals.size()));
    w.u32At(8, static_cast<uint32_t>(animals.size()));
    for (size_t i = 0; i < animals.size(); ++i) animals[i].write(w, 12 + tagAnimal::kBytes * i);
    return w.bytes();
}

tagAnimal VillageTest::animal(int16_t id, int16_t kind, uint32_t capacity, int32_t workshop,
                              const tagDWORDTime& start) {
    tagAnimal a;
    a.owner = 7;
    a.id = id;
    a.kind = kind;
    a.capacity = capacity;
    // The hunt and the worker must agree: -1 in both means not hunted, otherwise the hunt is 0 and
    // the worker is the workshop's id.
    a.hunt = workshop == -1 ? -1 : 0;
    a.catchStart = start;
    a.worker = workshop;
    return a;
}

s_building_info VillageTest::workshop(uint32_t id, int32_t target, int16_t jobKind) {
    s_building_info w = building(id, PlayerState::kWorkshop, 1);
    // In a building the worker field holds the job's target, whereas in an animal it holds the
    // workshop.
    w.worker = target;
    w.jobKind = jobKind;
    return w;
}

// Owner 7 is the same one animal() and plant() use. The position is derived from the id, so
// buildings with different ids don't share it.
s_building_info VillageTest::building(uint32_t id, int16_t kind, int16_t level) {
    s_building_info b = s_building_info::make(id, 7, kind, id * 10, 0);
    b.level = level;
    return b;
}

Bytes VillageTest::plantList(const std::vector<s_plant_data>& plants) {
    NetWriter w("NET_SIS_send_plant_info",
                static_cast<uint32_t>(12 + s_plant_data::kBytes * plants.size()));
    w.u32At(8, static_cast<uint32_t>(plants.size()));
    for (size_t i = 0; i < plants.size(); ++i) plants[i].write(w, 12 + s_plant_data::kBytes * i);
    return w.bytes();
}

s_plant_data VillageTest::plant(int16_t id, int16_t kind, int32_t cell) {
    s_plant_data p;
    p.owner = 7;
    p.id = id;
    p.kind = kind;
    p.cell = cell;
    p.present = 1;
    return p;
}

// Skips bytes 4 to 7 of the header. A 16-byte request gives the values at 8 and 12, a bare 8-byte
// one gives none, and a tail shorter than 4 bytes is left out. Negative fields show up as large
// unsigned values.
std::pair<uint32_t, std::vector<uint32_t>> VillageTest::fields(const Bytes& request) {
    NetReader r(request.data(), request.size());
    uint32_t id = 0;
    r.u32At(0, id);
    std::vector<uint32_t> values;
    for (size_t at = 8; at + 4 <= request.size(); at += 4) {
        uint32_t v = 0;
        r.u32At(at, v);
        values.push_back(v);
    }
    return {id, values};
}
