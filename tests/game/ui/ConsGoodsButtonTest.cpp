/*
 * Checks the store cards that sell buildings: when they turn grey, what price, count or reason
 * they show, and what a press on them posts. A test sets the village state, opens a store page,
 * looks a card up by its goods id and reads its labels; a press then ends up either in the
 * collected notices or in the collected placements. After a change of state, the page is shown
 * again or an event is posted before the card's look is read.
 */
#include "game/ui/ConsGoodsButton.h"

#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/foundation/VillageEvents.h"
#include "game/ui/CardFliper.h"
#include "tests/game/ui/StoreTest.h"

namespace {

class BuildingGoods : public StoreTest {
protected:
    // The action goes straight to the control, so a test needs neither a touch position nor a card
    // scrolled into view.
    static void press(ConsGoodsButton* card) {
        card->getControl()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    }
    // Both lists keep growing through a test, so later checks read the last entry or compare sizes
    // instead of expecting a fresh list.
    Posted<NoticeTextEvent> notices;
    Posted<PlaceNewBuildingEvent> placed;
};

TEST_F(BuildingGoods, AnArmoryWithoutBarracksShowsAndRefusesTheSameText) {
    StoreLayer* store = open(1);
    ASSERT_NE(store, nullptr);
    auto* armory = card<ConsGoodsButton>(store, 20009);
    ASSERT_NE(armory, nullptr);
    EXPECT_TRUE(armory->isGray());
    // The reason takes the place of the price: one label is visible exactly when the other is not.
    EXPECT_TRUE(armory->needLobbyLabel()->isVisible());
    EXPECT_FALSE(armory->costLabel()->isVisible());
    press(armory);
    ASSERT_EQ(notices.list.size(), 1u);
    EXPECT_EQ(notices.list[0].key, text("you_have_no_yingdi"));
    EXPECT_TRUE(placed.list.empty());
}

TEST_F(BuildingGoods, ACountAtTheLimitNamesTheLobbyAllowingMoreOrTheTop) {
    setLobby(1);
    // The arguments start with the building's id and its kind. One gold mine, kind 2, uses up the
    // single one that lobby 1 allows, hence 1/1 below.
    addBuilding(20, 2, 1);
    StoreLayer* store = open(1);
    ASSERT_NE(store, nullptr);
    auto* gold = card<ConsGoodsButton>(store, 20002);
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->isGray());
    // The number stands between two string halves. It is 3 because lobby 3 is the next level that
    // allows another mine, as the 1/2 at the end of this test shows.
    EXPECT_EQ(gold->needLobbyLabel()->getString(),
              text("build_upgrade_reachmax1") + "3" + text("build_upgrade_reachmax2"));
    EXPECT_STREQ(gold->limitLabel()->getString(), "1/1");
    // A line wider than the card wraps inside it.
    EXPECT_GT(gold->needLobbyLabel()->getDimensions().width, 0) << "the long line wraps";
    EXPECT_LE(gold->needLobbyLabel()->getContentSize().width,
              gold->needLobbyLabel()->getParent()->getContentSize().width);
    press(gold);
    // The notice uses a different string from the line on the card, so the two are checked apart.
    EXPECT_EQ(notices.list.back().key, text("build_goods_lobby_limit"));

    // At lobby 3 the two allowed stand: the top limit.
    setLobby(3);
    addBuilding(21, 2, 1);
    store->showPage(1);
    // The card is looked up again, as a pointer taken before the page was shown may no longer be
    // the card on it.
    gold = card<ConsGoodsButton>(store, 20002);
    EXPECT_STREQ(gold->needLobbyLabel()->getString(), text("build_goods_num_limit").c_str());

    // A lobby upgrade re-checks: one mine of two allowed again after the second goes.
    state->buildings().erase(21);
    // The page is not shown again here, so the card already held has to update itself when the
    // event arrives.
    GameEventBus::instance()->post(BuildingUpgradedEvent(1, 0));
    EXPECT_FALSE(gold->isGray());
    EXPECT_STREQ(gold->limitLabel()->getString(), "1/2");
}

TEST_F(BuildingGoods, TheFirstWorkshopCosts2000AndLaterOnesAreLimited) {
    StoreLayer* store = open(1);
    ASSERT_NE(store, nullptr);
    auto* workshop = card<ConsGoodsButton>(store, 20011);
    ASSERT_NE(workshop, nullptr);
    EXPECT_STREQ(workshop->costLabel()->getString(), "2000");
    // Lacking the diamonds only colours the price; it does not grey the card.
    EXPECT_FALSE(workshop->isGray());
    // Red while the diamonds fall short, white once they do not.
    EXPECT_EQ(workshop->costLabel()->getColor().g, 0);
    state->record().setI32At(PlayerRecord::kDiamonds, 2000);
    // Exactly 2000 diamonds for a price of 2000 are enough. The event follows the write to the
    // record so that the open card looks at the new amount.
    GameEventBus::instance()->post(ResourceChangedEvent(3, -1, 2000));
    EXPECT_EQ(workshop->costLabel()->getColor().g, 255);

    // The purchase count alone brings in the limit; the test has added no workshop building at
    // this point.
    state->record().setU32At(PlayerRecord::kWorkshopsBought, 1);
    store->showPage(1);
    workshop = card<ConsGoodsButton>(store, 20011);
    EXPECT_TRUE(workshop->isGray());
    EXPECT_FALSE(workshop->costLabel()->isVisible());
    press(workshop);
    EXPECT_EQ(notices.list.back().key, text("limit_num_build_goods_work"));
    // At the top count a press does nothing.
    for (uint32_t id : {30u, 31u, 32u}) addBuilding(id, 11, 1);
    // The refusal from the press above is still listed, so silence shows as an unchanged size, not
    // as an empty list.
    const size_t before = notices.list.size();
    press(workshop);
    EXPECT_EQ(notices.list.size(), before);
}

TEST_F(BuildingGoods, RowsWithoutABuildingKeepTheirSlotHiddenAndUnknownKindsGiveNoCard) {
    StoreLayer* store = open(1);
    ASSERT_NE(store, nullptr);
    // Goods of an unknown kind are left out altogether, while the row below gets a card that is
    // merely invisible and still counts among the four.
    EXPECT_EQ(store->cardOf(20077), nullptr);
    auto* other = card<ConsGoodsButton>(store, 20005);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isVisible());
    // Four cards: the gold mine, the armory, the workshop and the hidden one.
    EXPECT_EQ(store->cards().size(), 4u);
}

TEST_F(BuildingGoods, APassingPressStartsThePlacementAndClosesTheStore) {
    // A building of kind 10 is the barracks the armory asks for; without one the same card is
    // grey.
    addBuilding(40, 10, 1);
    StoreLayer* store = open(1);
    ASSERT_NE(store, nullptr);
    // Available goods come first: the armory beside its barracks stands before nothing else.
    auto* armory = card<ConsGoodsButton>(store, 20009);
    ASSERT_NE(armory, nullptr);
    EXPECT_FALSE(armory->isGray());

    // The info button turns the card; a press on its back turns it back and buys nothing.
    armory->fliper()->flip();
    // The turn takes several frames, so the side is read only once it has finished.
    frames->stepUntil([&] { return !armory->fliper()->isFlipping(); });
    EXPECT_FALSE(armory->fliper()->isFrontShown());
    press(armory);
    EXPECT_TRUE(placed.list.empty());
    frames->stepUntil([&] { return !armory->fliper()->isFlipping(); });
    EXPECT_TRUE(armory->fliper()->isFrontShown());

    press(armory);
    ASSERT_EQ(placed.list.size(), 1u);
    EXPECT_EQ(placed.list[0].kind, 9);
    EXPECT_EQ(placed.list[0].goodsId, 20009);
    EXPECT_EQ(placed.list[0].variant, 0);
    // The store is gone as soon as the press returns, with no frame stepped in between.
    EXPECT_EQ(openedStore(), nullptr);
}

TEST_F(BuildingGoods, AVariantOrnamentCountsOnlyItsVariant) {
    // The last argument is the variant. This ornament is of kind 102 but variant 4, while the
    // goods sell variant 3, so the card still counts 0 of 1.
    addBuilding(50, 102, 1, 4);
    StoreLayer* store = open(5);
    ASSERT_NE(store, nullptr);
    auto* flag = card<ConsGoodsButton>(store, 30001);
    ASSERT_NE(flag, nullptr);
    EXPECT_STREQ(flag->limitLabel()->getString(), "0/1");
    press(flag);
    ASSERT_EQ(placed.list.size(), 1u);
    EXPECT_EQ(placed.list[0].variant, 3);

    // The same kind in variant 3 does count and fills the limit of 1, so the card turns grey and a
    // press is refused.
    addBuilding(51, 102, 1, 3);
    store = open(5);
    ASSERT_NE(store, nullptr);
    flag = card<ConsGoodsButton>(store, 30001);
    EXPECT_TRUE(flag->isGray());
    EXPECT_STREQ(flag->needLobbyLabel()->getString(), text("build_goods_num_limit").c_str());
    press(flag);
    EXPECT_EQ(notices.list.back().key, text("build_goods_num_limit"));
}

}  // namespace
