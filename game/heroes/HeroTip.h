#pragma once
#include <array>
#include <cstdint>

#include "engine/core/ccTypes.h"
#include "game/data/heroPurchaseRequirements.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
struct HeroInfo;

// The card of one hero in the hero console's carousel ("layout/common/heroconsole_btn.ccbi"):
// an owned hero's picture, stars, quality, elite mark and energy; for a hero not owned, its
// picture on a grey card and why it cannot be recruited yet. A selected owned card takes the
// box of its quality. The cards keep the hero manager's can-buy flag for the console.
class HeroTip : public CoverButton, public LayoutBindings<HeroTip> {
public:
    static constexpr char kLayout[] = "layout/common/heroconsole_btn.ccbi";
    static constexpr int kEnergyMarks = 4;

    static HeroTip* create();

    // The colour of the energy marks: green for 3 or 4, yellow 2, red 1, else white.
    static ccColor3B energyColor(int32_t energy);

    void fillOwned(int32_t type);
    void fill(int32_t type);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    int32_t heroType() const { return m_type; }

    // The control's background: the box of the quality, "c_xs2.png" for -1.
    void setQualityBackground(int32_t quality);
    void setGreyBackground();
    void setEnergy(int32_t energy);
    // A requirement of the hero's row; a failure writes its reason in the notice, in black.
    bool checkRequirement(HeroRequirement kind, int32_t value);
    bool checkSaleRestriction(int32_t value);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    std::array<CCSprite*, kEnergyMarks> mEnergy{};

    // Nodes of the layout that other screens and the tests read.
    CCNode* chargeMark() const { return mChargeShow; }
    CCNode* eliteMark() const { return mElite; }
    CCLabelTTF* heroGetNoticeLabel() const { return mHeroGetNotice; }
    CCNode* selectedMark() const { return mSel; }
    CCLabelBMFont* starLabel() const { return mStar; }

private:
    friend class LayoutBindings<HeroTip>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(HeroTip& o, F&& f);

    const HeroInfo& row(int32_t type) const;
    void showPicture(const HeroInfo& info);
    // The card of a hero not owned: its requirements, in order, on the grey card.
    bool checkPurchase(const HeroInfo& info);
    void setBackground(const std::string& frame);
    void showNotice(const std::string& text);

    bool m_selected = false;
    int32_t m_type = -1;

    CCSprite* mIcon = nullptr;  // nodes of the layout
    CCSprite* mQtBG = nullptr;
    CCNode* mElite = nullptr;
    CCLabelBMFont* mStar = nullptr;
    CCNode* mSel = nullptr;
    CCNode* mChargeShow = nullptr;
    CCLabelTTF* mHeroGetNotice = nullptr;
};

class HeroTipLoader : public UILoader<HeroTip, CCNodeLoader, HeroTipLoader> {};
