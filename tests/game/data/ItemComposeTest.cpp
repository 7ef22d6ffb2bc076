/*
 * Composes items in a village with known recipes and follows what each attempt does to the bag,
 * the meat, the notices and the requests the server receives. compose gives 0 when the source or
 * the stuff is short, and 1 when the attempt was answered, which includes a parked compose and the
 * storage notice. A compose short of meat waits in ExchangeWaiter and runs when an
 * ExchangeResultEvent reports success. That waiter outlives a test, so the fixture empties it at
 * the end.
 */
#include <gtest/gtest.h>

#include "game/data/HeroEvents.h"
#include "game/data/ItemManager.h"
#include "game/foundation/ExchangeWaiter.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "tests/game/data/HeroVillage.h"
#include "tests/support/WaitUntil.h"

namespace {

using Lines = std::vector<std::string>;

// Recipes of tests/fixtures/heroes: 10 of 7001 and 300 meat make 7002; 2 of 7003, 2 of the
// stuff 7005 and 100 meat make 7004; 1 of 7020 and 9000 meat (more than the storages hold)
// make 7002. The lobby holds 1000 meat of 5000; the exchange box records what it was asked.
class ItemComposeTest : public HeroVillage {
protected:
    void SetUp() override {
        HeroVillage::SetUp();
        ExchangeWaiter::instance()->setBoxOpener([this](const ExchangeRequest& r) { box = r; });
    }
    void TearDown() override {
        GameEventBus::instance()->post(ExchangeResultEvent(0));  // nothing stays parked
        // The opener holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed.
        ExchangeWaiter::instance()->setBoxOpener(nullptr);
        HeroVillage::TearDown();
    }
    void setMeat(uint32_t meat) {
        // The meat lies in the lobby, building 1, and the total is worked out from the buildings,
        // so it has to be recomputed after the change.
        state->findBuilding(1)->meat = meat;
        resources->recomputeMeat();
    }
    // The compose request's source, checking its id and size.
    uint32_t composed(const Bytes& request) {
        EXPECT_EQ(fields(request).first, idOf("NET_SIC_item_compose"));
        EXPECT_EQ(request.size(), 12u);
        return fields(request).second.at(0);
    }
    static std::string shortNotice() { return "Notice Too few souls 0"; }

    ExchangeRequest box;
};

TEST_F(ItemComposeTest, AOneStepComposePaysTakesAddsAndSendsOnlyWhenTheCountIsMet) {
    mark();
    // An item that is not held at all fails silently; nine of the ten needed also give 0 but show
    // the notice.
    EXPECT_EQ(items->compose(7001), 0) << "not held";
    EXPECT_TRUE(events.named("Notice").empty());
    items->addItem(7001, 9);
    EXPECT_FALSE(items->canCompose(7001));
    EXPECT_EQ(items->compose(7001), 0);
    EXPECT_EQ(events.named("Notice"), Lines{shortNotice()});
    EXPECT_EQ(items->itemCount(7001), 9);

    items->addItem(7001, 1);
    EXPECT_TRUE(items->canCompose(7001));
    EXPECT_EQ(items->compose(7001), 1);
    EXPECT_EQ(items->findItem(7001), nullptr) << "exactly the count was held";
    EXPECT_EQ(items->itemCount(7002), 1);
    // 1000 less the recipe's 300.
    EXPECT_EQ(resources->meat(), 700);
    EXPECT_EQ(events.named("ItemsChanged").size(), 1u);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(composed(requests[0]), 7001u);
}

TEST_F(ItemComposeTest, ATwoStepComposeCountsAMissingStuffAsNoneAndTakesBoth) {
    items->addItem(7003, 3);
    EXPECT_FALSE(items->canCompose(7003)) << "no stuff held";
    EXPECT_EQ(items->compose(7003), 0);
    EXPECT_EQ(events.named("Notice"), Lines{shortNotice()});
    items->addItem(7005, 2);
    mark();
    EXPECT_EQ(items->compose(7003), 1);
    // Three held less two taken leaves one, while both of the stuff are used up and its entry is
    // gone. The meat goes from 1000 to 900.
    EXPECT_EQ(items->itemCount(7003), 1);
    EXPECT_EQ(items->findItem(7005), nullptr);
    EXPECT_EQ(items->itemCount(7004), 1);
    EXPECT_EQ(resources->meat(), 900);
    const std::vector<Bytes> requests = sent(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(composed(requests[0]), 7003u);
}

TEST_F(ItemComposeTest, MeatShortParksTheComposeBehindTheExchangeOrLeavesItToTheStorageNotice) {
    for (int32_t source : {7001, 7003}) {
        items->addItem(source, 10);
        items->addItem(7005, 2);
        // 50 is below both costs, 300 and 100, but the storages could hold either, so the missing
        // meat can be bought.
        setMeat(50);
        EXPECT_EQ(items->compose(source), 1) << source << ": parked";
        EXPECT_TRUE(ExchangeWaiter::instance()->holdsAction());
        EXPECT_EQ(box.resourceType, 2);
        EXPECT_EQ(box.titleKey, "notice");
        EXPECT_EQ(items->itemCount(source), 10) << "nothing taken yet";

        setMeat(1000);  // the exchange bought the meat
        mark();
        // The parked compose runs inside this post and pays then, which is why the meat had to be
        // raised first.
        GameEventBus::instance()->post(ExchangeResultEvent(1));
        const std::vector<Bytes> requests = sent(1);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(composed(requests[0]), static_cast<uint32_t>(source));
    }

    // The storages cannot hold the cost: the storage notice alone, no box, nothing taken, paid
    // or sent, and 1, for the compose was answered (its popup closes).
    items->addItem(7020, 1);
    setMeat(1000);
    // The composes in the loop left events behind, and the checks below expect the storage notice
    // alone.
    events.clear();
    mark();
    EXPECT_EQ(items->compose(7020), 1);
    EXPECT_EQ(events.named("Notice"), Lines{"Notice build_res_lobby_storage_not_enough 0"});
    EXPECT_FALSE(ExchangeWaiter::instance()->holdsAction());
    EXPECT_EQ(items->itemCount(7020), 1);
    EXPECT_EQ(resources->meat(), 1000);
    EXPECT_TRUE(events.named("ItemsChanged").empty());
    expectNothingSent();
}

TEST_F(ItemComposeTest, AComposeTheSessionCannotSendAsksForAResync) {
    items->addItem(7001, 10);
    server.dropClient();
    ASSERT_TRUE(waitUntil([] { return !SimpleNetSession::instance()->client().isConnected(); }));
    // Gives the session a frame after the connection is lost, before the compose tries to send.
    frames->step();
    EXPECT_EQ(items->compose(7001), 1);
    EXPECT_EQ(items->itemCount(7002), 1) << "the bag changes at once";
    EXPECT_TRUE(state->resyncPending()) << "and the next synchronisation brings the server's";
}

}  // namespace
