#pragma once
#include <cstdint>

#include "engine/CCNode.h"
#include "game/ui/UILoader.h"

// The hero console's second information page ("layout/interface/heroconsole_psyche.ccbi"): the
// selected hero's soul items. Stands in until the console's pages come: it keeps the hero it
// is asked to show.
class HeroItemPanel : public CCNode {
public:
    static constexpr char kLayout[] = "layout/interface/heroconsole_psyche.ccbi";

    static HeroItemPanel* create();

    void setHero(int32_t type) { m_heroType = type; }
    int32_t heroType() const { return m_heroType; }

private:
    int32_t m_heroType = -1;
};

class HeroItemPanelLoader : public UILoader<HeroItemPanel, CCNodeLoader, HeroItemPanelLoader> {};
