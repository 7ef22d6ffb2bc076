#include "game/store/RewardIcon.h"

#include <algorithm>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/ItemData.h"
#include "game/data/RewardData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

// Reward types: 0 to 3 resources and the like (the green frame), 4 and 5 items (5 with the
// item's colour glow), 6 a hero.
constexpr int32_t kLastPlainReward = 3;
constexpr int32_t kItemReward = 4;
constexpr int32_t kGlowItemReward = 5;
constexpr int32_t kHeroReward = 6;
constexpr char kPlainFrame[] = "layout/layoutpic/c_zd_lv.png";
// The gap between a small icon and the amount beside it, in points.
constexpr float kAmountGap = 2;
// How many times the amount's height a picture must be to hold the amount on its foot, clear of
// the words in its middle.
constexpr float kFootHolds = 3;

// The glow over an item of a colour; "" for another colour.
const char* glowOfColour(int32_t colour) {
    switch (colour) {
        case 1: return "layout/layoutpic/c_lh_lvzhao.png";
        case 2: return "layout/layoutpic/c_lh_lanzhao.png";
        case 3: return "layout/layoutpic/c_lh_zizhao.png";
        case 4: return "layout/layoutpic/c_lh_chengzhao.png";
        default: return "";
    }
}

int32_t itemColour(int32_t itemId) {
    const ItemInfo* item = ItemData::instance()->find(itemId);
    return item ? item->color : 0;
}

}  // namespace

RewardIcon* RewardIcon::create() {
    return UIFactory::createUninitialised<RewardIcon>();
}

void RewardIcon::setReward(const RewardInfo* row, int place) {
    if (row == nullptr) {
        setVisible(false);
        return;
    }
    const HeroRewardInfo* hero = nullptr;
    if (row->type == kHeroReward) {
        hero = RewardData::instance()->findHeroReward(row->param);
        if (hero == nullptr) {
            CCLog("RewardIcon: reward %d names hero reward %d, which has no row; hidden", row->id,
                  row->param);
            setVisible(false);
            return;
        }
    }
    rewardId = row->id;
    UIHelpers::showFrame(mItemIcon, row->icon);
    const bool item = row->type == kItemReward || row->type == kGlowItemReward;
    if (row->type == kGlowItemReward) {
        UIHelpers::showFrame(mCover, glowOfColour(itemColour(row->param)));
        mCover->setVisible(true);
    } else {
        mCover->setVisible(false);
    }
    if (hero != nullptr)
        UIHelpers::showFrame(mQtPad, UIHelpers::qualityFramePath(hero->quanlity));
    else if (item)
        UIHelpers::showFrame(mQtPad, UIHelpers::qualityFramePath(itemColour(row->param)));
    else if (row->type >= 0 && row->type <= kLastPlainReward)
        UIHelpers::showFrame(mQtPad, kPlainFrame);
    const std::string amount = std::to_string(row->num);
    mNum->setString((item ? "x " + amount : amount).c_str());
    mPct->setString((std::to_string(row->pct) + "%").c_str());
    placeAmount();
    if (row->quanlity >= 0 && row->quanlity <= 2) {
        mEft->setVisible(row->quanlity == 1);
        mEftFull->setVisible(row->quanlity == 2);
    }
    UIHelpers::showFrame(mDice, "layout/layoutpic/" + std::to_string(place + 1) + ".png");
    setVisible(true);
}

void RewardIcon::placeAmount() {
    // Both stand on the icon's foot (their anchors at the middle of their lower edge).
    const float middle = getContentSize().width / 2;
    const float foot = mItemIcon->getPositionY();
    const CCSize icon = mItemIcon->boundingBox().size;
    const CCSize amount = mNum->boundingBox().size;
    if (icon.height >= kFootHolds * amount.height) {
        mItemIcon->setPositionX(middle);
        mNum->setPosition(CCPoint(middle, foot));
        return;
    }
    const float left = std::max(0.0f, middle - (icon.width + kAmountGap + amount.width) / 2);
    mItemIcon->setPositionX(left + icon.width / 2);
    mNum->setPosition(CCPoint(left + icon.width + kAmountGap + amount.width / 2,
                              foot + (icon.height - amount.height) / 2));
}
