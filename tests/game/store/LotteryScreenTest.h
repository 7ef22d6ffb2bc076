#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/CCScene.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/LotteryStore.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/RewardData.h"
#include "game/data/ServerClock.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/VillageScene.h"
#include "tests/game/ui/UITest.h"
#include "tools/loopback/LoopbackGameWorld.h"

// The lotteries' and the chest offer's tests: a village scene of the test's own on the 96 x 64
// window, the layouts of LotteryLayouts.h, a fresh client state with 100 diamonds, a lobby of
// level 4, a draw price of 10 and a refresh price of 20, and the reward tables:
//   1 wood x 500 (type 2)   2 item 5001 x 3 (type 5)   3 hero reward 1 (type 6)
//   4 item 5001 x 1 (type 4)   5 gold (type 1)   6 diamonds (type 3)
//   7 hero reward 99, which has no row   8 item 5001 x 2 (type 5), in no pool
// with hero reward 1 the hero 101 of quality 2, 3 stars, elite, and item 5001 of colour 2. The
// dice pool is 1 to 6. The game session is connected to the loopback game world over real
// TCP; the world reads the lottery requests but the tests answer them. The server clock stands
// at the time the test sets. Centre notices are collected by their text.
class LotteryScreenTest : public UITest {
protected:
    class LotteryScene : public CCScene, public VillageScene {
    public:
        static LotteryScene* create();
        CCLayer* uiRoot() const override { return m_root; }

    private:
        CCLayer* m_root = nullptr;
    };

    static constexpr int32_t kDiamonds = 100;
    static constexpr int32_t kDrawPrice = 10;
    static constexpr int32_t kRefreshPrice = 20;
    static const LotteryStore::Pool kDicePool;

    void SetUp() override;
    void TearDown() override;

    void tap(const CCPoint& point);
    // A player record's pools: the dice pool given, the others empty.
    void loadDicePool(const LotteryStore::Pool& pool, int16_t refreshesUsed);
    void setDiamonds(int32_t diamonds);
    // Sets the client's wait for a dice result.
    void setResultTimeout(int seconds);
    // Runs frames until the world has read count requests of the name (false when it does not
    // come within a bound).
    bool waitForRequests(const char* name, size_t count);
    // Sends the message from the server and runs frames until the client handled it.
    void deliver(const Bytes& message);
    static Bytes lotteryResult(uint8_t kind, const LotteryStore::Pool& pool, uint32_t drawn);
    static Bytes refreshAnswer(uint32_t freeUsed, uint8_t kind, const LotteryStore::Pool& pool);

    LoopbackGameWorld world;
    LotteryScene* village = nullptr;
    CCLayer* root = nullptr;
    tagDWORDTime now = tagDWORDTime(2013, 5, 10, 12, 0, 0);  // the server clock's time
    std::optional<ServerClock> clock;
    std::optional<PlayerState> state;
    std::optional<ResourceMgr> resourceMgr;
    std::optional<ItemData> items;
    std::optional<ItemManager> bag;
    std::optional<HeroManager> heroes;
    std::optional<RewardData> rewards;
    std::optional<TreasureManager> treasures;
    std::optional<LotteryStore> lottery;
    std::vector<std::string> notices;  // the centre notices' texts, in order

private:
    void onNotice(const GameEvent& event);
};
