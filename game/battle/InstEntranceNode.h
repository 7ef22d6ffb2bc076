#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCNodeLoader.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCBAnimationManager;
class CCControlButton;
class CCLabelTTF;
class CCSprite;

// One stage on a chapter's road: its picture (or the plain mark), title and stars; a tap
// selects it and shows its enter button, or, when the lobby is too low, only the cue why.
class InstEnterItem : public CCNode, public LayoutBindings<InstEnterItem> {
public:
    static InstEnterItem* create();

    // Saves the positions the picture moves and hides the item until it is filled.

    // Shows the stage; a stage without progress is a programming error.
    void fill(int32_t instanceId);
    void deselect();
    void onClickedSel(CCObject* sender, CCControlEvent event);
    void onClickedEnter(CCObject* sender, CCControlEvent event);

    int32_t instanceId() const { return m_instanceId; }
    bool selected() const { return m_selected; }
    CCControlButton* enterButton() const { return m_enterBtn; }
    CCControlButton* selectButton() const { return m_selBtn; }

private:
    friend class LayoutBindings<InstEnterItem>;
    template <class F>
    static void forEachMember(InstEnterItem& p, F&& f) {
        f("mTitle", p.m_title);
        f("mSelBtn", p.m_selBtn);
        f("mStarRoot", p.m_starRoot);
        f("mEnterPad", p.m_enterPad);
        f("mEnterBtn", p.m_enterBtn);
        f("mRootNode", p.m_rootNode);
    }
    static const LayoutButton<InstEnterItem> kButtons[];
    void onLayoutBound();

    void showPicture(const std::string& image, bool greyed);
    void showPlainMark();

    CCLabelTTF* m_title = nullptr;
    CCControlButton* m_selBtn = nullptr;
    CCNode* m_starRoot = nullptr;
    CCNode* m_enterPad = nullptr;
    CCControlButton* m_enterBtn = nullptr;
    CCNode* m_rootNode = nullptr;
    int32_t m_instanceId = -1;
    bool m_selected = false;
    bool m_laidOutWithPicture = false;
    CCPoint m_starRootAt, m_titleAt, m_enterPadAt;
};

// The chest at the end of a chapter's road: closed, glowing while its award is due, open once
// taken. Tap-only, so that the road drags over it.
class RewardBtn : public CoverButton, public LayoutBindings<RewardBtn> {
public:
    static RewardBtn* create();

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    void fill(int32_t group);
    void hideEnter();
    void onClickedThis(CCObject* sender, CCControlEvent event);
    void onGetReward(CCObject* sender, CCControlEvent event);
    int32_t group() const { return m_group; }
    CCSprite* icon() const { return m_icon; }

private:
    friend class LayoutBindings<RewardBtn>;
    template <class F>
    static void forEachMember(RewardBtn& p, F&& f) {
        f("mEnter", p.m_enter);
        f("mIcon", p.m_icon);
        f("mSfx", p.m_sfx);
    }
    static const LayoutButton<RewardBtn> kButtons[];

    CCControlButton* m_enter = nullptr;
    CCSprite* m_icon = nullptr;
    CCNode* m_sfx = nullptr;
    int32_t m_group = -1;
};

// The stage map of one chapter: up to ten stages (the children 1 to 10 of its child 999) on a
// road (marks 100 to 110 of that child), and the chest after the last stage.
class InstEntranceNode : public CCNode, public LayoutBindings<InstEntranceNode> {
public:
    static constexpr int kItems = 10;
    static constexpr int kItemRootTag = 999;
    static constexpr int kFirstRoadMarkTag = 100;

    static InstEntranceNode* create();
    InstEntranceNode();
    ~InstEntranceNode() override;

    // Finds the stages and marks, reads the chest.

    // Shows the group's stages; a group without progress is a programming error.
    void showGroup(int32_t group);
    // Back to the chapter list.
    void onClickedExit(CCObject* sender, CCControlEvent event);

    InstEnterItem* item(int index) const { return m_items[index]; }
    CCNode* roadMark(int k) const;
    RewardBtn* chest() const { return m_chest; }
    CCNode* rewardRoot() const { return m_rewardRoot; }
    int32_t group() const { return m_group; }

private:
    friend class LayoutBindings<InstEntranceNode>;
    template <class F>
    static void forEachMember(InstEntranceNode& p, F&& f) {
        f("mRewardRoot", p.m_rewardRoot);
    }
    static const LayoutButton<InstEntranceNode> kButtons[];
    void onLayoutBound();

    void onStageSelected(const GameEvent& event);
    void onRewardChanged(const GameEvent& event);

    CCNode* m_rewardRoot = nullptr;
    CCNode* m_itemRoot = nullptr;
    InstEnterItem* m_items[kItems] = {};
    RewardBtn* m_chest = nullptr;                      // a child of the reward root
    CCBAnimationManager* m_chestAnimations = nullptr;  // retained
    CCPoint m_rewardRootAt;
    int32_t m_group = -1;
};

class InstEnterItemLoader : public UILoader<InstEnterItem, CCNodeLoader, InstEnterItemLoader> {};
class RewardBtnLoader : public UILoader<RewardBtn, CCNodeLoader, RewardBtnLoader> {};
class InstEntranceNodeLoader
    : public UILoader<InstEntranceNode, CCNodeLoader, InstEntranceNodeLoader> {};
