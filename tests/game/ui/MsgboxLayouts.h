#pragma once
#include <vector>

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCGeometry.h"

// The layouts of the shared message boxes as the tests write them, on the 96 x 64 test window:
// a 60 x 40 panel in the middle (x 18..78, y 12..52) with both labels and the buttons.
namespace msgbox_layouts {

// OK at kOk; Cancel at kCancel (two-button box only).
inline const CCPoint kOk(38, 22);
inline const CCPoint kCancel(58, 22);
// A point of the window outside the panel.
inline const CCPoint kOutside(4, 4);

inline const char* const kCommonMsgbox = R"(
node CommonMsgbox {
  size contentSize 100 100 1
  node CCLayerColor {
    integer tag 9999
    size contentSize 60 40 0
    position position 18 12 0
    node CCLabelTTF root mTitle { position position 30 35 0 }
    node CCLabelTTF root mContext { position position 30 25 0 }
    node CCControlButton {
      position position 20 10 0
      size preferedSize 10 10 0
      controlCallback ccControl "onClickedOK" 1 32
    }
    node CCControlButton {
      position position 40 10 0
      size preferedSize 10 10 0
      controlCallback ccControl "onClickedCancel" 1 32
    }
  }
}
)";

inline const char* const kCommonMsgboxEx = R"(
node CommonMsgboxEx {
  size contentSize 100 100 1
  node CCLayerColor {
    integer tag 9999
    size contentSize 60 40 0
    position position 18 12 0
    node CCLabelTTF root mTitle { position position 30 35 0 }
    node CCLabelTTF root mContext { position position 30 25 0 }
    node CCControlButton {
      position position 20 10 0
      size preferedSize 10 10 0
      controlCallback ccControl "onClickedOK" 1 32
    }
  }
}
)";

}  // namespace msgbox_layouts

// Every node of the class in the tree under root (root included), in child order.
template <class T>
std::vector<T*> nodesOf(CCNode* root) {
    std::vector<T*> found;
    if (!root) return found;
    if (auto* node = dynamic_cast<T*>(root)) found.push_back(node);
    if (CCArray* children = root->getChildren()) {
        for (unsigned i = 0; i < children->count(); ++i) {
            const auto below = nodesOf<T>(static_cast<CCNode*>(children->objectAtIndex(i)));
            found.insert(found.end(), below.begin(), below.end());
        }
    }
    return found;
}
