/*
 * Drives the give-out popup from the message that fills it to the claim that empties it. The
 * fixture writes the layouts, opens the popup under a root node and records the flags of the popup
 * events. A test then describes a parcel, has it encoded and delivered as the server's message,
 * and reads the outcome from the cells, the recorded flags, the bag or the requests the test
 * server received. The popup must be open before a message is delivered, and the claim tests need
 * a parcel delivered first.
 */
#include "game/social/AchieveHortationLayer.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/VillageEvents.h"
#include "game/social/AchieveHortationBtn.h"
#include "game/ui/openPopup.h"
#include "tests/game/social/AchievementLayouts.h"
#include "tests/game/social/RewardScreenTest.h"

namespace {

namespace al = achievement_layouts;

// Tests fill this by position, so the field order matters: {0, 0, 0, 30, {{5001, 2}}} is 30
// diamonds and two of item 5001. A flag left out stays 1, which announces a parcel; 0 announces
// none.
struct Parcel {
    uint32_t meat = 0, wood = 0, gold = 0, diamonds = 0;
    std::vector<std::pair<uint32_t, uint32_t>> items;
    uint32_t flag = 1;
};

class AchieveHortationLayerTest : public RewardScreenTest {
protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        writeLayout(AchieveHortationLayer::kLayout, al::kGiveout);
        writeLayout(AchieveHortationBtn::kLayout, al::kGiveoutCell);
        // Subscribed before the popup opens, so an event posted while it opens would be recorded
        // too.
        GameEventBus::instance()->subscribe(AchievementPopupEvent::kId, this,
                                            &AchieveHortationLayerTest::onPopup);
        popup = dynamic_cast<AchieveHortationLayer*>(
            openPopup(AchieveHortationLayer::kLayout, "AchieveHortationLayer",
                      AchieveHortationLayerLoader::loader(), nullptr, root, 1, 1, 1, 2, 0));
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        // The bus is reached through a global instance, so a subscription left behind would still
        // point at this fixture after its destruction.
        GameEventBus::instance()->unsubscribe(AchievementPopupEvent::kId, this,
                                              &AchieveHortationLayerTest::onPopup);
        RewardScreenTest::TearDown();
    }
    // The item count in the header is a separate argument, so that a test can announce more items
    // than the message carries. The size follows the real items: two of them make 32 + 2 * 8 = 48
    // bytes.
    static Bytes message(const Parcel& parcel, uint32_t countedItems) {
        NetWriter reply("NET_SIS_giveout_data",
                        32 + 8 * static_cast<uint32_t>(parcel.items.size()));
        reply.u32At(8, parcel.meat);
        reply.u32At(12, parcel.wood);
        reply.u32At(16, parcel.gold);
        reply.u32At(20, parcel.diamonds);
        reply.u32At(24, countedItems);
        reply.u32At(28, parcel.flag);
        for (size_t i = 0; i < parcel.items.size(); ++i) {
            reply.u32At(32 + 8 * i, parcel.items[i].first);
            reply.u32At(36 + 8 * i, parcel.items[i].second);
        }
        return reply.bytes();
    }
    void answer(const Parcel& parcel) {
        deliver(message(parcel, static_cast<uint32_t>(parcel.items.size())),
                "NET_SIS_giveout_data");
    }
    // The cells, top first.
    std::vector<AchieveHortationBtn*> cells() const {
        std::vector<AchieveHortationBtn*> all;
        CCArray* children = popup->list()->getContainer()->getChildren();
        if (children)
            for (CCObject* child : *children)
                all.push_back(dynamic_cast<AchieveHortationBtn*>(child));
        // Sorted by height, so the tests don't depend on the order in which the cells were added.
        std::sort(all.begin(), all.end(),
                  [](CCNode* a, CCNode* b) { return a->getPositionY() > b->getPositionY(); });
        return all;
    }
    std::vector<std::string> counts() const {
        std::vector<std::string> texts;
        for (AchieveHortationBtn* cell : cells()) texts.push_back(cell->countLabel()->getString());
        return texts;
    }
    void onPopup(const GameEvent& event) {
        // The cast holds because this handler is subscribed under that event's id alone.
        popupEvents.push_back(static_cast<const AchievementPopupEvent&>(event).flag);
    }

    AchieveHortationLayer* popup = nullptr;
    std::vector<int> popupEvents;
};

// The parcel's cells: resources first (meat, gold, wood, diamonds, whatever the message order),
// then the items in message order, each a row below the last; the list holds at least 80
// points a row.
TEST_F(AchieveHortationLayerTest, ThePopupListsTheParcel) {
    EXPECT_FALSE(popup->isVisible()) << "hidden until a parcel comes";
    struct Case {
        Parcel parcel;
        std::vector<std::string> counts;
    };
    // In the first case the zero amounts get no cell. In the second, wood 2 precedes gold 3 in the
    // message but follows it on screen. Running both on one popup also shows that a new parcel
    // replaces the old cells.
    const Case cases[] = {
        {{0, 0, 0, 30, {{5001, 2}, {5002, 1}}}, {"X30", "X2", "X1"}},
        {{1, 2, 3, 4, {}}, {"X1", "X3", "X2", "X4"}},
    };
    for (const Case& c : cases) {
        answer(c.parcel);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(counts(), c.counts);
        EXPECT_GE(popup->list()->getContentSize().height, 80.0f * c.counts.size());
        const std::vector<AchieveHortationBtn*> shown = cells();
        const float top = popup->list()->getContentSize().height;
        for (size_t row = 0; row < shown.size(); ++row) {
            // A cell is 20 points high, so upper edges at 0, 25 and 50 leave 5 points between
            // rows.
            EXPECT_FLOAT_EQ(top - shown[row]->boundingBox().getMaxY(), row * 25.0f) << row;
            EXPECT_FLOAT_EQ(shown[row]->boundingBox().getMinX(), 0);
        }
    }
    EXPECT_GE(popup->list()->getContentSize().height, 320);
    EXPECT_TRUE(popupEvents.empty());
}

// An item's cell: its frame and overlay by colour and type; an item the table lacks stays as
// laid out.
TEST_F(AchieveHortationLayerTest, ItemCellsFollowTheirRows) {
    answer({0, 0, 0, 0, {{5001, 2}, {5002, 1}, {9999, 4}}});
    const std::vector<AchieveHortationBtn*> shown = cells();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FALSE(shown[0]->cover()->isVisible()) << "a plain item";
    EXPECT_TRUE(shown[1]->cover()->isVisible()) << "a soul";
    EXPECT_EQ(std::string(shown[2]->countLabel()->getString()), "-");
}

// No parcel: nothing is shown, whatever the amounts, and the village is told; a parcel that
// does not fit its count is dropped.
TEST_F(AchieveHortationLayerTest, NoParcelShowsNothing) {
    // Every amount is filled in, so only the flag of 0 can keep the popup hidden.
    Parcel none{5, 5, 5, 5, {{5001, 1}}, 0};
    answer(none);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popupEvents, (std::vector<int>{0}));
    Parcel overcounted{0, 0, 0, 5, {{5001, 1}}, 1};
    deliver(message(overcounted, 3), "NET_SIS_giveout_data");
    // In 32 bits 32 + 8 * 0xFFFFFFFF wraps to 24, less than the 40 bytes sent, so a size check
    // done in that width would let this count through.
    deliver(message(overcounted, 0xFFFFFFFFu), "NET_SIS_giveout_data");
    EXPECT_FALSE(popup->isVisible());
    // The one event is from the flag of 0; dropped messages post none.
    EXPECT_EQ(popupEvents.size(), 1u);
}

// While the session is down the claim adds nothing and the popup stays.
TEST_F(AchieveHortationLayerTest, AClaimThatCannotGoOutKeepsTheParcel) {
    answer({0, 0, 0, 10, {{5001, 2}}});
    SimpleNetSession::instance()->close();
    popup->onClickedAchieve(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(bag->itemCount(5001), 0);
    EXPECT_EQ(findPopup("AchieveHortationLayer", root), popup);
}

// The claim adds every item (one id twice adds both), sends the 8-byte claim and closes.
TEST_F(AchieveHortationLayerTest, TheClaimAddsTheItemsOnceSent) {
    answer({0, 0, 0, 10, {{5001, 2}, {5001, 3}, {5002, 1}}});
    popup->onClickedAchieve(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(bag->itemCount(5001), 5);
    EXPECT_EQ(bag->itemCount(5002), 1);
    // Looked up by name, since the popup pointer may dangle once the claim has closed it.
    EXPECT_EQ(findPopup("AchieveHortationLayer", root), nullptr);
    ASSERT_TRUE(waitForRequests("NET_SIC_get_giveout_award", 1));
    // Eight bytes is where the first field starts in the give-out message, so the claim carries no
    // fields of its own.
    EXPECT_EQ(world.server().requestsNamed("NET_SIC_get_giveout_award").front().size(), 8u);
}

}  // namespace
