#pragma once
#include <cstdint>

// Whether the store goods can be bought now. Land goods: from their lobby level and player
// level; the land in use only again once its duration has run out. Building goods:
// from the lobby level their kind needs, while the player owns fewer of the kind than the
// lobby allows (an armory only beside a barracks; the ornaments of kinds 100 to 102 by the
// goods' own lobby level and count). An id the store table lacks, or goods of a building kind
// the building table lacks, cannot be bought (logged).
bool canBuyGoods(int32_t goodsId);
