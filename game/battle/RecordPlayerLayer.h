#pragma once
#include "engine/CCLayer.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelProtocol;
class ReplayView;

// The control strip over a running replay ("layout/interface/lx.ccbi"): the destruction percent
// and stars so far, a playing stage and an end stage, the playback speed (1 to 4, through the
// scheduler's time scale, which falls back to 1 whenever the strip leaves the screen), play
// again once the replay ended, and the way home. A layout without one of its members traps
// when read.
class RecordPlayerLayer : public CCLayer, public LayoutBindings<RecordPlayerLayer> {
public:
    static constexpr int kMaxRate = 4;

    static RecordPlayerLayer* create();

    // The replay it controls; set once by the view, not owned.
    void setView(ReplayView* view) { m_view = view; }
    ReplayView* view() const { return m_view; }

    void onEnter() override;
    void onExit() override;
    // Stages, percent and stars as the replay stands.
    void update(float dt) override;

    // Plays the replay again from its start; nothing while it still runs.
    void onClickPlayBtn(CCObject* sender, CCControlEvent event);
    // The next speed: 1 -> 2 -> 3 -> 4 -> 1.
    void onClickedAddRate(CCObject* sender, CCControlEvent event);
    // Back to the village at normal speed.
    void onClickedReturn(CCObject* sender, CCControlEvent event);

    CCNode* star(int index) const { return mStar[index]; }
    CCLabelProtocol* percentLabel() const { return mPro; }
    CCLabelProtocol* rateLabel() const { return mRate; }
    CCNode* playStage() const { return mPlayStage; }
    CCNode* endStage() const { return mEndStage; }
    CCNode* button() const { return mlbtn; }

private:
    friend class LayoutBindings<RecordPlayerLayer>;
    template <class F>
    static void forEachMember(RecordPlayerLayer& p, F&& f) {
        f("mPro", p.mPro);
        f("mRate", p.mRate);
        f("mPlayStage", p.mPlayStage);
        f("mEndStage", p.mEndStage);
        f("mlbtn", p.mlbtn);
        f("mStar1", p.mStar[0]);
        f("mStar2", p.mStar[1]);
        f("mStar3", p.mStar[2]);
    }
    static const LayoutButton<RecordPlayerLayer> kButtons[];
    void onLayoutBound();

    CCNode* mStar[3] = {nullptr, nullptr, nullptr};  // nodes of the layout, held by its tree
    CCLabelProtocol* mPro = nullptr;
    CCLabelProtocol* mRate = nullptr;
    CCNode* mPlayStage = nullptr;
    CCNode* mEndStage = nullptr;
    CCNode* mlbtn = nullptr;
    ReplayView* m_view = nullptr;
};

class RecordPlayerLayerLoader
    : public UILoader<RecordPlayerLayer, CCLayerLoader, RecordPlayerLayerLoader> {};
