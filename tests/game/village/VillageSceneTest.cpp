/*
 * Builds the surroundings a real village scene needs, runs the scene on the director and takes
 * everything down again. The constructor writes the layouts, SetUp creates the managers and
 * installs the screens, and a test then calls enter() and may call leave(). TearDown calls leave()
 * itself, so a test may stop at any point.
 */
#include "tests/game/village/VillageSceneTest.h"

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "game/battle/installBattleScreens.h"
#include "game/battle/sharedBattleHub.h"
#include "game/buildings/installBuildingScreens.h"
#include "game/heroes/installHeroScreens.h"
#include "game/sim/cc_game.h"
#include "game/sim/cc_map.h"
#include "game/sim/cc_unit.h"
#include "game/social/installSocialScreens.h"
#include "game/store/installStoreScreens.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/ScreenOpeners.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "tests/game/village/villageLayouts.h"
#include "tools/ccb_writer/LayoutText.h"

// Done in the constructor so that the files exist before any SetUp runs; a derived constructor can
// still add its own.
VillageSceneTest::VillageSceneTest() {
    writeVillageLayouts([this](const std::string& path, const std::string& bytes) {
        sandbox.bundle().write("data/" + path, bytes);
    });
}

void VillageSceneTest::SetUp() {
    VillageTest::SetUp();
    unitData.emplace();
    unitData->load();
    research.emplace();
    // Must exist before the installs below, which register their guide names with it.
    screenGuide.emplace();
    // The screens the village opens.
    installBattleScreens();
    installBuildingScreens();
    installHeroScreens();
    installSocialScreens();
    installStoreScreens();
}

void VillageSceneTest::TearDown() {
    // The village goes before the managers it reads; the HUD's battle hub, kept for the
    // process, goes with the test's director.
    leave();
    releaseSharedBattleHub();
    // The openers are process-wide and would otherwise stay set for the next test.
    resetScreenOpeners();
    HeroStoreButton::setSoulSourceOpener(nullptr);
    screenGuide.reset();
    research.reset();
    unitData.reset();
    VillageTest::TearDown();
}

void VillageSceneTest::writeLayout(const std::string& path, const std::string& description) {
    sandbox.bundle().write("data/" + path, ccbwriter::compileLayoutText(description));
}

GameView* VillageSceneTest::enter() {
    scene = GameScene::create();
    if (!scene) return nullptr;
    scene->retain();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    frames->step();  // the scene enters
    village = scene->getView();
    return village;
}

// The director swaps scenes on the next frame, so the step comes before the release that gives up
// the reference taken in enter().
void VillageSceneTest::leave() {
    if (!scene) return;
    director->replaceScene(CCScene::create());
    frames->step();
    scene->release();
    scene = nullptr;
    village = nullptr;
}

// Compares the id of the unit record, not the unit's own key in the map, so several units may
// match.
int VillageSceneTest::countUnits(cc_engine::cc_game& world, int32_t infoId) {
    int count = 0;
    for (const auto& [id, unit] : world.map().units()) count += unit->info().id == infoId;
    return count;
}

int VillageSceneTest::countUnits(int32_t infoId) const {
    return countUnits(village->world(), infoId);
}
