#pragma once
#include <cstdint>

struct tagHero;

// The hero console. So far only its rule of what raising a hero means next; the screen itself
// comes with the hero screens.
class HeroConsoleLayer {
public:
    // 1 a star step, 2 beyond god, 3 promotion, 4 nothing: at star levels 4, 6 and 8 the
    // quality that reached the level steps beyond god, the next quality is promoted (or, once
    // elite, takes the star step); other qualities there, and the last star level, go nowhere.
    static int32_t upgradeKind(const tagHero& hero);
};
