#pragma once

// The store's layout as the screens that open it need it until the store is built: the back
// button, the two pages and the close button (tagged kStoreCloseTag), full-screen.
inline constexpr int kStoreCloseTag = 7;
inline const char* const kStoreLayout = R"(
node StoreLayer {
  size contentSize 100 100 1
  node CoverButton root mBack {
    node CCControlButton { integer tag 1000 }
    node CCNode { integer tag 2000 }
  }
  node CCNode root mPageClass { }
  node CCNode root mPageGoods { }
  node CoverButton {
    integer tag 7
    node CCControlButton { integer tag 1000 controlCallback ccControl "mOnClickedClose" 1 32 }
    node CCNode { integer tag 2000 }
  }
}
)";
