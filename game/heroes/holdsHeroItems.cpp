#include "game/heroes/holdsHeroItems.h"

#include "game/data/ItemData.h"
#include "game/data/ItemManager.h"

namespace {

constexpr int32_t kSpiritItemType = 1;
constexpr int32_t kSoulItemType = 2;
constexpr int32_t kSoulColours = 4;
constexpr int32_t kSpiritColours = 3;

bool holds(int32_t type, int32_t colour, int32_t itemType) {
    const int32_t item = ItemData::instance()->relatedItem(type, colour, itemType);
    return item != 0 && ItemManager::instance()->findItem(item) != nullptr;
}

}  // namespace

bool holdsHeroItems(int32_t type) {
    for (int32_t colour = 1; colour <= kSoulColours; ++colour)
        if (holds(type, colour, kSoulItemType)) return true;
    for (int32_t colour = 1; colour <= kSpiritColours; ++colour)
        if (holds(type, colour, kSpiritItemType)) return true;
    return false;
}
