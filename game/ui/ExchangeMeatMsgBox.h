#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;

// The box shown when meat is short ("layout/interface/reslack.ccbi"). Meat is not sold here: the
// box sends the player to the battle search, to the meat hill, or (a new player who has not paid)
// to the store. Every button answers ExchangeResultEvent {0}, so the interrupted action is
// dropped, and closes the box; a tap outside its panel closes it without an answer. A layout
// without one of its members traps when read.
class ExchangeMeatMsgBox : public PopLayer, public LayoutBindings<ExchangeMeatMsgBox> {
public:
    static constexpr char kLayout[] = "layout/interface/reslack.ccbi";
    // Below this lobby level the box speaks to a new player.
    static constexpr int32_t kVeteranLobbyLevel = 4;
    // A player who has paid this much, or moved past the store's beginner offers, is no new
    // player.
    static constexpr int32_t kPaidRechargeTotal = 600;
    static constexpr int32_t kLastBeginnerShopId = 10007;

    static ExchangeMeatMsgBox* create();

    // Shows the missing meat, the buttons and the advice that suit the player, then the box.
    void setup(int32_t need);
    void onClickedCancel(CCObject* sender, CCControlEvent event);
    void onClickedSearch(CCObject* sender, CCControlEvent event);
    void onClickedRouShan(CCObject* sender, CCControlEvent event);

    int32_t need() const { return m_need; }

    CCLabelTTF* needLabel() const { return nNeed; }
    CCNode* searchButton() const { return mBattleSearch; }
    CCNode* hillButton() const { return mBattleRouShan; }
    CCLabelTTF* bottomNoticeLabel() const { return mBottomNotice; }
    CCLabelBMFont* hillCaption() const { return mRoushanBtnFont; }
    CCLabelBMFont* searchCaption() const { return mBattleSearchBMFont; }

private:
    friend class LayoutBindings<ExchangeMeatMsgBox>;
    template <class F>
    static void forEachMember(ExchangeMeatMsgBox& o, F&& f) {
        f("nNeed", o.nNeed);
        f("mBattleSearch", o.mBattleSearch);
        f("mBattleRouShan", o.mBattleRouShan);
        f("mBottomNotice", o.mBottomNotice);
        f("mRoushanBtnFont", o.mRoushanBtnFont);
        f("mBattleSearchBMFont", o.mBattleSearchBMFont);
    }
    static const LayoutButton<ExchangeMeatMsgBox> kButtons[];

    // Answers ok 0 and closes.
    void finish();

    int32_t m_need = 0;

    CCLabelTTF* nNeed = nullptr;  // the popup's tree holds these
    CCNode* mBattleSearch = nullptr;
    CCNode* mBattleRouShan = nullptr;
    CCLabelTTF* mBottomNotice = nullptr;
    CCLabelBMFont* mRoushanBtnFont = nullptr;
    CCLabelBMFont* mBattleSearchBMFont = nullptr;
};

class ExchangeMeatMsgBoxLoader
    : public UILoader<ExchangeMeatMsgBox, CCLayerLoader, ExchangeMeatMsgBoxLoader> {};

// The meat box under the root: the open one, or one read from its layout and added at z-order
// 100; then its setup. Nothing when the layout cannot be read or there is no root.
void openExchangeMeatMsgBox(CCNode* root, int32_t need);
