#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/HeroSkillIconLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The attack screen's icon of a hero's aura on the heart (hit points)
// ("layout/interface/eff_icon_heart.ccbi").
class HeroSkillOneLayer : public HeroSkillIconLayer {
public:
    static constexpr char kLayout[] = "layout/interface/eff_icon_heart.ccbi";

    static HeroSkillOneLayer* create() { return UIFactory::createInitialised<HeroSkillOneLayer>(); }
};

class HeroSkillOneLayerLoader
    : public UILoader<HeroSkillOneLayer, CCLayerLoader, HeroSkillOneLayerLoader> {};
