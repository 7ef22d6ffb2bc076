/*
 * Shows what an ornament sells for and carries out the sale when it is confirmed. setBuilding
 * resolves the placed building to its ornament row, fills in the price and only then shows the
 * box. The confirm handler relies on the building id stored there, so setBuilding must come first.
 */
#include "game/buildings/SellOrnamentBuilding.h"

#include <string>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/CombatUnitData.h"
#include "game/data/OrnamentData.h"
#include "game/data/PlayerState.h"
#include "game/data/sellOrnament.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/VillageEvents.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {
constexpr int kIconSize = 2;

// The ornament row of a placed building, through its unit's client row; null (logged) when a
// link is missing.
const OrnamentData::Row* ornamentOf(int32_t id) {
    // The lookup runs from building to unit id, from unit to client row, and from the client row's
    // id to the ornament row. Each step needs the one before it, and a missing client row ends in
    // the same logged null as a missing ornament row.
    const s_building_info* building =
        PlayerState::instance()->findBuilding(static_cast<uint32_t>(id));
    if (!building) {
        CCLog("SellOrnamentBuilding: no building %d", id);
        return nullptr;
    }
    const int32_t unit =
        CombatUnitData::instance()->buildingUnitId(building->kind, 0, building->variant);
    const OrnamentData* table = OrnamentData::instance();
    const OrnamentData::ClientRow* client = table->clientRow(unit);
    const OrnamentData::Row* row = client ? table->find(client->id) : nullptr;
    if (!row) CCLog("SellOrnamentBuilding: building %d (unit %d) has no ornament row", id, unit);
    return row;
}
}  // namespace

SellOrnamentBuilding* SellOrnamentBuilding::create() {
    return UIFactory::createInitialised<SellOrnamentBuilding>();
}

bool SellOrnamentBuilding::setBuilding(int32_t id) {
    // The id is stored before the lookup, so buildingId() reports the requested building even when
    // this returns false.
    m_buildingId = id;
    const OrnamentData::Row* row = ornamentOf(id);
    if (!row) {
        close();
        return false;
    }
    m_noticeNum->setString(std::to_string(row->sell_num).c_str());
    UIHelpers::showFrame(m_costType, UIHelpers::resourceIconPath(
                                         static_cast<unsigned>(row->sell_currency), kIconSize));
    show(kDefaultDim);
    return true;
}

void SellOrnamentBuilding::onClickedOK(CCObject*, CCControlEvent) {
    sellOrnament(m_buildingId);
    // Handlers of the event or close() may drop the last other reference to the box; holding one
    // here keeps it alive until both calls are done. Nothing may touch the members after
    // release().
    retain();
    GameEventBus::instance()->post(OrnamentSoldEvent(m_buildingId));
    close();
    release();
}

void SellOrnamentBuilding::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

const LayoutButton<SellOrnamentBuilding> SellOrnamentBuilding::kButtons[] = {
    {"onClickedOK", &SellOrnamentBuilding::onClickedOK},
    {"onClickedClose", &SellOrnamentBuilding::onClickedClose},
};

// Nothing is shown at this point because the price is not known until setBuilding runs.
void SellOrnamentBuilding::onLayoutBound() {}
