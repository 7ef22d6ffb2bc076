#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The yellow-point popup of a hero ("layout/interface/heroconsole_swell.ccbi"), opened by the
// add buttons of the hero console's information page. Stands in until the yellow-point screen
// comes: fill keeps the hero and the attribute and shows the popup.
class YellowPointLayer : public PopLayer {
public:
    static constexpr char kLayout[] = "layout/interface/heroconsole_swell.ccbi";

    static YellowPointLayer* create() { return UIFactory::createInitialised<YellowPointLayer>(); }

    // The hero's yellow points of the attribute (0 damage, 1 hit points).
    void fill(int32_t heroType, int32_t kind) {
        m_heroType = heroType;
        m_kind = kind;
        show(kDefaultDim);
    }
    int32_t heroType() const { return m_heroType; }
    int32_t kind() const { return m_kind; }

private:
    int32_t m_heroType = -1;
    int32_t m_kind = 0;
};

class YellowPointLayerLoader
    : public UILoader<YellowPointLayer, CCLayerLoader, YellowPointLayerLoader> {};
