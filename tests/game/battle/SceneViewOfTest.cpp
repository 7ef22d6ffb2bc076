/*
 * Checks which scenes yield a scene view, how an effect manager stays tied to its scene, and where
 * battle popups attach. The fixture puts the village's layouts into the sandbox before a test
 * creates its first scene. A scene that has to be running goes through run(), which hands it to
 * the director and steps a frame before the test looks at the result.
 */
#include <optional>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "game/battle/CombatScene.h"
#include "game/battle/CombatView.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/world/EffectManager.h"
#include "game/world/SceneView.h"
#include "tests/game/village/villageLayouts.h"
#include "tests/support/FileSandbox.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/ViewTest.h"

namespace {

class Scenes : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The village reads its panel from the resource directory.
        writeVillageLayouts([this](const std::string& path, const std::string& bytes) {
            sandbox.bundle().write("data/" + path, bytes);
        });
        CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
        frames.emplace();
    }
    void TearDown() override {
        frames.reset();
        ViewTest::TearDown();
    }
    // The director must be started with its first scene and can only replace one after that. A
    // replacement is merely queued until the next frame, so without the step the old scene would
    // still be running when the test goes on.
    void run(CCScene* scene) {
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        frames->step();
    }

    FileSandbox sandbox;
    // Optional, so that it is built only after the base fixture's SetUp and dropped before its
    // TearDown.
    std::optional<FrameStepper> frames;
};

TEST_F(Scenes, VillageAndBattleHoldTheirSceneViewsOtherScenesNone) {
    GameScene* village = GameScene::create();
    CombatScene* battle = CombatScene::create("");
    ASSERT_TRUE(village && battle);
    // Without this check, a village lacking a scene view would let the comparison below pass as
    // null against null.
    ASSERT_NE(village->getView()->sceneView(), nullptr);
    EXPECT_EQ(sceneViewOf(village), village->getView()->sceneView());
    EXPECT_EQ(sceneViewOf(battle), battle->getView()->sceneView());
    EXPECT_EQ(sceneViewOf(CCScene::create()), nullptr);
    EXPECT_EQ(sceneViewOf(nullptr), nullptr);
}

TEST_F(Scenes, EffectManagerIsBoundToItsSceneUntilTheSceneGoes) {
    GameScene* village = GameScene::create();
    EXPECT_EQ(village->effects()->scene(), village);
    EXPECT_EQ(village->effects()->sceneView(), village->getView()->sceneView());
    run(village);
    CombatScene* battle = CombatScene::create("");
    EXPECT_EQ(battle->effects()->scene(), battle);
    EXPECT_EQ(battle->effects()->sceneView(), battle->getView()->sceneView());
    run(battle);
    // The village and its manager are gone; a manager left scheduled would be updated here.
    frames->step(3);
    run(CCScene::create());
    frames->step(3);
}

TEST_F(Scenes, BattlePopupsOpenUnderTheRunningBattlesView) {
    EXPECT_EQ(getCombatUIRoot(), nullptr) << "no scene";
    CombatScene* battle = CombatScene::create("");
    run(battle);
    EXPECT_EQ(getCombatUIRoot(), battle->getView());
    // With a village running, the root is null again rather than the view of the battle just
    // replaced.
    run(GameScene::create());
    EXPECT_EQ(getCombatUIRoot(), nullptr);
}

}  // namespace
