#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class AchvItem;
class CCControlButton;
class CCScrollView;
struct GameEvent;

// The achievement list ("layout/interface/cj.ccbi"): one AchvItem per open achievement,
// unfinished before finished, claimable first, then by id; a finished achievement whose row
// hides once finished takes no row. A record's change refreshes its row, a newly opened one
// rebuilds the list, and a row's hint closes it. Hidden from loading until shown. "mSV" and
// "mCloseBtn" are required.
class AchievementLayer : public PopLayer, public LayoutBindings<AchievementLayer> {
public:
    static constexpr const char* kLayout = "layout/interface/cj.ccbi";
    // The room a row takes in the list's height, and the margin above each row.
    static constexpr float kRowStride = 148;
    static constexpr float kRowMargin = 5;

    // A new autoreleased popup, or null.
    static AchievementLayer* create();

    AchievementLayer();
    ~AchievementLayer() override;

    // Rebuilds every row from the achievement records and shows the top of the list.
    void refresh();
    // Shows the record of the id again in its row; nothing when it has none.
    void refreshItem(int32_t id);
    // Scrolls so that the lower edge of the id's row sits at the middle of the view; nothing
    // when it has no row.
    void centerAchievement(int32_t id);

    // The open ids in list order: unfinished first, then claimable first, then by id.
    static std::vector<int32_t> sortedIds();

    CCScrollView* list() const { return mSV; }
    CCControlButton* closeButton() const { return mCloseBtn; }
    // The row of an id, or null.
    AchvItem* row(int32_t id) const;

private:
    friend class LayoutBindings<AchievementLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(AchievementLayer& o, F&& f);
    static const LayoutButton<AchievementLayer> kButtons[];
    // Checks the members and hides the list until it is shown.
    void onLayoutBound();

    void onClickedClose(CCObject*, CCControlEvent) { close(); }
    void onAchievementState(const GameEvent& event);
    void onListClose(const GameEvent& event);

    CCScrollView* mSV = nullptr;
    CCControlButton* mCloseBtn = nullptr;
    std::map<int32_t, AchvItem*> m_rows;  // children of the list's container
};

class AchievementLayerLoader
    : public UILoader<AchievementLayer, CCLayerLoader, AchievementLayerLoader> {};
