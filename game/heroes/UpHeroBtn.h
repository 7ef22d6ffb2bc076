#pragma once
#include <cstdint>

#include "game/foundation/GameEvent.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
class SoulTip;

// A row of the star list ("layout/common/yxsx_btn_xg.ccbi"): the hero's picture, name, stars,
// quality and elite mark, and the meat and item of its next step, or the top-quality text when
// none is left. It follows its hero's star, quality and upgrade events while it lives. A tap
// opens the hero's step and closes the list; the info button shows the hero. The layout's
// nodes are required.
class UpHeroBtn : public CoverButton, public LayoutBindings<UpHeroBtn> {
public:
    static constexpr char kLayout[] = "layout/common/yxsx_btn_xg.ccbi";

    static UpHeroBtn* create();
    UpHeroBtn();
    ~UpHeroBtn() override;

    // Fills the row; the hero must be held and have a hero row.
    void setHero(int32_t type);
    int32_t heroId() const { return m_heroId; }

    void onClickedHero(CCObject* sender, CCControlEvent event);
    void onClickedHeroInfo(CCObject* sender, CCControlEvent event);
    void onHeroChanged(const GameEvent& event);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* itemCountNoteLabel() const { return djsl; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CCNode* costPad() const { return mCostPad; }
    CCSprite* eliteMark() const { return mElite; }
    CCNode* itemPad() const { return mItemPad; }
    CCLabelBMFont* levelLabel() const { return mLevel; }
    CCLabelTTF* limitLabel() const { return mLimit; }
    SoulTip* soulTip() const { return mSoulTip; }

private:
    friend class LayoutBindings<UpHeroBtn>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(UpHeroBtn& o, F&& f);
    static const LayoutButton<UpHeroBtn> kButtons[];

    void subscribe(bool on);

    int32_t m_heroId = -1;

    CCLabelBMFont* mName = nullptr;  // nodes of the layout
    CCLabelBMFont* mLevel = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCSprite* mIcon = nullptr;
    CCSprite* mQuanlityPad = nullptr;
    CCNode* mCostPad = nullptr;
    CCLabelTTF* mLimit = nullptr;
    CCSprite* mElite = nullptr;
    CCNode* mItemPad = nullptr;
    CCLabelBMFont* djsl = nullptr;
    SoulTip* mSoulTip = nullptr;
};

class UpHeroBtnLoader : public UILoader<UpHeroBtn, CCNodeLoader, UpHeroBtnLoader> {};
