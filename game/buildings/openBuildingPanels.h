#pragma once
#include <cstdint>

class AnimalInfoLayer;
class CCNode;
class CCObject;
class LobbyUpgradeSuccessLayer;
class PopLayer;
class OrnamentGoodsSelect;
class SellOrnamentBuilding;
class SoldierUpgradeLayer;

// The building panels and popups that the village's building menu opens. Each finds the open one of
// its class under its parent (the UI root unless one is given) or reads its layout, fills it and
// shows it; each answers null (logged) when there is no parent or the layout cannot be read.

// The information or upgrade panel of a building type for the building, refreshed and shown;
// null also for a type without such a panel and when the panel closed itself for want of a
// building to show.
PopLayer* openInfoPanelOf(int32_t type, int32_t buildingId);
PopLayer* openUpgradePanelOf(int32_t type, int32_t buildingId);
// The pages of the lobby's level under the UI root, the owner receiving its layout's
// bindings: the lobby of levels 4 to 9 shows them in place of its information panel, and the
// main HUD when the lobby reaches a new level.
LobbyUpgradeSuccessLayer* openLobbyLevelPages(CCObject* owner, int32_t level);
AnimalInfoLayer* openAnimalInfo(int32_t animalId);
SoldierUpgradeLayer* openSoldierUpgrade(CCNode* parent, int32_t labId);
// The ornament choice grid for changing a placed ornament, and the box that sells one.
OrnamentGoodsSelect* openOrnamentChange(int32_t buildingId, int32_t type);
SellOrnamentBuilding* openSellOrnament(int32_t buildingId);
