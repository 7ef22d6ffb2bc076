/*
 * Registers lookups and actions with the guide. Names are resolved by searching the UI root at the
 * time of each request, so a closed screen gives null and no node pointer is kept between
 * requests.
 */
#include "game/social/installSocialGuide.h"

#include "engine/extension/CCControlButton.h"
#include "game/data/InstructionSystem.h"
#include "game/social/AchievementLayer.h"
#include "game/social/AchvItem.h"
#include "game/social/GoodLuckPrizeLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/findChild.h"
#include "game/ui/openPopup.h"

namespace {

// Null both when the achievement list is not open and when the list gives no row for the id.
AchvItem* achievementRow(int32_t id) {
    auto* list = findChild<AchievementLayer>(getUIRoot());
    return list ? list->row(id) : nullptr;
}

}  // namespace

void installSocialGuide() {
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
             return row ? row->mBtn : nullptr;
         }},
    });

    // Works on a copy of the guide's present screens and sets it back, so entries installed
    // elsewhere survive.
    InstructionSystem::Screens screens = guide->screens();
    screens.centerAchievement = [](int32_t achievementId) {
        // Only a list that is being shown is scrolled; otherwise the request does nothing.
        if (auto* list = findShownChild<AchievementLayer>(getUIRoot()))
            list->centerAchievement(achievementId);
    };
    screens.openGoodLuckPrize = [] { GoodLuckPrizeLayer::open(); };
    guide->setScreens(std::move(screens));
}
