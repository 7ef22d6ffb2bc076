#pragma once
#include <string>

#include "tools/ccb_writer/LayoutText.h"

// The tips' layouts every village layer reads: the information panel (read when the layer is
// made), the state mark and the plate. Without them the village shows no such overlay; tests
// that make a village write these plain ones into their resource directory through `write`
// (path, bytes).
template <class Write>
void writeVillageLayouts(Write write) {
    write("layout/common/mcdj.ccbi", ccbwriter::compileLayoutText("node CCSprite { }"));
    write("layout/common/xk.ccbi", ccbwriter::compileLayoutText(R"(node CCSprite {
  node CCLabelTTF {
    integer tag 1000
    fontName fontName "DejaVu Sans"
    scaledFloat fontSize 8 0
    text string ""
  }
})"));
    write("layout/common/brand.ccbi", ccbwriter::compileLayoutText("node CCSprite { }"));
}
