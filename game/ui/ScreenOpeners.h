#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/CCCommon.h"

class CCNode;
class CCObject;
struct AchievementRecord;

// How one screen opens another. Screens are peers: none includes another, and each screen
// library fills the entries of its own screens in its install function, which the program
// calls once at start-up. An entry that nobody filled logs its name and does nothing, so a test
// that links one screen library runs without the others. Main thread only.
struct ScreenOpeners {
    // The settings panel over the main HUD, the HUD its owner (account).
    std::function<void(CCObject* owner)> openGameSettings;

    // The offer of a treasure chest found in the village, gold or silver by its kind (store).
    std::function<void(int32_t chestId, int32_t kind)> openTreasureOffer;
    // One of the three lotteries over the UI root (store).
    enum class Lottery { kHero, kDice, kResource };
    std::function<void(Lottery lottery)> openLottery;

    // Under the parent: the score ranking board, the achievements, the seven-day award and the
    // social panel, each shown (social).
    std::function<void(CCNode* parent)> openScoreRanking;
    std::function<void(CCNode* parent)> openAchievements;
    std::function<void(CCNode* parent)> openEnterPrize;
    std::function<void(CCNode* parent)> openSocialPanel;
    // The reward of the finished achievements under the parent; false when it cannot be read
    // (social).
    std::function<bool(CCNode* parent)> openAchievementReward;
    // A row of an achievement list showing the record, its layout bound to the owner; null when
    // it cannot be read (social).
    std::function<CCNode*(CCObject* owner, const AchievementRecord& record)> makeAchievementRow;
    // The friend list asked for while it has not arrived, and the unread count of the social
    // panel, for the main HUD's badge (social).
    std::function<void()> requestFriends;
    std::function<int32_t()> socialBadgeCount;
};

// The one table: filled by the install functions, read by every screen. A test that fills an
// entry empties the table again when it ends (resetScreenOpeners).
ScreenOpeners& screenOpeners();
void resetScreenOpeners();

// Runs the entry with the arguments and answers what it answers; an entry that nobody filled
// logs what was asked and answers a value-initialised result (null, false, nothing).
template <class Result, class... Params, class... Args>
Result openScreen(const std::function<Result(Params...)>& opener, const char* what,
                  Args&&... args) {
    if (opener) return opener(std::forward<Args>(args)...);
    CCLog("no %s installed", what);
    return Result();
}
