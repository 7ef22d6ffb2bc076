#pragma once

#include "engine/extension/CCNodeLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/UILoader.h"

class CCProgressTimer;

// A hero's place in the result layout: after loading it keeps its tagged children, adds a
// hidden bar centred in the node tagged 1 under the child tagged 10 and hides the children
// tagged 3 and 4. Nothing fills it afterwards.
class HeroElement : public CCNode, public CCNodeLoaderListener {
public:
    static HeroElement* create();

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    CCNode* tagged2 = nullptr;  // children, held by the tree; null when missing
    CCNode* tagged1 = nullptr;
    CCNode* tagged3 = nullptr;
    CCNode* tagged4 = nullptr;
    CCNode* barHolder = nullptr;
    CCProgressTimer* bar = nullptr;
};

class HeroElementLoader : public UILoader<HeroElement, CCNodeLoader, HeroElementLoader> {};
