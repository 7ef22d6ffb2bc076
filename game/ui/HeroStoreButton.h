#pragma once
#include <cstdint>

#include "game/ui/CoverButton.h"

// The store card of a hero goods. For now it keeps the hero type it was set up with (the
// guide finds a hero's card by it) and shows nothing of its own: its faces, price and
// purchase come with the hero goods.
class HeroStoreButton : public CoverButton {
public:
    static HeroStoreButton* create();

    void setHero(int32_t heroType) { m_heroType = heroType; }
    int32_t heroType() const { return m_heroType; }

private:
    int32_t m_heroType = -1;
};

class HeroStoreButtonLoader
    : public UILoader<HeroStoreButton, CCNodeLoader, HeroStoreButtonLoader> {};
