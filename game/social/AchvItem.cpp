/*
 * Fills one achievement row from a record and handles its two presses. setAchievement() looks up
 * the player's own record and setRecord() takes one from outside; both end in show(), which joins
 * the record with its table row and picks the finished, locked or in-progress look. The id kept in
 * m_id is what the press handlers later act on. onNodeLoaded() must have bound the layout's nodes
 * before a record is shown, since show() uses them unchecked.
 */
#include "game/social/AchvItem.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/InstructionSystem.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr int32_t kNone = -1;
constexpr int kAchvItemResourceIconSize = 2;
constexpr float kFullBar = 100.0f;

// The reward types with an icon: the level picture, then diamonds, wood and meat.
constexpr int32_t kRewardLevel = 0;
constexpr int32_t kRewardDiamonds = 1;
constexpr int32_t kRewardWood = 2;
constexpr int32_t kRewardMeat = 3;

// The guide hint of a row's "hint_btn"; null for none.
const char* hintScript(int32_t hint) {
    static const char* const kScripts[] = {"battle-hint", "store-hint",   "hero-hint",
                                           "bfwz-hint",   "roushan-hint", "pk-hint"};
    if (hint < 1 || hint > 6) return nullptr;
    return kScripts[hint - 1];
}

// Reward types and resource icon numbers run in different orders: diamonds are type 1 but icon 3,
// wood is type 2 but icon 1, meat is type 3 but icon 2.
std::string rewardIcon(int32_t type) {
    switch (type) {
        case kRewardLevel: return AchvItem::kLevelIcon;
        case kRewardDiamonds: return UIHelpers::resourceIconPath(3, kAchvItemResourceIconSize);
        case kRewardWood: return UIHelpers::resourceIconPath(1, kAchvItemResourceIconSize);
        case kRewardMeat: return UIHelpers::resourceIconPath(2, kAchvItemResourceIconSize);
        default: return "";
    }
}

}  // namespace

AchvItem* AchvItem::create() {
    return UIFactory::createUninitialised<AchvItem>();
}

// The id is stored before any check, so -1 also disarms the claim button's handler while the nodes
// keep what they showed.
void AchvItem::setAchievement(int32_t id) {
    m_id = id;
    if (id == kNone) return;
    const AchievementRecord* record = AchievementManager::instance()->find(id);
    if (!record) {
        CCLog("AchvItem: achievement %d has no record; the row is hidden", id);
        setVisible(false);
        return;
    }
    show(*record, false);
}

// Passes readOnly to show(), which keeps the claim button hidden even when the step's target is
// reached.
void AchvItem::setRecord(const AchievementRecord& record) {
    m_id = record.id;
    if (m_id == kNone || !record.unlocked) {
        setVisible(false);
        return;
    }
    show(record, true);
}

void AchvItem::show(const AchievementRecord& record, bool readOnly) {
    const AchievementInfo* row = AchievementData::instance()->find(record.id);
    if (!row) {
        CCLog("AchvItem: achievement %d has no row; the row is hidden", record.id);
        setVisible(false);
        return;
    }
    // Finished is tested before unlocked, so a finished record coming from setAchievement() is
    // shown whatever its unlocked flag says; setRecord() has already turned locked ones away.
    if (record.finished()) {
        showStars(AchievementRecord::kFinishedStep);
        mTitle->setString(row->title.c_str());
        // A finished record has no current step, so the text of the last one stays.
        mDesc->setString(row->steps[AchievementRecord::kFinishedStep - 1].desc.c_str());
        mProbarPad->setVisible(false);
        mBtn->setVisible(false);
        mRewardPad->setVisible(false);
        mReach->setVisible(true);
        return;
    }
    mReach->setVisible(false);
    if (!record.unlocked) {
        setVisible(false);
        return;
    }
    // For an unfinished record, step is both the index of the step in progress and the number of
    // stars: step 1 lights one star and shows the second entry's text. It must therefore be a
    // valid index into steps.
    const AchievementStep& step = row->steps[static_cast<size_t>(record.step)];
    showStars(record.step);
    mTitle->setString(row->title.c_str());
    mDesc->setString(step.desc.c_str());
    // Progress and claim button exclude each other. An own record at 30 of 50 shows the bar, at 50
    // of 50 the button; a read-only record at 50 of 50 still shows the bar.
    const bool reached = record.progress >= record.target;
    if (readOnly || !reached) showProgress(record.progress, record.target);
    mProbarPad->setVisible(readOnly || !reached);
    mBtn->setVisible(!readOnly && reached);
    showReward(0, step.rewards[0].reward_type, step.rewards[0].reward);
    showReward(1, step.rewards[1].reward_type, step.rewards[1].reward);
    mRewardPad->setVisible(true);
}

void AchvItem::showStars(int32_t count) {
    for (int i = 0; i < 3; ++i) mStar[i]->setVisible(i < count);
    // The two ribbons are swapped here, so both callers only need to pass the right count.
    const bool finished = count == AchievementRecord::kFinishedStep;
    mpaodai1->setVisible(finished);
    mpaodai->setVisible(!finished);
}

void AchvItem::showProgress(int32_t progress, int32_t target) {
    // The bar's value is worked out in floating point, because a whole-number 30 / 50 would be 0;
    // as written it gives 60.
    mHP->setString((std::to_string(progress) + "/" + std::to_string(target)).c_str());
    // A step without a target (0 or below in the table) counts as reached: a full bar, never a
    // division by zero.
    const float percentage =
        target > 0 ? static_cast<float>(progress) / target * kFullBar : kFullBar;
    // The bar is null when its frame could not be drawn; the text above still tells the progress.
    if (m_bar) m_bar->setPercentage(percentage);
}

// The slot, not the reward type, picks the nodes: slot 0 writes to mMeat and mMeatIcon even when
// it pays wood. An amount of 0 hides the whole slot, and 500 reads "500 X".
void AchvItem::showReward(int slot, int32_t type, int32_t amount) {
    CCLabelBMFont* label = slot == 0 ? mMeat : mCost;
    CCSprite* icon = slot == 0 ? mMeatIcon : mRewardIcon2;
    label->setVisible(amount != 0);
    icon->setVisible(amount != 0);
    if (amount == 0) return;
    label->setString((std::to_string(amount) + " X").c_str());
    const std::string path = rewardIcon(type);
    // A type without an icon still shows its amount; clearing the frame keeps an earlier reward's
    // picture from standing beside it.
    if (path.empty()) {
        UIHelpers::clearFrame(icon);
        return;
    }
    if (!UIHelpers::showFrame(icon, path))
        CCLog("AchvItem: the reward icon %s cannot be shown; the icon stays", path.c_str());
}

void AchvItem::onClickedOK(CCObject*, CCControlEvent) {
    if (m_id == kNone) return;
    // Hiding the button stops a second press for the same step. If claim() returns false the
    // button stays, and the next show() decides its visibility anew.
    if (AchievementManager::instance()->claim(m_id)) mBtn->setVisible(false);
}

void AchvItem::onClickedThis(CCObject*, CCControlEvent) {
    // Looked up before the event is posted, because closing the list may release this row. After
    // the post only local variables are used, and that must remain so.
    const AchievementInfo* row = AchievementData::instance()->find(m_id);
    // The list closes first: the hint must find the village, not the list.
    GameEventBus::instance()->post(AchievementListCloseEvent());
    if (!row) return;
    if (const char* script = hintScript(row->hint_btn)) startGuideHint(script);
}

void AchvItem::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    // Both bases have their own onNodeLoaded(), so this override has to call each. The bindings
    // must run before the code below, which needs mPBRoot.
    CoverButton::onNodeLoaded(node, nodeLoader);
    LayoutBindings<AchvItem>::onNodeLoaded(node, nodeLoader);
    m_bar = UIHelpers::makeProgressBar(kBarFrame, 0);
    if (m_bar) {
        const CCSize& room = mPBRoot->getContentSize();
        // Half the room on each axis centres the bar: a root of 200 by 20 puts it at 100, 10.
        m_bar->setPosition(CCPoint(room.width / 2, room.height / 2));
        mPBRoot->addChild(m_bar);
    } else {
        CCLog("AchvItem: %s cannot be drawn; the row shows no bar", kBarFrame);
    }
    getControl()->setTapOnly(true);
}

template <class F>
void AchvItem::forEachMember(AchvItem& o, F&& f) {
    f("mTitle", o.mTitle);
    f("mDesc", o.mDesc);
    // The layout counts stars from 1 and the array from 0; showStars() lights them from index 0
    // upwards.
    f("mStar1", o.mStar[0]);
    f("mStar2", o.mStar[1]);
    f("mStar3", o.mStar[2]);
    f("mpaodai", o.mpaodai);
    f("mpaodai1", o.mpaodai1);
    f("mProbarPad", o.mProbarPad);
    f("mPBRoot", o.mPBRoot);
    f("mHP", o.mHP);
    f("mBtn", o.mBtn);
    f("mRewardPad", o.mRewardPad);
    f("mMeat", o.mMeat);
    f("mMeatIcon", o.mMeatIcon);
    f("mCost", o.mCost);
    f("mRewardIcon2", o.mRewardIcon2);
    f("mReach", o.mReach);
}

const LayoutButton<AchvItem> AchvItem::kButtons[] = {
    {"onClickedOK", &AchvItem::onClickedOK},
    {"onClickedThis", &AchvItem::onClickedThis},
};
