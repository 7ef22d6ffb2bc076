#pragma once
#include <cstdint>

class BeyondGodMainLayer;
class CCNode;
class HeroInfoLayer;

// The hero panels other screens open under a parent: the open one of the class there, or one
// read from its layout at z-order 2; null (logged) when there is no parent or the layout cannot
// be read.

// The information of the hero, the companion hidden while it shows.
HeroInfoLayer* showHeroInfo(CCNode* parent, int32_t heroId, CCNode* companion);
// The list of heroes that can go beyond their god rank, shown.
BeyondGodMainLayer* openBeyondGodMain(CCNode* parent);
