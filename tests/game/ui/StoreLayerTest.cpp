#include "game/ui/StoreLayer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/VillageEvents.h"
#include "game/ui/CardFliper.h"
#include "game/ui/ConsGoodsButton.h"
#include "game/ui/CoverButton.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/PromotionGoodsButton.h"
#include "game/ui/RefusalBattle.h"
#include "game/ui/ResourceStoreButton.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/StoreRewardBtn.h"
#include "tests/game/ui/StoreTest.h"

namespace {

class StorePages : public StoreTest {
protected:
    // The centre of a card's control on the screen.
    static CCPoint centreOf(CoverButton* card) {
        const CCSize& size = card->getControl()->getContentSize();
        return card->getControl()->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    }
    // Moves the store so that the screen point comes to the view's centre, which it answers:
    // the store is larger than the test's view.
    static CCPoint onScreen(StoreLayer* store, const CCPoint& point) {
        store->setPosition(store->getPosition() + (centre() - point));
        return centre();
    }
};

CCNode* coverChild(CoverButton* button, int tag) {
    return button->getCover()->getChildByTag(tag);
}

// The cells of the goods grid in the order they were placed: a goods card by its goods id, a
// daily cell as "day", "month" or "buy".
std::vector<std::string> placed(StoreLayer* store) {
    std::vector<std::string> cells;
    CCArray* children = store->scrollView()->getContainer()->getChildren();
    if (!children) return cells;
    for (CCObject* child : *children) {
        if (auto* cell = dynamic_cast<StoreRewardBtn*>(child))
            cells.push_back(cell->kind() == 0 ? "day" : cell->kind() == 1 ? "month" : "buy");
        else if (auto* card = dynamic_cast<GoodsCard*>(child))
            cells.push_back(card->isVisible() ? std::to_string(card->goodsId()) : "hidden");
    }
    return cells;
}

// Each cell's left and top edges, measured from the container's top left, are those of slot k
// of the grid.
void expectGrid(StoreLayer* store, float x0, float y0, float column, float row) {
    CCNode* container = store->scrollView()->getContainer();
    const float height = container->getContentSize().height;
    CCArray* children = container->getChildren();
    ASSERT_NE(children, nullptr);
    for (unsigned k = 0; k < children->count(); ++k) {
        auto* cell = static_cast<CCNode*>(children->objectAtIndex(k));
        const float left =
            cell->getPositionX() - cell->getAnchorPoint().x * cell->getContentSize().width;
        const float top =
            cell->getPositionY() + (1 - cell->getAnchorPoint().y) * cell->getContentSize().height;
        // The grid is laid in the view's height, which the layout gives as a share of the
        // page: a few thousandths of a point of rounding are no misplacement.
        EXPECT_NEAR(left, x0 + column * static_cast<float>(k / 2), 1e-3f) << k;
        EXPECT_NEAR(height - top, y0 + row * static_cast<float>(k % 2), 1e-3f) << k;
    }
}

TEST_F(StorePages, TheCategoryPageShowsBadgesMarksAndDisablesEmptyCategories) {
    state->buildableA = 2;
    state->buildableB = 1;
    state->dayCardTaken = 1;
    StoreLayer* store = open(-1);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->backButton()->isVisible());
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
    EXPECT_TRUE(store->backButton()->isVisible());
    store->backButton()->getControl()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_EQ(store->currentPage(), -1);
}

TEST_F(StorePages, CardsFillTwoRowsColumnByColumnWithTheMetricsOfTheirCount) {
    // Category 0 at channel 3 without a purchase or day card: three packs and the chain.
    setLobby(2);
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->backButton()->isVisible());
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
    EXPECT_GE(store->scrollView()->getContainer()->getContentSize().width, x0 + column * 4);
}

// Six cells take the metrics of a short page, seven the fixed (or the wide-screen) ones.
TEST_F(StorePages, ShortAndLongPagesTakeTheirGridMetrics) {
    setLobby(2);
    const bool wide = isWideScreen();
    struct Case {
        int32_t shopId;
        size_t cells;
    };
    for (const Case& c : {Case{10006, 6}, Case{-1, 7}}) {
        state->record().setI32At(PlayerRecord::kShopId, c.shopId);
        StoreLayer* store = open(0);
        ASSERT_NE(store, nullptr);
        ASSERT_EQ(placed(store).size(), c.cells) << c.shopId;
        const float height = store->scrollView()->getContainer()->getContentSize().height;
        SCOPED_TRACE(c.shopId);
        if (c.cells < 7) {
            const float x0 = (store->getContentSize().width - 720) / 4, y0 = (height - 440) / 3;
            expectGrid(store, x0, y0, x0 + 240, y0 + 220);
        } else if (wide) {
            const float y0 = (height - 440) / 3;
            expectGrid(store, 14, y0, 254, y0 + 220);
        } else {
            expectGrid(store, 35, 40, 282, 264);
        }
    }
}

// Gathering goods the player can get now come first, in table order, then the others: the
// armory lacks its barracks. The row that is no building keeps its slot, hidden.
TEST_F(StorePages, AvailableGoodsComeFirstInTableOrder) {
    StoreLayer* store = open(1);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(placed(store), (std::vector<std::string>{"20002", "20011", "hidden", "20009"}));
    addBuilding(40, 10, 1);
    store->showPage(1);
    EXPECT_EQ(placed(store), (std::vector<std::string>{"20002", "20009", "20011", "hidden"}));
}

// Rewards still to take lead the recharge page and taken ones close it; the month-card purchase
// follows goods 10022 from lobby 5, while no month card runs and it is not used up. The page
// lays out the cells it makes.
TEST_F(StorePages, DailyCellsLeadOrCloseThePageAndThePurchaseFollows10022) {
    std::string shop = kShopData, client = kShopDataClient;
    shop.insert(shop.find("</ShopData>"), R"(<row id="10022" type="8" type_ex="2" cost="1"/>)");
    // 10022 stands before the packs in the store's order; it is not on offer itself.
    client.insert(client.find("  <row id=\"11001\""),
                  R"(<row id="10022" shop_class="1" btn_type="0" name="c22"/>)");
    resources.write("config/table/ShopData.xml", shop);
    resources.write("config/ShopDataClient.xml", client);
    StoreData::instance()->clear();
    StoreData::instance()->load();
    const std::vector<std::string> goods = {"11001", "11002", "11003", "10006",
                                            "10007", "10008", "10009"};
    const auto page = [&](std::vector<std::string> lead, std::vector<std::string> close) {
        lead.insert(lead.end(), goods.begin(), goods.end());
        lead.insert(lead.end(), close.begin(), close.end());
        return lead;
    };
    struct Case {
        int16_t lobby;
        uint8_t dayTaken, monthTaken;
        int32_t monthDays;
        uint8_t usedUp;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {2, 0, 0, 0, 0, page({}, {})},
        {4, 0, 0, 0, 0, page({"day"}, {})},
        {5, 0, 0, 0, 0, page({"day", "buy"}, {})},
        {5, 1, 0, 0, 1, page({}, {"day"})},
        {5, 0, 1, 3, 0, page({"day"}, {"month"})},
        {5, 1, 0, 3, 0, page({"month"}, {"day"})},
    };
    for (const Case& c : cases) {
        setLobby(c.lobby);
        state->dayCardTaken = c.dayTaken;
        state->monthCardTaken = c.monthTaken;
        state->setMonthCardDays(c.monthDays);
        state->monthCardUsedUp = c.usedUp;
        StoreLayer* store = open(0);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(placed(store), c.cells) << "lobby " << c.lobby;
        EXPECT_EQ(store->countRechargeCells(), static_cast<int>(c.cells.size()));
    }
}

// The meat offer pulses while the meat box has sent the player here, and the other cards
// do not.
TEST_F(StorePages, TheMeatOfferPulsesWhileTheStoreOfferIsMarked) {
    setLobby(2);
    for (uint8_t mark : {1, 0}) {
        state->storeOfferMark = mark;
        StoreLayer* store = open(0);
        ASSERT_NE(store, nullptr);
        auto pulses = [&](int32_t goods) {
            return coverChild(static_cast<CoverButton*>(store->cardOf(goods)),
                              StoreLayer::kResourceHighlightTag) != nullptr;
        };
        EXPECT_EQ(pulses(10007), mark == 1);
        EXPECT_FALSE(pulses(10006));
        EXPECT_FALSE(pulses(11001));
    }
}

// Through the screen a press that moves 10 points buys, one that moves more presses nothing;
// the info button turns a card and a press on its back turns it back.
TEST_F(StorePages, TapsPressCardsAndDragsDoNot) {
    setLobby(2);
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    frames->step();
    AccountPlatform* platform = AccountPlatform::instance();
    auto* pack = static_cast<CoverButton*>(store->cardOf(11002));
    const CCPoint at = onScreen(store, centreOf(pack));
    for (float drag : {11.0f, 10.0f}) {
        touches->down(1, at);
        touches->moveTo(1, CCPoint(at.x + drag, at.y));
        touches->up(1, CCPoint(at.x + drag, at.y));
        frames->step();
        EXPECT_EQ(platform->purchasePending(), drag <= 10) << drag;
    }
    EXPECT_EQ(platform->productId(), 11002);
    platform->purchaseFinished();

    // The info button turns a card; a press on its back turns it back.
    addBuilding(40, 10, 1);
    store->showPage(1);
    auto* armory = card<ConsGoodsButton>(store, 20009);
    ASSERT_NE(armory, nullptr);
    static_cast<CCControlButton*>(armory->getCover()->getChildByTag(9))
        ->sendActionsForControlEvents(CCControlEventTouchUpInside);
    ASSERT_TRUE(frames->stepUntil([&] { return !armory->fliper()->isFlipping(); }));
    EXPECT_FALSE(armory->fliper()->isFrontShown());
    armory->getControl()->sendActionsForControlEvents(CCControlEventTouchUpInside);
    ASSERT_TRUE(frames->stepUntil([&] { return !armory->fliper()->isFlipping(); }));
    EXPECT_TRUE(armory->fliper()->isFrontShown());
    EXPECT_EQ(openedStore(), store);
}

// Hero, shield and promotion goods become their cards, set up with the hero type or the goods;
// a promotion of another channel's range or already bought has none.
TEST_F(StorePages, OtherGoodsBecomeTheirCards) {
    std::string shop = kShopData, client = kShopDataClient;
    shop.insert(shop.find("</ShopData>"), R"(<row id="40012" type="2" type_ex="12"/>
      <row id="50001" type="3"/><row id="12003" type="7"/><row id="12009" type="7" param1="201"/>
      <row id="12010" type="7"/>)");
    client.insert(client.find("</ShopDataClient>"), R"(<row id="40012" shop_class="4" btn_type="2"/>
      <row id="50001" shop_class="128" btn_type="3"/><row id="12003" shop_class="16" btn_type="4"/>
      <row id="12009" shop_class="16" btn_type="4"/><row id="12010" shop_class="16" btn_type="4"/>)");
    resources.write("config/table/ShopData.xml", shop);
    resources.write("config/ShopDataClient.xml", client);
    resources.write("config/HeroClient.xml", "<heroes><hero id='12' name='twelve'/></heroes>");
    resources.write("config/ItemData.xml", "<ItemData><row id='201' name='badge'/></ItemData>");
    resources.write("config/table/ItemInfo.xml", "<ItemInfo><row id='201'/></ItemInfo>");
    StoreData::instance()->clear();
    StoreData::instance()->load();
    HeroData::instance()->load();
    ItemData::instance()->load();
    state->record().setU32At(PlayerRecord::kPromotionsBought, 1u << (12010 - 12003));
    StoreLayer* store = open(2);
    ASSERT_NE(store, nullptr);
    auto* hero = dynamic_cast<HeroStoreButton*>(store->cardOf(40012));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->heroType(), 12);
    store->showPage(7);
    auto* shield = card<RefusalBattle>(store, 50001);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->goodsId(), 50001);
    EXPECT_TRUE(shield->isVisible());
    store->showPage(4);
    EXPECT_EQ(placed(store), (std::vector<std::string>{"12009"}));
    EXPECT_NE(card<PromotionGoodsButton>(store, 12009), nullptr);
    state->record().setU32At(PlayerRecord::kPromotionsBought, 0);
    HeroData::instance()->clear();
    ItemData::instance()->clear();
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
    state->setMonthCardDays(3);
    state->monthCardTaken = 1;
    EXPECT_EQ(store->countRechargeCells(), 9);
    state->monthCardUsedUp = 1;
    state->setMonthCardDays(0);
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

// A recharge makes the goods page shown again from the new totals: the first-purchase notice
// goes with the first purchase, the shop-change goods show the new total, and the page keeps
// its way back as it was.
TEST_F(StorePages, ARechargeRemakesTheShownPageFromTheNewTotals) {
    StoreLayer* store = open(0);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->firstNotice()->isVisible());
    auto total = [&] {
        auto* card = dynamic_cast<ResourceStoreButton*>(store->cardOf(10006));
        return card ? std::string(card->hNumLabel()->getString()) : std::string("no card");
    };
    EXPECT_EQ(total(), "0");
    const bool back = store->backButton()->isVisible();
    NetWriter recharge("NET_SIS_recharge", 20);
    recharge.i32At(8, 60);
    recharge.i32At(12, 6);
    const std::vector<uint8_t>& bytes = recharge.bytes();
    NetDispatcher::instance()->dispatch(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    EXPECT_FALSE(store->firstNotice()->isVisible());
    EXPECT_EQ(total(), "60");
    EXPECT_EQ(store->currentPage(), 0);
    EXPECT_EQ(store->backButton()->isVisible(), back);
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
    EXPECT_STREQ(store->diamondLabel()->getString(), "42");
    GameEventBus::instance()->post(ResourceChangedEvent(2, 100, 0));
    EXPECT_TRUE(store->meatRoot()->isVisible());
}

}  // namespace
