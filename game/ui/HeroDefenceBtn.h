#pragma once
#include <cstdint>

#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCProgressTimer;
class CCSprite;

// A slot of the defence and dispatch hero choice ("layout/common/xzyx_btn01_xg.ccbi"): the
// hero's picture, name, level, quality and elite mark (its owner fills them), its revive
// countdown as a shrinking radial bar with the time left, and an info button that opens the
// hero's information through the opener the program installs in the hero manager. The bar is
// made when the layout is read and is a child of "mPBRoot"; the node to hide is the owner's.
class HeroDefenceBtn : public CoverButton, public LayoutBindings<HeroDefenceBtn> {
public:
    static constexpr char kLayout[] = "layout/common/xzyx_btn01_xg.ccbi";
    static constexpr char kBarFrame[] = "layout/layoutpic/c_cdban.png";

    static HeroDefenceBtn* create();

    // The cover follows the control, then the countdown refreshes while it is switched on.
    void update(float dt) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    void setQuality(int32_t quality);
    void setLevel(int32_t stars);
    // The bar and the time left of the hero's revival by the server clock.
    void updateCooldown();
    void onClickedInfo(CCObject* sender, CCControlEvent event);

    void setHeroType(int32_t type) { m_heroType = type; }
    int32_t heroType() const { return m_heroType; }
    void setHiddenWhileInfo(CCNode* node) { m_hiddenWhileInfo = node; }
    void setCountdown(bool on) { m_countdown = on; }
    CCProgressTimer* reviveBar() const { return m_bar; }

    CCSprite* icon() const { return mIcon; }
    CCLabelBMFont* titleLabel() const { return mTitle; }
    CCSprite* eliteMark() const { return mElite; }
    CCNode* infoButton() const { return mInfoBtn; }
    CCNode* barRoot() const { return mPBRoot; }
    CCLabelBMFont* cooldownLabel() const { return mCD; }

private:
    friend class LayoutBindings<HeroDefenceBtn>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(HeroDefenceBtn& o, F&& f);
    static const LayoutButton<HeroDefenceBtn> kButtons[];

    CCProgressTimer* m_bar = nullptr;     // child of mPBRoot
    CCNode* m_hiddenWhileInfo = nullptr;  // the owner's
    bool m_countdown = true;
    int32_t m_heroType = -1;

    CCLabelBMFont* mTitle = nullptr;  // nodes of the layout
    CCSprite* mIcon = nullptr;
    CCLabelBMFont* mCD = nullptr;
    CCNode* mPBRoot = nullptr;
    CCLabelBMFont* mLevel = nullptr;
    CCSprite* mQtPad = nullptr;
    CCSprite* mElite = nullptr;
    CCNode* mInfoBtn = nullptr;
};

class HeroDefenceBtnLoader : public UILoader<HeroDefenceBtn, CCNodeLoader, HeroDefenceBtnLoader> {};
