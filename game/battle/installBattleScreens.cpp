#include "game/battle/installBattleScreens.h"

#include "engine/CCNode.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/ChooseHeroLayer.h"
#include "game/battle/ContestMatchPrize.h"
#include "game/battle/openBattleHeroLayer.h"
#include "game/battle/sharedBattleHub.h"
#include "game/foundation/hashName.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/openPopup.h"

namespace {

// The hub, the record list and the prize stand with the village's other popups.
constexpr int kPopupZ = 2;

// Adds a layer kept across HUDs to the parent unless it already runs there.
void addShared(CCNode* parent, CCNode* layer, int tag) {
    if (layer->isRunning()) return;
    if (layer->getParent()) layer->removeFromParentAndCleanup(true);
    parent->addChild(layer, kPopupZ, tag);
}

void openBattleHub(CCNode* parent, bool huntEntrance) {
    if (!sharedBattleHub) return;
    addShared(parent, sharedBattleHub, static_cast<int>(hashName("BattleSearchLayer")));
    sharedBattleHub->refresh();
    sharedBattleHub->show(PopLayer::kDefaultDim);
    if (huntEntrance) sharedBattleHub->showHuntEntrance();
}

void openDefenceRecords(CCNode* parent) {
    if (!sharedBattleRecords) return;
    if (!sharedBattleRecords->isRunning()) {
        if (sharedBattleRecords->getParent()) sharedBattleRecords->removeFromParentAndCleanup(true);
        parent->addChild(sharedBattleRecords, kPopupZ);
    }
    sharedBattleRecords->open(false);
}

void openContestPrize(CCObject* owner) {
    auto* prize = dynamic_cast<ContestMatchPrize*>(
        openPopup("layout/interface/untanglehortation.ccbi", "ContestMatchPrize",
                  ContestMatchPrizeLoader::loader(), owner, getUIRoot(), 1, 1, 1, kPopupZ, 0));
    if (prize) prize->show();
}

}  // namespace

void installBattleScreens() {
    ScreenOpeners& openers = screenOpeners();
    openers.keepBattleHub = &keepSharedBattleHub;
    openers.releaseBattleHub = &releaseSharedBattleHub;
    openers.openBattleHub = &openBattleHub;
    openers.openDefenceRecords = &openDefenceRecords;
    openers.startInstance = [](int32_t instanceId) {
        if (sharedBattleHub) sharedBattleHub->startInstance(instanceId);
    };
    openers.openContestPrize = &openContestPrize;
    openers.openBattleHeroes = [](CCNode* parent) { openBattleHeroLayer(parent, 1); };
    openers.openDefenceHero = [](CCNode* parent, int32_t buildingId) {
        openChooseHeroLayer(parent, buildingId, ChooseHeroLayer::kDefence);
    };
}
