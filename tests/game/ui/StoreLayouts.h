#pragma once

// The store's layout as the screens that open it need it until the store is built: the back
// button and the two pages, full-screen.
inline const char* const kStoreLayout = R"(
node StoreLayer {
  size contentSize 100 100 1
  node CoverButton root mBack {
    node CCControlButton { integer tag 1000 }
    node CCNode { integer tag 2000 }
  }
  node CCNode root mPageClass { }
  node CCNode root mPageGoods { }
}
)";
