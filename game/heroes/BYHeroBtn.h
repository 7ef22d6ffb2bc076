#pragma once
#include <cstdint>

#include "game/foundation/GameEvent.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;

// A row of the beyond-god list ("layout/common/yxcs_btn.ccbi"): the hero's picture, stars,
// quality and elite mark, and why it cannot step beyond god now (grey then). It follows its
// hero's star and quality events and the king's upgrades while it lives. A tap opens the step
// popup of a hero of quality 1 to 3 that is not at the top, and tells why otherwise; the info
// button shows the hero. The layout's nodes are required.
class BYHeroBtn : public CoverButton, public LayoutBindings<BYHeroBtn> {
public:
    static constexpr char kLayout[] = "layout/common/yxcs_btn.ccbi";

    static BYHeroBtn* create();
    BYHeroBtn();
    ~BYHeroBtn() override;

    // Fills the row; the hero must be held and have a hero row.
    void setHero(int32_t type);
    int32_t heroId() const { return m_heroId; }
    void showLevel(int32_t stars);
    // The notice of a beyond-god state (HeroManager::BeyondGodState).
    void showNotice(int32_t state);

    void onClickedHero(CCObject* sender, CCControlEvent event);
    void onClickedHeroInfo(CCObject* sender, CCControlEvent event);
    void onHeroChanged(const GameEvent& event);
    void onBuildingUpgraded(const GameEvent& event);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* levelLabel() const { return mLevel; }
    CCLabelTTF* noticeLabel() const { return mNotice; }

private:
    friend class LayoutBindings<BYHeroBtn>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(BYHeroBtn& o, F&& f);
    static const LayoutButton<BYHeroBtn> kButtons[];

    void subscribe(bool on);

    int32_t m_heroId = -1;

    CCLabelBMFont* mLevel = nullptr;  // nodes of the layout
    CCSprite* mIcon = nullptr;
    CCSprite* mQuanlityPad = nullptr;
    CCLabelTTF* mNotice = nullptr;
    CCSprite* mElite = nullptr;
};

class BYHeroBtnLoader : public UILoader<BYHeroBtn, CCNodeLoader, BYHeroBtnLoader> {};
