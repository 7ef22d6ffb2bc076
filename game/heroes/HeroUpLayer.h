#pragma once
#include "game/foundation/GameEvent.h"
#include "game/ui/PopLayer.h"

// The base of the hero upgrade panels (star, quality and promotion steps), shown without the
// pop-in bounce. Stands in until the hero screens come: what the village asks of it, closing
// when the upgrade effect has been played (CloseHeroUpgradeEvent), subscribed from construction
// to destruction.
class HeroUpLayer : public PopLayer {
public:
    // A new autoreleased panel, or null.
    static HeroUpLayer* create();
    HeroUpLayer();
    ~HeroUpLayer() override;

    void onCloseHeroUpgrade(const GameEvent& event);
};
