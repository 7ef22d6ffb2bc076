/*
 * Builds the slot buttons once, when the layout is bound, and refills them from the player's
 * buildings and heroes at each refresh. Binding must come first, since refresh writes into the
 * buttons made there and skips a slot that stayed null. Binding also hides the layer and does not
 * call refresh, so showing and first filling it are left to other code. The event bus subscription
 * lasts from constructor to destructor and refreshes the slots when a hero enters or leaves battle
 * duty.
 */
#include "game/battle/BattleHeroLayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "game/battle/BattleHeroBtn.h"
#include "game/data/BuildingData.h"
#include "game/data/HeroEvents.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int16_t kHeroCamp = 14;
constexpr int16_t kDispatched = 2;
// The slots a hero camp of levels 1 to 3 opens; any other level opens none.
constexpr int kOpenSlots[] = {3, 5, 7};
// Rows and margin on the widest screens.
constexpr float kWideRowGap = 13;
constexpr float kWideTopMargin = 16;

// The range test also guards the array index: level 2 reads entry 1 and gives 5, while level 0 or
// 4 gives 0.
int openSlotsAt(int32_t level) {
    return level >= 1 && level <= 3 ? kOpenSlots[level - 1] : 0;
}

}  // namespace

BattleHeroLayer* BattleHeroLayer::create() {
    return UIFactory::createInitialised<BattleHeroLayer>();
}

BattleHeroLayer::BattleHeroLayer() : PopLayer(true) {
    if (isVeryWideScreen()) {
        m_rowGap = kWideRowGap;
        m_topMargin = kWideTopMargin;
    }
    GameEventBus::instance()->subscribe(HeroDefenceSlotChangedEvent::kId, this,
                                        &BattleHeroLayer::onDefenceSlotChanged);
}

// Must name the same event, object and method as the constructor's subscription, or the bus would
// keep a callback into a destroyed layer.
BattleHeroLayer::~BattleHeroLayer() {
    GameEventBus::instance()->unsubscribe(HeroDefenceSlotChangedEvent::kId, this,
                                          &BattleHeroLayer::onDefenceSlotChanged);
}

// Integer division gives the column and the remainder the row. With the default gaps slot 3 is in
// column 1, row 1: x = 260 + 20 = 280 and y = 20 + (40 + 220) = 280.
CCPoint BattleHeroLayer::slotOffset(int index) const {
    return CCPoint(static_cast<float>(index / 2) * kColumnWidth + kLeftMargin,
                   m_topMargin + static_cast<float>(index % 2) * (m_rowGap + kSlotHeight));
}

BattleHeroBtn* BattleHeroLayer::slot(int index) const {
    return index >= 0 && index < kSlots ? m_slots[static_cast<size_t>(index)] : nullptr;
}

void BattleHeroLayer::onLayoutBound() {
    setVisible(false);
    CCNode* container = mSV->getContainer();
    container->removeAllChildrenWithCleanup(true);
    // Starts the container at the size of the view; refresh only ever widens it.
    container->setContentSize(mSV->getViewSize());
    for (int i = 0; i < kSlots; ++i) {
        auto* slot = dynamic_cast<BattleHeroBtn*>(
            readWithLoaders({{"BattleHeroBtn", BattleHeroBtnLoader::loader()},
                             {"CoverButton", CoverButtonLoader::loader()}},
                            BattleHeroBtn::kLayout, nullptr, 0));
        // Null both when the layout cannot be read and when its root is of another class; the
        // entry in m_slots then stays null and the other slots keep their places.
        if (!slot) {
            CCLog("BattleHeroLayer: slot %d cannot be read from %s", i, BattleHeroBtn::kLayout);
            continue;
        }
        if (CCControlButton* control = slot->getControl()) control->setTapOnly(true);
        addChildAligned(container, slot, 0, 0, slotOffset(i));
        // A plain pointer: the container keeps the button alive, so removing the child there would
        // leave this entry dangling.
        m_slots[static_cast<size_t>(i)] = slot;
    }
}

void BattleHeroLayer::refresh() {
    const s_building_info* camp = nullptr;
    for (const auto& entry : PlayerState::instance()->buildings())
        if (entry.second.kind == kHeroCamp) {
            camp = &entry.second;
            // The first hero camp found decides the level; a second one would be ignored.
            break;
        }
    if (!camp || !BuildingData::instance()->find(kHeroCamp)) return;
    const int open = openSlotsAt(camp->level);
    std::vector<int32_t> dispatched;
    for (const auto& entry : HeroManager::instance()->heroes())
        if (entry.second.assignment == kDispatched) dispatched.push_back(entry.first);
    // The server keeps the dispatched heroes within the open slots; past the seventh there is
    // no slot to show one in.
    const size_t shown = std::min(dispatched.size(), static_cast<size_t>(kSlots));
    CCNode* container = mSV->getContainer();
    // Divides as float so that a half-filled column counts whole: 5 heroes give ceil(2.5) = 3
    // columns, and 3 * 260 + 20 = 800.
    const float wide = std::ceil(static_cast<float>(shown) / 2) * kColumnWidth + kLeftMargin;
    const CCSize size = container->getContentSize();
    if (size.width < wide) container->setContentSize(CCSize(wide, size.height));
    // Heroes take precedence over the open count. With a level 1 camp and two dispatched heroes,
    // slots 0 and 1 show them, slot 2 is open and 3 to 6 are locked.
    for (int i = 0; i < kSlots; ++i) {
        BattleHeroBtn* button = m_slots[static_cast<size_t>(i)];
        if (!button) continue;
        if (static_cast<size_t>(i) < dispatched.size())
            button->setHero(dispatched[static_cast<size_t>(i)]);
        else
            button->setEmpty(i < open ? BattleHeroBtn::kOpen : BattleHeroBtn::kLocked);
    }
}

void BattleHeroLayer::onDefenceSlotChanged(const GameEvent& event) {
    // The cast holds because this handler is subscribed under that event's id alone.
    const auto& changed = static_cast<const HeroDefenceSlotChangedEvent&>(event);
    // Both values are tested because leaving frees a slot just as entering fills one; a move
    // between two other assignments changes nothing here.
    if (changed.newValue == kDispatched || changed.oldValue == kDispatched) refresh();
}

void BattleHeroLayer::mOnClickedClose(CCObject*, CCControlEvent) {
    close();
}

const LayoutButton<BattleHeroLayer> BattleHeroLayer::kButtons[] = {
    {"mOnClickedClose", &BattleHeroLayer::mOnClickedClose},
};
