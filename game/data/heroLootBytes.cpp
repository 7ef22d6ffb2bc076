/*
 * Writes a hero through its own write method into a scratch writer and copies the result into a
 * fixed array, so the layout is defined in tagHero alone.
 */
#include "game/data/heroLootBytes.h"

#include <algorithm>

#include "game/foundation/NetWriter.h"

std::array<uint8_t, HeroLootRecord::kHeroBytes> heroLootBytes(const tagHero& hero) {
    // If the two sizes differed, the copy below would cut the record short or read past it, so the
    // build stops instead.
    static_assert(tagHero::kBytes == HeroLootRecord::kHeroBytes,
                  "the loot rules read the hero's whole record");
    NetWriter writer("tagHero", static_cast<uint32_t>(tagHero::kBytes));
    hero.write(writer, 0);
    std::array<uint8_t, HeroLootRecord::kHeroBytes> bytes{};
    std::copy_n(writer.bytes().begin(), bytes.size(), bytes.begin());
    return bytes;
}
