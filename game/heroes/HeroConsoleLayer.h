#pragma once
#include <cstdint>

#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

struct tagHero;

// The hero console. So far its rule of what raising a hero means next, and what the main HUD
// asks of the popup: the animation manager of its layout, kept; the screen itself comes with
// the hero screens.
class HeroConsoleLayer : public PopLayer {
public:
    // A new autoreleased console, or null.
    static HeroConsoleLayer* create();
    ~HeroConsoleLayer() override;

    // 1 a star step, 2 beyond god, 3 promotion, 4 nothing: at star levels 4, 6 and 8 the
    // quality that reached the level steps beyond god, the next quality is promoted (or, once
    // elite, takes the star step); other qualities there, and the last star level, go nowhere.
    static int32_t upgradeKind(const tagHero& hero);

    // Keeps the manager (retained; an earlier one released) until the console is cleaned up:
    // the manager holds the console as its root.
    void setAnimationManager(CCBAnimationManager* manager);
    void cleanup() override;
    CCBAnimationManager* animationManager() const { return m_animations; }

private:
    CCBAnimationManager* m_animations = nullptr;  // retained
};

class HeroConsoleLayerLoader
    : public UILoader<HeroConsoleLayer, CCLayerLoader, HeroConsoleLayerLoader> {};
