// The sample road's lotteries at the frozen throne, as their tests share them: the throne's
// menu entries, the wait for a reveal and what a reveal's cards show.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/ItemData.h"
#include "game/store/GambleCard.h"
#include "game/store/GambleEffectNode.h"
#include "game/village/BuildingMenuLayer.h"
#include "tests/app/SampleRoad.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/TouchInjector.h"

namespace sample_road {

// The sample village's frozen throne, whose menu opens the lotteries.
inline constexpr int32_t kThrone = 34;
// A draw's reveal runs a few hundred frames: on a busy machine that is more wall-clock time
// than a wait's default allows.
inline constexpr int kRevealWaitMs = 120000;

// The throne's menu entry pressed in the sample village; the popup of the class it opens,
// popped in, or null (a failure reported).
template <class Popup>
Popup* openFromThrone(FrameStepper& frames, TouchInjector& touches, BuildingMenuLayer::Button entry,
                      const char* className) {
    Popup* popup = openFromBuildingMenu<Popup>(frames, touches, kThrone, entry, className);
    frames.step(30);  // popped in
    return popup;
}

// The cards of a reveal show the items won, in order, each turned to its item face with the
// item's icon; the cards past them are hidden.
inline void expectCardsShow(const GambleEffectNode* reveal, const std::vector<int32_t>& items) {
    ASSERT_TRUE(reveal && reveal->isVisible());
    for (size_t k = 1; k <= reveal->cardCount(); ++k) {
        SCOPED_TRACE(k);
        GambleCard* card = reveal->card(k);
        if (k > items.size()) {
            EXPECT_FALSE(card->isVisible());
            continue;
        }
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(card->itemId(), items[k - 1]);
        EXPECT_TRUE(card->front()->isVisible()) << "the item face is up";
        EXPECT_FALSE(card->back()->isVisible());
        const ItemInfo* item = ItemData::instance()->find(items[k - 1]);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(card->icon()->isFrameDisplayed(
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(item->icon.c_str())))
            << item->icon;
    }
}

}  // namespace sample_road
