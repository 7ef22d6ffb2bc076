#pragma once
#include <cstdint>
#include <vector>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCScrollView;
class CCSprite;
struct AchievementRecord;

// The profile popup of a player ("layout/interface/dallyinfo.ccbi"): portrait, name, level,
// rank, reputation, hero figures, furthest chapter, wins, defences and his open achievements,
// one AchvItem row each in "mSV". It shows the profile the visit store received last: the
// visited player's, or the player's own. A layout without one of its members traps when read.
class RemoteInfoLayer : public PopLayer, public LayoutBindings<RemoteInfoLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/dallyinfo.ccbi";
    static constexpr char kRowLayout[] = "layout/interface/cj_01.ccbi";
    static constexpr int kZOrder = 2;
    // The height the list grows by per achievement, and its margin at the top.
    static constexpr float kRowStride = 148;
    static constexpr float kRowMargin = 5;

    static RemoteInfoLayer* create();
    // Opens the popup under the parent (the UI root for a null parent), or takes the one open
    // there, and fills and shows it. Null when its layout cannot be read or there is no parent.
    static RemoteInfoLayer* open(CCNode* parent);

    // Every field from the visit store's profile, the achievement list, then shown at the
    // ordinary dim.
    void fill();

    CCSprite* icon() const { return mIcon; }
    CCLabelTTF* playerName() const { return mPlayerName; }
    CCLabelBMFont* levelLabel() const { return mLevel; }
    CCLabelTTF* rankLabel() const { return mRank; }
    CCLabelTTF* instanceStarsLabel() const { return mInstTotalStar; }
    CCLabelTTF* instanceProgressLabel() const { return mInstProgress; }
    CCScrollView* list() const { return mSV; }

private:
    friend class LayoutBindings<RemoteInfoLayer>;
    template <class F>
    static void forEachMember(RemoteInfoLayer& o, F&& f) {
        f("mIcon", o.mIcon);
        f("mPlayerName", o.mPlayerName);
        f("mLevel", o.mLevel);
        f("mRank", o.mRank);
        f("mRep", o.mRep);
        f("mHeroNum", o.mHeroNum);
        f("mMaxHeroStar", o.mMaxHeroStar);
        f("mInstTotalStar", o.mInstTotalStar);
        f("mInstProgress", o.mInstProgress);
        f("mWin", o.mWin);
        f("mDefence", o.mDefence);
        f("mSV", o.mSV);
    }
    // "onClose" closes the popup.
    static const LayoutButton<RemoteInfoLayer> kButtons[];

    void onClose(CCObject* sender, CCControlEvent event);
    void fillPortrait();
    void fillInstanceProgress();
    void fillAchievements();
    // The ids the list shows, in list order; ids without the records or the row a row needs
    // are left out (logged).
    std::vector<int32_t> listedIds(bool own) const;
    // The record a row of the id shows: the player's own for his own profile, else the store's.
    static const AchievementRecord* shownRecord(int32_t id, bool own);

    CCSprite* mIcon = nullptr;  // nodes of the layout, held by the popup's tree
    CCLabelTTF* mPlayerName = nullptr;
    CCLabelBMFont* mLevel = nullptr;
    CCLabelTTF* mRank = nullptr;
    CCLabelTTF* mRep = nullptr;
    CCLabelTTF* mHeroNum = nullptr;
    CCLabelTTF* mMaxHeroStar = nullptr;
    CCLabelTTF* mInstTotalStar = nullptr;
    CCLabelTTF* mInstProgress = nullptr;
    CCLabelTTF* mWin = nullptr;
    CCLabelTTF* mDefence = nullptr;
    CCScrollView* mSV = nullptr;
};

class RemoteInfoLayerLoader
    : public UILoader<RemoteInfoLayer, CCLayerLoader, RemoteInfoLayerLoader> {};
