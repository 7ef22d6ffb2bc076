/*
 * Keeps the store's layouts as text and compiles them to .ccbi bytes, which go to a write function
 * the caller supplies, so where they land is the caller's choice. The popup, category button, hero
 * card and shield confirmation are complete layouts, while the constants ending in Members are
 * fragments that compile only once storeCardLayout has wrapped them in a card. Nodes are reached
 * in two ways, by the name after "root" or by their integer tag, so renaming or retagging one
 * breaks its lookup even though the text still compiles.
 */
#pragma once
#include <string>

#include "tools/ccb_writer/LayoutText.h"

// The store's layouts as the tests read them: the popup (close button tagged kStoreCloseTag,
// a 1024-point-wide grid 600 points high), the category button, the card layouts, the daily
// cell and the peace shield's confirmation.
inline constexpr int kStoreCloseTag = 7;
// The close button's tag is typed as a literal 7 because the raw string cannot read
// kStoreCloseTag; change both together. The way back is found by its name mBack instead. Both
// buttons pair a control tagged 1000 with a cover node tagged 2000. With cards 200 points high,
// the fixed grid of the tests puts its second row at 40 + 264 = 304 and ends it at 504, inside the
// 600 points of the view.
inline const char* const kStoreLayout = R"(
node StoreLayer {
  size contentSize 100 100 1
  node CCLabelBMFont root mTitle { }
  node CCLabelBMFont root mGold { }
  node CCLabelBMFont root mWood { }
  node CCLabelBMFont root mMeat { }
  node CCLabelBMFont root mDiamond { }
  node CCNode root mMeatRoot { }
  node CCLabelTTF root mFirstNotice { fontName fontName "DejaVu Sans" scaledFloat fontSize 12 0 }
  node CCScrollView root mScrollView { size contentSize 1024 600 0 integerChoice direction 0 }
  node CoverButton root mBack {
    node CCControlButton { integer tag 1000 controlCallback ccControl "mOnClickedbk" 1 32 }
    node CCNode { integer tag 2000 }
  }
  node CCNode root mPageClass {
    node CCNode root mRoot1 { size contentSize 100 100 0 }
    node CCNode root mRoot2 { size contentSize 100 100 0 }
    node CCNode root mRoot3 { size contentSize 100 100 0 }
    node CCNode root mRoot4 { size contentSize 100 100 0 }
    node CCNode root mRoot5 { size contentSize 100 100 0 }
    node CCNode root mRoot6 { size contentSize 100 100 0 }
  }
  node CCNode root mPageGoods { }
  node CoverButton {
    integer tag 7
    node CCControlButton { integer tag 1000 controlCallback ccControl "mOnClickedClose" 1 32 }
    node CCNode { integer tag 2000 }
  }
}
)";

// The tests read the marks by tag from the cover: 3 is the badge, 7 the first-purchase mark and 17
// the daily mark. The count label, tag 5, is nested in the badge, so it must be looked up through
// node 3, and hiding the badge hides it too. Tag 7 does not collide with the popup's close button,
// since a tag lookup searches just the direct children of one node.
inline const char* const kCategoryButtonLayout = R"(
node CoverButton {
  node CCControlButton { integer tag 1000 size preferedSize 80 80 0 }
  node CCNode {
    integer tag 2000
    node CCSprite { integer tag 1 }
    node CCLabelTTF { integer tag 2 fontName fontName "DejaVu Sans" scaledFloat fontSize 12 0 }
    node CCNode { integer tag 3 node CCLabelTTF { integer tag 5 fontName fontName "DejaVu Sans" scaledFloat fontSize 12 0 } }
    node CCNode { integer tag 7 }
    node CCNode { integer tag 17 }
  }
}
)";

// A card of the class, 200 x 200 points, its buy press "onClickedBtn" and its extra members.
inline std::string storeCardLayout(const char* className, const std::string& members) {
    // The members land inside the cover node tagged 2000, and the closing text ends first the
    // cover and then the card. A fragment must therefore balance its own braces, or its nodes
    // would end up outside the cover. Starting from a std::string is what lets the class name, a
    // plain char pointer, be joined with +.
    return std::string("node ") + className + R"( {
  size contentSize 200 200 0
  node CCControlButton { integer tag 1000 size preferedSize 200 200 0 controlCallback ccControl "onClickedBtn" 1 32 }
  node CCNode {
    integer tag 2000
    size contentSize 200 200 0
)" + members +
           "  }\n}\n";
}

// No node here carries a tag. The tests take a cover child with a highlight tag as the sign that a
// card pulses, so a node given that tag here would look like a pulse that never ends.
inline const char* const kResourceCardMembers = R"(
    node CCSprite root mIcon { }
    node CCLabelBMFont root mTitle { }
    node CCSprite root mTitleIcon { }
    node CCLabelBMFont root mMsg { }
    node CCLabelBMFont root mCost { }
    node CCSprite root mCostType { }
    node CCScale9Sprite root mdk { }
    node CCSprite root mIcon91 { }
    node CCLabelBMFont root mSTitle { }
    node CCSprite root mSTitleIcon { }
    node CCSprite root mDanIcon { }
    node CCLabelTTF root mNotice { fontName fontName "DejaVu Sans" scaledFloat fontSize 12 0 }
    node CCNode root mRechargePad {
      node CCLabelBMFont root mHNum { }
      node CCLabelBMFont root mBNum { }
    }
    node CCSprite root mDiamondBuySign { }
)";

// Front content sits under mFront, so one node shows or hides it as a whole, apart from the text
// in mBack. The info button, tag 9, stays beside mFront because the tests fetch it as a direct
// child of the cover.
inline const char* const kPlacedCardMembers = R"(
    node CCNode root mFront {
      size contentSize 200 200 0
      node CCSprite root mIcon { }
      node CCLabelBMFont root mTitle { }
      node CCLabelBMFont root mCostTime { }
      node CCNode root mLimitPad { node CCLabelBMFont root mLimit { } }
      node CCLabelBMFont root mCost { }
      node CCSprite root mCostType { }
      node CCLabelTTF root mNeedLobby { fontName fontName "DejaVu Sans" scaledFloat fontSize 12 0 }
      node CCScale9Sprite root mdk { }
    }
    node CCLabelTTF root mBack { fontName fontName "DejaVu Sans" scaledFloat fontSize 12 0 }
    node CCControlButton { integer tag 9 size preferedSize 20 20 0 controlCallback ccControl "onClickedInfo" 1 32 }
)";

// Keeps the front, back and tag 9 arrangement of the placed cards, but has no limit pad or lobby
// label.
inline const char* const kShieldCardMembers = R"(
    node CCNode root mFront {
      node CCSprite root mIcon { }
      node CCLabelBMFont root mTitle { }
      node CCLabelBMFont root mCostTime { }
      node CCLabelBMFont root mCost { }
      node CCSprite root mCostType { }
      node CCScale9Sprite root mdk { }
    }
    node CCLabelTTF root mBack { fontName fontName "DejaVu Sans" scaledFloat fontSize 12 0 }
    node CCControlButton { integer tag 9 size preferedSize 20 20 0 controlCallback ccControl "onClickedInfo" 1 32 }
)";

// Day, month and purchase cells are all of one class, so this single fragment carries the nodes of
// all three kinds.
inline const char* const kRewardCellMembers = R"(
    node CCLabelBMFont root mDiam { }
    node CCSprite root mIcon { }
    node CCLabelBMFont root mDailyTitle { }
    node CCNode root mMonthlyPad { node CCLabelBMFont root mMonthRemain { } node CCSprite { } }
    node CCNode root mMonthCard { node CCLabelBMFont root mCostRMB { } node CCSprite { } }
    node CCNode root mGet { }
    node CCNode root mNotGet { }
)";

// mPromotionBtn is a second control inside the cover and has no callback here; "onClickedBtn"
// belongs to the control tagged 1000 that the wrapper adds.
inline const char* const kPromotionCardMembers = R"(
    node CCSprite root mIcon { }
    node CCSprite root mCover { }
    node CCLabelBMFont root mTitle { }
    node CCLabelBMFont root mCost { }
    node CCSprite root mCostType { }
    node CCLabelTTF root mNeedLobby { fontName fontName "DejaVu Sans" scaledFloat fontSize 12 0 }
    node CCLabelBMFont root mNum { }
    node CCNode root mStarRoot { }
    node CCNode root mDisablePad { }
    node CCControlButton root mPromotionBtn { }
)";

// The hero card: its buy press is "onClickHero".
inline const char* const kHeroCardLayout = R"(
node HeroStoreButton {
  size contentSize 200 200 0
  node CCControlButton { integer tag 1000 size preferedSize 200 200 0 controlCallback ccControl "onClickHero" 1 32 }
  node CCNode {
    integer tag 2000
    size contentSize 200 200 0
    node CCNode root mFront {
      node CCLabelBMFont root mTitle { }
      node CCSprite root mIcon { }
      node CCNode root mHonorPad { node CCLabelBMFont root mHonour { } }
      node CCLabelBMFont root mCost { }
      node CCSprite root mtypepic { }
      node CCNode root mSoulShow { node CCSprite root msoulcolor { } node CCSprite root msoul { } }
      node CCNode root mSrcPad { }
      node CCLabelTTF root mCond { fontName fontName "DejaVu Sans" scaledFloat fontSize 12 0 }
      node CCSprite root mAB { }
    }
    node CCLabelTTF root mBack { fontName fontName "DejaVu Sans" scaledFloat fontSize 12 0 }
    node CCControlButton { integer tag 9 size preferedSize 20 20 0 controlCallback ccControl "onClickedInfo" 1 32 }
  }
}
)";

// The peace shield's confirmation: OK "onClickedOK", close "hongbtn".
inline const char* const kShieldNoticeLayout = R"(
node RefusalBattleNotice {
  size contentSize 100 100 1
  node CCLabelBMFont root mCost { }
  node CCLabelTTF root mTTF { fontName fontName "DejaVu Sans" scaledFloat fontSize 12 0 }
  node CCControlButton root mBtn { size preferedSize 40 40 0 controlCallback ccControl "onClickedOK" 1 32 }
  node CCControlButton { integer tag 8 size preferedSize 40 40 0 controlCallback ccControl "hongbtn" 1 32 }
}
)";

// Writes every store layout through write(path, bytes).
template <class Write>
void writeStoreLayouts(Write write) {
    write("layout/interface/sd.ccbi", ccbwriter::compileLayoutText(kStoreLayout));
    // A bare node without children, names or size.
    write("layout/interface/eff_icon_02.ccbi", ccbwriter::compileLayoutText("node CCNode { }"));
    write("layout/common/st_class_btn.ccbi", ccbwriter::compileLayoutText(kCategoryButtonLayout));
    // The class name becomes the root node's type. The tests cast the loaded card to that class,
    // so another name here would make the cast give null.
    write("layout/common/zysd_btn.ccbi", ccbwriter::compileLayoutText(storeCardLayout(
                                             "ResourceStoreButton", kResourceCardMembers)));
    // This card and the next share one fragment, so a change to kPlacedCardMembers reaches both
    // files.
    write("layout/common/jzsd_btn.ccbi",
          ccbwriter::compileLayoutText(storeCardLayout("ConsGoodsButton", kPlacedCardMembers)));
    write("layout/common/dwsd_btn.ccbi",
          ccbwriter::compileLayoutText(storeCardLayout("GroundSkinGoodsBtn", kPlacedCardMembers)));
    // Written whole because storeCardLayout fixes the press to "onClickedBtn", while the hero card
    // answers "onClickHero".
    write("layout/common/yxsd_btn01.ccbi", ccbwriter::compileLayoutText(kHeroCardLayout));
    write("layout/common/bhsd_btn.ccbi",
          ccbwriter::compileLayoutText(storeCardLayout("RefusalBattle", kShieldCardMembers)));
    write("layout/common/quota.ccbi", ccbwriter::compileLayoutText(storeCardLayout(
                                          "PromotionGoodsButton", kPromotionCardMembers)));
    write("layout/interface/mzgm.ccbi", ccbwriter::compileLayoutText(kShieldNoticeLayout));
    // Wrapped like the goods cards, the daily cells are also 200 by 200 points and fill a grid
    // slot in the same way.
    write("layout/common/award_btn.ccbi",
          ccbwriter::compileLayoutText(storeCardLayout("StoreRewardBtn", kRewardCellMembers)));
}
