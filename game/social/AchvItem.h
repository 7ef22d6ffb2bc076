#pragma once
#include <cstdint>

#include "game/data/AchievementRecord.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCProgressTimer;
class CCSprite;

// One achievement of a list ("layout/interface/cj_01.ccbi"): title, the current step's text,
// a star per claimed step, the progress bar or the claim button, and the step's two rewards.
// It shows the player's own record (claimable, with the hint of the row's guide script) or,
// read-only, a record of another player's profile. Every member is required. Dragging the list
// across a row presses nothing.
class AchvItem : public CoverButton, public LayoutBindings<AchvItem> {
public:
    static constexpr const char* kLayout = "layout/interface/cj_01.ccbi";
    static constexpr const char* kBarFrame = "layout/layoutpic/c_sjt_cj.png";
    static constexpr const char* kLevelIcon = "layout/layoutpic/c_dengji.png";

    // A new autoreleased row, empty until its layout is read.
    static AchvItem* create();

    // Shows the player's own record of the id; -1 shows nothing.
    void setAchievement(int32_t id);
    // Shows another player's record, read-only: the progress always, never the claim button.
    void setRecord(const AchievementRecord& record);
    // The achievement shown; -1 none.
    int32_t achievementId() const { return m_id; }

    // Claims the shown step: the claim button hides once the request went out.
    void onClickedOK(CCObject* sender, CCControlEvent event);
    // Closes the list, then starts the row's guide hint.
    void onClickedThis(CCObject* sender, CCControlEvent event);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCProgressTimer* bar() const { return m_bar; }

    // Nodes of the layout that other screens and the tests read.
    CoverButton* claimButton() const { return mBtn; }
    CCLabelBMFont* secondRewardLabel() const { return mCost; }
    CCLabelTTF* stepLabel() const { return mDesc; }
    CCLabelBMFont* progressLabel() const { return mHP; }
    CCLabelBMFont* firstRewardLabel() const { return mMeat; }
    CCSprite* firstRewardIcon() const { return mMeatIcon; }
    CCNode* progressPad() const { return mProbarPad; }
    CCSprite* reachedMark() const { return mReach; }
    CCSprite* secondRewardIcon() const { return mRewardIcon2; }
    CCNode* rewardPad() const { return mRewardPad; }
    // The star of a claimed step, 0 to 2; null beyond.
    CCNode* star(int i) const { return i >= 0 && i < 3 ? mStar[i] : nullptr; }
    CCLabelTTF* titleLabel() const { return mTitle; }
    CCSprite* ribbon() const { return mpaodai; }
    CCSprite* finishedRibbon() const { return mpaodai1; }

private:
    friend class LayoutBindings<AchvItem>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(AchvItem& o, F&& f);
    static const LayoutButton<AchvItem> kButtons[];

    void show(const AchievementRecord& record, bool readOnly);
    void showStars(int32_t count);
    void showProgress(int32_t progress, int32_t target);
    void showReward(int slot, int32_t type, int32_t amount);

    int32_t m_id = -1;
    CCProgressTimer* m_bar = nullptr;  // a child of mPBRoot

    // The members (the row's tree holds them).
    CCLabelTTF* mTitle = nullptr;
    CCLabelTTF* mDesc = nullptr;
    CCNode* mStar[3] = {};
    CCSprite* mpaodai = nullptr;
    CCSprite* mpaodai1 = nullptr;
    CCNode* mProbarPad = nullptr;
    CCNode* mPBRoot = nullptr;
    CCLabelBMFont* mHP = nullptr;
    CoverButton* mBtn = nullptr;
    CCNode* mRewardPad = nullptr;
    CCLabelBMFont* mMeat = nullptr;
    CCSprite* mMeatIcon = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mRewardIcon2 = nullptr;
    CCSprite* mReach = nullptr;
};

class AchvItemLoader : public UILoader<AchvItem, CCNodeLoader, AchvItemLoader> {};
