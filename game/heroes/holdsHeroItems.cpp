/*
 * Looks up the item for each colour of a hero in the item table and asks the bag for it, souls
 * before spirits, stopping at the first one held.
 */
#include "game/heroes/holdsHeroItems.h"

#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"

namespace {

constexpr int32_t kHoldsHeroItemsSpiritItemType = 1;
constexpr int32_t kHoldsHeroItemsSoulItemType = 2;
constexpr int32_t kSoulColours = 4;
constexpr int32_t kSpiritColours = 3;

bool holds(int32_t type, int32_t colour, int32_t itemType) {
    const int32_t item = ItemData::instance()->relatedItem(type, colour, itemType);
    // A related item of 0 counts as none, so the bag is not searched for it.
    return item != 0 && ItemManager::instance()->findItem(item) != nullptr;
}

}  // namespace

bool holdsHeroItems(int32_t type) {
    for (int32_t colour = 1; colour <= kSoulColours; ++colour)
        if (holds(type, colour, kHoldsHeroItemsSoulItemType)) return true;
    for (int32_t colour = 1; colour <= kSpiritColours; ++colour)
        if (holds(type, colour, kHoldsHeroItemsSpiritItemType)) return true;
    return false;
}
