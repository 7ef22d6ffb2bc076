#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/data/BuildingData.h"
#include "tests/game/store/LotteryScreenTest.h"

class CCSprite;
class GambleCard;
class GambleEffectNode;

// The hero and resource lotteries' tests on the lotteries' fixture, with their layouts and
// reveals (LotteryLayouts.h), a ten-draw price of 30, the lobby's nine levels, two gold
// storages holding 1500000 gold each, the glow and background pictures, and the items
//   101 colour 1, glowing (item type 2)   102 colour 2, plain (type 1)   103 colour 3, glowing
//   104 colour 4, glowing                 105 colour 5, glowing          5001 colour 2
// An id the table lacks: kUnknownItem.
class TakeOutLotteryTest : public LotteryScreenTest {
protected:
    static constexpr int32_t kTenPrice = 30;
    static constexpr uint32_t kGoldStorageA = 40;
    static constexpr uint32_t kGoldStorageB = 41;
    static constexpr uint32_t kStorageGold = 1500000;
    static constexpr uint32_t kUnknownItem = 9999;
    static constexpr int kMostFrames = 300;

    void SetUp() override;
    void TearDown() override;

    void setLobbyLevel(int16_t level);
    // A take-out result of the name (NET_SIS_take_out_result or NET_SIS_resource_take_out).
    static Bytes takeOutResult(const char* name, const std::vector<uint32_t>& ids);
    // Runs frames until the condition holds; false when it does not within kMostFrames (three
    // seconds of the lotteries' own time, whatever the machine's speed).
    template <class Condition>
    bool until(Condition condition) {
        for (int frame = 0; frame < kMostFrames && !condition(); ++frame) frames->step();
        return condition();
    }
    // The card ids a reveal shows, -1 for a hidden card.
    static std::vector<int32_t> shownIds(GambleEffectNode* reveal);
    static bool frameShown(CCSprite* sprite, const std::string& name);

    std::optional<BuildingData> buildings;
};
