/*
 * Drives the popups that turn bag items into other items, and the hint that leads to the store for
 * one item. A test fills the bag and the meat stock, opens a popup for a source item, lets the
 * pop-in frames pass, and then reads labels, arrows and the bag before and after a tap. The
 * recipes come from the tables written in SetUp, so counts are set before a popup opens, except
 * where the refill on a change event is the point. One test puts a loopback server behind the
 * session to check the request a compose sends.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/HeroEvents.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/heroes/ConvertOneLayer.h"
#include "game/heroes/ConvertTwoLayer.h"
#include "game/heroes/GetItemConnectorLayer.h"
#include "game/heroes/ItemIcon.h"
#include "game/heroes/openItemHints.h"
#include "game/ui/CoverButton.h"
#include "game/ui/StoreLayer.h"
#include "game/ui/openPopup.h"
#include "tests/game/heroes/HeroConsoleTest.h"
#include "tests/game/ui/StoreLayouts.h"
#include "tools/loopback/LoopbackGameServer.h"

namespace {

// Reads four bytes with the lowest first, whatever the host's byte order: 0C 00 00 00 gives 12.
// The bytes are widened before the shift so that a high top byte cannot run into the sign of an
// int. Nothing checks the bounds, so callers make sure first that at + 4 is within the message.
uint32_t u32(const Bytes& message, size_t at) {
    return static_cast<uint32_t>(message[at]) | static_cast<uint32_t>(message[at + 1]) << 8 |
           static_cast<uint32_t>(message[at + 2]) << 16 |
           static_cast<uint32_t>(message[at + 3]) << 24;
}
bool isRed(const ccColor3B& c) {
    return c.r == 255 && c.g == 0 && c.b == 0;
}
// Looks the cell up by tag at the time of the call, so it finds the new cell after a refill. Gives
// null when no child has the tag or the child is no ItemIcon; the holder itself must not be null.
ItemIcon* cellIn(CCNode* holder) {
    return dynamic_cast<ItemIcon*>(holder->getChildByTag(ConvertLayer::kCellTag));
}

// The taps of the compose layouts (HeroPanelLayouts.h).
const CCPoint kCompose(80, 10);
const CCPoint kOwn(40, 10);

// Recipes: 10 of 9001 ("Ore", blue) and 300 meat make 9002 ("Blade", orange); 2 of 9003, 3 of
// the stuff 9005 and 100 meat make 9004; 1 of 9006 and 1 of 9005 make 20102, which the store
// sells. The lobby holds the meat the test gives it and no storage for more.
class ComposePopupsTest : public HeroConsoleTest {
protected:
    void SetUp() override {
        HeroConsoleTest::SetUp();
        // A row without stuff_id is a one-step recipe and opens ConvertOneLayer; 9003 and 9006
        // name a stuff and open ConvertTwoLayer.
        resources.write("config/table/ItemInfo.xml",
                        "<ItemInfo><row id='9001' compose='9002' num='10' cost='300'/>"
                        "<row id='9002'/><row id='9003' compose='9004' num='2' cost='100' "
                        "stuff_id='9005' stuff_num='3'/><row id='9004'/><row id='9005'/>"
                        "<row id='9006' compose='20102' num='1' stuff_id='9005' stuff_num='1'/>"
                        "<row id='20102'/></ItemInfo>");
        resources.write(
            "config/ItemData.xml",
            "<ItemData><row id='9001' name='Ore' color='2' item_type='2' "
            "use_type='0'/>"
            "<row id='9002' name='Blade' color='4' common_desc='Sharp'/>"
            "<row id='9003' name='Dust' color='1' use_type='0'/><row id='9004' name='Gem'/>"
            "<row id='9005' name='Glue' color='3'/><row id='9006' name='Bar' use_type='0'/>"
            "<row id='20102' name='Crown'/></ItemData>");
        // Cleared and loaded only after both tables are written, so that the rows above are the
        // ones the popups read.
        itemData->clear();
        itemData->load();
        writeLayout("layout/interface/sd.ccbi", kStoreLayout);
    }
    void TearDown() override {
        // The waiter is reached through a shared instance, so an action left in it could outlast
        // this test. The event goes out before the base class takes the fixture down.
        GameEventBus::instance()->post(ExchangeResultEvent(0));  // nothing stays parked
        HeroConsoleTest::TearDown();
    }
    // Sets the count exactly instead of adding to it: with 10 held, hold(9001, 9) removes the 10
    // and adds 9. A count of 0 or less leaves none.
    void hold(int32_t itemId, int32_t count) {
        if (const int32_t held = items->itemCount(itemId)) items->removeItem(itemId, held);
        if (count > 0) items->addItem(itemId, count);
    }
    void tap(const CCPoint& at) {
        touches->tap(1, at);
        // One frame runs so that what the tap set off has happened by the time the test looks.
        frames->step();
    }
    template <class T>
    T* openFor(int32_t source) {
        items->openCompose(source);
        frames->step(20);  // past the pop-in
        // The name is chosen from T, and a type other than ConvertOneLayer is looked up as
        // ConvertTwoLayer; a third popup class would need a name of its own here.
        return popup<T>(std::is_same<T, ConvertOneLayer>::value ? "ConvertOneLayer"
                                                                : "ConvertTwoLayer");
    }
    std::string shortText() const { return StringTable::shared().get("item_soul_not_enough"); }
};

// The meat of 1000 is well above the cost of 300, so the missing tenth ore is the one thing that
// can refuse the compose.
TEST_F(ComposePopupsTest, AShortOneStepRecipeReadsRedAndGreyAndPointsAtTheSourceWhenTapped) {
    hold(9001, 9);
    stock->setMeat(1000);
    auto* layer = openFor<ConvertOneLayer>(9001);
    ASSERT_NE(layer, nullptr);
    ItemIcon* source = cellIn(layer->left());
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(source->quantityLabel()->getString(), "9/10");
    EXPECT_TRUE(isRed(source->quantityLabel()->getColor()));
    EXPECT_TRUE(source->itemButton()->isVisible()) << "the way to the item shows while short";
    EXPECT_TRUE(source->cover()->isVisible()) << "a soul item";
    ItemIcon* target = cellIn(layer->right());
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->quantityLabel()->isVisible());
    EXPECT_STREQ(layer->rightTitleLabel()->getString(), "Blade");
    const ccColor3B orange = layer->rightTitleLabel()->getColor();
    EXPECT_EQ(orange.r, 243);
    EXPECT_EQ(orange.g, 78);
    EXPECT_STREQ(layer->bottomNoticeLabel()->getString(), "Sharp");
    EXPECT_STREQ(layer->costLabel()->getString(), "300");
    // Grey is only a look: the tap at kCompose below still arrives and brings the notices.
    EXPECT_TRUE(layer->button()->getControl()->isGrayScale());
    ASSERT_EQ(layer->arrows().size(), 1u);
    EXPECT_FALSE(layer->arrows()[0]->isVisible()) << "hidden until a compose fails";

    tap(kCompose);
    // One tap gives the same text twice, and the whole list is compared, so a single notice or a
    // third one fails too.
    EXPECT_EQ(notices->texts, (std::vector<std::string>{shortText(), shortText()}));
    EXPECT_EQ(popup<ConvertOneLayer>("ConvertOneLayer"), layer) << "it stays";
    ASSERT_EQ(layer->arrows().size(), 1u);
    // Taken from the layer after the tap instead of being kept from before it, because a refill
    // replaces the arrows.
    CCNode* arrow = layer->arrows()[0];
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(arrow->getParent(), village->uiRoot());
    EXPECT_EQ(arrow->getZOrder(), 1000000);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 135.0f);
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.5f);
    // The arrow hangs on the UI root and not on the cell, so the cell's rectangle is taken in
    // world coordinates. The arrow belongs at its top right corner: a cell at (20, 30) of 10 x 10
    // would put it at (30, 40).
    const CCRect cell = nodeWorldRect(cellIn(layer->left()));
    EXPECT_FLOAT_EQ(arrow->getPositionX(), cell.origin.x + cell.size.width);
    EXPECT_FLOAT_EQ(arrow->getPositionY(), cell.origin.y + cell.size.height);
    EXPECT_EQ(items->itemCount(9001), 9);
}

TEST_F(ComposePopupsTest, AMetRecipeComposesSendsAndClosesAsShortMeatWithoutStorageDoes) {
    LoopbackGameServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    connectGameSession(server.port());
    // The session has to be connected before the compose is tapped, or the request would have
    // nowhere to go.
    ASSERT_TRUE(server.waitForClient(5000));
    hold(9001, 10);
    stock->setMeat(200);  // short, and the lobby stores nothing more: no exchange box
    auto* layer = openFor<ConvertOneLayer>(9001);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(isRed(layer->costLabel()->getColor()));
    EXPECT_FALSE(layer->button()->getControl()->isGrayScale()) << "the counts are met";
    tap(kCompose);
    EXPECT_EQ(popup<ConvertOneLayer>("ConvertOneLayer"), nullptr)
        << "the storage notice answers the tap: closed";
    EXPECT_EQ(notices->texts, std::vector<std::string>{"build_res_lobby_storage_not_enough"})
        << "the souls are enough: no word of them";
    EXPECT_EQ(items->itemCount(9001), 10);
    EXPECT_EQ(stock->meat(), 200);
    // No action was parked to be repeated after an exchange; the tap ended with the notice.
    EXPECT_FALSE(ExchangeWaiter::instance()->holdsAction());

    // The refused tap closed the popup, so it is opened again. This time 1000 - 300 leaves 700
    // meat, and 10 - 10 ore leaves no entry in the bag at all, which is why findItem gives null.
    stock->setMeat(1000);
    layer = openFor<ConvertOneLayer>(9001);
    ASSERT_NE(layer, nullptr);
    tap(kCompose);
    EXPECT_EQ(popup<ConvertOneLayer>("ConvertOneLayer"), nullptr) << "closed";
    EXPECT_EQ(items->findItem(9001), nullptr);
    EXPECT_EQ(items->itemCount(9002), 1);
    EXPECT_EQ(stock->meat(), 700);
    // The request travels over a socket, so the test waits for it before it reads the server's
    // list.
    ASSERT_TRUE(server.waitForRequests(1, 5000));
    size_t composes = 0;
    // Counts by the name at the start of the message, since other requests may be in the list. The
    // size is tested first because u32 reads four bytes unchecked.
    for (const Bytes& sent : server.requests())
        composes += sent.size() >= 4 && u32(sent, 0) == hashName("NET_SIC_item_compose");
    EXPECT_EQ(composes, 1u) << "the refused tap sent nothing";
    const Bytes request = server.requests().back();
    // Three numbers of four bytes: the hash of the request's name, the length of the whole
    // message, 12, and the source item's id.
    ASSERT_EQ(request.size(), 12u);
    EXPECT_EQ(u32(request, 0), hashName("NET_SIC_item_compose"));
    EXPECT_EQ(u32(request, 4), 12u);
    EXPECT_EQ(u32(request, 8), 9001u);
    // The server is a local and goes at the end of this body, before TearDown runs, so the shared
    // session is closed while its peer still exists.
    SimpleNetSession::instance()->close();
}

// Nothing of 9005 is put into the bag, so its cell has to show 0 of 3 instead of staying empty.
// The source at 2 of 2 and 1000 meat are enough, which leaves the stuff as the only reason to
// refuse.
TEST_F(ComposePopupsTest, ATwoStepRecipeCountsAMissingStuffAsNoneAndBlocks) {
    hold(9003, 2);
    stock->setMeat(1000);
    auto* layer = openFor<ConvertTwoLayer>(9003);
    ASSERT_NE(layer, nullptr);
    ItemIcon* stuff = cellIn(layer->materialRoot());
    ASSERT_NE(stuff, nullptr);
    EXPECT_STREQ(stuff->quantityLabel()->getString(), "0/3");
    EXPECT_STREQ(cellIn(layer->sourceRoot())->quantityLabel()->getString(), "2/2");
    EXPECT_STREQ(layer->materialTitleLabel()->getString(), "Glue");
    EXPECT_TRUE(layer->button()->getControl()->isGrayScale());
    ASSERT_EQ(layer->arrows().size(), 1u) << "at the stuff only";
    tap(kCompose);
    EXPECT_EQ(items->itemCount(9003), 2);
    EXPECT_EQ(items->itemCount(9004), 0);
    EXPECT_TRUE(layer->arrows()[0]->isVisible());
}

TEST_F(ComposePopupsTest, ARefillOnABagChangeReplacesTheCellsAndArrows) {
    hold(9003, 1);
    auto* layer = openFor<ConvertTwoLayer>(9003);
    ASSERT_NE(layer, nullptr);
    // An arrow is made for an ingredient that is short: 1 of 2 of the source and 0 of 3 of the
    // stuff make two.
    ASSERT_EQ(layer->arrows().size(), 2u);
    for (int i = 0; i < 3; ++i) {
        items->addItem(9005, 1);
        // Posted after each single piece, so the popup refills three times; a refill that left the
        // old cell or arrow behind would show in the counts below.
        GameEventBus::instance()->post(ItemsChangedEvent());
    }
    EXPECT_EQ(layer->arrows().size(), 1u) << "the stuff is met now";
    int cells = 0;
    // Counted by type over the children, because a lookup by tag returns one match and would hide
    // a second cell.
    for (CCObject* child : *layer->materialRoot()->getChildren())
        cells += dynamic_cast<ItemIcon*>(child) != nullptr;
    EXPECT_EQ(cells, 1);
    EXPECT_STREQ(cellIn(layer->materialRoot())->quantityLabel()->getString(), "3/3");
    int onRoot = 0;
    // The arrows are children of the UI root, so they are told from its other children by their
    // z-order. The one left points at the source, still 1 of 2.
    for (CCObject* child : *village->uiRoot()->getChildren())
        onRoot += static_cast<CCNode*>(child)->getZOrder() == ConvertLayer::kArrowZ;
    EXPECT_EQ(onRoot, 1);
    layer->close();
    frames->step();
    onRoot = 0;
    for (CCObject* child : *village->uiRoot()->getChildren())
        onRoot += static_cast<CCNode*>(child)->getZOrder() == ConvertLayer::kArrowZ;
    EXPECT_EQ(onRoot, 0) << "the arrows went with the popup";
}

TEST_F(ComposePopupsTest, TheStoreWayShowsOnlyForTheSoldTargetsWhileTheRecipeIsUnmet) {
    struct Case {
        int32_t source;
        int32_t held;
        bool shown;
    };
    // 9006 makes 20102, which is sold: with none held the way shows, with one held the recipe is
    // met and it hides. 9003 is short as well, but its target 9004 is not sold.
    const Case cases[] = {{9006, 0, true}, {9006, 1, false}, {9003, 0, false}};
    // One glue meets the second half of the 9006 recipe, so there the held count of the source
    // alone decides.
    hold(9005, 1);
    for (const Case& c : cases) {
        hold(c.source, c.held);
        auto* layer = openFor<ConvertTwoLayer>(c.source);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->back()->isVisible(), c.shown) << c.source << " " << c.held;
        // Closed before the next round, so that openFor finds the popup of that round's source.
        layer->close();
    }
    hold(9006, 0);
    openFor<ConvertTwoLayer>(9006);
    tap(kOwn);
    EXPECT_EQ(popup<ConvertTwoLayer>("ConvertTwoLayer"), nullptr);
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", village->uiRoot()));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->currentPage(), 4);
}

TEST_F(ComposePopupsTest, TheGetItemHintShowsTheItemAndLeadsToTheStoreClosingTheConsole) {
    hold(9005, 2);
    ASSERT_NE(openConsole(), nullptr);
    GetItemConnectorLayer* hint = openGetItemConnectorLayer(village->uiRoot());
    ASSERT_NE(hint, nullptr);
    // The hint is given an item and no recipe, so its cell reads "2/0": two held, and 0 as the
    // needed count.
    hint->setItem(9005);
    frames->step(20);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_STREQ(hint->titleLabel()->getString(), "Glue");
    auto* cell =
        dynamic_cast<ItemIcon*>(hint->itemPad()->getChildByTag(GetItemConnectorLayer::kCellTag));
    ASSERT_NE(cell, nullptr);
    EXPECT_STREQ(cell->quantityLabel()->getString(), "2/0");
    tap(kCompose);
    EXPECT_EQ(popup<GetItemConnectorLayer>("GetItemConnectorLayer"), nullptr);
    EXPECT_EQ(findPopup("HeroConsoleLayer", village->uiRoot()), nullptr);
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", village->uiRoot()));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->currentPage(), 0);
}

}  // namespace
