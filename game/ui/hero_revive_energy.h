#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;

// The band of the player's recharge total T: 1 below 60, 2 below 300, 3 below 2000, 4 below
// 9999, 5 from 9999 on; 0 for a negative T.
int32_t rechargeBand();

// The in-battle purchase of the heroes' energy ("layout/interface/charge.ccbi"): all heroes
// revived with diamonds through HeroManager::reliveAll, as many times as the recharge band
// allows (one more while a month card runs), counted over all revives. Hidden once read until
// setHero fills and shows it; either button closes it.
class hero_revive_energy : public PopLayer, public LayoutBindings<hero_revive_energy> {
public:
    static constexpr char kLayout[] = "layout/interface/charge.ccbi";

    static hero_revive_energy* create();

    // Keeps the hero and the purchases left and shows the price, or with none left the
    // recharge that unlocks the next band; then the count left and the cue.
    void setHero(int32_t heroId);
    // The cue of the recharge band: the "two" texts while a month card runs, else the "one"
    // texts; empty outside the bands.
    void showCue();

    void onClickedClose(CCObject* sender, CCControlEvent event);
    void onClickedcharge(CCObject* sender, CCControlEvent event);

    int32_t heroId() const { return m_heroId; }
    int32_t purchasesLeft() const { return m_left; }

    CCLabelTTF* cueLabel() const { return show_cue; }
    CCLabelTTF* countLabel() const { return num; }
    CCLabelTTF* noticeLabel() const { return mNotice; }
    CCLabelBMFont* okLabel() const { return mOk; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CCSprite* costTypeIcon() const { return mCostType; }

private:
    friend class LayoutBindings<hero_revive_energy>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(hero_revive_energy& o, F&& f);
    static const LayoutButton<hero_revive_energy> kButtons[];
    void onLayoutBound();

    int32_t m_heroId = -1;
    int32_t m_left = 0;

    CCLabelBMFont* mCost = nullptr;  // nodes of the layout
    CCLabelBMFont* mOk = nullptr;
    CCLabelTTF* num = nullptr;
    CCLabelTTF* mLimitNum = nullptr;
    CCLabelTTF* mNotice = nullptr;
    CCLabelTTF* show_cue = nullptr;
    CCSprite* mCostType = nullptr;
};

class hero_revive_energy_loader
    : public UILoader<hero_revive_energy, CCLayerLoader, hero_revive_energy_loader> {};
