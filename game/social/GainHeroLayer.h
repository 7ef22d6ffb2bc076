#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CCScale9Sprite;
class CCSprite;

// The popup that announces a hero the player was given ("layout/interface/hdyx.ccbi"): the
// hero's picture and name. Its OK leads the guide to the hero's unit in the village. Hidden
// until shown; a missing layout member traps.
class GainHeroLayer : public PopLayer, public LayoutBindings<GainHeroLayer> {
public:
    // A new autoreleased popup, or null.
    static GainHeroLayer* create();

    // Shows the hero of the type with the ordinary dim; a type without a row closes the popup
    // unseen.
    void setHero(int32_t heroType);
    int32_t heroType() const { return m_heroType; }

    // Starts the guide's "get-hero" on the hero's village unit, then closes; a hero without a
    // unit starts nothing (logged), since the guide would point at no unit.
    void onClickedOK(CCObject* sender, CCControlEvent event);

    // Nodes of the layout that other screens and the tests read.
    CCLabelTTF* nameLabel() const { return mItemName; }

private:
    friend class LayoutBindings<GainHeroLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(GainHeroLayer& o, F&& f);
    static const LayoutButton<GainHeroLayer> kButtons[];
    void onLayoutBound();

    int32_t m_heroType = -1;  // none

    CCLabelTTF* mItemName = nullptr;  // the popup's tree holds them
    CCNode* mNodeItem = nullptr;
    CCSprite* mImage = nullptr;
    CCScale9Sprite* mHeroIcon = nullptr;
};

class GainHeroLayerLoader : public UILoader<GainHeroLayer, CCLayerLoader, GainHeroLayerLoader> {};
