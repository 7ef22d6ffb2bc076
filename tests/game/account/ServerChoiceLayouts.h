#pragma once

// The layouts of the server choice on the 96 x 64 surface. Each button is a 10 x 10 control
// centred on its point with a cover of the same size: enter at (10, 10), the list button at
// (30, 10), the account login button (inside mOldFriend) at (50, 10). Enter shows the logo
// picture, so that it can turn grey. The warning holds its line of text.
inline constexpr const char* kComeGameLayout = R"(
node SelectServerLayer {
  size contentSize 96 64 0
  node CCLabelTTF root mRecommend { }
  node CCLabelTTF root mTips { }
  node CCLabelTTF root mVer { }
  node CCNode root mWarning { node CCLabelTTF { } }
  node CCNode root mEnterPad { }
  node CCSprite root mBackgroundIcon { }
  node CoverButton root mEnterBtn {
    node CCControlButton {
      integer tag 1000
      position position 10 10 0
      spriteFrame backgroundSpriteFrame|1 "" "layout/layoutpic/c_logo.png"
      size preferedSize 10 10 0
      controlCallback ccControl "onClickedMinus" 1 32
    }
    node CCLayerColor { integer tag 2000 size contentSize 10 10 0 }
  }
  node CoverButton root mSelBtn {
    node CCControlButton {
      integer tag 1000
      position position 30 10 0
      size preferedSize 10 10 0
      controlCallback ccControl "onSelServer" 1 32
    }
    node CCLayerColor { integer tag 2000 size contentSize 10 10 0 }
  }
  node CCNode root mOldFriend {
    node CoverButton {
      node CCControlButton {
        integer tag 1000
        position position 50 10 0
        size preferedSize 10 10 0
        controlCallback ccControl "onOld" 1 32
      }
      node CCLayerColor { integer tag 2000 size contentSize 10 10 0 }
    }
  }
}
)";

// One server button: 20 x 10 points, its control filling it.
inline constexpr const char* kServerButtonLayout = R"(
node ServerBtn {
  size contentSize 20 10 0
  node CCControlButton {
    integer tag 1000
    position position 10 5 0
    size preferedSize 20 10 0
    controlCallback ccControl "onClicked" 1 32
  }
  node CCNode {
    integer tag 2000
    node CCLabelTTF root mTitle { }
    node CCSprite root mTips { }
  }
}
)";

// The list: the saved server's button at (70, 55) and a scroll view of 96 x 40 at the bottom
// over a panel that fills the surface (so no tap of the test lands outside it).
inline constexpr const char* kServerListLayout = R"(
node ServerListLayer {
  size contentSize 96 64 0
  node CCNode { integer tag 9999 size contentSize 96 64 0 }
  node CCSprite root mBackgroundIcon { }
  node CCBFile root mRect {
    position position 60 50 0
    ccbFile ccbFile "layout/common/serverchoice_btn.ccb"
  }
  node CCScrollView root mSV {
    size contentSize 96 40 0
    check clipsToBounds 0
    check bounces 0
    integerChoice direction 1
    ccbFile container "layout/common/serverchoice_container.ccb"
  }
}
)";

inline constexpr const char* kServerListContainerLayout = R"(
node CCLayer { size contentSize 96 40 0 }
)";
