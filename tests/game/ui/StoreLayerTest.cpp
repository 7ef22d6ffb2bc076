#include "game/ui/StoreLayer.h"

#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/foundation/VillageEvents.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ResourceStoreButton.h"
#include "game/ui/ScreenFit.h"
#include "tests/game/ui/StoreTest.h"

namespace {

class StorePages : public StoreTest {};

CCNode* coverChild(CoverButton* button, int tag) {
    return button->getCover()->getChildByTag(tag);
}

TEST_F(StorePages, TheCategoryPageShowsBadgesMarksAndDisablesEmptyCategories) {
    state->buildableA = 2;
    state->buildableB = 1;
    state->dayCardTaken = 1;
    StoreLayer* store = open(-1);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->mBack->isVisible());
    // Categories 2 and 4 have no goods in the table.
    for (int i = 0; i < StoreLayer::kCategoryButtons; ++i) {
        CoverButton* button = store->categoryButton(i);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->getControl()->isEnabled(), i != 2 && i != 4) << i;
    }
    auto badge = [&](int i) { return coverChild(store->categoryButton(i), 3); };
    EXPECT_TRUE(badge(1)->isVisible());
    EXPECT_EQ(std::string(static_cast<CCLabelTTF*>(badge(1)->getChildByTag(5))->getString()), "2");
    EXPECT_TRUE(badge(3)->isVisible());
    EXPECT_FALSE(badge(5)->isVisible());
    // Nothing to take today and no money recharged: the first-purchase mark, no daily mark.
    CoverButton* resources = store->categoryButton(0);
    EXPECT_TRUE(coverChild(resources, 7)->isVisible());
    EXPECT_FALSE(coverChild(resources, 17)->isVisible());

    // The day card is due again: the daily mark and the badge without its count.
    state->dayCardTaken = 0;
    GameEventBus::instance()->post(StoreRefreshEvent());
    EXPECT_TRUE(coverChild(resources, 17)->isVisible());
    EXPECT_TRUE(coverChild(resources, 3)->isVisible());
    EXPECT_FALSE(coverChild(resources, 3)->getChildByTag(5)->isVisible());

    // A category pressed opens its goods with the way back; the way back shows the categories.
    store->categoryButton(3)->getControl()->sendActionsForControlEvents(
        CCControlEventTouchUpInside);
    EXPECT_EQ(store->currentPage(), 3);
    EXPECT_TRUE(store->mBack->isVisible());
    store->mBack->getControl()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_EQ(store->currentPage(), -1);
}

TEST_F(StorePages, CardsFillTwoRowsColumnByColumnWithTheMetricsOfTheirCount) {
    // Category 0 at channel 3 without a purchase or day card: three packs and the chain.
    setLobby(2);
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->mBack->isVisible());
    ASSERT_EQ(store->countRechargeCells(), 7);
    const std::vector<int32_t> order = {11001, 11002, 11003, 10006, 10007, 10008, 10009};
    const bool wide = isWideScreen();
    const float x0 = wide ? 14 : 35, column = wide ? 254 : 282;
    for (size_t k = 0; k < order.size(); ++k) {
        CCNode* card = store->cardOf(order[k]);
        ASSERT_NE(card, nullptr) << order[k];
        EXPECT_TRUE(card->isVisible());
        EXPECT_TRUE(static_cast<CoverButton*>(card)->getControl()->isTapOnly());
        // Left edge from the container's left, top edge from its top.
        const float left =
            card->getPositionX() - card->getAnchorPoint().x * card->getContentSize().width;
        EXPECT_FLOAT_EQ(left, x0 + column * static_cast<float>(k / 2)) << k;
        const float top =
            card->getPositionY() + (1 - card->getAnchorPoint().y) * card->getContentSize().height;
        EXPECT_EQ(top < 600, true) << k;
    }
    // Row k mod 2: the second card of a column stands lower than the first.
    EXPECT_GT(store->cardOf(11001)->getPositionY(), store->cardOf(11002)->getPositionY());
    EXPECT_FLOAT_EQ(store->cardOf(11001)->getPositionY(), store->cardOf(11003)->getPositionY());
    EXPECT_GE(store->mScrollView->getContainer()->getContentSize().width, x0 + column * 4);
}

TEST_F(StorePages, TheChainShowsItsNextGoodsAndLaterOnes) {
    setLobby(2);
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(store->cardOf(10006), nullptr);
    state->record().setI32At(PlayerRecord::kShopId, 10006);
    store->showPage(0);
    EXPECT_EQ(goodsShown(store), (std::vector<int32_t>{10007, 10008, 10009, 11001, 11002, 11003}));
    EXPECT_EQ(store->countRechargeCells(), 6);
}

TEST_F(StorePages, DailyCellsAreCountedAsMadeAndTheMonthCardOfferFollows10022) {
    // Lobby 5, no month card: the day card leads, the month-card purchase needs row 10022,
    // which this table lacks; taken cells close the page.
    setLobby(5);
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->countRechargeCells(), 8);
    state->monthCardDays = 3;
    state->monthCardTaken = 1;
    EXPECT_EQ(store->countRechargeCells(), 9);
    state->monthCardUsedUp = 1;
    state->monthCardDays = 0;
    EXPECT_EQ(store->countRechargeCells(), 8);
}

TEST_F(StorePages, AnUnmetChainConditionTurnsToPage0AndMarksTheFirstPackReachingIt) {
    state->dayCardTaken = 1;
    state->record().setI32At(PlayerRecord::kRechargeTotalA, 100);
    StoreLayer* store = open(-1);
    ASSERT_NE(store, nullptr);
    GameEventBus::instance()->post(RechargeHintEvent(1, 400));
    EXPECT_EQ(store->currentPage(), 0);
    EXPECT_FALSE(store->hintPending());
    auto pulses = [&](int32_t goods) {
        auto* card = static_cast<CoverButton*>(store->cardOf(goods));
        return card->getCover()->getChildByTag(StoreLayer::kRechargeHighlightTag) != nullptr;
    };
    // 60 + 100 falls short; 300 + 100 reaches it; 1000 + 100 would too, but the hint is spent.
    EXPECT_FALSE(pulses(11001));
    EXPECT_TRUE(pulses(11002));
    EXPECT_FALSE(pulses(11003));
    store->showPage(0);
    EXPECT_FALSE(pulses(11002));

    // A cleared hint is forgotten without a turn.
    store->showPage(-1);
    GameEventBus::instance()->post(RechargeHintEvent(0, 0));
    EXPECT_EQ(store->currentPage(), -1);
}

TEST_F(StorePages, ClosingClearsTheOfferMarkAndPlacementClosesTheStore) {
    state->storeOfferMark = 1;
    StoreLayer* store = open(1);
    ASSERT_NE(store, nullptr);
    GameEventBus::instance()->post(PlaceNewBuildingEvent(2, 20002, 0));
    EXPECT_EQ(openedStore(), nullptr);
    EXPECT_EQ(state->storeOfferMark, 0);
}

TEST_F(StorePages, CountersFollowTheResources) {
    StoreLayer* store = open(-1);
    ASSERT_NE(store, nullptr);
    state->record().setI32At(PlayerRecord::kDiamonds, 42);
    GameEventBus::instance()->post(ResourceChangedEvent(3, -1, 42));
    EXPECT_STREQ(store->mDiamond->getString(), "42");
    GameEventBus::instance()->post(ResourceChangedEvent(2, 100, 0));
    EXPECT_TRUE(store->mMeatRoot->isVisible());
}

}  // namespace
