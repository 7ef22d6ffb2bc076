#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCScale9Sprite;
class CCSprite;
struct RewardInfo;

// One cell of a lottery pool: the reward's icon, quality frame, glow, amount, chance and the
// die number of its place. The amount reads as the count of the reward: on the foot of a
// picture tall enough to hold it under the words in its middle (an item's, a hero's), else
// beside the icon on its line, the two centred in the cell. A layout without one of its members
// traps when read.
class RewardIcon : public CCNode, public LayoutBindings<RewardIcon> {
public:
    static RewardIcon* create();

    // Shows the reward row at its place (0 to 5, die numbers 1 to 6). No row, or a hero reward
    // whose hero row is missing, hides the cell (the latter logged).
    void setReward(const RewardInfo* row, int place);

    int32_t rewardId = 0;

    // Nodes of the layout that other screens and the tests read.
    CCSprite* cover() const { return mCover; }
    CCNode* glow() const { return mEft; }
    CCNode* fullGlow() const { return mEftFull; }
    CCLabelBMFont* countLabel() const { return mNum; }
    CCLabelBMFont* chanceLabel() const { return mPct; }

private:
    friend class LayoutBindings<RewardIcon>;
    // Places the icon and the amount as the header says; the layout stands both on one foot.
    void placeAmount();

    template <class F>
    static void forEachMember(RewardIcon& o, F&& f) {
        f("mItemIcon", o.mItemIcon);
        f("mCover", o.mCover);
        f("mQtPad", o.mQtPad);
        f("mPct", o.mPct);
        f("mNum", o.mNum);
        f("mEft", o.mEft);
        f("mEftFull", o.mEftFull);
        f("mDice", o.mDice);
    }

    CCSprite* mItemIcon = nullptr;  // the cell's tree holds these
    CCScale9Sprite* mQtPad = nullptr;
    CCSprite* mDice = nullptr;

    CCSprite* mCover = nullptr;
    CCLabelBMFont* mPct = nullptr;
    CCLabelBMFont* mNum = nullptr;
    CCNode* mEft = nullptr;
    CCNode* mEftFull = nullptr;
};

class RewardIconLoader : public UILoader<RewardIcon, CCNodeLoader, RewardIconLoader> {};
