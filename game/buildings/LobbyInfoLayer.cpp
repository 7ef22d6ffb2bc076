/*
 * Shows the lobby's stored meat against its capacity, and its hit points. fill stores the capacity
 * for the record's level and draws everything; update looks the record up again and redraws only
 * the meat through the same showMeat, so fill has to come first.
 */
#include "game/buildings/LobbyInfoLayer.h"

#include "engine/nodes/CCSprite.h"
#include "game/data/BuildingData.h"
#include "game/data/PlayerState.h"
#include "game/ui/UIFactory.h"

namespace {

// From this lobby level on the information panel follows the stored meat.
constexpr int16_t kLiveMeatLevel = 3;

}  // namespace

LobbyInfoLayer::LobbyInfoLayer()
    : BuildingPanelBindings({{PlayerState::kLobby},
                             {"mTitle", "mIcon", "mGold", "mGoldBG", "mHP", "mHPBG", "mDesc"},
                             "mOnClickedClose",
                             nullptr}) {}

LobbyInfoLayer* LobbyInfoLayer::create() {
    return UIFactory::createInitialised<LobbyInfoLayer>();
}

void LobbyInfoLayer::fill(const s_building_info& building, const BuildingTypeInfo& entry) {
    m_capacity = valueAt(entry, building.level, &BuildingLevelInfo::max_reserve);
    showMeat(building.meat);
    setFullBar(kHpBar, mHP, valueAt(entry, building.level, &BuildingLevelInfo::max_hp));
}

void LobbyInfoLayer::update(float) {
    if (buildingId() == -1) return;
    const s_building_info* lobby =
        PlayerState::instance()->findBuilding(static_cast<uint32_t>(buildingId()));
    // The level is the record's current one, so a lobby that reaches level 3 while the panel is
    // open starts to be followed, still against the capacity of the last fill.
    if (lobby && lobby->level >= kLiveMeatLevel) showMeat(lobby->meat);
}

void LobbyInfoLayer::showMeat(uint32_t meat) {
    setBar(kGoldBar, static_cast<float>(meat), static_cast<float>(m_capacity));
    setText(mGold, ofText(meat, m_capacity));
}
