#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/CCScene.h"
#include "game/data/EnterPrizeData.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/SerialRewardData.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/VillageScene.h"
#include "tests/game/ui/UITest.h"
#include "tools/loopback/LoopbackGameWorld.h"

// The reward popups' tests: a village scene of the test's own on the 96 x 64 window, the reward
// layouts of RewardLayouts.h, a fresh player state and the reward tables (items 5001 "Gem",
// colour 2, and 5002 "Soul", colour 3, item type 2; hero 101 "Knight"; the gift rewards 11
// item 5001 x 2, 12 item 5002 x 1, 13 meat 500, 14 item 9999 x 1, which has no row; the seven
// award days "d1" .. "d7", day 2 giving item 5001 x 3), the game session connected to the
// loopback game world over real TCP. Centre notices are collected by their text.
class RewardScreenTest : public UITest {
protected:
    // A village of the test: a full-window UI root and the village units of the heroes.
    class RewardScene : public CCScene, public VillageScene {
    public:
        static RewardScene* create();
        CCLayer* uiRoot() const override { return m_root; }
        int32_t heroUnitOf(int32_t heroType) const override;
        std::map<int32_t, int32_t> heroUnits;

    private:
        CCLayer* m_root = nullptr;
    };

    // The loopback world serves the player of the file.
    explicit RewardScreenTest(const LoopbackPlayerFile& player = LoopbackPlayerFile())
        : world(player) {}

    void SetUp() override;
    void TearDown() override;

    void tap(const CCPoint& point);
    // Types the text into the editing box through the IME dispatcher, as the keyboard does.
    static void type(const std::string& text);
    // Runs frames until the world has read count requests of the name (false when it does not
    // come within a bound).
    bool waitForRequests(const char* name, size_t count);
    // Sends the message from the server and runs frames until the client handled it.
    void deliver(const Bytes& message, const char* name);

    LoopbackGameWorld world;
    RewardScene* village = nullptr;
    CCLayer* root = nullptr;
    std::optional<PlayerState> state;
    std::optional<ItemData> items;
    std::optional<ItemManager> bag;
    std::optional<HeroData> heroes;
    std::optional<SerialRewardData> gifts;
    std::optional<EnterPrizeData> days;
    std::vector<std::string> notices;  // the centre notices' texts, in order

private:
    void onNotice(const GameEvent& event);
};
