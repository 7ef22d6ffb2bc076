/*
 * Turns a tap on one letter or digit into a change or placement of an ornament, then closes the
 * grid around it. The tap uses the id, value, type and mode stored by setup, so setup has to run
 * before the cell can be tapped.
 */
#include "game/buildings/OrnamentFontBtn.h"

#include <cstring>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/buildings/OrnamentGoodsSelect.h"
#include "game/data/changeOrnamentFlag.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/VillageEvents.h"
#include "game/ui/UIFactory.h"

namespace {
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}  // namespace

OrnamentFontBtn* OrnamentFontBtn::create() {
    return UIFactory::createInitialised<OrnamentFontBtn>();
}

// The value is an index, not a character: 2 shows "C" for the lettered type and "2" for the
// numbered one. A lettered value outside 0 to 25, or another type, leaves the label's text alone,
// though the fields are still stored.
void OrnamentFontBtn::setup(int32_t id, int32_t value, int32_t type, uint8_t change) {
    m_id = id;
    m_value = value;
    m_type = type;
    m_change = change;
    if (type == OrnamentGoodsSelect::kNumbered)
        m_fontShow->setString(std::to_string(value).c_str());
    else if (type == OrnamentGoodsSelect::kLettered && value >= 0 &&
             value < OrnamentGoodsSelect::kLetters)
        m_fontShow->setString(std::string(1, kLetters[value]).c_str());
}

void OrnamentFontBtn::onClickedFont(CCObject*, CCControlEvent) {
    retain();  // closing the grid takes the cell off it
    if (m_change)
        changeOrnamentFlag(m_id, m_value);
    else
        GameEventBus::instance()->post(OrnamentChangedEvent(m_type, m_id, m_value));
    closeGrid();
    release();
}

// The grid this cell stands in, wherever it was opened.
void OrnamentFontBtn::closeGrid() {
    // Climbs from parent to parent until one is the grid, so the cell needs no pointer to it; with
    // no grid above, nothing is closed.
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (auto* grid = dynamic_cast<OrnamentGoodsSelect*>(node)) {
            grid->close();
            return;
        }
}

const LayoutButton<OrnamentFontBtn> OrnamentFontBtn::kButtons[] = {
    {"onClickedFont", &OrnamentFontBtn::onClickedFont},
};

void OrnamentFontBtn::onNodeLoaded(CCNode* node, CCNodeLoader* loader) {
    // Both bases have this callback, so the override must hand the node to each of them.
    LayoutBindings<OrnamentFontBtn>::onNodeLoaded(node, loader);
    CoverButton::onNodeLoaded(node, loader);
}
