#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;

// The notice shown while the player's village is under attack or its battle is being settled
// ("layout/interface/cxdl.ccbi"): the time until the attack ends ("battle_end_time") or the
// short text ("cal_battle_notice"), a 10 s count-down, and then the retry button, which asks
// for the player selection again and hides the notice. A tap outside it does nothing. The
// synchronisation screen opens it once and reuses it; a layout without "mTime", "mLeftSec" or
// "mBtn" traps when read.
class InBattleNoticeLayer : public PopLayer, public LayoutBindings<InBattleNoticeLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/cxdl.ccbi";
    static constexpr int kCountdownSeconds = 10;

    static InBattleNoticeLayer* create();

    // Shows the attack's remaining seconds, or with shortText the short text. Without the flag
    // a time under 1 s shows nothing: the caller gives the short text for an attack that is over.
    void show(int32_t seconds, bool shortText);
    void onClickedRetry(CCObject* sender, CCControlEvent event);

    void update(float dt) override;
    void onTouchOutside() override {}

    bool counting() const { return m_counting; }
    int32_t attackSeconds() const { return m_attackSeconds; }
    CCLabelTTF* timeLabel() const { return mTime; }
    CCLabelBMFont* leftLabel() const { return mLeftSec; }
    CCControlButton* retryButton() const { return mBtn; }

private:
    friend class LayoutBindings<InBattleNoticeLayer>;
    template <class F>
    static void forEachMember(InBattleNoticeLayer& o, F&& f) {
        f("mTime", o.mTime);
        f("mLeftSec", o.mLeftSec);
        f("mBtn", o.mBtn);
    }
    static const LayoutButton<InBattleNoticeLayer> kButtons[];
    void onLayoutBound();

    CCLabelTTF* mTime = nullptr;  // nodes of the layout
    CCLabelBMFont* mLeftSec = nullptr;
    CCControlButton* mBtn = nullptr;
    bool m_counting = false;
    float m_elapsed = 0;
    int32_t m_attackSeconds = 0;
    int m_shownLeft = -1;  // the seconds "mLeftSec" shows (0: the retry text), -1 for none
};

class InBattleNoticeLayerLoader
    : public UILoader<InBattleNoticeLayer, CCLayerLoader, InBattleNoticeLayerLoader> {};
