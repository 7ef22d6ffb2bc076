#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCNodeLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCScale9Sprite;
class CCSprite;
struct RewardInfo;

// One cell of a lottery pool: the reward's icon, quality frame, glow, amount, chance and the
// die number of its place. A layout without one of its members traps when read.
class RewardIcon : public CCNode, public CCBMemberVariableAssigner, public CCNodeLoaderListener {
public:
    static RewardIcon* create();

    // Shows the reward row at its place (0 to 5, die numbers 1 to 6). No row, or a hero reward
    // whose hero row is missing, hides the cell (the latter logged).
    void setReward(const RewardInfo* row, int place);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    int32_t rewardId = 0;
    CCSprite* mItemIcon = nullptr;  // the cell's tree holds these
    CCSprite* mCover = nullptr;
    CCScale9Sprite* mQtPad = nullptr;
    CCLabelBMFont* mPct = nullptr;
    CCLabelBMFont* mNum = nullptr;
    CCNode* mEft = nullptr;
    CCNode* mEftFull = nullptr;
    CCSprite* mDice = nullptr;
};

class RewardIconLoader : public UILoader<RewardIcon, CCNodeLoader, RewardIconLoader> {};
