#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/HeroSkillIconLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The attack screen's icon of a hero's aura on the damage
// ("layout/interface/eff_icon_damage.ccbi").
class HeroSkillTwoLayer : public HeroSkillIconLayer {
public:
    static constexpr char kLayout[] = "layout/interface/eff_icon_damage.ccbi";

    static HeroSkillTwoLayer* create() { return UIFactory::createInitialised<HeroSkillTwoLayer>(); }
};

class HeroSkillTwoLayerLoader
    : public UILoader<HeroSkillTwoLayer, CCLayerLoader, HeroSkillTwoLayerLoader> {};
