/*
 * Puts item buttons into the seven tagged slots of a hero page and shows those whose colour the
 * player's best star level has reached. The buttons are read once, when the layout is bound;
 * setHero afterwards changes just their item and visibility, so it can be called again for another
 * hero. A slot or button that could not be had stays null in its array, and the later steps pass
 * over it.
 */
#include "game/heroes/HeroItemPanel.h"

#include "engine/core/CCCommon.h"
#include "engine/extension/CCControlButton.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemData.h"
#include "game/ui/ItemButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int32_t kSoulItem = 2;
constexpr int32_t kItem = 1;

ItemButton* addButton(CCNode* panel, int slotTag) {
    CCNode* slot = panel->getChildByTag(slotTag);
    if (slot == nullptr) {
        CCLog("HeroItemPanel: no slot tagged %d", slotTag);
        return nullptr;
    }
    // The cast gives null both when the layout could not be read and when its root is some other
    // node, so one check covers the two cases.
    auto* button = dynamic_cast<ItemButton*>(readWithLoaders(
        {{"ItemButton", ItemButtonLoader::loader()}, {"CoverButton", CoverButtonLoader::loader()}},
        HeroItemPanel::kButtonLayout, nullptr, 0));
    if (button == nullptr) {
        CCLog("HeroItemPanel: no item button from %s", HeroItemPanel::kButtonLayout);
        return nullptr;
    }
    addChildAligned(slot, button, 1, 1, CCPoint());
    // The page lies in a carousel: a drag over a button is no tap.
    if (CCControlButton* control = button->getControl()) control->setTapOnly(true);
    return button;
}

// The related item of the colour on the button, shown when the colour is earned; whether it is.
bool showRelated(ItemButton* button, int32_t type, int32_t colour, int32_t itemType,
                 int32_t shown) {
    if (button == nullptr) return false;
    const int32_t itemId = ItemData::instance()->relatedItem(type, colour, itemType);
    // An id of 0 means the hero has no item of this colour: the button is hidden and does not
    // count towards the marks.
    if (itemId == 0) {
        button->setVisible(false);
        return false;
    }
    button->setItem(itemId);
    button->setVisible(colour <= shown);
    return colour <= shown;
}

}  // namespace

HeroItemPanel* HeroItemPanel::create() {
    return UIFactory::createInitialised<HeroItemPanel>();
}

int32_t HeroItemPanel::shownColours(int32_t bestStars) {
    // Five stars give 2, so colours 1 and 2 show and 3 and 4 stay hidden. A level outside 1 to 10
    // gives 0, which hides every button because colours start at 1.
    if (bestStars >= 1 && bestStars <= 3) return 1;
    if (bestStars >= 4 && bestStars <= 5) return 2;
    if (bestStars >= 6 && bestStars <= 7) return 3;
    if (bestStars >= 8 && bestStars <= 10) return 4;
    return 0;
}

void HeroItemPanel::onLayoutBound() {
    for (int i = 0; i < kSoulColours; ++i) m_marks[i] = getChildByTag(kFirstMarkTag + i);
    for (int i = 0; i < kSoulColours; ++i) m_souls[i] = addButton(this, kFirstSoulSlotTag + i);
    for (int i = 0; i < kItemColours; ++i) m_items[i] = addButton(this, kFirstItemSlotTag + i);
}

void HeroItemPanel::setHero(int32_t type) {
    m_heroType = type;
    const int32_t shown = shownColours(HeroManager::instance()->maxStarLevel());
    int32_t soulsShown = 0;
    for (int32_t colour = 1; colour <= kSoulColours; ++colour)
        if (showRelated(m_souls[colour - 1], type, colour, kSoulItem, shown)) ++soulsShown;
    for (int32_t colour = 1; colour <= kItemColours; ++colour)
        showRelated(m_items[colour - 1], type, colour, kItem, shown);
    // The marks follow the number of soul buttons shown, not their colours: with colours 1 and 3
    // shown and no item for colour 2, the first two marks light.
    for (int i = 0; i < kSoulColours; ++i)
        if (m_marks[i]) m_marks[i]->setVisible(soulsShown > i);
}
