#pragma once
#include <optional>
#include <string>

#include "engine/core/CCUserDefault.h"
#include "game/data/BuffData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/HeroSkillResetData.h"
#include "game/data/InstanceData.h"
#include "game/data/InstanceManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/ResourceMgr.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroInfoPanel.h"
#include "tests/game/heroes/HeroScreensTest.h"

// The hero console as the HUD opens it, on a 96 x 64 window. Its layout puts the hero carousel
// over the whole window with cards of 20 x 20 points; the page carousel, labels and buttons sit
// out of the way; a sprite out of sight animates the clock's timelines. Heroes: 101 (raised by the
// tests that add it; its steps below), 102 asking for stage 1 won with 3 stars, 103 asking nothing,
// 104 not sold (restriction 2), 105 asking for lobby level 5, 14 and 51 without a beyond-god step
// from quality 2. Star steps of 101: 1 item 5001 x 2 for 100 meat, 2 no item, 3 item 5001 x 0;
// promotion from quality 2: item 5201 for 300, from quality 3: no item; beyond god from quality 1:
// item 5101 for 200 with yellow points 5. The lobby is at level 4; the server clock at 2013-05-10
// 14:59:30.
// The pages, upgrade panels and popups are those of HeroPanelLayouts.h. Hero 101 takes its figures
// from unit 501 (quality 1), 502 (quality 2), 503 (quality 2 elite, and 4 elite) and 504
// (quality 3); hero 20 from 501; hero 102 from 505, of two billion damage; hero 105 has no unit
// row. Buffs: 7 "Aura" level 2, 8 "Ward" level 1. Skill resets:
// quality 2 asks 5 pills or, with them, 40 diamonds; quality 3 has no row.
class HeroConsoleTest : public HeroScreensTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The console read and added under the UI root, as the HUD does it; null when unreadable.
    HeroConsoleLayer* openConsole();
    // The information page read as the console reads it and laid on the UI root, where fingers
    // reach its add buttons at (10, 10) and (30, 10); null when unreadable.
    HeroInfoPanel* openInfoPage();
    // The stage's progress, as the server's campaign data gives it.
    void setStageStars(int16_t stage, uint8_t stars);

    std::optional<ServerClock> clock;
    std::optional<ResourceMgr> stock;
    std::optional<InstanceData> instanceData;
    std::optional<InstanceManager> instances;
    std::optional<CombatUnitData> units;
    std::optional<BuffData> buffs;
    std::optional<HeroSkillResetData> resets;
};
