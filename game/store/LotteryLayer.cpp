#include "game/store/LotteryLayer.h"

LotteryLayer::~LotteryLayer() {
    dropPlayer(m_layoutAnimation);
}

void LotteryLayer::cleanup() {
    // The layout's player holds the layer as its root: letting it go breaks the cycle.
    dropPlayer(m_layoutAnimation);
    PopLayer::cleanup();
}

void LotteryLayer::play(CCBAnimationManager* player, const char* name) {
    if (player && player->getSequenceId(name) >= 0)
        player->runAnimations(name);
    else
        completedAnimationSequenceNamed(name);
}

void LotteryLayer::holdPlayer(CCBAnimationManager*& slot, CCBAnimationManager* player) {
    if (player) player->retain();
    dropPlayer(slot);
    slot = player;
    if (player) player->setDelegate(this);
}

void LotteryLayer::dropPlayer(CCBAnimationManager*& slot) {
    if (!slot) return;
    slot->setDelegate(nullptr);
    slot->release();
    slot = nullptr;
}

void LotteryLayer::onClose(CCObject*, CCControlEvent) {
    close();
}
