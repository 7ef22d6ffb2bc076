#pragma once
#include <cstdint>

#include "engine/CCLayer.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/UILoader.h"

// The first-hero choice over the village of a player without heroes: it swallows every touch
// while shown; a choice gives the hero at once, tells the server, remembers it under
// "selected-hero", removes the layer and, through the HUD's battle hub, starts the hero's first
// instance.
class SelectHeroLayer : public CCLayer,
                        public CCBSelectorResolver,
                        public CCBMemberVariableAssigner,
                        public CCNodeLoaderListener {
public:
    // A new autoreleased layer, or null.
    static SelectHeroLayer* create();

    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    void onSM(CCObject* sender, CCControlEvent event);
    void onDK(CCObject* sender, CCControlEvent event);
    // Gives the hero, sends the request, stores the choice and starts the first instance.
    void chooseHero(int16_t type, int32_t instanceId);

    CCNode* jsButton() const { return m_jsBtn; }
    CCNode* dkButton() const { return m_dkBtn; }

private:
    CCNode* m_jsBtn = nullptr;
    CCNode* m_dkBtn = nullptr;
};

class SelectHeroLayerLoader
    : public UILoader<SelectHeroLayer, CCLayerLoader, SelectHeroLayerLoader> {};
