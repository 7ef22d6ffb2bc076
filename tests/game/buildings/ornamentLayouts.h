#pragma once
#include <string>

#include "engine/core/CCArray.h"
#include "game/buildings/OrnamentFontBtn.h"
#include "game/buildings/OrnamentGoodsSelect.h"

// The ornament grid, its cell and the sale box as the tests write them on the 96 x 64 test
// window: the grid's anchors "mFontNode0" to "mFontNode25" (8 x 8 each) in rows of nine, a cell
// whose control covers it, the box's OK at (30, 10) and close at (60, 10).
namespace ornament_layouts {

inline std::string grid() {
    std::string text =
        "node OrnamentGoodsSelect {\n size contentSize 100 100 1\n"
        " node CCLabelBMFont root mTile { fntFile fntFile \"\" text string \"\" }\n"
        " node CCLabelTTF root mNotice { fontName fontName \"DejaVu Sans\" scaledFloat fontSize "
        "6 0 text string \"\" }\n";
    for (int i = 0; i < 26; ++i)
        text += " node CCNode root mFontNode" + std::to_string(i) + " { position position " +
                std::to_string(6 + 10 * (i % 9)) + " " + std::to_string(50 - 12 * (i / 9)) +
                " 0 size contentSize 8 8 0 }\n";
    return text + "}\n";
}

inline const char kCell[] = R"(node OrnamentFontBtn {
 size contentSize 8 8 0
 node CCControlButton root mFontBtnPic { integer tag 1000 size preferedSize 8 8 0 controlCallback ccControl "onClickedFont" 1 32 }
 node CCNode {
  integer tag 2000
  node CCLabelTTF root mFontShow { fontName fontName "DejaVu Sans" scaledFloat fontSize 6 0 text string "" }
 }
}
)";

inline const char kSaleBox[] = R"(node SellOrnamentBuilding {
 size contentSize 100 100 1
 node CCLabelTTF root mNoticeLeft { fontName fontName "DejaVu Sans" scaledFloat fontSize 6 0 text string "" }
 node CCLabelTTF root mNoticeRight { fontName fontName "DejaVu Sans" scaledFloat fontSize 6 0 text string "" }
 node CCLabelTTF root mNoticeNum { fontName fontName "DejaVu Sans" scaledFloat fontSize 6 0 text string "" }
 node CCSprite root mCostType { }
 node CCControlButton { position position 30 10 0 size preferedSize 8 8 0 controlCallback ccControl "onClickedOK" 1 32 }
 node CCControlButton { position position 60 10 0 size preferedSize 8 8 0 controlCallback ccControl "onClickedClose" 1 32 }
}
)";

// The cell of the value in a grid read from grid(): the one child of anchor value, or null.
inline OrnamentFontBtn* cell(OrnamentGoodsSelect* grid, int value) {
    auto* anchor = static_cast<CCNode*>(grid->getChildren()->objectAtIndex(2 + value));
    CCArray* cells = anchor->getChildren();
    return cells && cells->count() == 1 ? dynamic_cast<OrnamentFontBtn*>(cells->objectAtIndex(0))
                                        : nullptr;
}

}  // namespace ornament_layouts
