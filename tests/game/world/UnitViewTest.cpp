/*
 * Checks how the view of a simulated unit follows that unit: a test attaches the scene view to the
 * world, adds units, changes them through their setters and reads the nodes, bars, tints and
 * effects that result. Many reactions are checked straight after the setter. Timed ones, such as
 * the attack movement, the five seconds of the hit point frame and the mana tint, need frames
 * stepped first, while hero bars and fill providers wait for the scene view's update. The test of
 * the tables calls static functions and attaches nothing.
 */
#include "game/world/UnitView.h"

#include <gtest/gtest.h>

#include "engine/CCActionInterval.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "game/data/tagHero.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_unit.h"
#include "game/world/ChainEffectNode.h"
#include "game/world/EffectManager.h"
#include "game/world/SceneView.h"
#include "game/world/UnitSprite.h"
#include "tests/game/world/UnitViewsTest.h"
#include "tests/support/Traps.h"

namespace {

using cc_engine::cc_point;
using cc_engine::cc_unit;

// Adds nothing to the shared fixture; it gives the tests here a suite name of their own.
class UnitViews : public UnitViewsTest {};

TEST_F(UnitViews, EveryUnitHasAViewFromAddedToRemovedAtItsDepth) {
    attach();
    cc_unit* soldier = add(2, kSoldier, 500, 500);
    cc_unit* tower = add(2, kTower, 700, 600);
    ASSERT_EQ(view->unitViewCount(), 2u);
    UnitView* soldierView = view->findUnitView(soldier);
    UnitView* towerView = view->findUnitView(tower);
    ASSERT_NE(soldierView, nullptr);
    CCNode* root = towerView->root();
    EXPECT_EQ(root->getParent(), view->mapLayer());
    EXPECT_TRUE(root->getPosition().equals(view->mapToLayer(cc_point<int>{700, 600})));
    EXPECT_EQ(root->getZOrder(), view->depthAt(cc_point<int>{700, 600}));
    EXPECT_EQ(soldierView->root()->getZOrder(), 10) << "a ground unit lies flat";
    EXPECT_EQ(towerView->base()->getParent() != nullptr, true);
    EXPECT_FALSE(soldierView->redMarker()->isVisible());

    // The setter alone has to move the root: no frame is stepped and no update is called before
    // the check.
    soldier->set_position({600, 550});
    EXPECT_TRUE(
        soldierView->root()->getPosition().equals(view->mapToLayer(cc_point<int>{600, 550})));

    // Removing the unit drops its view and may free the root with it, so the test holds its own
    // reference to be able to ask for the parent afterwards.
    root->retain();
    world->remove_unit(tower);
    EXPECT_EQ(view->unitViewCount(), 1u);
    EXPECT_EQ(root->getParent(), nullptr) << "the view took its nodes off the map";
    root->release();
    // A removed view hears nothing more.
    view->detach();
    // The soldier is still in the world while its view is gone, so the move below would reach a
    // dead view if detaching had left a listener behind. TearDown detaches once more, so a second
    // detach has to be harmless.
    EXPECT_EQ(view->unitViewCount(), 0u);
    soldier->set_position({700, 700});
}

// Hiding depends on the side: the scene view is attached for side 1, whose soldier starts
// invisible, while the soldier of side 2 shows at once.
TEST_F(UnitViews, AttackersSoldiersHideUntilTheirFirstAppearanceChange) {
    attach();
    cc_unit* attacker = add(1, kSoldier, 500, 500);
    cc_unit* defender = add(2, kSoldier, 600, 500);
    UnitView* hidden = view->findUnitView(attacker);
    EXPECT_FALSE(hidden->body()->isVisible());
    EXPECT_TRUE(view->findUnitView(defender)->body()->isVisible());
    EXPECT_EQ(hidden->animState(), -1) << "no state before the first signal";
    attacker->set_anim(1);
    EXPECT_TRUE(hidden->body()->isVisible());
    EXPECT_EQ(hidden->animState(), 1);
}

TEST_F(UnitViews, StatesAndDirectionsFollowTheTables) {
    // Pairs of animation type and expected state. Types outside the table, here -1 and 99, fall
    // back to state 0, as do 3 and 16.
    const int states[][2] = {{0, 0},   {1, 1},   {2, 2},   {3, 0},   {4, 3},  {5, 4},  {9, 8},
                             {12, 11}, {13, 15}, {14, 12}, {15, 17}, {16, 0}, {-1, 0}, {99, 0}};
    for (const auto& pair : states)
        EXPECT_EQ(UnitView::stateOfAnimType(pair[0]), pair[1]) << pair[0];
    // Each direction covers 45 degrees centred on a multiple of 45, and angles wrap around. So 44
    // belongs to the sector of 45 and gives 7; -22.6 lies just past the border at -22.5 and gives
    // 5; 337.6 equals -22.4, just inside the sector of 0, and gives 6.
    const float angles[][2] = {{0, 6},    {44, 7},  {90, 4},  {135, 3},    {180, 2},
                               {-135, 1}, {-90, 0}, {-45, 5}, {-22.6f, 5}, {337.6f, 6}};
    for (const auto& pair : angles)
        EXPECT_EQ(UnitView::directionOfAngle(pair[0]), pair[1]) << pair[0];
    // The text is read as pairs of name and speed. A speed of 0, as for run, and a name without a
    // value at the end, as std, both become 1.
    const auto speeds = UnitView::parseSpeedMap("kat,2,run,0,std");
    EXPECT_EQ(speeds.at("kat"), 2.0f);
    EXPECT_EQ(speeds.at("run"), 1.0f);
    EXPECT_EQ(speeds.at("std"), 1.0f);
    EXPECT_TRUE(UnitView::parseSpeedMap("").empty());
}

TEST_F(UnitViews, AttacksRestartOnEveryAppearanceChangeAndEqualFacingsChangeNothing) {
    attach();
    cc_unit* soldier = add(2, kSoldier, 500, 500);
    UnitView* soldierView = view->findUnitView(soldier);
    UnitSprite* body = soldierView->body();
    soldier->set_anim(2);
    // The layout's attack moves the body 10 points right over one second, so the x position tells
    // how far the sequence has come: a smaller x after a signal means that it began anew.
    frames->step(20);
    const float midway = body->getPosition().x;
    EXPECT_GT(midway, 0) << "the attack plays";
    soldier->fire_anim_changed();
    EXPECT_LT(body->getPosition().x, midway) << "restarted";
    frames->step(20);
    const float again = body->getPosition().x;
    // Setting the facing it already has must not keep the next appearance signal from restarting
    // the attack.
    soldier->set_facing(soldier->facing());
    soldier->fire_anim_changed();
    EXPECT_LT(body->getPosition().x, again) << "restarted a second time";

    frames->step(20);
    const float before = body->getPosition().x;
    // A facing signal that gives the same state and direction leaves the sequence running.
    soldierView->onFacingChanged();
    EXPECT_EQ(body->getPosition().x, before);
}

TEST_F(UnitViews, SleepShowsOneMarkThatTheNextStateRemoves) {
    attach();
    cc_unit* soldier = add(2, kSoldier, 500, 500);
    UnitView* soldierView = view->findUnitView(soldier);
    soldier->set_anim(13);
    EXPECT_EQ(soldierView->animState(), UnitView::kSleepState);
    EXPECT_EQ(effectNames(soldier->id()), std::vector<std::string>{"eff/eff_sleep.ccbi"});
    EffectEntry* mark = effect(soldier->id(), soldierView->sleepKey());
    ASSERT_NE(mark, nullptr);
    // The point comes from the child tagged 5 in the body layout, which sits at 3, 4.
    EXPECT_TRUE(mark->position.equals(CCPoint(3, 4))) << "at the anchor";
    // Entering the sleep state again must not stack a second mark on the same unit.
    soldierView->setAnimState(UnitView::kSleepState, soldierView->animDirection(), false);
    EXPECT_EQ(effectNames(soldier->id()).size(), 1u);
    soldier->set_anim(0);
    EXPECT_EQ(effect(soldier->id(), soldierView->sleepKey()), nullptr);
}

// Effects are looked up by unit and key, so two equal keys on one unit would make one effect stand
// in for another.
TEST_F(UnitViews, EffectKeysOfViewsNeverMeetEachOtherOrTheFixedKeys) {
    attach();
    UnitView* a = view->findUnitView(add(2, kSoldier, 500, 500));
    UnitView* b = view->findUnitView(add(2, kSoldier, 600, 500));
    const int32_t keys[] = {a->linkKey(), a->sleepKey(), b->linkKey(), b->sleepKey()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(keys[i], 999) << "above every skill type";
        // Comparing each key with those before it covers all six pairs of the four keys.
        for (int j = 0; j < i; ++j) EXPECT_NE(keys[i], keys[j]);
    }
}

TEST_F(UnitViews, HitPointsShowOneBarAndInBattleTheFrameForFiveSeconds) {
    attach();
    cc_unit* tower = add(2, kTower, 500, 500);
    UnitView* towerView = view->findUnitView(tower);
    CCSprite* frame = towerView->hpFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isVisible());
    // The tower's maximum is 100, so 60 points are 60 percent. All four bars take the percentage,
    // but only the one at index 2 is visible at this level.
    tower->set_hp(60);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(towerView->hpBar(i)->isVisible(), i == 2) << i;
        EXPECT_FLOAT_EQ(towerView->hpBar(i)->getPercentage(), 60);
    }
    EXPECT_EQ(effectNames(tower->id()), std::vector<std::string>{"eff/eff_building_sj.ccbi"});
    frames->step(2);
    EXPECT_TRUE(frame->isVisible());
    ASSERT_NE(frame->getActionByTag(UnitView::kHpShowActionTag), nullptr);
    // Slightly more than five seconds, so that the timed action has surely run out and hidden the
    // frame again.
    frames->stepBy(5.1f);
    EXPECT_FALSE(frame->isVisible());
    tower->set_hp(80);
    EXPECT_TRUE(effectNames(tower->id()).empty()) << "healing shows no hit";

    // Percent in 64 bits, 0 without a maximum.
    tower->set_hp_max(INT32_MAX);
    // Multiplying this value by 100 overflows 32 bits, so a percentage worked out in int32_t would
    // not come to 100.
    tower->set_hp(INT32_MAX);
    EXPECT_FLOAT_EQ(towerView->hpBar(3)->getPercentage(), 100);
    tower->set_hp_max(0);
    // With a maximum of 0 there is nothing to divide by: the percentage stays 0 though the unit
    // has 5 points, and the lowest bar is the one shown.
    tower->set_hp(5);
    EXPECT_FLOAT_EQ(towerView->hpBar(0)->getPercentage(), 0);
    EXPECT_TRUE(towerView->hpBar(0)->isVisible());
}

TEST_F(UnitViews, HeroBarsFollowTheViewersSideAndShowInBattle) {
    attach();
    cc_unit* own = add(1, kHero, 500, 500);
    cc_unit* foe = add(2, kHero, 600, 500);
    // Compares texture objects and not colours, since the fixture paints every bar frame the same
    // green.
    auto barFrame = [&](cc_unit* unit) {
        return view->findUnitView(unit)->hpBar(0)->getSprite()->getTexture();
    };
    EXPECT_NE(barFrame(own), barFrame(foe));
    own->set_hp(50);
    EXPECT_EQ(view->findUnitView(own)->hpFrame()->getActionByTag(UnitView::kHpShowActionTag),
              nullptr)
        << "heroes' bars are the scene view's";
    // Damage alone started no timed action on the hero's frame; it is this update that makes the
    // frame visible.
    view->update();
    EXPECT_TRUE(view->findUnitView(own)->hpFrame()->isVisible());
}

// Each frame asks every fill provider once, from the frame after it was given until its unit
// leaves the world.
TEST_F(UnitViews, TheFrameAsksEveryFillProviderUntilItsUnitLeaves) {
    attach();
    cc_unit* tower = add(2, kTower, 500, 500);
    cc_unit* hut = add(2, kHut, 1200, 1200);
    view->update();
    int towerAsked = 0;
    int hutAsked = 0;
    // Counting the calls shows both that a provider is asked and that it is asked no more than
    // once per update.
    view->findUnitView(tower)->setFillProvider([&towerAsked] {
        ++towerAsked;
        return 0.5f;
    });
    view->findUnitView(hut)->setFillProvider([&hutAsked] {
        ++hutAsked;
        return 0.0f;
    });
    view->update();
    EXPECT_EQ(towerAsked, 1);
    EXPECT_EQ(hutAsked, 1);
    // After this the counts must part: the next update brings the tower to 2 and leaves the hut at
    // 1.
    world->remove_unit(hut);
    view->update();
    EXPECT_EQ(towerAsked, 2);
    EXPECT_EQ(hutAsked, 1) << "a unit that left is asked no more";
}

TEST_F(UnitViews, ManaTintsByItsShare) {
    attach();
    cc_unit* hero = add(2, kHero, 500, 500);
    UnitSprite* body = view->findUnitView(hero)->body();
    ASSERT_NE(body, nullptr);
    // The full red of the tint; the cases scale it by how far the mana share lies above one half.
    const float red = 125.0f / 255;
    struct Case {
        int32_t mana;
        float shift;  // red after the tint's 0.3 s
    };
    // The maximum is 10, so 8 gives 0.8 - 0.5 = 0.3 of the red, about 0.147, and 6 gives 0.1 of
    // it. The hero starts with 5, so 8 comes first to make the later 5 a real change that has to
    // fade the tint back to 0.
    const Case cases[] = {{8, red * 0.3f}, {5, 0}, {6, red * 0.1f}};
    for (const Case& c : cases) {
        hero->set_mp(c.mana);
        ASSERT_NE(body->getActionByTag(UnitView::kTintActionTag), nullptr) << c.mana;
        // Enough frames for the tint to finish, so that the check reads its final value and not
        // one on the way.
        frames->step(35);
        EXPECT_NEAR(body->getColorShift().r, c.shift, 1e-3f) << c.mana;
    }
    // At the full 10 the action under the same tag is an endless repeat instead of a tint that
    // ends.
    hero->set_mp(10);
    EXPECT_NE(dynamic_cast<CCRepeatForever*>(body->getActionByTag(UnitView::kTintActionTag)),
              nullptr)
        << "full mana pulses";
}

}  // namespace
