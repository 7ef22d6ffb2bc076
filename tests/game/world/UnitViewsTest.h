#pragma once
#include <string>

#include "tests/game/world/MapScene.h"
#include "tests/game/world/MapTest.h"

class EffectManager;
struct EffectEntry;
namespace cc_engine {
class cc_unit;
}  // namespace cc_engine

// A map scene whose scene view shows a world run on the game's own unit table: records of
// "config/CombatUnitDataClient.xml", "config/CombatSkillInfo.xml" and
// "config/CombatBulletInfo.xml" written for the test (see the ids below), with layouts whose
// pictures are one-colour frames. Effects resolve through an effect list naming every "eff/"
// file the views play.
class UnitViewsTest : public MapTest {
protected:
    // Unit records.
    static constexpr int32_t kSoldier = 101;     // melee, on the ground; hits show "eff/hit.ccbi"
    static constexpr int32_t kArcher = 102;      // shoots bullet 1
    static constexpr int32_t kHero = 501;        // a soldier base, skill 7
    static constexpr int32_t kMeleeHero = 502;   // no bullet: its hits link
    static constexpr int32_t kTower = 201;       // footprint 3, base "unit/base.ccbi"
    static constexpr int32_t kWall = 301;        // "unit/wall.ccbi" with only "_l"
    static constexpr int32_t kBigHall = 202;     // footprint 8
    static constexpr int32_t kHut = 203;         // footprint 1
    static constexpr int32_t kDecoration = 601;  // type 6, type_ex 1
    static constexpr int32_t kNoView = 204;      // "view" empty
    static constexpr int32_t kUnreadable = 205;  // "view" names no file

    void SetUp() override;
    void TearDown() override;

    // Writes the unit, skill and bullet tables with the extra unit and bullet rows, loads them
    // and makes the world afresh on them; before attach.
    void loadTables(const std::string& extraUnits = "", const std::string& extraBullets = "");
    // The scene view attached to the world under the map scene's view.
    void attach();
    cc_engine::cc_unit* add(int32_t team, int32_t id, int x, int y);
    // The first effect of the target under the key, or null.
    EffectEntry* effect(int32_t target, int32_t key) const;
    // Every effect's file, of the target.
    std::vector<std::string> effectNames(int32_t target) const;

    MapScene* mapScene = nullptr;
    EffectManager* effects = nullptr;
    SceneView* view = nullptr;  // the map scene's
    bool attached = false;
};
