#pragma once
#include <cstdint>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

// The first-hero choice over the village of a player without heroes: it swallows every touch
// while shown; a choice gives the hero at once, tells the server, remembers it under
// "selected-hero", removes the layer and, through the HUD's battle hub, starts the hero's first
// instance.
class SelectHeroLayer : public CCLayer, public LayoutBindings<SelectHeroLayer> {
public:
    // A new autoreleased layer, or null.
    static SelectHeroLayer* create();

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;

    void onSM(CCObject* sender, CCControlEvent event);
    void onDK(CCObject* sender, CCControlEvent event);
    // Gives the hero, sends the request, stores the choice and starts the first instance.
    void chooseHero(int16_t type, int32_t instanceId);

    CCNode* jsButton() const { return m_jsBtn; }
    CCNode* dkButton() const { return m_dkBtn; }

private:
    friend class LayoutBindings<SelectHeroLayer>;
    template <class F>
    static void forEachMember(SelectHeroLayer& o, F&& f) {
        f("mJSBtn", o.m_jsBtn, LayoutMember::kOptional);
        f("mDKBtn", o.m_dkBtn, LayoutMember::kOptional);
    }
    static const LayoutButton<SelectHeroLayer> kButtons[];
    void onLayoutBound();

    CCNode* m_jsBtn = nullptr;
    CCNode* m_dkBtn = nullptr;
};

class SelectHeroLayerLoader
    : public UILoader<SelectHeroLayer, CCLayerLoader, SelectHeroLayerLoader> {};
