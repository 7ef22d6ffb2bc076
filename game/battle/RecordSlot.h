#pragma once
#include <cstdint>
#include <string>

#include "engine/CCTouchDelegateProtocol.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCNodeLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class BattleRecordLayer;
class CCLabelBMFont;
class CCLabelTTF;
class CCScrollView;
class CCSprite;
struct BattleRecordSummary;

// One row of the battle record list ("layout/interface/kinescope_01.ccbi"): the opponent, the
// result and loot, how long ago, the attacker's heroes and soldier groups, and the buttons to
// replay, revenge (defence rows) or delete (attack rows). A touch that begins on the row is
// claimed by it, so the list beneath does not take it; the row acts only through its buttons.
class RecordSlot : public CCNode, public CCTouchDelegate, public LayoutBindings<RecordSlot> {
public:
    static constexpr int32_t kStars = 3;
    static constexpr char kLayout[] = "layout/interface/kinescope_01.ccbi";
    static constexpr int kTouchPriority = 2;
    // Between hero heads and soldier icons, and before the first.
    static constexpr float kIconGap = 7.0f;
    static constexpr float kFirstIconX = 10.0f;

    static RecordSlot* create();

    // The text of a battle that many seconds ago: "1d 1h", "1h 0m", "59m 59s", "0s" in the
    // units of the game's language; a battle the clock puts in the future reads "0s".
    static std::string agoText(int32_t seconds);

    // Shows the summary at the index of the page (0 defence, 1 attack) of the owner's lists.
    void set(BattleRecordLayer* owner, int32_t index, uint8_t page);
    void refreshTime();

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void onEnter() override;
    void onExit() override;

    void onClickedPlay(CCObject* sender, CCControlEvent event);
    void onClickedRevenge(CCObject* sender, CCControlEvent event);
    void onShare(CCObject* sender, CCControlEvent event) {}
    void onDel(CCObject* sender, CCControlEvent event);

    int32_t index() const { return m_index; }
    uint8_t page() const { return m_page; }
    bool pressed() const { return m_pressed; }

    // What the row shows: the won or lost pad, the stars (0 to 2), the destruction, the loot
    // (gold, wood, meat), the heroes and soldiers, and the revenge, delete and replay buttons.
    CCNode* winPad() const { return mWinPad; }
    CCNode* losePad() const { return mLosePad; }
    CCSprite* star(int32_t i) const { return i >= 0 && i < kStars ? mStar[i] : nullptr; }
    CCLabelBMFont* destruction() const { return mDmg; }
    CCLabelBMFont* gold() const { return mGold; }
    CCLabelBMFont* wood() const { return mWood; }
    CCLabelBMFont* meat() const { return mMeat; }
    CCScrollView* army() const { return mSV; }
    CCNode* revengeButton() const { return mRevenge; }
    CCNode* deleteButton() const { return mDelBtn; }
    CCNode* replayButton() const { return mPlayBtn; }

private:
    friend class LayoutBindings<RecordSlot>;
    template <class F>
    static void forEachMember(RecordSlot& p, F&& f) {
        f("mName", p.mName);
        f("mLeague", p.mLeague);
        f("mRep", p.mRep);
        f("mScoreIcon", p.mScoreIcon);
        f("mLosePad", p.mLosePad);
        f("mWinPad", p.mWinPad);
        f("mRevenge", p.mRevenge);
        f("mGold", p.mGold);
        f("mWood", p.mWood);
        f("mMeat", p.mMeat);
        f("mNormalPad", p.mNormalPad);
        f("mTime", p.mTime);
        f("mSV", p.mSV);
        f("mDmg", p.mDmg);
        f("mGainRep", p.mGainRep);
        f("mGainIcon", p.mGainIcon);
        f("mStar1", p.mStar[0]);
        f("mStar2", p.mStar[1]);
        f("mStar3", p.mStar[2]);
        f("mDelBtn", p.mDelBtn);
        f("mShareBtn", p.mShareBtn);
        f("mPlayBtn", p.mPlayBtn);
    }
    static const LayoutButton<RecordSlot> kButtons[];
    void onLayoutBound();

    const BattleRecordSummary* summary() const;
    bool touchInRow(CCTouch* touch);
    void addHeroHeads(const BattleRecordSummary& s, float& x);
    void addSoldierIcons(const BattleRecordSummary& s, float& x);

    bool m_pressed = false;
    uint8_t m_page = 0;
    int32_t m_index = 0;
    BattleRecordLayer* m_owner = nullptr;  // not owned; the list outlives its rows

    CCLabelTTF* mName = nullptr;  // nodes of the layout
    CCLabelTTF* mLeague = nullptr;
    CCLabelBMFont* mRep = nullptr;
    CCSprite* mScoreIcon = nullptr;
    CCNode* mLosePad = nullptr;
    CCNode* mWinPad = nullptr;
    CCNode* mRevenge = nullptr;
    CCLabelBMFont* mGold = nullptr;
    CCLabelBMFont* mWood = nullptr;
    CCLabelBMFont* mMeat = nullptr;
    CCNode* mNormalPad = nullptr;
    CCLabelBMFont* mTime = nullptr;
    CCScrollView* mSV = nullptr;
    CCLabelBMFont* mDmg = nullptr;
    CCLabelBMFont* mGainRep = nullptr;
    CCSprite* mGainIcon = nullptr;
    CCSprite* mStar[kStars] = {nullptr, nullptr, nullptr};
    CCNode* mDelBtn = nullptr;
    CCNode* mShareBtn = nullptr;
    CCNode* mPlayBtn = nullptr;
};

class RecordSlotLoader : public UILoader<RecordSlot, CCNodeLoader, RecordSlotLoader> {};
