#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/BattleRecordDownload.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;
class CombatView;
class CoverButton;

// The popup an ended attack opens over its view ("layout/interface/zdjs_new.ccbi"): win or
// loss, stars and destruction, the loot with the heroes' bonus, the prestige won or lost, up
// to three items taken; the replay may be saved once (at most kMaxSavedReplays are kept by the
// server), and "c_Btn_xinglvse1" leads home through clouds that wait until the server's
// settlement came or is known lost (BattleSettlement), since the clouds of this way home offer
// no return button.
class BattleResultLayer : public PopLayer, public LayoutBindings<BattleResultLayer> {
public:
    static constexpr size_t kMaxSavedReplays = BattleRecordDownload::kMaxAttackRecords;
    static constexpr int32_t kStars = 3;
    static constexpr int32_t kItemSlots = 3;

    // A new autoreleased popup, or null.
    static BattleResultLayer* create();
    BattleResultLayer();

    // The prestige change shown after a battle against an opponent of another kind than an
    // instance: v the player's prestige, u the opponent's, p the destruction percent.
    static int32_t prestigeChange(uint32_t v, int32_t u, int32_t p, bool won, int32_t playerKind);

    // Binds the popup to the view whose child it is (another parent is a programming error)
    // and fills it.
    void setup(CombatView* view);
    // Each frame: the wait sign until the battle is settled, then the save button; neither for
    // a battle that cannot be kept.
    void updateButtons();

    // Every member must be there: a missing one is a fault of the layout.
    void onTouchOutside() override {}

    // Back to the village, only once the attack ended.
    void onReturn(CCObject* sender, CCControlEvent event);
    // With a full list the full box opens; else, once, the save request, which counts only
    // when it went out.
    void onSave(CCObject* sender, CCControlEvent event);

    CombatView* view() const { return m_view; }
    bool saved() const { return m_saved; }

    // What the popup shows: won or lost, the destruction, the prestige and its icon, the stars
    // (0 to kStars - 1), the items' notice and their slots (0 to kItemSlots - 1), the wait for
    // the settlement, the save button and its text, and the OK button.
    CCLabelBMFont* outcome() const { return sz; }
    CCLabelBMFont* destruction() const { return mFUCK; }
    CCLabelBMFont* score() const { return mScore; }
    CCSprite* scoreIcon() const { return mRepIcon; }
    CCSprite* star(int32_t i) const { return i >= 0 && i < kStars ? mStar[i] : nullptr; }
    CCLabelTTF* itemsNotice() const { return mResultNotice; }
    CCNode* itemSlot(int32_t i) const {
        return i >= 0 && i < kItemSlots ? mHeroLoopItem[i] : nullptr;
    }
    CCNode* waitNotice() const { return mWait; }
    CoverButton* saveButton() const { return mSaveBtn; }
    CCLabelBMFont* saveText() const { return mBtnText; }
    CoverButton* okButton() const { return mOKBtn; }

private:
    friend class LayoutBindings<BattleResultLayer>;
    template <class F>
    static void forEachMember(BattleResultLayer& p, F&& f) {
        f("mHeroLoopItem1", p.mHeroLoopItem[0]);
        f("mHeroLoopItem2", p.mHeroLoopItem[1]);
        f("mHeroLoopItem3", p.mHeroLoopItem[2]);
        f("mGold", p.mGold);
        f("mWood", p.mWood);
        f("mMeat", p.mMeat);
        f("mScore", p.mScore);
        f("sz", p.sz);
        f("mStar1", p.mStar[0]);
        f("mStar2", p.mStar[1]);
        f("mStar3", p.mStar[2]);
        f("mFUCK", p.mFUCK);
        f("mOKBtn", p.mOKBtn);
        f("mResultNotice", p.mResultNotice);
        f("mResultRes1", p.mResultRes1);
        f("mDan", p.mDan);
        f("mRepIcon", p.mRepIcon);
        f("mWait", p.mWait);
        f("mSaveBtn", p.mSaveBtn);
        f("mBtnText", p.mBtnText);
    }
    static const LayoutButton<BattleResultLayer> kButtons[];

    void fill();
    void fillItems();
    void showSpecialReward();
    // The battle may be kept as a replay: a player's village (kinds 1 and 7).
    bool keepsReplay() const;

    CombatView* m_view = nullptr;  // the parent
    bool m_saved = false;

    CCNode* mHeroLoopItem[kItemSlots] = {nullptr, nullptr, nullptr};  // nodes of the layout
    CCLabelBMFont* mGold = nullptr;
    CCLabelBMFont* mWood = nullptr;
    CCLabelBMFont* mMeat = nullptr;
    CCLabelBMFont* mScore = nullptr;
    CCLabelBMFont* sz = nullptr;
    CCSprite* mStar[kStars] = {nullptr, nullptr, nullptr};
    CCLabelBMFont* mFUCK = nullptr;
    CoverButton* mOKBtn = nullptr;
    CCLabelTTF* mResultNotice = nullptr;
    CCNode* mResultRes1 = nullptr;
    CCSprite* mDan = nullptr;
    CCSprite* mRepIcon = nullptr;
    CCNode* mWait = nullptr;
    CoverButton* mSaveBtn = nullptr;
    CCLabelBMFont* mBtnText = nullptr;
};

class BattleResultLayerLoader
    : public UILoader<BattleResultLayer, CCLayerLoader, BattleResultLayerLoader> {};
