#pragma once
#include <cstdint>

#include "engine/CCLayer.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCSprite;

// The full-screen layer on which the village plays a hero's upgrade effect; its layout's
// timelines are the effect. While it and its ancestors are visible it takes every touch before
// the screens below it. Made without an init step, so its size is what its layout gives.
class HeroUpgradeEffectNode : public CCLayer, public LayoutBindings<HeroUpgradeEffectNode> {
public:
    // A new autoreleased layer.
    static HeroUpgradeEffectNode* create();
    static constexpr int kTouchPriority = 1;

    // Keeps the hero and shows its portrait (the hero row's picture name followed by "2.png")
    // in "mIcon"; a hero without row or picture leaves the picture as it is, logged.
    void setHero(int32_t heroId);
    int32_t heroId() const { return m_heroId; }

    // Takes single touches at priority kTouchPriority.
    void onEnter() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;

private:
    friend class LayoutBindings<HeroUpgradeEffectNode>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(HeroUpgradeEffectNode& o, F&& f);

    int32_t m_heroId = -1;

    CCSprite* mIcon = nullptr;  // the layout's tree holds it
};

class HeroUpgradeEffectNodeLoader
    : public UILoader<HeroUpgradeEffectNode, CCLayerLoader, HeroUpgradeEffectNodeLoader> {};
