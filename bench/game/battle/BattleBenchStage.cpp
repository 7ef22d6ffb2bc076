/*
 * Sets up what a battle benchmark runs on, an offscreen GL context, the sample pack's game data
 * and a director with a view, and takes it down again. The constructor cannot report failure
 * itself, so a benchmark calls ok() before it uses the stage.
 */
#include "bench/game/battle/BattleBenchStage.h"

#include <cstdlib>
#include <filesystem>

#include "engine/CCDirector.h"
#include "engine/CCEngineShutdown.h"
#include "engine/core/CCFileUtils.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "game/data/BuildingData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/GroundItemData.h"
#include "game/data/TexturePackIndex.h"
#include "tests/support/TestGLView.h"

BattleBenchStage::BattleBenchStage(float frame) : m_gl(kWidth, kHeight) {
    // Without a context nothing more is set up, and frames stays null.
    if (!m_gl.ok()) return;
    // The 1 replaces a value already in the environment, so the benchmark reads the sample pack
    // whatever the shell has set.
    setenv("VS_BUNDLE_DIR", SAMPLE_PACK_DIR, 1);
    CCFileUtils::sharedFileUtils()->setResourceDirectory("data");
    registerTexturePacks();
    CombatUnitData::instance()->load();
    BuildingData::instance()->load();
    GroundItemData::instance()->load();
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(new TestGLView(kWidth, kHeight));
    director->setProjection(kCCDirectorProjection2D);
    frames = std::make_unique<FrameStepper>(frame);
}

BattleBenchStage::~BattleBenchStage() {
    // The stepper goes before the engine it steps. The GL context is a member, so it outlasts this
    // whole body, and the data tables are cleared in reverse order of loading.
    frames.reset();
    CCEngineShutdown();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    GroundItemData::instance()->clear();
    BuildingData::instance()->clear();
    CombatUnitData::instance()->clear();
}

// On false the benchmark is already marked as skipped and must return without stepping frames.
bool BattleBenchStage::ok(benchmark::State& state) const {
    if (!m_gl.ok()) {
        state.SkipWithError(m_gl.error().c_str());
        return false;
    }
    if (!std::filesystem::exists(std::filesystem::path(SAMPLE_PACK_DIR) / "data/config")) {
        state.SkipWithError("the pack is not built (cmake --build build --target datapack)");
        return false;
    }
    return true;
}
