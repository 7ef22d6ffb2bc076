#pragma once
#include <cstdint>

#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCInvocation.h"
#include "game/ui/PopLayer.h"

// What the three lotteries share: a popup whose layout's timeline player (handed over by
// openLotteryLayer) plays its sequences, beside the players of what it reads later (the
// reveals, the die). The layer is the delegate of every player it holds; a held player is
// retained until the layer lets it go, and the layout's player at the latest on cleanup,
// since that player holds the layer as its root.
class LotteryLayer : public PopLayer, public CCBAnimationManagerDelegate {
public:
    // The dim behind a lottery.
    static constexpr uint8_t kDim = 160;

    // Releases the previous timeline player of the layout, retains this one and becomes its
    // delegate.
    void setAnimationManager(CCBAnimationManager* manager) {
        holdPlayer(m_layoutAnimation, manager);
    }

    void cleanup() override;

protected:
    ~LotteryLayer() override;

    // Plays the sequence on the player, or ends it at once without one (a layout without the
    // timeline would never report its end).
    void play(CCBAnimationManager* player, const char* name);
    // The same on the layout's player.
    void playLayout(const char* name) { play(m_layoutAnimation, name); }
    CCBAnimationManager* layoutPlayer() const { return m_layoutAnimation; }
    // Puts the player in the slot, retained, the layer its delegate; what the slot held is let
    // go. A null player empties the slot.
    void holdPlayer(CCBAnimationManager*& slot, CCBAnimationManager* player);
    // Lets go of the player in the slot, if any.
    static void dropPlayer(CCBAnimationManager*& slot);

    void onClose(CCObject* sender, CCControlEvent event);

private:
    CCBAnimationManager* m_layoutAnimation = nullptr;  // retained
};
