#pragma once
#include <string>

#include "tests/game/heroes/HeroPanelLayouts.h"

// Small layouts of the star and beyond-god lists, their rows and the step and reset popups for
// a 96 x 64 window. The lists' scroll views are 300 x 60 at the origin (too far from the
// window's size to count as full-screen); a row is 20 x 20 points with its control filling it
// and its info button beside it. The popups' buttons are 10 x 10 controls at y 10: close at 10,
// home at 30, the step at 80.
namespace heroRaisingLayouts {

using heroPanelLayouts::bm;
using heroPanelLayouts::control;
using heroPanelLayouts::coverButton;
using heroPanelLayouts::plain;
using heroPanelLayouts::sprite;
using heroPanelLayouts::ttf;

inline std::string soulTip(const std::string& member) {
    return "node SoulTip root " + member +
           " {\n  node CCSprite { integer tag 1000 }\n  node CCSprite { integer tag 2000 }\n"
           "  node CCControlButton { integer tag 8080 }\n}\n";
}

inline std::string list(const std::string& className, const std::string& own) {
    return "node " + className + " {\n  size contentSize 100 100 1\n" +
           "node CCScrollView root mSV { size contentSize 300 60 0 integerChoice direction 0 }\n" +
           control("", 10, "mOnClickedClose") + own + "}\n";
}

// A row: its control (tag 1000) over the whole row, the info control beside it, the members
// in the cover (tag 2000).
inline std::string row(const std::string& className, const std::string& members) {
    return "node " + className +
           " {\n  size contentSize 20 20 0\n"
           "  node CCControlButton { integer tag 1000 position position 10 10 0 "
           "size preferedSize 20 20 0 controlCallback ccControl \"onClickedHero\" 1 32\n    " +
           heroPanelLayouts::kBackground +
           " }\n"
           "  node CCControlButton { position position 25 10 0 size preferedSize 4 4 0 "
           "controlCallback ccControl \"onClickedHeroInfo\" 1 32 }\n"
           "  node CCNode {\n    integer tag 2000\n" +
           members + "  }\n}\n";
}

inline std::string starList() {
    return list("HeroUpStarMainLayer", "");
}

inline std::string starRow() {
    return row("UpHeroBtn", bm("mName") + bm("mLevel") + sprite("mIcon") + sprite("mQuanlityPad") +
                                "node CCNode root mCostPad {\n" + bm("mCost") + "}\n" +
                                ttf("mLimit") + sprite("mElite") + "node CCNode root mItemPad {\n" +
                                bm("djsl") + soulTip("mSoulTip") + "}\n");
}

inline std::string beyondList() {
    return list("BeyondGodMainLayer", bm("mTitle"));
}

inline std::string beyondRow() {
    return row("BYHeroBtn", bm("mLevel") + sprite("mIcon") + sprite("mQuanlityPad") +
                                ttf("mNotice") + sprite("mElite"));
}

inline std::string popupFrame(const std::string& className, const std::string& stepHandler,
                              const std::string& members) {
    return "node " + className + " {\n  size contentSize 100 100 1\n" + bm("mTitle") + bm("mDmg") +
           plain("mDmgRoot") + bm("mHP") + plain("mHPRoot") + soulTip("mSoulTip") +
           ttf("mItemNum") + coverButton("mCostBtn", 80, stepHandler) + bm("mCost") +
           sprite("mIcon") + sprite("mElite") + control("", 10, "mOnClickedClose") +
           control("", 30, "mOnClickedHome") + members + "}\n";
}

inline std::string starPopup() {
    return popupFrame("HeroUpgradeStarLayer", "mOnClickedcalefactiveBtn",
                      "node CCNode root mItemPad { }\n" + sprite("mQuanlityPad") + bm("mLevel") +
                          "node CoverButton root mCloseBtn {\n"
                          "  node CCControlButton { integer tag 1000 position position -50 0 0 }\n"
                          "  node CCNode { integer tag 2000 }\n}\n");
}

inline std::string beyondPopup() {
    return popupFrame("BeyondGodLayer", "mOnClickedtraitBtn",
                      bm("mSkillNum") + plain("mSkillRoot") + sprite("mSkillIcon") +
                          plain("mArrow") + sprite("mBuffIcon") + ttf("mChange") +
                          sprite("mQtPad") + bm("mQt"));
}

inline std::string promotePopup() {
    return popupFrame("PromoteLayer", "onPromote", sprite("mQtPad") + bm("mQt"));
}

// The reset confirmation: the dear reset's button at (50, 10), the plain one's at (70, 10),
// close at (10, 10).
inline std::string resetConfirmation() {
    return "node ResetSkillLayer {\n  size contentSize 100 100 1\n" + ttf("nNotice") +
           bm("mTitle") + ttf("mTypeNum") + bm("mDiamondCostNum") + sprite("mTypeIcon") +
           plain("mSkillNode") + plain("mHSkillNode") +
           control("mBtn2", 50, "onClickedResetHSkill") +
           control("mBtn1", 70, "onClickedResetSkill") + control("", 10, "onClickedClose") + "}\n";
}

}  // namespace heroRaisingLayouts
