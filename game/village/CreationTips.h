#pragma once
#include "engine/CCNode.h"
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCProgressTimer;
class CCSprite;
class TipsManager;

// The timer tip over a building that runs a process ("layout/common/txjdt.ccbi"): the icon of
// the unit in process, a bar and the time left. The tips manager makes one per building, adds
// it to the map and calls its update every frame; only a soldier research refreshes its bar
// and time, every other kind keeps what was last set.
class CreationTips : public CCNode, public LayoutBindings<CreationTips> {
public:
    // Tip kinds by building kind.
    static constexpr int kSoldierResearch = 6;
    static constexpr int kNone = 255;
    // Simulation units above its building's point.
    static constexpr int kOffset = 70;

    // A new autoreleased tip; its layout fills it.
    static CreationTips* create();

    // While it has a parent: over its building, and a soldier research's progress.
    void update(float dt) override;

    // The building it stands on (which must exist) and the soldier type or hero in process;
    // sets the kind and the icon by the building's kind.
    void setBuilding(int buildingId, int value);
    // The manager that places it, set by the manager that made it (not owned).
    void setManager(TipsManager* manager) { m_manager = manager; }

    CCProgressTimer* bar() const { return m_bar; }
    int tipKind() const { return m_tipKind; }
    int tipValue() const { return m_tipValue; }
    int buildingId() const { return m_buildingId; }

    // Nodes of the layout that other screens and the tests read.
    CCSprite* icon() const { return mIcon; }
    CCLabelBMFont* timeLabel() const { return mTime; }

private:
    friend class LayoutBindings<CreationTips>;
    template <class F>
    static void forEachMember(CreationTips& o, F&& f) {
        f("mTime", o.mTime);
        f("mIcon", o.mIcon);
        f("mRoot", o.mRoot);
    }
    void onLayoutBound();

    CCProgressTimer* m_bar = nullptr;  // in mRoot
    int m_tipKind = kNone;
    int m_tipValue = 0;
    int m_buildingId = -1;
    TipsManager* m_manager = nullptr;

    CCNode* mRoot = nullptr;

    // Held by the tip's tree.
    CCLabelBMFont* mTime = nullptr;
    CCSprite* mIcon = nullptr;
};

class CreationTipsLoader : public UILoader<CreationTips, CCNodeLoader, CreationTipsLoader> {};
