#include "game/social/installSocialScreens.h"

#include "game/social/AchieveHortationLayer.h"
#include "game/social/AchvItem.h"
#include "game/social/GetGiftBagLayer.h"
#include "game/social/SocialMainLayer.h"
#include "game/social/SocialStore.h"
#include "game/social/openRewardPopups.h"
#include "game/social/openScoreRanking.h"
#include "game/social/openSocialMainLayer.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupUnder.h"

namespace {

// The achievement reward and the gift bag stand with the village's other popups.
constexpr int kRewardZ = 2;

}  // namespace

void installSocialScreens() {
    ScreenOpeners& openers = screenOpeners();
    openers.openScoreRanking = [](CCNode* parent) { openScoreRanking(parent); };
    openers.openAchievements = [](CCNode* parent) { openAchievementLayer(parent); };
    openers.openEnterPrize = [](CCNode* parent) { openEnterPrizeLayer(parent); };
    openers.openSocialPanel = [](CCNode* parent) {
        if (SocialMainLayer* social = openSocialMainLayer(parent)) social->show();
    };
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
        if (row) row->setRecord(record);
        return row;
    };
    openers.requestFriends = [] { SocialStore::instance()->requestFriends(); };
    openers.socialBadgeCount = [] { return SocialStore::instance()->badgeCount(); };
}
