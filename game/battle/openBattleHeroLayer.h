#pragma once
#include <cstdint>

class BattleHeroLayer;
class CCNode;

// The list of the heroes that go to battle under the parent: the open one, or one read from its
// layout at z-order 2; mode 1 refreshes and shows it. Null (logged) when there is no parent or
// the layout cannot be read.
BattleHeroLayer* openBattleHeroLayer(CCNode* parent, int32_t mode);
