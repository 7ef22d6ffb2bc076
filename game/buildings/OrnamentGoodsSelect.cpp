/*
 * Opens a popup and fills it with one tappable cell per letter or digit. The open function reads
 * the layout and passes the id, type and change flag to setup, which builds the cells and shows
 * the grid. The grid only hands these values on to its cells; a choice is carried out by the cell
 * that was tapped.
 */
#include "game/buildings/OrnamentGoodsSelect.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/buildings/OrnamentFontBtn.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {
constexpr int kPopupZ = 2;
}  // namespace

OrnamentGoodsSelect* OrnamentGoodsSelect::create() {
    return UIFactory::createInitialised<OrnamentGoodsSelect>();
}

OrnamentGoodsSelect* OrnamentGoodsSelect::open(CCNode* parent, int32_t id, int32_t type,
                                               uint8_t change) {
    auto* grid = dynamic_cast<OrnamentGoodsSelect*>(openPopup(kLayout, "OrnamentGoodsSelect",
                                                              OrnamentGoodsSelectLoader::loader(),
                                                              parent, parent, 1, 1, 1, kPopupZ, 0));
    if (!grid) {
        CCLog("OrnamentGoodsSelect: %s cannot be opened", kLayout);
        return nullptr;
    }
    grid->setup(id, type, change);
    return grid;
}

void OrnamentGoodsSelect::setup(int32_t id, int32_t type, uint8_t change) {
    m_id = id;
    m_type = type;
    // The grid may already have been open with other cells, so all 26 anchors are emptied first;
    // otherwise digits set up after letters would leave old letters behind.
    for (CCNode* anchor : m_anchors) anchor->removeAllChildrenWithCleanup(true);
    const int cells = type == kNumbered ? kDigits : type == kLettered ? kLetters : 0;
    for (int value = 0; value < cells; ++value) {
        auto* cell = dynamic_cast<OrnamentFontBtn*>(readWithLoaders(
            {{"OrnamentFontBtn", OrnamentFontBtnLoader::loader()}}, kCellLayout, nullptr, 0));
        if (!cell) {
            CCLog("OrnamentGoodsSelect: %s cannot be read; cell %d left out", kCellLayout, value);
            // A failed cell leaves its own anchor empty and does not shift the rest, because the
            // value is also the anchor's index.
            continue;
        }
        cell->setup(id, value, type, change);
        // The cell goes to the middle of its anchor: a size of 80 by 60 gives the position (40,
        // 30).
        const CCSize& size = m_anchors[value]->getContentSize();
        cell->setPosition(CCPoint(size.width / 2, size.height / 2));
        m_anchors[value]->addChild(cell);
    }
    show(kDefaultDim);
}

void OrnamentGoodsSelect::onClose(CCObject*, CCControlEvent) {
    close();
}

const LayoutButton<OrnamentGoodsSelect> OrnamentGoodsSelect::kButtons[] = {
    {"OnClickedClose", &OrnamentGoodsSelect::onClose},
};
