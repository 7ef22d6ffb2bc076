// The guide on the attack screen: its rule on the attackers and the locator's names of the
// battle HUD's deploy buttons and their selection markers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/extension/CCControlButton.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/CombatView.h"
#include "game/battle/HeroBtn.h"
#include "game/battle/installBattleScreens.h"
#include "game/data/HeroData.h"
#include "game/data/InstructionScriptReader.h"
#include "game/data/InstructionSystem.h"
#include "game/data/i_continue_rule.h"
#include "game/guide/installGuideScreens.h"
#include "game/ui/ScreenOpeners.h"
#include "tests/game/battle/BattleHudLayouts.h"
#include "tests/game/battle/CombatViewFixture.h"

namespace {

// The attack screen with its HUD read from the battle HUD's test layouts.
class GuideBattle : public CombatViewTest {
protected:
    GuideBattle() {
        const TempDir& bundle = sandbox.bundle();
        // The layout writer passes paths without the data/ folder, so the callback puts it in
        // front.
        battle_hud_layouts::writeBattleHudLayouts(
            [&bundle](const std::string& path, const std::string& bytes) {
                bundle.write("data/" + path, bytes);
            });
        // Hero 11 is the one both tests arm, and this row is what heroData finds for it when SetUp
        // loads.
        bundle.write("data/config/HeroClient.xml",
                     "<rows><row id='11' pic_name='hero_knight'/></rows>");
    }
    void SetUp() override {
        CombatViewTest::SetUp();
        heroData.emplace();
        heroData->load();
        guide.emplace();
        installGuideScreens();
        installBattleScreens();
    }
    // The guide goes before the base takes its part down, while heroData is kept until after it,
    // so hero data is still there during the base's TearDown.
    void TearDown() override {
        guide.reset();
        resetScreenOpeners();
        CombatViewTest::TearDown();
        heroData.reset();
    }
    // A text that does not parse yields null and returns false, which alone would satisfy an
    // EXPECT_FALSE on the result; the expectation inside makes the test fail in that case.
    static bool holds(const char* text) {
        auto rule = parseInstructionRule(text, nullptr);
        EXPECT_NE(rule, nullptr) << text;
        return rule && rule->value();
    }
    CCNode* at(const std::string& name) const { return guide->uiNode(name); }

    std::optional<HeroData> heroData;
    std::optional<InstructionSystem> guide;
};

TEST_F(GuideBattle, AnAttackerExistsOnceTheFirstTroopLands) {
    armPlayer(1, {11});
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    // The last number of the rule picks the side: 0 finds the defenders from the start, 1 finds
    // nothing until a troop has landed.
    EXPECT_FALSE(holds("unit_exist@-1@1"));
    EXPECT_TRUE(holds("unit_exist@-1@0")) << "the defenders' buildings";
    // The entry is chosen before the tap, because the tap on the cell deploys the chosen one.
    view->selectedEntry = 0;
    tapCell(view, {30, 10});
    EXPECT_TRUE(holds("unit_exist@-1@1"));
}

TEST_F(GuideBattle, DeployButtonsByIndexAndTypeWithTheHerosMarkerOnlyWhileSelected) {
    armPlayer(1, {11});
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    frames->step();
    ASSERT_NE(view->hud(), nullptr);
    const std::vector<CoverButton*>& buttons = view->hud()->armyButtons();
    ASSERT_FALSE(buttons.empty());
    // With n buttons the valid names end in 0 to n - 1. Both neighbours of that range, n and -1,
    // must give null.
    const int count = static_cast<int>(buttons.size());
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(at("army-slot-" + std::to_string(i)), buttons[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(at("army-slot-" + std::to_string(count)), nullptr) << "one past the last";
    EXPECT_EQ(at("army-slot--1"), nullptr);

    // findButton goes by the hero's id, 11, not by position. The cast gives null for a button of
    // another class, which the assertion stops.
    auto* hero = dynamic_cast<HeroBtn*>(view->hud()->findButton(11));
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(at("army-id-slot-11"), hero);
    EXPECT_EQ(at("army-id-slot-999"), nullptr);
    // The flag is set directly, without a tap, and the next lookup has to follow it, so the
    // marker's name resolves anew at each request.
    hero->selected = false;
    EXPECT_EQ(at("sel-army-id-slot-11"), nullptr) << "not selected";
    hero->selected = true;
    EXPECT_EQ(at("sel-army-id-slot-11"), hero->selectionMark());
    // Checked for null on its own, since two null pointers would pass the comparison below.
    EXPECT_NE(at("zdtc"), nullptr);
    EXPECT_EQ(at("zdtc"), view->hud()->endButton());
}

}  // namespace
