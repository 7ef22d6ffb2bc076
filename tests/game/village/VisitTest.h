#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/HeroData.h"
#include "game/data/InstanceData.h"
#include "game/data/PlayerState.h"
#include "game/data/TreasureManager.h"
#include "game/data/VisitStore.h"
#include "tests/game/ui/UITest.h"
#include "tools/loopback/LoopbackGameServer.h"

// The visit store and the profile popup over a real connection: a running scene, the
// achievement table below, the player's own id, a fresh store, and the game session connected
// to a loopback game server whose frames are dispatched on stepped frames.
//
// The achievement table, by id: 1 open to all (targets 10, 20, 30); 2 open from lobby level 3,
// hidden once finished; 3 open once 2 is finished; 4 open once the unknown 99 is finished; 5
// open with a building owned; 6 open to all, hidden once finished (targets 5, 6, 7).
class VisitTest : public UITest {
protected:
    static constexpr uint32_t kOwnId = 1001;

    // One achievement record of a profile reply.
    struct Record {
        uint32_t id;
        int16_t step;
        uint32_t progress;
    };
    // The figures of a profile reply that the tests vary.
    struct Profile {
        uint32_t playerId = 2002;
        std::string name = "Ragnar";
        uint16_t iconHeroType = 0;
        int16_t level = 12;
        int16_t lobbyLevel = 3;
        uint16_t instanceProgress = 0;
        uint32_t skinGoodsId = 0;
        int32_t instanceStars = 42;
        uint32_t rank = 3000000000u;  // above the signed range
        std::vector<Record> records;
    };

    void SetUp() override;
    void TearDown() override;

    // A profile reply as the server sends it; count, when given, replaces the record count.
    static Bytes profileReply(const Profile& profile, std::optional<int32_t> count = {});
    // Sends the messages in one frame and runs the frame that dispatches them.
    void deliver(const std::vector<Bytes>& messages);
    // The requests the server has received, waiting for count of them.
    std::vector<Bytes> waitForRequests(size_t count);

    LoopbackGameServer server;
    std::optional<AchievementData> achievementTable;
    std::optional<HeroData> heroTable;
    std::optional<InstanceData> instanceTable;
    std::optional<AchievementManager> ownAchievements;
    std::optional<PlayerState> state;
    std::optional<VisitStore> store;
    std::optional<TreasureManager> treasures;  // the social screens give it their popups
};
