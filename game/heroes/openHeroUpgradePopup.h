#pragma once
#include <cstdint>

// The popup of a held hero's next step under the UI root, filled and shown: the star step
// (HeroUpgradeStarLayer), the beyond-god step (BeyondGodLayer) or the promotion (PromoteLayer)
// by the upgrade kind; an open one of the class is reused. Nothing for another kind, or when
// the popup cannot be read (logged).
void openHeroUpgradePopup(int32_t heroType, int32_t kind);
