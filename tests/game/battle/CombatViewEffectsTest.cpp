/*
 * Drives a CombatView through entered battles, touches and stepped frames, and checks what it
 * displays besides the units: effects over hit buildings and killed defenders, souls, an aura
 * icon, a timed treasure and plates on platforms. The fixture first fills the sandbox bundle with
 * small layouts and config rows, so the names and ids used in the tests have to match what it
 * writes. A test prepares the opponent data and, where needed, the hero, channel or soul state
 * before entering, then triggers the event and reads the view's effect entries, child nodes or
 * attached plates. Timed displays need several frame steps, because they appear or end only as
 * time passes.
 */
#include "game/battle/CombatView.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"
#include "game/battle/BattleZeroLayer.h"
#include "game/battle/CombatScene.h"
#include "game/data/PlayerState.h"
#include "game/foundation/AccountPlatform.h"
#include "game/sim/cc_unit.h"
#include "game/ui/CoverButton.h"
#include "game/ui/HeroSkillTwoLayer.h"
#include "game/ui/openPopup.h"
#include "game/world/EffectManager.h"
#include "game/world/SceneView.h"
#include "tests/game/battle/RecordScreensFixture.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

using cc_engine::cc_unit;

// A node that plays for a while, so that it stays until looked at.
const char kEffect[] = "sequence 0 play 9\nautoplay 0\nnode CCNode { size contentSize 4 4 0 }\n";

class EffectsTest : public RecordScreensTest {
protected:
    // The files are written in the constructor, which GoogleTest runs before SetUp and the test
    // body, so they exist before a battle is entered.
    EffectsTest() {
        const TempDir& bundle = sandbox.bundle();
        std::string list = "<effects>";
        // These four go both into the bundle and into effect_list.xml; the layouts written after
        // the list are in the bundle only.
        for (const char* name :
             {"eff/eff_wood.ccbi", "eff/eff_coin.ccbi", "eff/eff_meat.ccbi", "eff/eff_send.ccbi"}) {
            bundle.write(std::string("data/") + name, ccbwriter::compileLayoutText(kEffect));
            list += std::string("<effect name=\"") + name + "\"/>";
        }
        bundle.write("data/config/effect_list.xml", list + "</effects>");
        for (const char* name : {"eff/eff_herosoul_3.ccbi", "eff/eff_bz_open.ccbi",
                                 "layout/interface/eff_icon_pureplesoul_boom.ccbi"})
            bundle.write(std::string("data/") + name, ccbwriter::compileLayoutText(kEffect));
        bundle.write(
            "data/eff/eff_herosoul_ui.ccbi",
            ccbwriter::compileLayoutText("node CCNode { node CCSprite { integer tag 1 } }"));
        bundle.write("data/layout/interface/eff_icon_damage.ccbi",
                     ccbwriter::compileLayoutText("node HeroSkillTwoLayer {\n"
                                                  "  size contentSize 8 8 0\n"
                                                  "  node CCSprite root pic {}\n}\n"));
        bundle.write("data/layout/common/brand.ccbi",
                     ccbwriter::compileLayoutText("node CCSprite {}"));
        // An aura on the whole army that adds damage, and its buff row.
        bundle.write("data/config/CombatGlobalBuff.xml",
                     "<buffs><buff id='4' target_indicate='20' mod_type='0' mod_value='15000'/>"
                     "<buff id='9' target_indicate='300' mod_type='1' mod_value='12000'/></buffs>");
        // The row's id 9 pairs with buff id 9 above, the same number the aura test gives the hero
        // as its skill.
        bundle.write("data/config/BuffData.xml", "<rows><row id='9' icon='buff.png'/></rows>");
        // Types 4 and 8 here are the kinds that the platform test gives its platforms.
        bundle.write("data/config/GroundItemUnit.xml",
                     "<rows><row id='1' type='1' unit_type_id='401'/>"
                     "<row id='2' type='4' unit_type_id='402'/>"
                     "<row id='3' type='8' unit_type_id='402'/></rows>");
    }

    void TearDown() override {
        // The channel and the soul kind sit in singletons that outlive a test, so they are put
        // back here, which also happens when an ASSERT ends the test early.
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        PlayerState::instance()->soulDropKind = 0;
        RecordScreensTest::TearDown();
    }

    static EffectManager* effectsOf(CombatView* view) { return EffectManager::forNode(view); }

    // The first hero of the army chosen on the HUD and landed above it.
    void landFirstHero(CombatView* view) {
        frames->step(2);
        // A failed ASSERT leaves only this helper, not the calling test, so callers check
        // heroesDeployed() afterwards.
        ASSERT_NE(view->hud(), nullptr);
        ASSERT_FALSE(view->hud()->heroRow().empty());
        CCNode* button = view->hud()->heroRow()[0];
        const CCSize size = button->getContentSize();
        // The button's middle is given in its own coordinates and converted to world space, where
        // the touch is made.
        touches->tap(0, button->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2)));
        tapCell(view, {30, 10}, 77);
    }

    // Names of the effects in group -1 that carry the given key, in stored order with repeats
    // kept; empty if the group does not exist. The key is a unit's id for the hit building and -1
    // for the killed defender's meat.
    static std::vector<std::string> namesKeyed(CombatView* view, int32_t key) {
        std::vector<std::string> names;
        const auto found = effectsOf(view)->entries().find(-1);
        if (found == effectsOf(view)->entries().end()) return names;
        for (const EffectEntry& entry : found->second)
            if (entry.key == key) names.push_back(entry.name);
        return names;
    }
};

TEST_F(EffectsTest, AHitBuildingShowsItsStocksAndAKilledDefenderItsMeatAndSoul) {
    OpponentData data = village();
    data.buildings[1].gold = 500;
    data.buildings[1].meat = 20;
    data.heroLoopItems = {{11, 5002, 1}, {11, 9999, 1}};
    armPlayer(1, {11});
    PlayerState::instance()->soulDropKind = 2;
    CombatView* view = enter(data);
    ASSERT_NE(view, nullptr);
    cc_unit* tower = unitOfRecord(view, 101);
    ASSERT_NE(tower, nullptr);
    // Losing a single hit point is enough to bring up both stocks.
    tower->set_hp(tower->hp_max() - 1);
    EXPECT_EQ(namesKeyed(view, tower->id()),
              (std::vector<std::string>{"eff/eff_coin.ccbi", "eff/eff_meat.ccbi"}));

    landFirstHero(view);
    ASSERT_EQ(view->heroesDeployed(), 1);
    // Counted after the hero has landed, so that the difference below comes from the kill alone.
    const unsigned children = view->getChildrenCount();
    for (const auto& [id, unit] : view->world().map().units())
        if (unit->team() == 2 && unit->info().type == 5) unit->set_hp(0);
    EXPECT_EQ(namesKeyed(view, -1), std::vector<std::string>{"eff/eff_meat.ccbi"});
    ASSERT_EQ(view->getChildrenCount(), children + 1) << "one soul: item 9999 has no row";
    // Indexes start at 0, so the old count is the index of the one child added since.
    CCNode* soul = static_cast<CCNode*>(view->getChildren()->objectAtIndex(children));
    EXPECT_EQ(soul->getZOrder(), 1000);
    // Keeps the soul alive once the view drops it, so that its parent can still be read below; the
    // release at the end balances this.
    soul->retain();
    EXPECT_EQ(PlayerState::instance()->soulDropKind, 0) << "the wanted purple soul came";
    ASSERT_NE(view->hud(), nullptr);
    EXPECT_NE(view->hud()->soulNode()->getChildByTag(BattleZeroLayer::kSoulBoomTag), nullptr);
    // With the first step only starting the action, the other three give 2.4 s, past the soul's 2
    // s; three steps in all would reach just 1.6 s.
    for (int i = 0; i < 4; ++i) frames->stepBy(0.8f);  // the first step starts the action
    EXPECT_EQ(soul->getParent(), nullptr) << "the soul is gone after 2 s";
    soul->release();
}

TEST_F(EffectsTest, AnArmyAuraShowsItsIcon) {
    armPlayer(1, {11});
    heroes->findHero(11)->skill = 9;
    CombatView* view = enter(village());
    ASSERT_NE(view, nullptr);
    landFirstHero(view);
    ASSERT_EQ(view->heroesDeployed(), 1);
    auto* icon = dynamic_cast<HeroSkillTwoLayer*>(findPopup("HeroSkillTwoLayer", view));
    ASSERT_NE(icon, nullptr) << "an aura on damage";
    EXPECT_EQ(icon->getZOrder(), 2);
    EXPECT_FLOAT_EQ(icon->getPositionX(), view->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(icon->getPositionY(), view->getContentSize().height * 2 / 3);
}

TEST_F(EffectsTest, AGeneratedOpponentsTreasureShowsForItsTime) {
    OpponentData data = village();
    data.randPlayerId = 250;
    CombatView* view = enter(data);
    ASSERT_NE(view, nullptr);
    // The treasure is not there on entering; it shows up within the next 0.3 s and is gone after a
    // further 6.3 s.
    EXPECT_EQ(view->mammonEffect(), nullptr);
    frames->stepBy(0.15f);
    frames->stepBy(0.15f);
    ASSERT_NE(view->mammonEffect(), nullptr);
    EXPECT_EQ(view->mammonEffect()->getParent(), view);
    for (int i = 0; i < 3; ++i) frames->stepBy(2.1f);
    EXPECT_EQ(view->mammonEffect(), nullptr);
}

TEST_F(EffectsTest, PlatformPlatesShowOncePerNumberOnTheOwnChannelOnly) {
    OpponentData data = village();
    s_plant_data platform;
    platform.id = 10;
    platform.kind = 4;
    platform.cell = static_cast<int32_t>(cellAt(40, 10));
    platform.present = 1;
    // The copy keeps kind 4 and differs in id and cell, so three platforms have two kinds between
    // them and should get two plates.
    s_plant_data same = platform;
    same.id = 11;
    same.cell = static_cast<int32_t>(cellAt(40, 14));
    s_plant_data other = platform;
    other.id = 12;
    other.kind = 8;
    other.cell = static_cast<int32_t>(cellAt(40, 18));
    data.plants = {platform, same, other};
    CombatView* view = enter(data);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->attachedNodes().empty()) << "not on this channel";

    // The channel is set before entering again, since the plates are already expected when enter
    // returns, with no frame stepped.
    AccountPlatform::instance()->setChannelId(0);
    view = enter(data);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->platformKeys(), (std::vector<int32_t>{3, 1}));
    ASSERT_EQ(view->attachedNodes().size(), 2u);
    // Of the two platforms of kind 4, the first, id 10, holds the plate; at() would throw if it
    // had gone to id 11.
    const CombatView::AttachedNode& plate = view->attachedNodes().at(10);
    EXPECT_EQ(plate.plate->getParent(), view->sceneView()->mapLayer());
    frames->step();
    // The plate stands 80 map units from its unit on both axes: a unit at (2000, 500) would have
    // it at (2080, 580). Its depth is taken at that shifted point too, not at the unit.
    const int offset = 80;
    const cc_engine::cc_point<int> at{plate.unit->position().x + offset,
                                      plate.unit->position().y + offset};
    EXPECT_TRUE(plate.plate->getPosition().equals(view->sceneView()->mapToLayer(at)));
    EXPECT_EQ(plate.plate->getZOrder(), view->sceneView()->depthAt(at) + 10000);
}

}  // namespace
