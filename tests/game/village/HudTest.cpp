/*
 * Builds and dismantles the world a HUD test runs in. Setting up copies the sample pack, loads the
 * shared tables, constructs the managers, installs the screens, connects the game session to the
 * loopback server, and only then shows a scene and starts the guide. The helpers depend on that
 * order: they write into the player state, open the HUD under the scene's root and read back what
 * the server received. Tearing down removes the scene before the managers it may use.
 */
#include "tests/game/village/HudTest.h"

#include <filesystem>

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/CCScheduler.h"
#include "game/battle/installBattleScreens.h"
#include "game/buildings/installBuildingScreens.h"
#include "game/data/ClientConfig.h"
#include "game/data/ItemManager.h"
#include "game/data/StringTable.h"
#include "game/data/TexturePackIndex.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/guide/installGuideScreens.h"
#include "game/heroes/installHeroScreens.h"
#include "game/social/installSocialScreens.h"
#include "game/store/installStoreScreens.h"
#include "game/ui/HeroStoreButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/openPopup.h"
#include "game/village/ZeroLayer.h"
#include "tests/game/data/GuideScripts.h"
#include "tests/support/WaitUntil.h"

namespace fs = std::filesystem;

HudScene* HudScene::create() {
    return UIFactory::createInitialised<HudScene>();
}

bool HudScene::init() {
    if (!CCScene::init()) return false;
    m_root = CCLayer::create();
    addChild(m_root);
    return true;
}

void HudTest::SetUp() {
    UITest::SetUp();
    // A failed ASSERT leaves only this function; gtest then skips the test body but still runs
    // TearDown, where resetting an empty optional does nothing.
    ASSERT_TRUE(server.ok()) << server.error();
    fs::copy(SAMPLE_PACK_DIR "/data", resources.path(""),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    loadClientConfig();
    registerTexturePacks();
    // The table is shared by the whole process, so texts left by an earlier test go first.
    StringTable::shared().clear();
    StringTable::shared().load();
    buildingData.emplace();
    buildingData->load();
    storeData.emplace();
    storeData->load();
    levels.emplace();
    levels->load();
    achievementData.emplace();
    achievementData->load();
    clock.emplace();
    // The lambda reads localNow at each call, so a test may change that member later and the clock
    // follows.
    clock->setLocalClock([this] { return localNow; });
    defence.emplace();
    instances.emplace();
    heroes.emplace();
    queue.emplace();
    state.emplace();
    resourceMgr.emplace();
    achievements.emplace();
    social.emplace();
    ranks.emplace();
    records.emplace();
    guide.emplace();
    treasures.emplace();
    lottery.emplace();
    visits.emplace();
    // The hero, battle, building, social and store screens install themselves on the fresh
    // managers and guide.
    installHeroScreens();
    installBattleScreens();
    installBuildingScreens();
    installSocialScreens();
    installStoreScreens();

    SimpleNetSession* session = SimpleNetSession::instance();
    // Priority 0, not paused: each frame updates the session until TearDown unschedules it.
    director->getScheduler()->scheduleUpdateForTarget(session, 0, false);
    session->connect("127.0.0.1", server.port());
    ASSERT_TRUE(waitUntil([&] { return session->client().isConnected(); }));
    ASSERT_TRUE(server.waitForClient(5000));

    m_scene = HudScene::create();
    director->replaceScene(m_scene);
    // replaceScene only queues the scene; the frame makes it the running one.
    frames->step();

    // The guide waits on "main", so that the HUD's hints may start; each shows its name.
    installGuideScreens();
    using namespace guide_scripts;
    load(*guide,
         waiting("main") + passing("store-hint") + passing("battle-hint") + passing("hero_lead"));
    guide->startScript("main", 1);
}

void HudTest::TearDown() {
    // The empty scene takes over within the next frame, while the managers still exist.
    director->replaceScene(CCScene::create());
    frames->step();
    releaseSharedBattleHub();
    // These two hooks live outside the fixture, so the resets below would not clear them.
    ItemManager::instance()->setComposeScreens({});
    HeroStoreButton::setSoulSourceOpener(nullptr);
    SimpleNetSession* session = SimpleNetSession::instance();
    session->close();
    director->getScheduler()->unscheduleUpdateForTarget(session);
    guide.reset();
    treasures.reset();
    visits.reset();
    lottery.reset();
    records.reset();
    ranks.reset();
    social.reset();
    achievements.reset();
    resourceMgr.reset();
    state.reset();
    queue.reset();
    heroes.reset();
    instances.reset();
    defence.reset();
    clock.reset();
    achievementData.reset();
    levels.reset();
    storeData.reset();
    buildingData.reset();
    StringTable::shared().clear();
    clientConfig().clear();
    UITest::TearDown();
}

ZeroLayer* HudTest::openHud() {
    // The cast gives null if no popup opened or it is of another type, so tests check the result
    // first.
    auto* hud = dynamic_cast<ZeroLayer*>(openPopup("layout/interface/zjm.ccbi", "ZeroLayer",
                                                   ZeroLayerLoader::loader(), root(), root(), 1, 1,
                                                   0, 1, 0));
    frames->step();
    return hud;
}

s_building_info& HudTest::addBuilding(uint32_t id, int16_t kind, int16_t level) {
    // An id already present has its record overwritten. setVillage holds one returned reference
    // while adding another building, so the container's references must survive insertion.
    s_building_info& b = state->buildings()[id];
    b = s_building_info::make(id, 1, kind, id, 0);
    b.level = level;
    return b;
}

void HudTest::setVillage(int32_t lobbyLevel, float goldShare, float woodShare) {
    addBuilding(1, PlayerState::kLobby, static_cast<int16_t>(lobbyLevel));
    s_building_info& gold = addBuilding(2, PlayerState::kGoldStorage, 1);
    s_building_info& wood = addBuilding(3, PlayerState::kWoodStorage, 1);
    // The cast drops the fraction: a share of 0.25 of 1001 stores 250. Shares must not be
    // negative.
    gold.gold = static_cast<uint32_t>(goldShare * buildingData->maxReserve(3, 1));
    wood.wood = static_cast<uint32_t>(woodShare * buildingData->maxReserve(6, 1));
    resourceMgr->recomputeGold();
    resourceMgr->recomputeWood();
}

std::vector<Bytes> HudTest::requestsFrom(size_t first, size_t count) {
    // On a timeout EXPECT records the failure and carries on, so the list may be shorter than
    // count; it may also be longer, as everything from first on is returned.
    EXPECT_TRUE(server.waitForRequests(first + count, 5000));
    const std::vector<Bytes> all = server.requests();
    // Clamping keeps the start within the list: first 5 with 3 requests received gives an empty
    // result.
    return std::vector<Bytes>(
        all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end());
}

void HudTest::runFrames(int count) {
    for (int i = 0; i < count; ++i) frames->step();
}
