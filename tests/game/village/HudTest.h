#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/CCScene.h"
#include "game/battle/sharedBattleHub.h"
#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/BuildingData.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/LotteryStore.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/PlayerLevelUpData.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/SocialStore.h"
#include "game/data/StoreData.h"
#include "game/data/TreasureManager.h"
#include "game/data/VisitStore.h"
#include "game/foundation/GameEvent.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/VillageScene.h"
#include "tests/game/ui/UITest.h"
#include "tools/loopback/LoopbackGameServer.h"

class ZeroLayer;

// The scene of the HUD's tests: a village scene whose UI root is a plain layer, as the
// village's world layer is to the HUD.
class HudScene : public CCScene, public VillageScene {
public:
    static HudScene* create();
    bool init() override;
    CCLayer* uiRoot() const override { return m_root; }

private:
    CCLayer* m_root = nullptr;  // a child
};

// Keeps a copy of every event of the type posted while it lives, in order.
template <class E>
class Posted {
public:
    Posted() { GameEventBus::instance()->subscribe(E::kId, this, &Posted::onEvent); }
    ~Posted() { GameEventBus::instance()->unsubscribe(E::kId, this, &Posted::onEvent); }
    Posted(const Posted&) = delete;
    Posted& operator=(const Posted&) = delete;

    void onEvent(const GameEvent& event) { list.push_back(static_cast<const E&>(event)); }

    std::vector<E> list;
};

// The main HUD over a village scene of the test's own: the sample pack's tables, layouts and
// pictures, fresh managers, a local clock the test sets, and the game session connected to a
// loopback server. The HUD is opened as the village opens it.
class HudTest : public UITest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The HUD read from the pack's layout under the village root at z-order 1, a frame run.
    ZeroLayer* openHud();
    CCLayer* root() const { return m_scene->uiRoot(); }

    // A building record added to the player state.
    s_building_info& addBuilding(uint32_t id, int16_t kind, int16_t level);
    // Gold and wood storages holding the given share of their capacity, the lobby at its level.
    void setVillage(int32_t lobbyLevel, float goldShare, float woodShare);
    // The requests the server received from the given index on, waiting for count of them.
    std::vector<Bytes> requestsFrom(size_t first, size_t count);
    // Sends the pending requests and gives the server time to receive them.
    void runFrames(int count);

    LoopbackGameServer server;
    tagDWORDTime localNow{2013, 5, 10, 12, 0, 0};

    std::optional<BuildingData> buildingData;
    std::optional<StoreData> storeData;
    std::optional<PlayerLevelUpData> levels;
    std::optional<AchievementData> achievementData;
    std::optional<ServerClock> clock;
    std::optional<DefenceTimeManager> defence;
    std::optional<InstanceManager> instances;
    std::optional<HeroManager> heroes;
    std::optional<PendingWorkQueue> queue;
    std::optional<PlayerState> state;
    std::optional<ResourceMgr> resourceMgr;
    std::optional<AchievementManager> achievements;
    std::optional<SocialStore> social;
    std::optional<RankStore> ranks;
    std::optional<BattleRecordDownload> records;
    std::optional<InstructionSystem> guide;
    std::optional<TreasureManager> treasures;
    std::optional<LotteryStore> lottery;
    std::optional<VisitStore> visits;  // the HUD asks it for the own profile

private:
    HudScene* m_scene = nullptr;
};
