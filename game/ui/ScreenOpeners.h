#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/CCCommon.h"

class CCBAnimationManager;
class CCLayer;
class CCNode;
class CCObject;
struct AchievementRecord;

// How one screen opens another, or reaches what another keeps (the battle hub's life, the
// social store's requests). Screens are peers: none includes another, and each screen
// library fills the entries of its own screens in its install function, which the program
// calls once at start-up. An entry that nobody filled logs its name and does nothing, so a test
// that links one screen library runs without the others. Main thread only.
struct ScreenOpeners {
    // The settings panel over the main HUD, the HUD its owner (account).
    std::function<void(CCObject* owner)> openGameSettings;
    // The backfill guide after a lost battle under the parent at the z-order: the one for a
    // player who has paid (or the other); the popup, or null when it cannot be shown (guide).
    std::function<CCLayer*(CCNode* parent, int z, bool paid)> openBackfillGuide;
    // Where an item comes from, by its row: a spirit's hint, a soul's source (heroes).
    std::function<void(int32_t itemId)> openItemSource;
    // Where a soul comes from: its get-item hint or the compose of what composes into it
    // (heroes).
    std::function<void(int32_t itemId)> openSoulSource;
    // The hint of a hero spirit, filled for the item, under the UI root (heroes).
    std::function<void(int32_t itemId)> openSpiritHint;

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
    // The gift bag under the parent, its owner (social).
    std::function<void(CCNode* parent)> openGiftBag;
    // A row of an achievement list showing the record, its layout bound to the owner; null when
    // it cannot be read (social).
    std::function<CCNode*(CCObject* owner, const AchievementRecord& record)> makeAchievementRow;
    // The friend list asked for while it has not arrived, and the unread count of the social
    // panel, for the main HUD's badge (social).
    std::function<void()> requestFriends;
    std::function<int32_t()> socialBadgeCount;

    // The hero console under the parent, the open one kept; false when it cannot be read
    // (heroes).
    std::function<bool(CCNode* parent)> openHeroConsole;
    // The information of the hero under the parent, the companion hidden while it shows
    // (heroes).
    std::function<void(CCNode* parent, int32_t heroId, CCNode* companion)> openHeroInfo;
    // The star upgrade of the heroes, and the list of those that can go beyond their god rank
    // under the parent (heroes).
    std::function<void()> openHeroStars;
    std::function<void(CCNode* parent)> openBeyondGod;
    // The upgrade effect of the hero read from the layout, its timeline player in animations;
    // null when it cannot be read (heroes).
    std::function<CCNode*(const char* layout, int32_t heroId, CCBAnimationManager** animations)>
        makeHeroUpgradeEffect;

    // The information or upgrade panel of a building type for the building, refreshed and
    // shown (buildings).
    enum class BuildingPanel { kInfo, kUpgrade };
    std::function<void(int32_t type, int32_t buildingId, BuildingPanel panel)> openBuildingPanel;
    // The pages of the lobby's level under the UI root, the owner receiving its layout's
    // bindings (buildings).
    std::function<void(CCObject* owner, int32_t level)> openLobbyPages;
    // The information of an animal of the village (buildings).
    std::function<void(int32_t animalId)> openAnimalInfo;
    // The soldier research of the laboratory under the parent (buildings).
    std::function<void(CCNode* parent, int32_t labId)> openSoldierResearch;
    // The ornament choice grid under the parent: for the goods about to be placed, or, with
    // change, for changing the placed ornament of that id (buildings).
    std::function<void(CCNode* parent, int32_t id, int32_t kind, bool change)> openOrnamentChoice;
    // The box that sells a placed ornament (buildings).
    std::function<void(int32_t buildingId)> openSellOrnament;
    // The box that asks whether to cancel a building's upgrade, read onto the parent under the
    // tag that its answer carries; null when it cannot be read (buildings).
    std::function<CCNode*(CCNode* parent, int32_t tag)> openCancelUpgrade;

    // The battle hub and the battle record list, kept for the run from the first main HUD on
    // (its layout's owner the HUD) until they are released at the language switch (battle).
    std::function<void(CCObject* owner)> keepBattleHub;
    std::function<void()> releaseBattleHub;
    // The kept hub under the parent, refreshed and shown, with its hunt entrance open when
    // asked (battle).
    std::function<void(CCNode* parent, bool huntEntrance)> openBattleHub;
    // The kept record list under the parent, on its defence page (battle).
    std::function<void(CCNode* parent)> openDefenceRecords;
    // The kept hub starts the instance the heroes were chosen for (battle).
    std::function<void(int32_t instanceId)> startInstance;
    // The contest's prize under the UI root, the owner receiving its layout's bindings (battle).
    std::function<void(CCObject* owner)> openContestPrize;
    // Under the parent: the heroes that go to battle, and the defence hero of a building
    // (battle).
    std::function<void(CCNode* parent)> openBattleHeroes;
    std::function<void(CCNode* parent, int32_t buildingId)> openDefenceHero;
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
