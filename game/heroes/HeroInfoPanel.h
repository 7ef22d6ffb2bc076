#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "game/ui/UILoader.h"

// The hero console's first information page ("layout/interface/heroconsole_inform.ccbi"): the
// selected hero's statistics and skills. Stands in until the console's pages come: it keeps
// the hero it is asked to show and whether it points at the yellow-point buttons.
class HeroInfoPanel : public CCNode {
public:
    static constexpr char kLayout[] = "layout/interface/heroconsole_inform.ccbi";

    static HeroInfoPanel* create();

    void setHero(int32_t type) { m_heroType = type; }
    int32_t heroType() const { return m_heroType; }
    void pointAtAddButtons() { m_pointing = true; }
    void clearArrows() { m_pointing = false; }
    bool pointing() const { return m_pointing; }

private:
    int32_t m_heroType = -1;
    bool m_pointing = false;
};

class HeroInfoPanelLoader : public UILoader<HeroInfoPanel, CCNodeLoader, HeroInfoPanelLoader> {};
