#pragma once
#include <cstdint>
#include <map>

#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/foundation/GameEvent.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CoverButton;
class HeroInfoPanel;
class HeroItemPanel;
class HeroTip;
class SlideControl;
class SoulTip;
class YellowMsgbox;
struct tagHero;

// The hero console ("layout/interface/heroconsole.ccbi"): a carousel of hero cards (owned
// heroes first, then those the player holds items of), the selected hero's next upgrade with
// the item and meat it takes and the button that opens its panel, or for a hero not owned the
// button to the store's hero page; below, a carousel of one or two information pages; the
// recruit clock; and the yellow-point box that explains a refused quality step. The HUD opens
// it under the UI root and hands it its layout's animation manager, which it keeps (retained)
// until cleaned up. The cards and pages are children of its carousels; the open yellow box is a
// child of the UI root, kept (retained) until the console closes it.
class HeroConsoleLayer : public PopLayer, public LayoutBindings<HeroConsoleLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/heroconsole.ccbi";
    static constexpr char kCardLayout[] = "layout/common/heroconsole_btn.ccbi";
    static constexpr char kYellowBoxLayout[] = "layout/interface/heroconsole_clew03.ccbi";
    // Distance between card centres: the card's width and the gap of the screen's kind.
    static constexpr float kCardWidth = 172.0f;
    static constexpr float kVeryWideGap = 14.0f;
    static constexpr float kGap = 19.0f;
    // Seconds between two refreshes of the recruit clock.
    static constexpr float kClockInterval = 1.0f;

    // A new autoreleased console, or null.
    static HeroConsoleLayer* create();
    HeroConsoleLayer();
    ~HeroConsoleLayer() override;

    // 1 a star step, 2 beyond god, 3 promotion, 4 nothing: at star levels 4, 6 and 8 the
    // quality that reached the level steps beyond god, the next quality is promoted (or, once
    // elite, takes the star step); other qualities there, and the last star level, go nowhere.
    static int32_t upgradeKind(const tagHero& hero);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Remembers the page on show, closes the yellow box, then closes.
    void close() override;

    // The clock's tick: the seconds to the next recruit refresh.
    virtual void updateRecruitClock(float dt = 0);

    // Control selectors.
    void onClose(CCObject* sender, CCControlEvent event);
    void onFunc(CCObject* sender, CCControlEvent event);
    void onGetBtn(CCObject* sender, CCControlEvent event);
    void onSel(CCObject* sender, CCControlEvent event);
    void onTime(CCObject* sender, CCControlEvent event);
    void onCheckSkill(CCObject* sender, CCControlEvent event);
    void onCloseYellow(CCObject* sender, CCControlEvent event);

    // The function area for the hero; nothing when not forced and it is shown already.
    void showHero(int32_t type, bool force);
    // Refills the card of the hero, when there is one.
    void refreshCard(int32_t type);
    HeroTip* cardFor(int32_t type) const;
    int32_t shownHero() const { return m_shownHero; }

    // Keeps the manager (retained; an earlier one released); with "ClockShow" off the clock
    // stops at once.
    void setClockAnimation(CCBAnimationManager* manager);
    CCBAnimationManager* clockAnimation() const { return m_clockAnimation; }
    // Starts or stops the clock's timeline and remembers the choice in "ClockShow".
    void toggleClock();
    bool clockOn() const { return m_clockOn; }

    // The information pages: two once a hero has more than 2 stars; the page remembered in
    // "HeroInfoPageNum" is shown when it exists.
    void setupPages();
    void showPageState();
    int32_t page() const { return m_page; }
    int32_t pageCount() const { return m_pageCount; }
    HeroInfoPanel* infoPanel() const { return m_infoPanel; }
    HeroItemPanel* itemPanel() const { return m_itemPanel; }

    void showYellowBox(int32_t type);
    void closeYellowBox();
    YellowMsgbox* yellowBox() const { return m_yellowBox; }

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* changeLabel() const { return mChange; }
    CCNode* closeButton() const { return mCloseBtn; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CoverButton* costButton() const { return mCostBtn; }
    CoverButton* getButton() const { return mGetBtn; }
    SlideControl* heroList() const { return mHeroSV; }
    CCNode* infoPage() const { return mInfoPage; }
    SlideControl* infoPageList() const { return mInfoPageSV; }
    CCLabelTTF* itemCountLabel() const { return mItemNum; }
    CCNode* itemPad() const { return mItemPad; }
    CCNode* itemPage() const { return mItemPage; }
    CCLabelBMFont* rechargeTimeLabel() const { return mRechargeTime; }
    CCLabelTTF* skillDescLabel() const { return mSkillDesc; }
    SoulTip* soulTip() const { return mSoulTip; }
    CCLabelBMFont* titleLabel() const { return mTitle; }
    CCNode* turner() const { return mTurner; }
    CCLabelTTF* countNoticeLabel() const { return nNumNotice; }

private:
    friend class LayoutBindings<HeroConsoleLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(HeroConsoleLayer& o, F&& f);
    static const LayoutButton<HeroConsoleLayer> kButtons[];
    void onLayoutBound();

    void subscribeAll(bool on);
    void onItemsChanged(const GameEvent& event);
    void onHeroRaised(const GameEvent& event);
    void onHeroStateChanged(const GameEvent& event);
    void onYellowPointAdded(const GameEvent& event);
    void onPromoteUnlocked(const GameEvent& event);
    void onBeyondGodShort(const GameEvent& event);

    void buildHeroCards();
    HeroTip* makeCard();
    void onCurrentCard(CCNode* item);
    void onCurrentPage(CCNode* item);

    void showItemLine(const tagHero& hero, int32_t kind);
    void showCost(const tagHero& hero, int32_t kind);
    bool checkUpgrade(int32_t kind);
    void openUpgradePanel(int32_t kind);
    bool checkPurchaseRequirements();

    int32_t m_shownHero = -1;
    std::map<int32_t, HeroTip*> m_cards;   // children of the hero carousel's container
    HeroInfoPanel* m_infoPanel = nullptr;  // children of the page carousel's container
    HeroItemPanel* m_itemPanel = nullptr;
    YellowMsgbox* m_yellowBox = nullptr;  // retained while kept
    int32_t m_page = 0;
    int32_t m_pageCount = 2;
    bool m_clockOn = true;
    CCBAnimationManager* m_clockAnimation = nullptr;  // retained

    CCLabelBMFont* mTitle = nullptr;  // nodes of the layout
    CCLabelBMFont* mRechargeTime = nullptr;
    CCNode* mItemPad = nullptr;
    SoulTip* mSoulTip = nullptr;
    CCLabelTTF* mItemNum = nullptr;
    CCLabelBMFont* mChange = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CoverButton* mCostBtn = nullptr;
    SlideControl* mHeroSV = nullptr;
    CCNode* mCloseBtn = nullptr;
    CCLabelTTF* mSkillDesc = nullptr;
    CoverButton* mGetBtn = nullptr;
    CCControlButton* mGetHeroBtn = nullptr;
    SlideControl* mInfoPageSV = nullptr;
    CCNode* mTurner = nullptr;
    CCNode* mInfoPage = nullptr;
    CCNode* mItemPage = nullptr;
    CCLabelTTF* nNumNotice = nullptr;  // of the yellow box, while it is open
};

class HeroConsoleLayerLoader
    : public UILoader<HeroConsoleLayer, CCLayerLoader, HeroConsoleLayerLoader> {};
