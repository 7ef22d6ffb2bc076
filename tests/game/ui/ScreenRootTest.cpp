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
    PlayerRecord record;
    record.setU32At(PlayerRecord::kPlayerId, kPlayerId);
    record.setI16At(PlayerRecord::kLevel, 3);
    record.setI32At(PlayerRecord::kDiamonds, 100);
    NetWriter heroList("NET_SIS_send_hero_info",
                       static_cast<uint32_t>(16 + tagHero::kBytes * heroes.size()));
    heroList.i32At(12, static_cast<int32_t>(heroes.size()));
    for (size_t i = 0; i < heroes.size(); ++i) heroes[i].write(heroList, 16 + tagHero::kBytes * i);
    deliver({playerData(record, 4242, 99), buildingList(buildings), heroList.bytes(),
             animalList(animals)});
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
