/*
 * Works out what a hero's step costs and shows it against what the player holds. priceOf picks the
 * meat and item by upgrade kind, itemOf drops an entry that names no real item, and showItem and
 * costColour compare the need with the bag and the meat.
 */
#include "game/heroes/heroStepLine.h"

#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemManager.h"
#include "game/data/ResourceMgr.h"
#include "game/data/tagHero.h"
#include "game/ui/SoulTip.h"

namespace heroStepLine {

std::optional<HeroItemCount> itemOf(const std::optional<HeroItemCount>& need) {
    // The empty case is tested first because the other two tests read through the optional.
    if (!need || need->item_id == -1 || need->num < 1) return std::nullopt;
    return need;
}

std::string countText(int32_t held, int32_t needed) {
    return std::to_string(held) + "/" + std::to_string(needed);
}

ccColor3B costColour(int32_t cost) {
    return ResourceMgr::instance()->meat() < cost ? kRed : kWhite;
}

Price priceOf(const tagHero& hero, int32_t kind) {
    const HeroData* data = HeroData::instance();
    // A star step is looked up by star level, the other two kinds by the hero's quality.
    switch (kind) {
        case HeroManager::kStar:
            return {data->upStarCost(hero.type, hero.starLevel),
                    data->upStarItem(hero.type, hero.starLevel)};
        case HeroManager::kBeyondGod: {
            const HeroManager* heroes = HeroManager::instance();
            return {heroes->heroLevelValue(hero.type, hero.quality),
                    heroes->heroLevelCost(hero.type, hero.quality)};
        }
        case HeroManager::kPromote:
            return {data->eliteUpCost(hero.type, hero.quality),
                    data->eliteUpItem(hero.type, hero.quality)};
        default: return {};
    }
}

template <class Label>
bool showItem(Label* count, SoulTip* tile, const HeroItemCount& item, const ccColor3B& enough) {
    const int32_t held = ItemManager::instance()->itemCount(item.item_id);
    tile->setItem(item.item_id);
    count->setString(countText(held, item.num).c_str());
    // Holding exactly the needed count is enough: 5/5 takes the given colour and returns true, 4/5
    // is red and returns false.
    count->setColor(held < item.num ? kRed : enough);
    return held >= item.num;
}

// The template's body is in this source file, so a label class used elsewhere must be instantiated
// here or the program does not link.
template bool showItem<CCLabelTTF>(CCLabelTTF*, SoulTip*, const HeroItemCount&, const ccColor3B&);
template bool showItem<CCLabelBMFont>(CCLabelBMFont*, SoulTip*, const HeroItemCount&,
                                      const ccColor3B&);

}  // namespace heroStepLine
