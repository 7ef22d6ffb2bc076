#pragma once
#include "engine/extension/CCControl.h"
#include "engine/extension/CCControlLoader.h"
#include "game/data/RankStore.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCScale9Sprite;

// One row of the score ranking board ("layout/common/integral_glide.ccbi"): rank, name and
// points on a background of its rank (the top three, and the player's own row). It sends touch
// down when a touch begins on it, drag outside when one begins elsewhere, and touch up inside
// when a touch ends less than kTapDistance points from where it began. Every member is
// required.
class ScoreRankingRecord : public CCControl, public LayoutBindings<ScoreRankingRecord> {
public:
    static constexpr const char* kLayout = "layout/common/integral_glide.ccbi";
    // A touch that moves this far or further is a drag of the list, not a tap.
    static constexpr float kTapDistance = 10;

    // A new autoreleased row, or null when its init fails.
    static ScoreRankingRecord* create();
    bool init() override;

    // Shows the row at its rank (1-based, in the whole list).
    void setRecord(const RankRow& row, int32_t rank);
    const RankRow& record() const { return m_row; }

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* rankLabel() const { return mRank; }
    CCLabelBMFont* pointsLabel() const { return mRep; }

private:
    friend class LayoutBindings<ScoreRankingRecord>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(ScoreRankingRecord& o, F&& f);

    RankRow m_row;
    bool m_tracking = false;
    CCPoint m_touchDown;

    // The members (the row's tree holds them).
    CCLabelBMFont* mRank = nullptr;
    CCLabelTTF* mName = nullptr;
    CCLabelBMFont* mRep = nullptr;
    CCScale9Sprite* mBackgroundPIc = nullptr;
};

class ScoreRankingRecordLoader
    : public UILoader<ScoreRankingRecord, CCControlLoader, ScoreRankingRecordLoader> {};
