#pragma once
#include <string>

// Small layouts of the hero console's pages, upgrade panels and information popups for a
// 96 x 64 window: every node each class binds, labels without text, and the buttons a test taps
// as 10 x 10 controls near the bottom edge (the panel's function button at (80, 10)), each over
// the picture "layout/layoutpic/c_xs2.png" so that it can turn grey.
namespace heroPanelLayouts {

const char* const kBackground =
    "spriteFrame backgroundSpriteFrame|1 \"\" \"layout/layoutpic/c_xs2.png\"";

inline std::string bm(const std::string& member) {
    return "node CCLabelBMFont root " + member + " { fntFile fntFile \"fonts/box.fnt\" }\n";
}
inline std::string ttf(const std::string& member) {
    return "node CCLabelTTF root " + member + " { }\n";
}
inline std::string plain(const std::string& member) {
    return "node CCNode root " + member + " { }\n";
}
inline std::string sprite(const std::string& member) {
    return "node CCSprite root " + member + " { }\n";
}
// A control of 10 x 10 points at (x, 10) that calls the handler, bound to the member when given.
inline std::string control(const std::string& member, int x, const std::string& handler) {
    return std::string("node CCControlButton ") + (member.empty() ? "" : "root " + member) +
           " {\n  position position " + std::to_string(x) +
           " 10 0 size preferedSize 10 10 0 controlCallback ccControl \"" + handler +
           "\" 1 32\n  " + kBackground + "\n}\n";
}
inline std::string coverButton(const std::string& member, int x, const std::string& handler) {
    return "node CoverButton root " + member + " {\n" +
           "  node CCControlButton { integer tag 1000 position position " + std::to_string(x) +
           " 10 0 size preferedSize 10 10 0 controlCallback ccControl \"" + handler +
           "\" 1 32\n    " + kBackground + " }\n  node CCNode { integer tag 2000 }\n}\n";
}

// The part every upgrade panel binds.
inline std::string upgradePanel(const std::string& className, const std::string& own) {
    return "node " + className + " {\n  size contentSize 100 100 1\n" + bm("mTitle") + bm("mCost") +
           sprite("mIcon") + coverButton("mCostBtn", 80, "onFunc") +
           "node CCNode root mItemPad {\n" + ttf("mItemNum") +
           "  node SoulTip root mSoulTip {\n    node CCSprite { integer tag 1000 }\n"
           "    node CCSprite { integer tag 2000 }\n"
           "    node CCControlButton { integer tag 8080 }\n  }\n}\n" +
           control("", 60, "onClose") + own + "}\n";
}

inline std::string starPanel() {
    return upgradePanel("HeroUpStarLayer", ttf("mStarNum") + ttf("mStarNumNext") + ttf("mAtkNum") +
                                               ttf("mAtkNumNext") + ttf("mHPNum") +
                                               ttf("mHPNumNext"));
}

inline std::string qualityPanel() {
    return upgradePanel(
        "HeroUpQuanlityLayer",
        ttf("mAtkNum") + ttf("mAtkNumNext") + ttf("mHPNum") + ttf("mHPNumNext") +
            "node CCNode root mCurPad {\n" + ttf("mQtNum") + ttf("mSkill") + ttf("mBuff") +
            "  node CCSprite { }\n}\n" + "node CCNode root mNextPad {\n" + ttf("mQtNumNext") +
            ttf("mSkillNext") + ttf("mBuffNext") + "}\n" + ttf("mBuffL") + ttf("mBuffR"));
}

inline std::string promotionPanel() {
    return upgradePanel("HeroUpGodLayer", ttf("mAtkNum") + ttf("mAtkNumNext") + ttf("mHPNum") +
                                              ttf("mHPNumNext") + ttf("mFreqNum") +
                                              ttf("mFreqNumNext"));
}

// The information page: its add buttons at (10, 10) and (30, 10), the skill and buff buttons at
// (50, 10) and (70, 10), the reset button at (85, 30).
inline std::string infoPage() {
    return "node HeroInfoPanel {\n  size contentSize 40 20 0\n" + bm("mDmg") + plain("mDmgRoot") +
           bm("mHP") + plain("mHPRoot") + control("mAddDmg", 10, "onAddDmg") +
           control("mAddHP", 30, "onAddHP") + ttf("mAtkLevel") + ttf("mHPLevel") +
           ttf("mSkillName") + ttf("mSkillOne") + coverButton("mSkillBtn", 50, "onSkillInfo") +
           "node CCNode root mBuffPad {\n" + ttf("mBuffName") + ttf("mBuffDesc") +
           coverButton("mBuffBtn", 70, "onBuffInfo") +
           "  node CoverButton root mResetBuffBtn {\n"
           "    node CCControlButton { integer tag 1000 position position 85 30 0 "
           "size preferedSize 10 10 0 controlCallback ccControl \"onResetBuffInfo\" 1 32\n" +
           std::string("      ") + kBackground + " }\n" +
           "    node CCNode { integer tag 2000 }\n  }\n}\n" + plain("mAtkTitle") +
           plain("mHPTitle") + "}\n";
}

// The item page: seven slots tagged 0 to 6 and four marks tagged 11 to 14.
inline std::string itemPage() {
    std::string page = "node HeroItemPanel {\n  size contentSize 40 20 0\n";
    for (int tag : {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14})
        page += "node CCNode { integer tag " + std::to_string(tag) + " }\n";
    return page + "}\n";
}

inline std::string itemButton() {
    return "node ItemButton {\n"
           "  node CCControlButton root mBtn { integer tag 1000 " +
           std::string(kBackground) +
           " }\n"
           "  node CCNode {\n    integer tag 2000\n" +
           sprite("mIcon") + bm("mNum") + sprite("mCover") + plain("mSpark") + plain("mSlash") +
           plain("mNotice") + "  }\n}\n";
}

inline std::string skillPopup() {
    return "node SkillInfoLayer {\n  size contentSize 100 100 1\n" + ttf("mSkillName") +
           sprite("mIcon") + ttf("mDesc") + ttf("mEffectDesc") + ttf("mdn") + ttf("mNotice") +
           plain("mDouble") + plain("mSingle") + "node CCNode root mNext {\n" +
           ttf("mEffectDescNext") + "}\n" + control("", 10, "onClickedClose") + "}\n";
}

inline std::string resetPopup() {
    return "node ResetSkillInfoLayer {\n  size contentSize 100 100 1\n" + ttf("mSkillName") +
           sprite("mIcon") + ttf("mDesc") + ttf("mEffectDesc") + sprite("mCostTypeIcon") +
           ttf("mTypeCostNum") + bm("mDiamondCost") + ttf("mFreeNum1") + ttf("mFreeNum2") +
           control("mHResetSkillBtn", 30, "onRefreshH") +
           control("mResetSkillBtn", 50, "onRefresh") + control("", 10, "onClickedClose") + "}\n";
}

// The hero information popup: its close control at (10, 10), its home button at (30, 10).
inline std::string heroInfoPopup() {
    return "node HeroInfoLayer {\n  size contentSize 100 100 1\n" + bm("mTitle") + bm("mLevel") +
           sprite("mQuanlityPad") + sprite("mIcon") + bm("mDmg") + plain("mDmgRoot") + bm("mHP") +
           plain("mHPRoot") + sprite("mSkillIcon") + ttf("mSkillName") + ttf("mSkillCommon") +
           ttf("mSkillDesc") + sprite("mBuffIcon") + ttf("mBuffName") + ttf("mBuffDesc") +
           coverButton("mBack", 30, "mOnClickedHome") + "node CCNode root mClose {\n" +
           control("", 10, "mOnClickedClose") + "}\n" + plain("mElite") + "}\n";
}

inline std::string arrow() {
    return "node CCSprite { }\n";
}

// A holder of 20 x 20 points at (x, y).
inline std::string holder(const std::string& member, int x, int y) {
    return "node CCNode root " + member + " { position position " + std::to_string(x) + " " +
           std::to_string(y) + " 0 size contentSize 20 20 0 }\n";
}

// The item cell of the compose popups and hints: 20 x 20 points, every member it binds.
inline std::string itemCell() {
    return "node ItemIcon {\n  size contentSize 20 20 0\n" + sprite("mCover") + sprite("mBG") +
           sprite("mItemIcon") + plain("mPad") + bm("mQuantity") +
           "node CCControlButton root mSpirit { size preferedSize 4 4 0 }\n"
           "node CCControlButton root mItemBtn { size preferedSize 4 4 0 }\n" +
           ttf("mItemBtnTitle") + "}\n";
}

// The compose popups: the cells' holders across the top, the compose button at (80, 10), the
// close control at (60, 10) and the store way's control at (40, 10).
inline std::string composeOne() {
    return "node ConvertOneLayer {\n  size contentSize 100 100 1\n" + holder("mLeft", 10, 30) +
           holder("mRight", 60, 30) + ttf("mLeftTitle") + ttf("mRightTitle") + bm("mTitle") +
           ttf("mBottomNotice") + bm("mCost") + coverButton("mBtn", 80, "onClickedOK") +
           control("", 60, "onClickedClose") + "}\n";
}

inline std::string composeTwo() {
    return "node ConvertTwoLayer {\n  size contentSize 100 100 1\n" + holder("mSrcRoot", 5, 30) +
           holder("mMaterRoot", 35, 30) + holder("mDesRoot", 65, 30) + ttf("mSrcRootTitle") +
           ttf("mMaterRootTitle") + ttf("mDesRootTitle") + bm("mTitle") + ttf("mBottomNotice") +
           bm("mCost") + coverButton("mBtn", 80, "onClickedOK") +
           control("", 60, "onClickedClose") + "node CCNode root button_back {\n" +
           control("", 40, "onClickedOwn") + "}\n}\n";
}

// The get-item hint: its button at (80, 10), the close control at (60, 10).
inline std::string itemConnector() {
    return "node GetItemConnectorLayer {\n  size contentSize 100 100 1\n" +
           holder("mHeroShow", 40, 30) + bm("mTitle") + ttf("mNotice") +
           coverButton("mBtn", 80, "onClickedOK") + control("", 60, "onClickedClose") + "}\n";
}

// The yellow-point popup: the normal option's add at (80, 10), the diamond option's at
// (40, 10), the close control at (60, 10).
inline std::string yellowPointPopup() {
    return "node YellowPointLayer {\n  size contentSize 100 100 1\n" + ttf("mTitle") +
           ttf("mDesc") + sprite("mIcon") + ttf("mEffectDesc") +
           "node SoulTip root mSoulTip {\n  node CCSprite { integer tag 1000 }\n"
           "  node CCSprite { integer tag 2000 }\n"
           "  node CCControlButton { integer tag 8080 }\n}\n" +
           ttf("mItemNum") + sprite("mResIcon") + bm("mResCost") + ttf("mNormalPro") +
           bm("mDiamCost") + ttf("mDiamPro") + control("", 80, "onNormalAdd") +
           control("", 40, "onDiamAdd") + control("", 60, "onClose") + "}\n";
}

// The item notice over the yellow-point popup: the way to the item at (20, 10), its close
// control at (0, 10).
inline std::string itemNotice() {
    return "node ItemNoticeLayer {\n  size contentSize 100 100 1\n" +
           control("", 20, "onGotoItem") + control("", 0, "onCloseNotice") + "}\n";
}

// The diamond confirmation: its price, the confirm control at (20, 10) and the close control
// at (0, 10).
inline std::string diamondConfirmation() {
    return "node ConfirmLayer {\n  size contentSize 100 100 1\n"
           "node CCLabelBMFont owner nDiamNum { fntFile fntFile \"fonts/box.fnt\" }\n" +
           control("", 20, "onConfirm") + control("", 0, "onCloseConfirm") + "}\n";
}

// The soul-drop offer: buy at (80, 10), close at (60, 10), the blue and purple choices at
// (20, 10) and (40, 10).
inline std::string soulDropOffer() {
    return "node GainSoulProbability {\n  size contentSize 100 100 1\n" + bm("mTitle") +
           bm("mCost") + control("mBtn", 80, "onClickedOK") + control("", 60, "onClickedClose") +
           control("mBlueSoulBtn", 20, "onBlueSoul") +
           control("mPurpleSoulBtn", 40, "onPurpleSoul") + ttf("mSoulNotice") +
           ttf("mSoulProbabilityNotice") + "node CCScale9Sprite root mBlueSel { }\n" +
           "node CCScale9Sprite root mPurpleSel { }\n" + sprite("mBlueSoulIcon") +
           sprite("mPurpleSoulIcon") + plain("mBlueSoulNode") + plain("mPurpleSoulNode") +
           plain("mBlueTimeNode") + plain("mPurpleTimeNode") + bm("mcdBlueTime") +
           bm("mcdPurpleTime") + "}\n";
}

}  // namespace heroPanelLayouts
