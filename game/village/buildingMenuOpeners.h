#pragma once
#include <cstdint>

class AnimalInfoLayer;
class BattleHeroLayer;
class BeyondGodMainLayer;
class CCNode;
class HeroInfoLayer;
class HeroUpStarMainLayer;
class LobbyUpgradeSuccessLayer;
class PopLayer;
class OrnamentGoodsSelect;
class SellOrnamentBuilding;
class SoldierUpgradeLayer;

// The popups the building menu opens. Each finds the open one of its class under its parent
// (the UI root unless one is given) or reads its layout, fills it and shows it; each answers
// null (logged) when there is no parent or the layout cannot be read.

// The information or upgrade panel of a building type for the building, refreshed and shown;
// null also for a type without such a panel and when the panel closed itself for want of a
// building to show.
PopLayer* openInfoPanelOf(int32_t type, int32_t buildingId);
PopLayer* openUpgradePanelOf(int32_t type, int32_t buildingId);
// The lobby of levels 4 to 9 shows the pages of its level in place of its information panel.
LobbyUpgradeSuccessLayer* openLobbyLevelPages(int32_t level);
HeroInfoLayer* showHeroInfo(CCNode* parent, int32_t heroId, CCNode* companion);
AnimalInfoLayer* openAnimalInfo(int32_t animalId);
// Mode 1 refreshes and shows it.
BattleHeroLayer* openBattleHeroLayer(CCNode* parent, int32_t mode);
SoldierUpgradeLayer* openSoldierUpgrade(CCNode* parent, int32_t labId);
HeroUpStarMainLayer* openHeroUpStarMain();
BeyondGodMainLayer* openBeyondGodMain(CCNode* parent);
// The ornament choice grid for changing a placed ornament, and the box that sells one.
OrnamentGoodsSelect* openOrnamentChange(int32_t buildingId, int32_t type);
SellOrnamentBuilding* openSellOrnament(int32_t buildingId);
