// The tips over the village's objects, on the real village layer: where each stands, what its
// bar and label show frame after frame, and how their maps keep their nodes.
#include <gtest/gtest.h>

#include "engine/CCNode.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/sim/cc_unit.h"
#include "game/ui/UIHelpers.h"
#include "game/village/CreationTips.h"
#include "game/village/GameView.h"
#include "game/village/TipsManager.h"
#include "game/world/SceneView.h"
#include "tests/game/village/TipsTest.h"

using cc_engine::cc_point;
using cc_engine::cc_unit;

namespace {

// Adds two checks to the fixture village: which frame a sprite displays and where a tip stands
// over its unit. The tests prepare the state first, then enter the village, show tips and step a
// frame before looking at them.
class TipsManagerTest : public TipsTest {
protected:
    static bool shows(CCNode* node, const char* frame) {
        // A null node or one that is not a sprite gives false, so a missing child fails the
        // expectation instead of crashing.
        auto* sprite = dynamic_cast<CCSprite*>(node);
        return sprite &&
               sprite->isFrameDisplayed(
                   CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
    }
    // The node stands offset simulation units above the unit on both axes, over its depth.
    void expectOver(CCNode* node, const cc_unit* unit, int offset) const {
        ASSERT_NE(unit, nullptr);
        SceneView* view = gameView->sceneView();
        // The offset is added in simulation units before the mapping to the layer, not to the
        // mapped point. The depth below is taken at this same raised point, so a changed offset
        // moves both the position and the expected z order.
        const cc_point<int> point{unit->position().x + offset, unit->position().y + offset};
        const CCPoint expected = view->mapToLayer(point);
        EXPECT_FLOAT_EQ(node->getPosition().x, expected.x) << offset;
        EXPECT_FLOAT_EQ(node->getPosition().y, expected.y) << offset;
        EXPECT_EQ(node->getZOrder(), view->depthAt(point) + 10000) << offset;
        EXPECT_EQ(node->getParent(), view->mapLayer());
    }
};

TEST_F(TipsManagerTest, AGoldBubbleIsRedExactlyWhileTheGoldStorageIsFull) {
    // Set before enterVillage, which recomputes the gold total from the buildings.
    state->findBuilding(kGoldStorage)->gold = 1000;  // its capacity at level 1
    enterVillage();
    tips().showHarvestBubble(kGoldMine);
    tips().showHarvestBubble(kLobby);
    step(0.1f);
    CCNode* bubble = tips().harvestBubbles().at(kGoldMine).node;
    EXPECT_TRUE(shows(bubble, "layout/layoutpic/c_sqk1.png"));
    EXPECT_TRUE(shows(bubble->getChildByTag(1000), "layout/layoutpic/c_jinbi0.png"));
    expectOver(bubble, unitOfBuilding(kGoldMine), 85);
    // The lobby's bubble floats at the bar height of its level's unit.
    expectOver(tips().harvestBubbles().at(kLobby).node, unitOfBuilding(kLobby), 110);

    state->findBuilding(kGoldStorage)->gold = 999;
    // Changing the building's gold does not update the total by itself once the village is
    // entered, so it is recomputed here. At 999 of 1000 there is room for one more, which is
    // enough to turn the bubble back.
    resourceMgr->recomputeGold();
    step(0.1f);
    // The same node as before is checked: the bubble changes its frame in place and is not
    // replaced.
    EXPECT_TRUE(shows(bubble, "layout/layoutpic/c_sqk.png"));
    EXPECT_TRUE(tips().isHarvestBubbleShown(kGoldMine));
    tips().hideHarvestBubble(kGoldMine);
    EXPECT_FALSE(tips().isHarvestBubbleShown(kGoldMine));
    EXPECT_EQ(tips().harvestBubbles().count(kGoldMine), 1u) << "hidden, kept for the next show";
}

TEST_F(TipsManagerTest, BarsStandAtTheirUnitsBarOffsetEvenAZeroOne) {
    enterVillage();
    tips().showUpgradeBar(kGoldMine, 100);
    tips().showUpgradeBar(kGoldStorage, 100);
    step(0.1f);
    // An offset of 0 is a value in its own right and puts the bar at the unit's own position; the
    // storage's 60 shows that the offset is read per unit.
    expectOver(tips().upgradeBars().at(kGoldMine).node, unitOfBuilding(kGoldMine), 0);
    expectOver(tips().upgradeBars().at(kGoldStorage).node, unitOfBuilding(kGoldStorage), 60);
    // Removing an upgrade bar erases its entry, whereas hiding a harvest bubble keeps it.
    tips().removeUpgradeBar(kGoldMine);
    EXPECT_EQ(tips().upgradeBars().count(kGoldMine), 0u);
}

TEST_F(TipsManagerTest, AnUpgradeBarShowsTheTimeLeftAndATotalOfZeroIsFull) {
    s_building_info* storage = state->findBuilding(kGoldStorage);
    // The upgrade starts at the current server time, so its whole duration is still left when the
    // bar is shown.
    storage->upgradeStart = localNow;
    upgrades->add(kGoldStorage);
    enterVillage();
    const int left = upgrades->remainingSeconds(kGoldStorage);
    ASSERT_GT(left, 0);
    // The total is twice the time left, so half of it counts as elapsed whatever the table's
    // duration: with 60 s left of 120, (120 - 60) / 120 gives 50 percent.
    tips().showUpgradeBar(kGoldStorage, 2 * left);
    // A total of 0 leaves nothing to divide by; the bar is expected full.
    tips().showUpgradeBar(kGoldMine, 0);
    step(0.1f);
    CCNode* bar = tips().upgradeBars().at(kGoldStorage).node;
    EXPECT_NEAR(barPercent(bar), 50.0f, 0.01f);
    EXPECT_EQ(labelText(bar, 2), UIHelpers::formatDuration(left));
    EXPECT_EQ(barPercent(tips().upgradeBars().at(kGoldMine).node), 100.0f);
}

// A hare (0.5 meat a second, 200 held: 400 s) hunted for 390 s, a boar that yields nothing, an
// animal that holds nothing and one of a kind the tables lack.
TEST_F(TipsManagerTest, AnAnimalBarStopsAtFullWithAZeroLabelAndAZeroOutputStandsStill) {
    // Copied before the clock moves on, so that the hunts began 390 s before the village is
    // entered.
    const tagDWORDTime started = localNow;
    advance(390);
    setAnimals({animal(1, 1, 200, started), animal(2, 2, 50, started), animal(3, 3, 10, started),
                animal(4, 9, 10, started)});
    enterVillage();
    for (int id : {1, 2, 3, 4}) tips().showAnimalBar(id);
    CCNode* unknown = tips().animalBars().at(4).node;
    CCNode* hare = tips().animalBars().at(1).node;
    CCNode* boar = tips().animalBars().at(2).node;
    CCNode* empty = tips().animalBars().at(3).node;
    // 390 s at 0.5 a second is 195 of 200 meat, or 97.5 percent.
    EXPECT_NEAR(barPercent(hare), 97.5f, 0.01f);
    EXPECT_NEAR(barPercent(boar), 50.0f, 0.01f);
    EXPECT_EQ(barPercent(empty), 100.0f);
    const std::string boarLabel = labelText(boar, 2);
    // Three frames of 2 s add 6 s while the server clock stands still: 396 of 400 s is 99 percent.
    step(2.0f, 3);
    EXPECT_NEAR(barPercent(hare), 99.0f, 0.01f) << "advanced by local time";
    // Another 20 s makes 416 s, past the 400 s the hare needs, so the bar has to stop at 100 and
    // the label at zero.
    step(2.0f, 10);
    EXPECT_EQ(barPercent(hare), 100.0f);
    EXPECT_EQ(labelText(hare, 2), UIHelpers::formatDuration(0));
    EXPECT_NEAR(barPercent(boar), 50.0f, 0.01f);
    EXPECT_EQ(labelText(boar, 2), boarLabel);
    EXPECT_EQ(barPercent(empty), 100.0f);
    EXPECT_EQ(barPercent(unknown), 0.0f) << "a kind the tables lack stands still";

    tips().hideAnimalBar(1);
    // The node can still be read after hiding because the map keeps its reference.
    EXPECT_EQ(hare->getParent(), nullptr);
    tips().hideAnimalBar(7);
    EXPECT_EQ(tips().animalBars().count(7), 0u) << "hiding a bar never shown makes none";
}

// A bush takes 30 s, a stone none.
TEST_F(TipsManagerTest, AGroundItemBarRunsPastItsTimeWithoutANegativeLabel) {
    const tagDWORDTime start = localNow;
    setGroundItems({groundItem(1, 1, 30, 30, start), groundItem(2, 2, 34, 30, start),
                    groundItem(3, 1, 30, 34, start)});
    // The clock moves before the village is entered, so the bars open on 10 s already spent.
    advance(10);
    enterVillage();
    for (int id : {1, 2, 3}) tips().showGroundItemBar(id);
    step(0.1f);
    // 10 of 30 s is a third, which leaves 20 s for the label.
    EXPECT_NEAR(barPercent(tips().groundItemBars().at(1).node), 100.0f / 3, 0.01f);
    EXPECT_EQ(labelText(tips().groundItemBars().at(1).node, 2), UIHelpers::formatDuration(20));
    EXPECT_EQ(barPercent(tips().groundItemBars().at(2).node), 100.0f) << "a time of 0 is done";
    // 45 s have now passed since the start, 15 more than the bush takes; unclamped, the label
    // would show a negative time.
    advance(35);
    step(0.1f);
    EXPECT_EQ(barPercent(tips().groundItemBars().at(1).node), 100.0f);
    EXPECT_EQ(labelText(tips().groundItemBars().at(1).node, 2), UIHelpers::formatDuration(0));

    tips().hideGroundItemBar(3);
    EXPECT_EQ(tips().groundItemBars().at(3).node->getParent(), nullptr);
    // Unlike hideAnimalBar, hiding a ground item's bar for an unknown id creates its entry, but
    // the node is left without a parent.
    tips().hideGroundItemBar(9);
    ASSERT_EQ(tips().groundItemBars().count(9), 1u) << "hiding makes the entry";
    EXPECT_EQ(tips().groundItemBars().at(9).node->getParent(), nullptr) << "and shows nothing";
}

// Every map keeps one reference to each node, shown or not; erasing an entry and clearing a
// map each drop it once.
TEST_F(TipsManagerTest, EachMapHoldsOneReferencePerNodeDroppedOnEraseAndClear) {
    setGroundItems({groundItem(1, 1, 30, 30, tagDWORDTime())});  // not being cleared
    tagAnimal roaming = animal(1, 1, 200, tagDWORDTime());
    roaming.hunt = -1;  // no hunt bar restored for it
    roaming.worker = -1;
    setAnimals({roaming});
    enterVillage();
    TipsManager& t = tips();
    // Objects the frame's own marks leave alone.
    std::vector<CCNode*> nodes = {t.stateMarkFor(kGoldMine),
                                  t.creationTipsFor(kGoldStorage),
                                  t.brandFor(1),
                                  t.harvestBubbleFor(kGoldMine, 2),
                                  t.upgradeBarFor(kGoldStorage)->node,
                                  t.animalBubbleFor(1),
                                  t.animalBarFor(1)->node,
                                  t.tipFor(1)->node};
    for (CCNode* node : nodes) {
        ASSERT_NE(node, nullptr);
        // The test's own reference keeps each node readable after its map has let go of it.
        node->retain();
    }
    step(0.1f);  // the reads' autoreleases drained
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(nodes[i]->retainCount(), 2u) << i << ": the map's and the test's";
    // Showing the mark attaches it to the map layer, hence a third reference. Taking it away both
    // detaches the node and erases the entry, so the count drops by two, from 3 to 1.
    t.setStateMark(kGoldMine, true);
    EXPECT_EQ(nodes[0]->retainCount(), 3u) << "the map layer holds it too";
    t.setStateMark(kGoldMine, false);
    EXPECT_EQ(nodes[0]->getParent(), nullptr);
    EXPECT_EQ(nodes[0]->retainCount(), 1u) << "erased: only the test's reference is left";
    t.removeCreationTips(kGoldStorage);
    EXPECT_EQ(nodes[1]->retainCount(), 1u);
    // Gives clearAll a platform to drop, so that the empty map checked below means something.
    t.showPlatform(1, 3);
    t.clearAll();
    // The first two nodes had already left their maps before clearAll, so a count of 1 for them
    // also shows that they were not released a second time.
    for (CCNode* node : nodes) {
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_EQ(node->retainCount(), 1u);
        node->release();
    }
    EXPECT_TRUE(t.platforms().empty());
    EXPECT_EQ(t.infoId(), -1);
}

}  // namespace
