#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/AnimalData.h"
#include "game/data/BuildingData.h"
#include "game/data/BuildingUpgradeManager.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/EnterPrizeData.h"
#include "game/data/GroundItemData.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceManager.h"
#include "game/data/ItemManager.h"
#include "game/data/LotteryStore.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/SoldierSlotState.h"
#include "game/data/SoundManager.h"
#include "game/data/StoreData.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/NetWriter.h"
#include "tests/game/data/GameEventLog.h"
#include "tests/game/data/InitialDataForwarder.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"
#include "tools/loopback/LoopbackGameServer.h"

// The village's client state over a real connection: the village tables loaded from
// tests/fixtures/village, fresh managers, a local clock the test sets, and the game session
// connected to a loopback server whose messages are dispatched on stepped frames. The initial
// data messages, which the login flow hands over, are handed over the same way here.
class VillageTest : public ViewTest {
protected:
    VillageTest();
    void SetUp() override;
    void TearDown() override;

    // Connects the game session to the server and runs a frame.
    void connect();
    // Sends the messages in one frame and runs the frame that dispatches them.
    void deliver(const std::vector<Bytes>& messages);
    // The data of a player of the id at level 3 with 100 diamonds arrives in one frame, with
    // the buildings, heroes and animals.
    void deliverPlayer(uint32_t playerId, const std::vector<s_building_info>& buildings,
                       const std::vector<tagHero>& heroes, const std::vector<tagAnimal>& animals);
    // The requests the server has received, from the given one on, waiting for count of them.
    std::vector<Bytes> requestsFrom(size_t first, size_t count);
    // Advances the local clock (and so the server clock) by seconds.
    void advance(uint32_t seconds);
    // Everything sent so far has arrived; what is sent from now on counts.
    void mark();
    // The requests that arrived since the mark, waiting for count of them.
    std::vector<Bytes> sent(size_t count) { return requestsFrom(m_mark, count); }
    // Proves that nothing was sent since the mark: a move of the building sent now is the next
    // request.
    void expectNothingSent(uint32_t movedBuilding = 1);

    // A request's id and its u32 fields from offset 8 on.
    static std::pair<uint32_t, std::vector<uint32_t>> fields(const Bytes& request);

    // Message builders, field by field.
    static Bytes playerData(const PlayerRecord& record, uint32_t plantSeed, uint32_t animalSeed);
    static Bytes buildingList(const std::vector<s_building_info>& buildings);
    static Bytes animalList(const std::vector<tagAnimal>& animals);
    static s_building_info building(uint32_t id, int16_t kind, int16_t level);
    // The index of the cell (x, y) of the building grid.
    static int32_t cellIndex(int32_t x, int32_t y);
    // A building of the player with its origin at the cell (x, y).
    static s_building_info at(uint32_t id, int16_t kind, int16_t level, int32_t x, int32_t y);
    // An animal of the player's carrying capacity meat, hunted by the workshop since start (a
    // workshop of -1: not hunted).
    static tagAnimal animal(int16_t id, int16_t kind, uint32_t capacity, int32_t workshop,
                            const tagDWORDTime& start);
    // A workshop busy with a job on a target.
    static s_building_info workshop(uint32_t id, int32_t target, int16_t jobKind);
    static Bytes plantList(const std::vector<s_plant_data>& plants);
    static s_plant_data plant(int16_t id, int16_t kind, int32_t cell);

    FileSandbox sandbox;
    LoopbackGameServer server;
    tagDWORDTime localNow{2013, 5, 10, 12, 0, 0};
    GameEventLog events;

    // The tables and managers of this test, each the instance while it lives.
    std::optional<BuildingData> buildingData;
    std::optional<AnimalData> animalData;
    std::optional<EnterPrizeData> prizeData;
    std::optional<StoreData> storeData;
    std::optional<GroundItemData> plantData;
    std::optional<ServerClock> clock;
    std::optional<SoundManager> sounds;  // nothing loaded: plays are dropped
    std::optional<BuildingUpgradeManager> upgrades;
    std::optional<DefenceTimeManager> defence;
    std::optional<TreasureManager> treasures;
    std::optional<LotteryStore> lottery;
    std::optional<InstanceManager> instances;
    std::optional<HeroManager> heroes;
    std::optional<ItemManager> items;
    std::optional<SoldierSlotState> slots;
    std::optional<PendingWorkQueue> queue;
    std::optional<PlayerState> state;
    std::optional<ResourceMgr> resources;
    std::optional<GroundItemManager> plants;
    std::optional<FrameStepper> frames;

private:
    std::optional<InitialDataForwarder> m_login;
    size_t m_mark = 0;
};
