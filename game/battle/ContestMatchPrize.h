#pragma once
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;

// The contest prize box of the main HUD ("layout/interface/untanglehortation.ccbi"): what the
// player's contest rank (RankStore::ownRank) earns in skill pills and meat, and its claim.
// OK sends NET_SIC_get_contest_reward and, once it went out, posts ContestRewardTakenEvent;
// then it closes. A tap outside leaves it open.
class ContestMatchPrize : public PopLayer,
                          public CCBSelectorResolver,
                          public CCBMemberVariableAssigner,
                          public CCNodeLoaderListener {
public:
    static constexpr char kTypeIcon[] = "layout/layoutpic/c_xisuidan2.png";

    // A new autoreleased box, or null.
    static ContestMatchPrize* create();
    ContestMatchPrize() : PopLayer(true) {}

    // Fills the box from the player's rank and shows it.
    void show();
    using PopLayer::show;

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onTouchOutside() override {}

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCLabelTTF* nPrizeNoticeL = nullptr;  // the box's tree holds these
    CCLabelTTF* nPrizeNoticeR = nullptr;
    CCLabelTTF* nPrizeNoticeM = nullptr;
    CCSprite* mTypeIcon = nullptr;
    CCLabelBMFont* mxisuidan = nullptr;
    CCLabelBMFont* mrounum = nullptr;
};

class ContestMatchPrizeLoader
    : public UILoader<ContestMatchPrize, CCLayerLoader, ContestMatchPrizeLoader> {};
