#pragma once
#include <cstdint>

#include "game/foundation/GameEvent.h"
#include "game/ui/PopLayer.h"

// The base of the hero upgrade panels (star, quality and promotion steps), shown without the
// pop-in bounce. Stands in until the hero screens come: what the village asks of it, closing
// when the upgrade effect has been played (CloseHeroUpgradeEvent), subscribed from construction
// to destruction, and the hero the console opens it for.
class HeroUpLayer : public PopLayer {
public:
    // A new autoreleased panel, or null.
    static HeroUpLayer* create();
    HeroUpLayer();
    ~HeroUpLayer() override;

    void onCloseHeroUpgrade(const GameEvent& event);

    void setHeroId(int32_t type) { m_heroId = type; }
    int32_t heroId() const { return m_heroId; }
    // Fills the panel for its hero.
    virtual void refresh() {}

private:
    int32_t m_heroId = -1;
};
