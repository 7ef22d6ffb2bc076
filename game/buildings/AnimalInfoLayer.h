#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The information popup of a wild animal ("layout/interface/bljm.ccbi"). Stands in until the
// animal panel comes: it keeps the animal and how often it was refreshed.
class AnimalInfoLayer : public PopLayer {
public:
    static AnimalInfoLayer* create() { return UIFactory::createInitialised<AnimalInfoLayer>(); }

    void setAnimalId(int32_t id) { m_animalId = id; }
    int32_t animalId() const { return m_animalId; }
    void refresh() { ++m_refreshes; }
    int refreshes() const { return m_refreshes; }

private:
    int32_t m_animalId = -1;
    int m_refreshes = 0;
};

class AnimalInfoLayerLoader
    : public UILoader<AnimalInfoLayer, CCLayerLoader, AnimalInfoLayerLoader> {};
