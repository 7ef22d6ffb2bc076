#pragma once
#include <boost/signals2/trackable.hpp>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class VisitView;

// The HUD of a visited village ("layout/interface/see.ccbi"): the visited player's name, level
// and achievement figure, and three buttons: his profile, the score ranking board and the way
// home. A layout without one of its labels traps when read.
class VisitZeroLayer : public CCLayer,
                       public LayoutBindings<VisitZeroLayer>,
                       public boost::signals2::trackable {
public:
    static constexpr char kLayout[] = "layout/interface/see.ccbi";
    // The player's own lobby level from which the contest board opens.
    static constexpr int32_t kContestLobby = 5;

    static VisitZeroLayer* create();

    // The view whose player the HUD shows; set once. False (logged), changing nothing, when
    // the HUD has one already or the view is null.
    bool setOwner(VisitView* view);
    VisitView* owner() const { return m_owner; }
    // Shows name, level and achievement figure of the owning view.
    void refresh();

    // The buttons.
    void onClickedInfo(CCObject* sender, CCControlEvent event);
    void onBoard(CCObject* sender, CCControlEvent event);
    void onHome(CCObject* sender, CCControlEvent event);

    CCLabelTTF* playerName() const { return mPlayerName; }
    CCLabelBMFont* levelLabel() const { return mLevel; }
    CCLabelBMFont* achievementLabel() const { return mAchiv; }

private:
    friend class LayoutBindings<VisitZeroLayer>;
    template <class F>
    static void forEachMember(VisitZeroLayer& o, F&& f) {
        f("mPlayerName", o.mPlayerName);
        f("mLevel", o.mLevel);
        f("mAchiv", o.mAchiv);
    }
    static const LayoutButton<VisitZeroLayer> kButtons[];

    CCLabelTTF* mPlayerName = nullptr;  // nodes of the layout, held by the HUD's tree
    CCLabelBMFont* mLevel = nullptr;
    CCLabelBMFont* mAchiv = nullptr;
    VisitView* m_owner = nullptr;  // the parent view
};

class VisitZeroLayerLoader : public UILoader<VisitZeroLayer, CCLayerLoader, VisitZeroLayerLoader> {
};
