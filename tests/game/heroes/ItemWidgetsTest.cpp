/*
 * Tests the widgets that show an item and the layers a click on them leads to. The fixture writes
 * small text layouts under the paths the widgets load from, so icons, buttons and hints are built
 * by their loaders with known sizes. An item id then goes in through a widget or an open function,
 * and the test reads which popup appeared and what it shows. Bag, buildings, channel and strings
 * are shared state read on the way, so each test sets them before opening anything.
 */
#include <gtest/gtest.h>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/LotteryStore.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/heroes/ConvertOneLayer.h"
#include "game/heroes/GetItemConnectorLayer.h"
#include "game/heroes/ItemHeroSpiritLayer.h"
#include "game/heroes/ItemIcon.h"
#include "game/heroes/OpenBagNoticeLayer.h"
#include "game/heroes/openHeroSoulSource.h"
#include "game/heroes/openItemHints.h"
#include "game/heroes/openItemSource.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ItemButton.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/heroes/HeroScreensTest.h"

namespace {

// The two tagged children of a cover button, spliced into the spirit and button layouts so that
// both build it from the same nodes.
const std::string kCover =
    "  node CCControlButton { integer tag 1000 size preferedSize 10 10 0\n"
    "    spriteFrame backgroundSpriteFrame|1 \"\" \"layout/layoutpic/box.png\" }\n"
    "  node CCNode { integer tag 2000 }\n";

// The spirit hint: the item cell's holder 40 square, its search node in a holder 80 wide, first
// at x 10.
const std::string kSpiritLayout =
    "node ItemHeroSpiritLayer {\n  size contentSize 100 100 1\n"
    "  node CCNode root mHeroShow { size contentSize 40 40 0 }\n"
    "  node CCNode {\n    size contentSize 80 20 0\n"
    "    node CCNode root mBattleSearchNode { position position 10 0 0 }\n  }\n"
    "  node CCLabelBMFont root mTitle { fntFile fntFile \"fonts/box.fnt\" }\n"
    "  node CoverButton root mTakeoutAwardNode {\n" +
    kCover +
    "  }\n"
    "  node CCLabelTTF root mNotice { }\n"
    "  node CCLabelBMFont root mBattleSearch { fntFile fntFile \"fonts/box.fnt\" }\n"
    "}\n";

// The names after "root" are those under which the loader hands each node to the widget, so a
// renamed one would leave the widget without that node. Nothing here is marked hidden: an item
// button found invisible was hidden by the icon's own code.
const std::string kIconLayout =
    "node ItemIcon {\n  size contentSize 20 20 0\n"
    "  node CCSprite root mCover { }\n  node CCSprite root mBG { }\n"
    "  node CCSprite root mItemIcon { }\n  node CCNode root mPad { }\n"
    "  node CCLabelBMFont root mQuantity { fntFile fntFile \"fonts/box.fnt\" }\n"
    "  node CCControlButton root mSpirit { size preferedSize 10 10 0 }\n"
    "  node CCControlButton root mItemBtn { size preferedSize 10 10 0 }\n"
    "  node CCLabelTTF root mItemBtnTitle { }\n"
    "}\n";

// Spark and slash are plain visible nodes in this layout, so the test that finds them hidden is
// checking the button's own start state.
const std::string kButtonLayout = "node ItemButton {\n  size contentSize 20 20 0\n" + kCover +
                                  "  node CCNode root mSpark { }\n"
                                  "  node CCNode root mSlash { }\n"
                                  "}\n";

// Adds the layouts and loaders that the item widgets need to the hero screens fixture, and undoes
// the shared settings afterwards.
class ItemWidgetsTest : public HeroScreensTest {
protected:
    void SetUp() override {
        HeroScreensTest::SetUp();
        // The cover nodes name this image as their background, so it must exist before a layout is
        // read.
        writeImage("layout/layoutpic/box.png", 4, 4, kWhite);
        writeLayout("layout/interface/composeclew_03.ccbi", kSpiritLayout);
        writeLayout("layout/common/item_icon.ccbi", kIconLayout);
        writeLayout("layout/common/item_button.ccbi", kButtonLayout);
    }

    // The channel id and the string table belong to singletons and would carry over into the next
    // test, so both are reset before the base takes down the rest.
    void TearDown() override {
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        StringTable::shared().clear();
        HeroScreensTest::TearDown();
    }

    // Builds one widget from its layout, with the cover button's loader for nested nodes. A root
    // of another class makes the cast give null, which the caller asserts on. A good one is added
    // to the UI root, which retains it and makes it part of the scene.
    template <class T, class Loader>
    T* read(const char* path, const char* className) {
        auto* node = dynamic_cast<T*>(readWithLoaders(
            {{className, Loader::loader()}, {"CoverButton", CoverButtonLoader::loader()}}, path,
            nullptr, 0));
        if (node) village->uiRoot()->addChild(node);
        return node;
    }

    // Looks the hint up anew on each call and gives null once it is closed, so the tests use it
    // both to reach the hint and to prove it gone.
    ItemHeroSpiritLayer* spiritHint() const {
        return popup<ItemHeroSpiritLayer>("ItemHeroSpiritLayer");
    }
};

TEST_F(ItemWidgetsTest, TheIconCountIsRedWhileShortAndHidesWithItsPad) {
    auto* icon = read<ItemIcon, ItemIconLoader>("layout/common/item_icon.ccbi", "ItemIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->itemButton()->isVisible()) << "the button is hidden once loaded";
    EXPECT_FALSE(icon->itemButtonLabel()->isVisible());
    struct Case {
        int held, needed;
        bool visible;
        const char* text;
        ccColor3B colour;
    };
    const Case cases[] = {
        {3, 5, true, "3/5", ccc3(255, 0, 0)},
        {5, 5, true, "5/5", ccc3(255, 255, 255)},
        {6, 5, true, "6/5", ccc3(255, 255, 255)},
        {5, 5, false, "5/5", ccc3(255, 255, 255)},
    };
    for (const Case& c : cases) {
        // Only held below needed counts as short: 3 of 5 is red, 5 of 5 is white. A surplus is
        // shown as it is, "6/5", not cut to the number needed. The last row shows that the text is
        // still written when label and pad are hidden.
        icon->setCount(c.held, c.needed, c.visible);
        EXPECT_STREQ(icon->quantityLabel()->getString(), c.text);
        const ccColor3B colour = icon->quantityLabel()->getColor();
        EXPECT_EQ(colour.r, c.colour.r) << c.text;
        // Red and white share a full red channel, so this green check, 0 against 255, is the one
        // that tells them apart.
        EXPECT_EQ(colour.g, c.colour.g) << c.text;
        EXPECT_EQ(icon->quantityLabel()->isVisible(), c.visible);
        EXPECT_EQ(icon->pad()->isVisible(), c.visible);
    }
}

TEST_F(ItemWidgetsTest, ALockedItemsBagButtonOnlySaysSo) {
    auto* button =
        read<ItemButton, ItemButtonLoader>("layout/common/item_button.ccbi", "ItemButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->spark()->isVisible());
    EXPECT_FALSE(button->slash()->isVisible());
    // Counted after the button itself was added, so any rise comes from a layer that the click
    // opened.
    const unsigned int before = village->uiRoot()->getChildrenCount();
    button->setItem(8103, 0);
    button->onClickedspiritpack(nullptr, 0);
    EXPECT_EQ(notices->texts.size(), 1u);
    EXPECT_EQ(village->uiRoot()->getChildrenCount(), before) << "nothing opened";

    button->setItem(7002, 0);  // a soul that 7001 composes into
    button->onClickedspiritpack(nullptr, 0);
    ASSERT_NE(popup<ConvertOneLayer>("ConvertOneLayer"), nullptr);
    // The layer is about 7001, the item to compose from, and not about 7002, which the button
    // holds.
    EXPECT_EQ(popup<ConvertOneLayer>("ConvertOneLayer")->itemId(), 7001);
}

TEST_F(ItemWidgetsTest, TheSpiritOfHero14HidesTheDrawPrizeAndCentresTheSearch) {
    auto* icon = read<ItemIcon, ItemIconLoader>("layout/common/item_icon.ccbi", "ItemIcon");
    ASSERT_NE(icon, nullptr);
    icon->setItemId(8014);
    icon->onClickedHeroSpiritInfo(nullptr, 0);
    ItemHeroSpiritLayer* hint = spiritHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->itemId(), 8014);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_STREQ(hint->titleLabel()->getString(), "Spirit");
    EXPECT_FALSE(hint->drawPrizeNode()->isVisible());
    // The search node moves to the middle of its holder, 80 / 2 = 40, since it is alone once the
    // draw prize is hidden.
    EXPECT_FLOAT_EQ(hint->searchNode()->getPositionX(), 40.0f);

    // The first hint is closed before the second opens, so the lookups below can find only the new
    // one.
    hint->close();
    icon->setItemId(8020);  // another hero's spirit keeps both
    icon->onClickedHeroSpiritInfo(nullptr, 0);
    ASSERT_NE(spiritHint(), nullptr);
    EXPECT_TRUE(spiritHint()->drawPrizeNode()->isVisible());
    // 10 is the place the layout gives the node, so for this hero it was not moved.
    EXPECT_FLOAT_EQ(spiritHint()->searchNode()->getPositionX(), 10.0f);
}

// The spirit hint shows the item's cell in the middle of its holder, held (from the bag) against
// the item's number; a later fill puts its cell in place of the first. The hero shop's soul
// source counts against what the purchase needs.
TEST_F(ItemWidgetsTest, TheSpiritHintShowsTheItemsCellHeldAgainstItsNumber) {
    // Two are put in the bag, which gives the 2 in "2/3" here and in "2/10" for the soul source
    // below.
    ItemManager::instance()->addItem(8014, 2);
    // Wants exactly one child in the holder, so an old cell left beside a new one gives null just
    // as a missing hint or an untagged cell does.
    const auto cellOf = [this]() -> ItemIcon* {
        ItemHeroSpiritLayer* hint = spiritHint();
        if (hint == nullptr || hint->itemPad()->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<ItemIcon*>(
            hint->itemPad()->getChildByTag(ItemHeroSpiritLayer::kCellTag));
    };
    struct Case {
        int32_t item;
        const char* count;
    };
    // 8014 has 2 held against its number 3. 8020 has none held and a number of 0, which is still
    // written out as "0/0".
    const Case cases[] = {{8014, "2/3"}, {8020, "0/0"}};
    for (const Case& c : cases) {
        // The hint is not closed between the rows, so the second item arrives while the first is
        // still on screen.
        openItemSource(c.item);
        ItemIcon* cell = cellOf();
        ASSERT_NE(cell, nullptr) << c.item;
        EXPECT_EQ(cell->itemId(), c.item);
        EXPECT_STREQ(cell->quantityLabel()->getString(), c.count) << c.item;
        // The holder is 40 square, so its middle is at 20 on both axes.
        EXPECT_FLOAT_EQ(cell->getPositionX(), 20.0f);
        EXPECT_FLOAT_EQ(cell->getPositionY(), 20.0f);
    }
    // The purchase's 10 takes the place of the item's own number 3, while the held count still
    // comes from the bag.
    ASSERT_TRUE(openHeroSoulSource(8014, 10));
    ItemIcon* cell = cellOf();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->itemId(), 8014);
    EXPECT_STREQ(cell->quantityLabel()->getString(), "2/10");
    EXPECT_STREQ(spiritHint()->titleLabel()->getString(), "Spirit");
}

// The hint's search button says what it leads to: the battle search from the bag, the compose
// from the hero store.
TEST_F(ItemWidgetsTest, TheStoresSoulSourceCaptionsItsSearchButtonWithTheCompose) {
    // The index names the file "hints", and the table is cleared and loaded again before any hint
    // opens, as the captions come from it. The two captions differ, so a mix-up of the two ways in
    // would show.
    resources.write("config/string/_index.xml", "<files><file name=\"hints\"/></files>");
    resources.write("config/string/hints.xml",
                    "<strings><string name=\"battle_search_battle_btn_yq\" value=\"Raid\"/>"
                    "<string name=\"compose_name\" value=\"Compose\"/></strings>");
    StringTable::shared().clear();
    ASSERT_TRUE(StringTable::shared().load());
    openItemSource(8014);
    ASSERT_NE(spiritHint(), nullptr);
    EXPECT_STREQ(spiritHint()->searchLabel()->getString(), "Raid");
    spiritHint()->close();
    ASSERT_TRUE(openHeroSoulSource(8014, 10));
    EXPECT_STREQ(spiritHint()->searchLabel()->getString(), "Compose");
}

TEST_F(ItemWidgetsTest, TheSpiritHintTellsTheChannelsTextAndGreysTheDrawPrizeWithoutAKing) {
    struct Case {
        int32_t channel;
        int32_t item;
        int16_t kingLevel;  // 0 no king
        const char* notice;
        bool grey;
    };
    const Case cases[] = {
        {0, 8014, 0, "From raids", true},  // an empty replacement: the description
        {0, 8020, 1, "From the shop", true},
        {5, 8020, 2, "From raids", false},
    };
    for (const Case& c : cases) {
        // Buildings are cleared on each row, so a king from an earlier row can't lift the grey of
        // a later one.
        player->buildings().clear();
        if (c.kingLevel > 0) addKing(c.kingLevel);
        // The channel is set before the hint opens, as it decides the text: item 8020 reads "From
        // the shop" on channel 0 and "From raids" on channel 5.
        AccountPlatform::instance()->setChannelId(c.channel);
        ItemHeroSpiritLayer* hint = nullptr;
        openItemSource(c.item);
        hint = spiritHint();
        ASSERT_NE(hint, nullptr);
        EXPECT_STREQ(hint->noticeLabel()->getString(), c.notice) << c.channel << " " << c.item;
        // A king at level 1 greys the button just as no king does; level 2 lifts it.
        EXPECT_EQ(hint->drawPrizeNode()->getControl()->isGrayScale(), c.grey) << c.kingLevel;
        hint->close();
    }
}

TEST_F(ItemWidgetsTest, TheDrawPrizeWithoutAGrownKingClosesTheHintAndAsksForIt) {
    for (int16_t kingLevel : {0, 1}) {
        player->buildings().clear();
        if (kingLevel > 0) addKing(kingLevel);
        notices->texts.clear();
        openItemSource(8020);
        ASSERT_NE(spiritHint(), nullptr);
        // The handler runs although the button is grey. It must close the hint and leave exactly
        // one notice, which comparing the whole list proves.
        spiritHint()->onClickedDrawPrize(nullptr, 0);
        EXPECT_EQ(spiritHint(), nullptr) << kingLevel;
        EXPECT_EQ(notices->texts, std::vector<std::string>{"need_ft"}) << kingLevel;
    }
}

// The draw prize leads to a lottery by the lobby level and the item's colour, the shop's hint to
// the hero lottery.
TEST_F(ItemWidgetsTest, TheDrawPrizeOpensTheLotteryOfTheItemsColourAndTheLobbyLevel) {
    LotteryStore lottery;
    std::string opened;
    LotteryStore::Screens screens;
    screens.openDice = [&opened] { opened += "dice"; };
    screens.openHero = [&opened] { opened += "hero"; };
    screens.openResource = [&opened] { opened += "resource"; };
    lottery.setScreens(std::move(screens));
    struct Case {
        int16_t lobbyLevel;
        int32_t item;  // 8020 colour 1, 8014 colour 2, 8103 colour 3, 8104 colour 4
        bool shopMode;
        const char* lottery;
    };
    // Below level 5 the colour doesn't choose between lotteries: these rows give the resource one
    // or none. At level 5 colour 1 leads to hero, 2 to resource, 3 to dice and 4 to none. Shop
    // mode overrides this: 8103 at level 3 gives hero where the bag's hint gives resource.
    const Case cases[] = {
        {3, 8103, false, "resource"}, {4, 8020, false, "resource"}, {4, 8014, false, "resource"},
        {4, 8103, false, ""},         {5, 8020, false, "hero"},     {5, 8014, false, "resource"},
        {5, 8103, false, "dice"},     {5, 8104, false, ""},         {3, 8103, true, "hero"},
    };
    // A king at level 2 passes the check from the test before; without it each click would only
    // ask for the king and no lottery would open.
    addKing(2);
    for (const Case& c : cases) {
        s_building_info lobby;
        lobby.id = 1;
        lobby.kind = PlayerState::kLobby;
        lobby.level = c.lobbyLevel;
        player->buildings()[1] = lobby;
        // The lobby is found through its id, so lobbyId must name the entry just written.
        player->lobbyId = 1;
        opened.clear();
        // Opened directly rather than through openItemSource(), so that the row can set shopMode
        // itself before the click.
        ItemHeroSpiritLayer* hint = openItemHeroSpiritLayer(village->uiRoot());
        ASSERT_NE(hint, nullptr);
        hint->setItem(c.item);
        hint->shopMode = c.shopMode;
        hint->onClickedDrawPrize(nullptr, 0);
        EXPECT_EQ(opened, c.lottery) << c.lobbyLevel << " " << c.item << " " << c.shopMode;
        // The hint closes even on the rows where no lottery opens.
        EXPECT_EQ(spiritHint(), nullptr);
    }
}

TEST_F(ItemWidgetsTest, ASoulLeadsToItsHintOrToTheComposeOfItsSource) {
    CCLayer* root = village->uiRoot();
    const unsigned int before = root->getChildrenCount();
    // An item with no source must leave the screen untouched, so the child count is compared and
    // not just one popup's absence.
    openItemSource(8300);  // nothing composes into it
    EXPECT_EQ(root->getChildrenCount(), before);

    openItemSource(8201);
    auto* hint = popup<GetItemConnectorLayer>("GetItemConnectorLayer");
    ASSERT_NE(hint, nullptr);
    // The hint is about the soul that was asked for, 8201 itself.
    EXPECT_EQ(hint->itemId(), 8201);
}

TEST_F(ItemWidgetsTest, TheBagNoticeForgetsItsItemOnCloseAndKeepsItOnOpeningTheBag) {
    // The notice's item is kept in the hero manager, so it is set there before the notice opens.
    heroes->noticeItem = 7002;
    OpenBagNoticeLayer* notice = OpenBagNoticeLayer::open();
    ASSERT_NE(notice, nullptr);
    notice->onOpenBag(nullptr, 0);
    // Opening the bag must not clear the item, and the compose layer takes the place of the
    // notice.
    EXPECT_EQ(heroes->noticeItem, 7002);
    ASSERT_NE(popup<ConvertOneLayer>("ConvertOneLayer"), nullptr);
    EXPECT_EQ(popup<OpenBagNoticeLayer>("OpenBagNoticeLayer"), nullptr);

    notice = OpenBagNoticeLayer::open();
    ASSERT_NE(notice, nullptr);
    notice->onClose(nullptr, 0);
    // Closing puts the item back to 0. It was still 7002 until then, as opening the bag had kept
    // it.
    EXPECT_EQ(heroes->noticeItem, 0);
    EXPECT_EQ(popup<OpenBagNoticeLayer>("OpenBagNoticeLayer"), nullptr);
}

}  // namespace
