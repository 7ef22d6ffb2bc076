#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;

// The box that changes the contest opponents for diamonds ("layout/interface/hyg.ccbi"). OK of
// a box filled for the change sends NET_SIC_contest_refresh and, once it went out, posts
// MatchRefreshedEvent; OK of a box never filled sends nothing. Both buttons close it.
class RefreshMatchNotice : public PopLayer, public LayoutBindings<RefreshMatchNotice> {
public:
    static RefreshMatchNotice* create();
    RefreshMatchNotice();

    // Fills the box for a change at this price and shows it; its OK is greyed and off when the
    // diamonds are short.
    void showForChange(int32_t price);

    void onClickedOK(CCObject* sender, CCControlEvent event);
    void onClickedCancel(CCObject* sender, CCControlEvent event);

    // What the box shows: its title, price and message, and its confirming button.
    CCLabelBMFont* title() const { return mTitle; }
    CCLabelBMFont* cost() const { return mCost; }
    CCLabelTTF* message() const { return mTTF; }
    CCControlButton* confirmButton() const { return mBtn; }

private:
    friend class LayoutBindings<RefreshMatchNotice>;
    template <class F>
    static void forEachMember(RefreshMatchNotice& p, F&& f) {
        f("mCost", p.mCost);
        f("mBtn", p.mBtn);
        f("mTTF", p.mTTF);
        f("mTitle", p.mTitle);
    }
    static const LayoutButton<RefreshMatchNotice> kButtons[];
    void onLayoutBound();

    uint8_t m_confirmed = 0;

    CCLabelBMFont* mTitle = nullptr;  // the box's tree holds these
    CCLabelBMFont* mCost = nullptr;
    CCControlButton* mBtn = nullptr;
    CCLabelTTF* mTTF = nullptr;
};

class RefreshMatchNoticeLoader
    : public UILoader<RefreshMatchNotice, CCLayerLoader, RefreshMatchNoticeLoader> {};
