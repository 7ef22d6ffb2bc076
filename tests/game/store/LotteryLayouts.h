#pragma once
#include <string>

#include "engine/core/CCGeometry.h"
#include "tests/game/account/LoginLayouts.h"

// The lotteries', the refresh box's and the chest offer's layouts on the 96 x 64 test
// window, in the manner of the login screens: each popup has a panel (tag 9999) over the left
// 80 points, each button is a 10 x 10 control centred on its point, labels use "fonts/box.fnt"
// and pictures login_layouts::kButtonImage (which the tests write).
namespace lottery_layouts {

using login_layouts::controlButton;
using login_layouts::coverButton;
using login_layouts::kPanel;

inline std::string font(const std::string& member) {
    return "node CCLabelBMFont root " + member +
           " { fntFile fntFile \"fonts/box.fnt\" text string \"-\" }\n";
}
inline std::string ttf(const std::string& member) {
    return "node CCLabelTTF root " + member +
           " { fontName fontName \"DejaVuSans\" text string \"-\" }\n";
}
inline std::string node(const std::string& member, const std::string& children = "") {
    return "node CCNode root " + member + " {\n" + children + "}\n";
}
inline std::string sprite(const std::string& member) {
    return "node CCSprite root " + member + " { spriteFrame displayFrame \"\" \"" +
           login_layouts::kButtonImage + "\" }\n";
}

// A reward cell; the dice lottery holds six of them.
inline const std::string kCellPath = "layout/common/exhaust_btn.ccbi";
inline const std::string kCell =
    "node RewardIcon {\n size contentSize 8 8 0\n" + sprite("mItemIcon") + sprite("mCover") +
    "node CCScale9Sprite root mQtPad { spriteFrame spriteFrame \"\" \"" +
    login_layouts::kButtonImage + "\" size preferedSize 8 8 0 }\n" + font("mPct") + font("mNum") +
    node("mEft") + node("mEftFull") + sprite("mDice") + "}\n";

// The dice lottery: refresh at (10, 10), draw at (30, 10), close at (50, 10); "transform" and
// "recover" animate nothing, so they end at once.
inline const CCPoint kRefresh(12, 12), kDraw(32, 12), kClose(52, 12);
inline std::string dice() {
    std::string cells;
    for (int i = 0; i < 6; ++i)
        cells += "node CCBFile root mRewardIcon" + std::to_string(i) +
                 " { ccbFile ccbFile \"layout/common/exhaust_btn.ccb\" }\n";
    return "sequence 0 transform 0.1\nsequence 1 recover 0.1\n"
           "node NewGambleLayer {\n size contentSize 96 64 0\n" +
           kPanel + font("mRechargeTime") + cells + node("mFreePad", ttf("mFreeNum")) +
           node("mRefreshCostPad", node("mDiamIcon") + font("mRefreshCost")) +
           node("mGamblePad", font("mGambleCost")) + node("mEftRoot", node("mEft")) +
           node("show_cue") + coverButton("root mRefreshBtn", 10, 10, "onRefresh") +
           coverButton("root mLanchBtn", 30, 10, "onGamble") +
           coverButton("root mCloseBtn", 50, 10, "onClose") + "}\n";
}

// The die: faces tagged 1 to 6 and the rolling die, 999.
inline const std::string kDie = [] {
    std::string faces;
    for (int tag : {1, 2, 3, 4, 5, 6, 999})
        faces += "node CCNode { integer tag " + std::to_string(tag) + " }\n";
    return "sequence 0 play1 0.5\nnode CCNode {\n" + faces + "}\n";
}();

// The refresh box: confirm (free) at (10, 10), confirm (paid) at (30, 10), close at (50, 10).
inline const CCPoint kConfirmFree(12, 12), kConfirmPaid(32, 12), kBoxClose(52, 12);
inline const std::string kRefreshBox =
    "node GambleMsgbox {\n size contentSize 96 64 0\n" + kPanel + node("mRefPad", font("mCost")) +
    coverButton("root mFreeBtn", 10, 10, "onConfirm") +
    coverButton("root mBtn", 30, 10, "onConfirm") + controlButton("", 50, 10, "onClose") + "}\n";

// The chest offer: OK at (10, 10), give up at (30, 10).
inline const CCPoint kOk(12, 12), kGiveUp(32, 12);
inline const std::string kChestOffer = "node OpenTreasureLayer {\n size contentSize 96 64 0\n" +
                                       kPanel + font("mTitle") + ttf("mTTF") + sprite("mIcon") +
                                       font("mCost") + controlButton("", 10, 10, "onOK") +
                                       controlButton("", 30, 10, "hongbtn") + "}\n";

// A lottery card: the back with its background, the cover with the icon and the glow.
inline const std::string kCardPath = "layout/common/takeoutaward_btn.ccbi";
inline const std::string kCard = "node GambleCard {\n size contentSize 8 8 0\n" +
                                 node("mBack", sprite("mBG")) +
                                 node("mCover", sprite("mIcon") + sprite("mQt")) + "}\n";

// A reveal node of the cards and one particle system; its bursts animate nothing, so they end
// at once.
inline std::string reveal(const std::string& className, int cards, const std::string& bursts) {
    std::string members;
    for (int k = 1; k <= cards; ++k)
        members += "node CCBFile root card" + std::to_string(k) +
                   " { ccbFile ccbFile \"layout/common/takeoutaward_btn.ccb\" }\n";
    return bursts + "node " + className + " {\n size contentSize 96 64 0\n" +
           node("mParti", "node CCParticleSystemQuad { }\n") + members + "}\n";
}
inline const std::string kOneReveal =
    reveal("GambleEffectNodeOne", 1, "sequence 0 explosion 0.1\n");
inline const std::string kTenReveal =
    reveal("GambleEffectNodeTen", 10, "sequence 0 explosion 0.1\n");
inline const std::string kResReveal = reveal(
    "ResGambleEffectNode", 10, "sequence 0 explosion_odd 0.1\nsequence 1 explosion_even 0.1\n");

// The hero lottery: the ten-draw button (centred by the layer: at (48, 10)), single draw
// (10, 40), close (70, 10); after a draw ten again at (30, 30), close at (70, 30).
inline const CCPoint kTen(50, 12), kTenAgain(32, 32), kHeroClose(72, 12), kHeroClose2(72, 32);
inline std::string hero() {
    return "sequence 0 transform 0.1\nnode GambleLayer {\n size contentSize 96 64 0\n" + kPanel +
           node("mPanel",
                "size contentSize 96 64 0\n" + font("mCostOne") + font("mCostTen") +
                    ttf("mLimitNotice") + ttf("mFirstNotice") + ttf("mFirstAchievementNotice") +
                    node("mTakeOneRoot", controlButton("", 10, 40, "onLanchOne")) +
                    node("mTakeTenRoot", controlButton("root ten_button", 0, 10, "onLanchTen")) +
                    controlButton("", 70, 10, "onClose")) +
           node("mBigPanel", font("mCostOne2") + font("mCostTen2") +
                                 node("mTakeOneRoot2", controlButton("", 10, 50, "onLanchOne2")) +
                                 node("mTakeTenRoot2", controlButton("", 30, 30, "onLanchTen2")) +
                                 controlButton("", 70, 30, "onClose2")) +
           "}\n";
}

// The resource lottery: gold (10, 10), wood (30, 10), diamonds (50, 10), close (70, 10); after
// a draw gold at (10, 30), diamonds at (50, 30), close at (70, 30).
inline const CCPoint kGold(12, 12), kWood(32, 12), kDiamonds(52, 12), kResClose(72, 12),
    kGoldAgain(12, 32), kDiamondsAgain(52, 32), kResClose2(72, 32);
inline std::string resource() {
    return "sequence 0 transform 0.1\nnode ResGambleLayer {\n size contentSize 96 64 0\n" + kPanel +
           node("mPanel", font("mCostOne") + font("mCostTen") + font("mCostDiam") +
                              controlButton("", 10, 10, "onLanchOne") +
                              controlButton("", 30, 10, "onLanchTen") +
                              controlButton("", 50, 10, "onDiam") +
                              controlButton("", 70, 10, "onClose")) +
           node("mBigPanel", font("mCostOne2") + font("mCostTen2") + font("mCostDiam2") +
                                 controlButton("", 10, 30, "onLanchOne2") +
                                 controlButton("", 30, 30, "onLanchTen2") +
                                 controlButton("", 50, 30, "onDiam2") +
                                 controlButton("", 70, 30, "onClose2")) +
           font("mRewardNum") + font("mPro") + ttf("mItemNotice") +
           node("mNext", font("mNextRewardNum") + font("mNextPro") + ttf("mNextItemNotice")) +
           "}\n";
}

}  // namespace lottery_layouts
