/*
 * Connects managers and shared tables to the social screens through callbacks, so that those
 * callers need not include the screens themselves. Three local installers each serve their own
 * targets: the reward popups, the opener table and the guide. The callbacks capture nothing and
 * look up the UI root, the stores and open screens when they run, so they stay valid as screens
 * come and go.
 */
#include "game/social/installSocialScreens.h"

#include "engine/CCLayer.h"
#include "engine/extension/CCControlButton.h"
#include "game/data/InstructionSystem.h"
#include "game/data/PlayerState.h"
#include "game/data/SocialStore.h"
#include "game/data/TreasureManager.h"
#include "game/social/AchieveHortationLayer.h"
#include "game/social/AchievementLayer.h"
#include "game/social/AchvItem.h"
#include "game/social/GetGiftBagLayer.h"
#include "game/social/GoodLuckPrizeLayer.h"
#include "game/social/SocialMainLayer.h"
#include "game/social/openRewardPopups.h"
#include "game/social/openScoreRanking.h"
#include "game/social/openSocialMainLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupUnder.h"

namespace {

// The achievement reward and the gift bag stand with the village's other popups.
constexpr int kRewardZ = 2;

// Shared by both numbered guide names. Null when the achievement list is not open or gives no row
// for the id.
AchvItem* achievementRow(int32_t id) {
    auto* list = findChild<AchievementLayer>(getUIRoot());
    return list ? list->row(id) : nullptr;
}

// Being in the unnamed namespace, this is a separate function from the global one of the same
// name; including that one's header here would make the unqualified call below ambiguous.
void installRewardScreens() {
    // Starts from a fresh set rather than the manager's present one, so hooks not assigned here
    // are handed over at their defaults.
    TreasureManager::Screens screens;
    screens.showItem = [](int32_t itemId) { openGainItemLayer(getUIRoot(), itemId); };
    screens.showHero = [](int32_t heroType) { openGainHeroLayer(getUIRoot(), heroType); };
    TreasureManager::instance()->setScreens(std::move(screens));
    PlayerState::instance()->setAwardItemScreen(
        [](int32_t itemId) { openGainItemLayer(getUIRoot(), itemId); });
}

void installOpeners() {
    // Must stay a reference: the entries are written straight into the shared table, and a copy
    // would be lost on return.
    ScreenOpeners& openers = screenOpeners();
    openers.openScoreRanking = [](CCNode* parent) { openScoreRanking(parent); };
    openers.openAchievements = [](CCNode* parent) { openAchievementLayer(parent); };
    openers.openEnterPrize = [](CCNode* parent) { openEnterPrizeLayer(parent); };
    openers.openSocialPanel = [](CCNode* parent) {
        // openSocialMainLayer leaves showing to its caller, so the panel is shown here, whether it
        // is new or was already there.
        if (SocialMainLayer* social = openSocialMainLayer(parent)) social->show();
    };
    // Tells the caller whether the popup opened, unlike the gift bag's opener, which returns
    // nothing.
    openers.openAchievementReward = [](CCNode* parent) {
        return openPopup("layout/interface/achievehortation.ccbi", "AchieveHortationLayer",
                         AchieveHortationLayerLoader::loader(), nullptr, parent, 1, 1, 1, kRewardZ,
                         0) != nullptr;
    };
    openers.openGiftBag = [](CCNode* parent) {
        openPopup("layout/interface/gift_01.ccbi", "GetGiftBagLayer",
                  GetGiftBagLayerLoader::loader(), parent, parent, 1, 1, 1, kRewardZ, 0);
    };
    openers.makeAchievementRow = [](CCObject* owner, const AchievementRecord& record) -> CCNode* {
        auto* row = dynamic_cast<AchvItem*>(readPopupLayout(
            AchvItem::kLayout, "AchvItem", AchvItemLoader::loader(), owner, 1, 0, 1, 0));
        // The record is set before the row is handed over, so the caller gets it filled. A layout
        // that cannot be read, or whose root is another class, gives null.
        if (row) row->setRecord(record);
        return row;
    };
    openers.requestFriends = [] { SocialStore::instance()->requestFriends(); };
    openers.socialBadgeCount = [] { return SocialStore::instance()->badgeCount(); };
}

// Plain names stand for one node each, while numbered names carry an id after their prefix:
// "achievement-12" asks for the row of achievement 12, "get-achievement-12" for that row's claim
// button.
void installGuide() {
    InstructionSystem* guide = InstructionSystem::instance();
    guide->guideNames().add({
        {"achievement_close",
         []() -> CCNode* {
             auto* list = findChild<AchievementLayer>(getUIRoot());
             return list ? list->closeButton() : nullptr;
         }},
        {"goodluck", []() -> CCNode* { return findChild<GoodLuckPrizeLayer>(getUIRoot()); }},
    });
    guide->guideNames().addNumbered({
        {"achievement-", [](int32_t id) -> CCNode* { return achievementRow(id); }},
        {"get-achievement-",
         [](int32_t id) -> CCNode* {
             AchvItem* row = achievementRow(id);
             return row ? row->claimButton() : nullptr;
         }},
    });

    // Copied, changed in two entries and set back, so the guide keeps the screens that others
    // installed.
    InstructionSystem::Screens screens = guide->screens();
    screens.centerAchievement = [](int32_t achievementId) {
        // A list that exists but is not shown is left unscrolled.
        if (auto* list = findShownChild<AchievementLayer>(getUIRoot()))
            list->centerAchievement(achievementId);
    };
    screens.openGoodLuckPrize = [] { GoodLuckPrizeLayer::open(); };
    guide->setScreens(std::move(screens));
}

}  // namespace

// None of the three reads what another installs, so their order is free; the managers they reach
// must already exist.
void installSocialScreens() {
    installRewardScreens();
    installOpeners();
    installGuide();
}
