#pragma once
#include "engine/extension/CCNodeLoader.h"
#include "game/store/GambleEffectNode.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UILoader.h"

// The reveal of a single hero draw ("layout/interface/takeoutaward_03.ccbi"): one card, which
// the hero lottery turns itself.
class GambleEffectNodeOne : public GambleEffectNode {
public:
    static GambleEffectNodeOne* create() {
        return UIFactory::createUninitialised<GambleEffectNodeOne>();
    }
    GambleEffectNodeOne() : GambleEffectNode(1) {}
};

class GambleEffectNodeOneLoader
    : public UILoader<GambleEffectNodeOne, CCNodeLoader, GambleEffectNodeOneLoader> {};
