#pragma once
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;

// The contest prize box of the main HUD ("layout/interface/untanglehortation.ccbi"): what the
// player's contest rank (PlayerState::contestRank) earns in skill pills and meat, and its claim.
// OK sends NET_SIC_get_contest_reward and, once it went out, posts ContestRewardTakenEvent;
// then it closes. A tap outside leaves it open.
class ContestMatchPrize : public PopLayer, public LayoutBindings<ContestMatchPrize> {
public:
    static constexpr char kTypeIcon[] = "layout/layoutpic/c_xisuidan2.png";

    // A new autoreleased box, or null.
    static ContestMatchPrize* create();
    ContestMatchPrize();

    // Fills the box from the player's rank and shows it.
    void show();
    using PopLayer::show;

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onTouchOutside() override {}

    // What the box shows: the items and meat of the player's rank, the rank and the text beside.
    CCLabelBMFont* itemAmount() const { return mxisuidan; }
    CCLabelBMFont* meatAmount() const { return mrounum; }
    CCLabelTTF* rankNotice() const { return nPrizeNoticeM; }
    CCLabelTTF* leftNotice() const { return nPrizeNoticeL; }

private:
    friend class LayoutBindings<ContestMatchPrize>;
    template <class F>
    static void forEachMember(ContestMatchPrize& p, F&& f) {
        f("mxisuidan", p.mxisuidan);
        f("mTypeIcon", p.mTypeIcon);
        f("nPrizeNoticeR", p.nPrizeNoticeR);
        f("nPrizeNoticeL", p.nPrizeNoticeL);
        f("nPrizeNoticeM", p.nPrizeNoticeM);
        f("mrounum", p.mrounum);
    }
    static const LayoutButton<ContestMatchPrize> kButtons[];
    void onLayoutBound();

    CCLabelTTF* nPrizeNoticeL = nullptr;  // the box's tree holds these
    CCLabelTTF* nPrizeNoticeR = nullptr;
    CCLabelTTF* nPrizeNoticeM = nullptr;
    CCSprite* mTypeIcon = nullptr;
    CCLabelBMFont* mxisuidan = nullptr;
    CCLabelBMFont* mrounum = nullptr;
};

class ContestMatchPrizeLoader
    : public UILoader<ContestMatchPrize, CCLayerLoader, ContestMatchPrizeLoader> {};
