#pragma once
#include <cstdint>

class AchievementLayer;
class CCNode;
class EnterPrizeLayer;
class GainHeroLayer;
class GainItemLayer;

// The reward and achievement popups under a parent: each the one of its class open there, or a
// new one read from its layout at z-order 2, fitted to the screen.

// The gained item ("layout/interface/hddj.ccbi"), showing the item. Null, showing nothing, when
// there is no parent or the layout cannot be read.
GainItemLayer* openGainItemLayer(CCNode* parent, int32_t itemId);
// The gained hero ("layout/interface/hdyx.ccbi"), showing the hero type. Null, showing nothing,
// when there is no parent or the layout cannot be read.
GainHeroLayer* openGainHeroLayer(CCNode* parent, int32_t heroType);
// The seven-day award ("layout/interface/landhortation.ccbi"), filled, refreshed and shown
// with the ordinary dim. Null, showing nothing, when there is no parent or the layout cannot
// be read (logged).
EnterPrizeLayer* openEnterPrizeLayer(CCNode* parent);
// The achievements ("layout/interface/cj.ccbi"), refreshed and shown with the ordinary dim.
// Null, showing nothing, when the layout cannot be read (logged); no parent is a programming
// error.
AchievementLayer* openAchievementLayer(CCNode* parent);
