#include "game/battle/sharedBattleHub.h"

#include "engine/core/CCCommon.h"
#include "engine/extension/CCBAnimationManager.h"
#include "game/battle/BattleRecordLayer.h"
#include "game/battle/BattleSearchLayer.h"

BattleSearchLayer* sharedBattleHub = nullptr;
CCBAnimationManager* sharedBattleHubAnimations = nullptr;
BattleRecordLayer* sharedBattleRecords = nullptr;

namespace {

template <class T>
void releaseAndClear(T*& held) {
    if (!held) return;
    T* object = held;
    held = nullptr;
    object->release();
}

// A layer out of every scene may still run actions (the hub's soul glow starts at its build):
// they stop with it, or the action manager would keep its nodes after the layer goes.
void stopIfUnshown(CCNode* layer) {
    if (layer && !layer->isRunning()) layer->cleanup();
}

}  // namespace

void keepSharedBattleHub(CCObject* owner) {
    if (!sharedBattleHub) {
        CCBAnimationManager* animations = nullptr;
        auto* hub = BattleSearchLayer::read(owner, &animations);
        if (hub) {
            sharedBattleHub = hub;
            hub->retain();
            sharedBattleHubAnimations = animations;
            if (animations) {
                animations->retain();
                animations->setDelegate(hub);
            }
            hub->setAnimationManager(animations);
        } else {
            CCLog("keepSharedBattleHub: the battle hub cannot be read");
        }
    }
    sharedBattleRecordLayer();
}

BattleRecordLayer* sharedBattleRecordLayer() {
    if (!sharedBattleRecords) {
        sharedBattleRecords = BattleRecordLayer::read();
        if (sharedBattleRecords)
            sharedBattleRecords->retain();
        else
            CCLog("sharedBattleRecordLayer: the battle record list cannot be read");
    }
    return sharedBattleRecords;
}

void releaseSharedBattleHub() {
    // The manager reports to the hub: it must not outlive it as the hub's delegate.
    if (sharedBattleHubAnimations) sharedBattleHubAnimations->setDelegate(nullptr);
    stopIfUnshown(sharedBattleHub);
    stopIfUnshown(sharedBattleRecords);
    releaseAndClear(sharedBattleHub);
    releaseAndClear(sharedBattleHubAnimations);
    releaseAndClear(sharedBattleRecords);
}
