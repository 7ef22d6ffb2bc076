#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCNode;
class CCScrollView;
class ScoreRankingRecord;
struct GameEvent;
class tagDWORDTime;

// The contest's score ranking board ("layout/interface/integral.ccbi"): the first 100 players
// of the contest ranking with points, the player's own rank with the reward it would earn, the
// time left in the contest week, and a "see" button on the tapped row that visits that
// player's village, once per board. Filled when it loads and again on every ContestRankEvent.
// Every member is required.
class ScoreRanking : public PopLayer, public LayoutBindings<ScoreRanking> {
public:
    static constexpr const char* kLayout = "layout/interface/integral.ccbi";
    static constexpr const char* kSeeLayout = "layout/common/see_btn.ccbi";
    static constexpr int kShownRows = 100;
    // Each row's share of the list's height below kShownRows rows, and the height at it.
    static constexpr float kRowHeight = 62;
    static constexpr float kFullHeight = 6200;
    static constexpr float kRowMargin = 5;
    static constexpr int kSeeButtonZ = 999;
    // What an unranked player with points would earn.
    static constexpr int32_t kUnrankedXisui = 150;
    static constexpr int32_t kUnrankedMeat = 2800;

    // A new autoreleased board, or null.
    static ScoreRanking* create();

    ScoreRanking();
    ~ScoreRanking() override;

    // The seconds left in the contest week at a server time: to the end of Sunday.
    static int32_t secondsLeft(const tagDWORDTime& now);

    // Fills the rank, the rewards and the rows from the contest list.
    void fill();
    // The countdown, every frame.
    void update(float dt) override;
    // Also lets the see button go.
    void cleanup() override;

    // Row events: a touch down or drag outside hides the see button; a tap on another player's
    // row selects him and puts the see button on the row.
    void onRowDown(CCObject* sender, CCControlEvent event);
    void onRowTapped(CCObject* sender, CCControlEvent event);
    // Visits the selected player, once per board.
    void onVisit(CCObject* sender, CCControlEvent event);

    CCScrollView* list() const { return mSV; }
    CCNode* seeButton() const { return m_seeButton; }
    int64_t selectedId() const { return m_selected; }

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* ownRankLabel() const { return mMyRanking; }
    CCLabelBMFont* timeLeftLabel() const { return mResidueTime; }
    CCLabelBMFont* meatRewardLabel() const { return mrou; }
    CCLabelBMFont* xisuiRewardLabel() const { return mxisuidan; }

private:
    friend class LayoutBindings<ScoreRanking>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(ScoreRanking& o, F&& f);
    static const LayoutButton<ScoreRanking> kButtons[];
    // Checks the members, reads the see button and fills the board.
    void onLayoutBound();

    void onClickedClose(CCObject*, CCControlEvent) { close(); }
    void onContestRank(const GameEvent& event);
    void showOwnRank();
    void fillRows();
    // Reads a new see button in place of the one kept.
    void readSeeButton();
    void hideSeeButton();

    int64_t m_selected = -1;        // the player id of the tapped row; -1 none
    bool m_visited = false;         // a visit was asked from this board
    CCNode* m_seeButton = nullptr;  // retained

    // The members (the board's tree holds them).
    CCScrollView* mSV = nullptr;
    CCLabelBMFont* mNotice = nullptr;
    CCLabelBMFont* mMyRanking = nullptr;
    CCLabelBMFont* mResidueTime = nullptr;
    CCLabelBMFont* mxisuidan = nullptr;
    CCLabelBMFont* mrou = nullptr;
};

class ScoreRankingLoader : public UILoader<ScoreRanking, CCLayerLoader, ScoreRankingLoader> {};
