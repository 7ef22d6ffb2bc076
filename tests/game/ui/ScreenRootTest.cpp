/*
 * Sets up the village data, the managers and the UI-root scene that screen tests run on, and takes
 * them down again. The tables are written in the constructor, before SetUp loads them. arrive()
 * delivers the player first and then runs the scene, since the screens read that data; it clears
 * the recorded events last, so a test starts with an empty list. Until then root() gives null.
 */
#include "tests/game/ui/ScreenRootTest.h"

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "game/ui/ScreenOpeners.h"
#include "tests/game/ui/UIRootScene.h"
#include "tests/game/ui/villageTables.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

constexpr int32_t kPlayerId = 7;

}  // namespace

ScreenRootTest::ScreenRootTest() {
    writeVillageTables(sandbox.bundle());
}

void ScreenRootTest::SetUp() {
    VillageTest::SetUp();
    unitData.emplace();
    unitData->load();
    research.emplace();
    clock->set(localNow);
}

void ScreenRootTest::TearDown() {
    // The screens go before the managers they read.
    if (m_scene) {
        // replaceScene takes effect on the next frame, so the step lets the old scene leave before
        // its last reference is released.
        director->replaceScene(CCScene::create());
        frames->step();
        m_scene->release();
        m_scene = nullptr;
    }
    resetScreenOpeners();
    research.reset();
    unitData.reset();
    VillageTest::TearDown();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
}

void ScreenRootTest::writeLayout(const std::string& path, const std::string& description) {
    sandbox.bundle().write("data/" + path, ccbwriter::compileLayoutText(description));
}

void ScreenRootTest::arrive(const std::vector<s_building_info>& buildings,
                            const std::vector<tagHero>& heroes,
                            const std::vector<tagAnimal>& animals) {
    deliverPlayer(kPlayerId, buildings, heroes, animals);
    m_scene = UIRootScene::create();
    m_scene->retain();
    if (director->getRunningScene())
        director->replaceScene(m_scene);
    else
        director->runWithScene(m_scene);
    frames->step();
    events.clear();
}

CCLayer* ScreenRootTest::root() const {
    return m_scene ? m_scene->uiRoot() : nullptr;
}
