/*
 * Drives the first-hero choice on top of an entered village and checks what follows: the hero in
 * HeroManager, the remembered selection, the request reaching the server and the scene then
 * running. The fixture builds the layer from a layout it writes itself, and the tests call the
 * layer's handlers directly instead of injecting touches. Whether a shared battle hub exists
 * decides between the cloud scene and staying in the village.
 */
#include "game/village/SelectHeroLayer.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/CCDirector.h"
#include "engine/core/CCUserDefault.h"
#include "game/battle/BattleSearchLayer.h"
#include "game/battle/sharedBattleHub.h"
#include "game/data/InstanceData.h"
#include "game/data/OpponentDataRequest.h"
#include "game/ui/CloudScene.h"
#include "game/ui/readWithLoaders.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "tests/game/village/VillageViewTest.h"
#include "tests/support/TouchInjector.h"

namespace {

// The first-hero choice read from a layout over the entered village; instance 1002 has a row.
class SelectHeroTest : public VillageViewTest {
protected:
    void SetUp() override {
        VillageViewTest::SetUp();
        writeLayout("layout/interface/hero.ccbi",
                    "node SelectHeroLayer {\n size contentSize 100 100 1\n"
                    " node CCNode root mJSBtn { }\n node CCNode root mDKBtn { }\n}\n");
        table.emplace();
        InstanceRow first;
        first.id = 1002;
        first.mapName = "camp";
        table->addRow(first);
        addBuilding(1, PlayerState::kLobby, 1, 10, 10);
        ASSERT_NE(enter(), nullptr);
        choice = dynamic_cast<SelectHeroLayer*>(
            readWithLoaders({{"SelectHeroLayer", SelectHeroLayerLoader::loader()}},
                            "layout/interface/hero.ccbi", nullptr, 0));
        ASSERT_NE(choice, nullptr);
        choice->retain();  // the choice takes itself off the village
        village->addChild(choice, 2);
        frames->step();
    }
    void TearDown() override {
        // TearDown runs even after a failed assertion in SetUp, so the choice may still be null
        // here.
        if (choice) choice->release();
        releaseSharedBattleHub();
        leave();
        director->replaceScene(CCScene::create());
        frames->step(2);
        table.reset();
        VillageViewTest::TearDown();
    }
    std::vector<Bytes> heroRequests() const { return server.requestsNamed("NET_SIC_create_hero"); }
    // Other requests (the hub's, the village's own) may reach the server before the hero's.
    std::vector<Bytes> waitForHeroRequests() {
        // Each pass waits for one request more than the last, so an unrelated one does not end the
        // search: if the hub's arrives first, count 1 is met, no hero request is found and count 2
        // waits for the next. A wait that fails ends the loop, and the result may then be empty.
        for (size_t count = 1; heroRequests().empty() && server.waitForRequests(count, 5000);
             ++count) {
        }
        return heroRequests();
    }

    std::optional<InstanceData> table;
    SelectHeroLayer* choice = nullptr;
};

TEST_F(SelectHeroTest, TheChoiceClaimsTouchesOnlyWhileItAndItsParentsShow) {
    EXPECT_TRUE(choice->ccTouchBegan(nullptr, nullptr));
    village->setVisible(false);
    EXPECT_FALSE(choice->ccTouchBegan(nullptr, nullptr));
    village->setVisible(true);
    choice->setVisible(false);
    EXPECT_FALSE(choice->ccTouchBegan(nullptr, nullptr));
}

TEST_F(SelectHeroTest, TheSecondHeroIsGivenSentRememberedAndLeadsIntoItsInstance) {
    // The hub has to exist before onDK, which uses it to ask for the instance.
    sharedBattleHub = BattleSearchLayer::create();
    sharedBattleHub->retain();
    choice->onDK(nullptr, 0);
    EXPECT_NE(HeroManager::instance()->findHero(2), nullptr);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("selected-hero", 0), 2);
    EXPECT_EQ(choice->getParent(), nullptr);
    EXPECT_TRUE(sharedBattleHub->request()->isBusy()) << "waiting for instance 1002";
    const std::vector<Bytes> sent = waitForHeroRequests();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 10u);
    // The hero id is 16 bits at offset 8, low byte first, and << binds tighter than |: bytes 2 and
    // 0 give 2 | (0 << 8) = 2.
    EXPECT_EQ(sent[0][8] | sent[0][9] << 8, 2);
    frames->step();
    EXPECT_NE(dynamic_cast<CloudScene*>(director->getRunningScene()), nullptr);
}

TEST_F(SelectHeroTest, WithoutAHubTheChoiceStartsNoBattle) {
    choice->onSM(nullptr, 0);
    EXPECT_NE(HeroManager::instance()->findHero(1), nullptr);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("selected-hero", 0), 1);
    EXPECT_EQ(waitForHeroRequests().size(), 1u);
    // A replaced scene starts running only at the next frame, so without this step the check below
    // would pass even if a battle had been started.
    frames->step();
    EXPECT_EQ(director->getRunningScene(), static_cast<CCScene*>(scene));
}

}  // namespace
