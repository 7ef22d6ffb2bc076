#include "game/buildings/OrnamentFontBtn.h"

#include <cstring>
#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/buildings/OrnamentGoodsSelect.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/VillageEvents.h"
#include "game/ui/UIFactory.h"

namespace {
constexpr uint32_t kChangeFlagBytes = 14;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}  // namespace

OrnamentFontBtn* OrnamentFontBtn::create() {
    return UIFactory::createInitialised<OrnamentFontBtn>();
}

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
        changeVariant();
    else
        GameEventBus::instance()->post(OrnamentChangedEvent(m_type, m_id, m_value));
    closeGrid();
    release();
}

void OrnamentFontBtn::changeVariant() const {
    s_building_info* building = PlayerState::instance()->findBuilding(static_cast<uint32_t>(m_id));
    if (!building) {
        CCLog("OrnamentFontBtn: no building %d to change", m_id);
        return;
    }
    if (building->variant == m_value) return;
    building->variant = static_cast<int16_t>(m_value);
    NetWriter request("NET_SIC_change_ornament_flag", kChangeFlagBytes);
    request.u16At(8, static_cast<uint16_t>(m_value));
    request.i32At(10, m_id);
    PlayerState::instance()->send(request);
    GameEventBus::instance()->post(OrnamentFlagChangedEvent(m_id, m_value));
}

// The grid this cell stands in, wherever it was opened.
void OrnamentFontBtn::closeGrid() {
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
    LayoutBindings<OrnamentFontBtn>::onNodeLoaded(node, loader);
    CoverButton::onNodeLoaded(node, loader);
}
