#pragma once
#include <string>

#include "tools/ccb_writer/LayoutText.h"

// The store's layouts as the tests read them: the popup (close button tagged kStoreCloseTag,
// a 1024-point-wide grid 600 points high), the category button, the card layouts and the
// daily cell.
inline constexpr int kStoreCloseTag = 7;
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
    return std::string("node ") + className + R"( {
  size contentSize 200 200 0
  node CCControlButton { integer tag 1000 size preferedSize 200 200 0 controlCallback ccControl "onClickedBtn" 1 32 }
  node CCNode {
    integer tag 2000
    size contentSize 200 200 0
)" + members +
           "  }\n}\n";
}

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
    node CCLabelBMFont root mHNum { }
    node CCLabelBMFont root mBNum { }
    node CCSprite root mDiamondBuySign { }
)";

inline const char* const kPlacedCardMembers = R"(
    node CCNode root mFront {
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

// A card that is pressed as a whole, of the class, 200 x 200 points, without a buy press.
inline std::string plainCardLayout(const char* className) {
    return std::string("node ") + className + R"( {
  size contentSize 200 200 0
  node CCControlButton { integer tag 1000 size preferedSize 200 200 0 }
  node CCNode { integer tag 2000 }
}
)";
}

// Writes every store layout through write(path, bytes).
template <class Write>
void writeStoreLayouts(Write write) {
    write("layout/interface/sd.ccbi", ccbwriter::compileLayoutText(kStoreLayout));
    write("layout/interface/eff_icon_02.ccbi", ccbwriter::compileLayoutText("node CCNode { }"));
    write("layout/common/st_class_btn.ccbi", ccbwriter::compileLayoutText(kCategoryButtonLayout));
    write("layout/common/zysd_btn.ccbi", ccbwriter::compileLayoutText(storeCardLayout(
                                             "ResourceStoreButton", kResourceCardMembers)));
    write("layout/common/jzsd_btn.ccbi",
          ccbwriter::compileLayoutText(storeCardLayout("ConsGoodsButton", kPlacedCardMembers)));
    write("layout/common/dwsd_btn.ccbi",
          ccbwriter::compileLayoutText(storeCardLayout("GroundSkinGoodsBtn", kPlacedCardMembers)));
    write("layout/common/yxsd_btn01.ccbi",
          ccbwriter::compileLayoutText(plainCardLayout("HeroStoreButton")));
    write("layout/common/bhsd_btn.ccbi",
          ccbwriter::compileLayoutText(plainCardLayout("RefusalBattle")));
    write("layout/common/quota.ccbi",
          ccbwriter::compileLayoutText(plainCardLayout("PromotionGoodsButton")));
    write("layout/common/award_btn.ccbi",
          ccbwriter::compileLayoutText(plainCardLayout("StoreRewardBtn")));
}
