/*
 * Tests the attack screen's HUD by entering real battles in a sandbox of small layouts and tables,
 * then comparing what the HUD shows with what the battle view holds. The fixture writes its files,
 * loads the hero and achievement data on top of the combat view fixture, and hands each battle
 * test a HUD that has had one frame. From there a test taps buttons or calls the HUD's handlers,
 * steps a frame where the HUD refreshes itself from the view, and checks labels, sprites,
 * selection, phase and the messages the loopback server got. The estimate, countdown and price
 * figures are tested without a scene.
 */
#include "game/battle/BattleZeroLayer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCProtocols.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/battle/DispatchBtn.h"
#include "game/battle/HeroBtn.h"
#include "game/battle/HeroShortcut.h"
#include "game/battle/openHeroRevivePopup.h"
#include "game/data/AchievementData.h"
#include "game/data/AchievementManager.h"
#include "game/data/HeroData.h"
#include "game/data/InstructionSystem.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/hashName.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CommonMsgbox.h"
#include "game/ui/HeroReviveLayer.h"
#include "game/ui/SoldierBtn.h"
#include "game/ui/hero_revive_energy.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/battle/BattleHudLayouts.h"
#include "tests/game/battle/CombatViewFixture.h"
#include "tests/game/battle/HeroChoiceLayouts.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

using battle_hud_layouts::kInsideHud;

// Soldier types 0 and 1 are strengthened by the aura 7 (attack) and 8 (hit points).
const char kBuffs[] = R"(<buffs>
  <buff id="4" target_indicate="20" mod_type="0" mod_value="15000"/>
  <buff id="7" target_indicate="300" mod_type="1" mod_value="12000"/>
  <buff id="8" target_indicate="401" mod_type="0" mod_value="12000"/>
</buffs>
)";

std::string battleZeroLayerLabelText(CCNode* node) {
    auto* label = dynamic_cast<CCLabelProtocol*>(node);
    return label && label->getString() ? label->getString() : "<none>";
}

// Compares the displayed frame with the cached one of that name, so a picture is checked by its
// frame and not by a file. A null node or one that is no sprite counts as not showing it.
bool shows(CCNode* node, const char* frame) {
    auto* sprite = dynamic_cast<CCSprite*>(node);
    return sprite && sprite->isFrameDisplayed(
                         CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame));
}

// The attack screen with its whole HUD; heroes 11 ("hero_knight") and 14 ("hero_archer") have
// hero rows, 20 and 51 none.
class BattleHudTest : public CombatViewTest {
protected:
    // gtest builds the fixture before it calls SetUp, so these files are in the sandbox when the
    // hero and achievement data are loaded there. A test that needs a further layout writes it
    // itself before the step that opens it.
    BattleHudTest() {
        const TempDir& bundle = sandbox.bundle();
        bundle.write("data/config/CombatGlobalBuff.xml", kBuffs);
        battle_hud_layouts::writeBattleHudLayouts(
            [&bundle](const std::string& path, const std::string& bytes) {
                // The layout paths come relative to the data folder, so the prefix is added here,
                // as the other writes spell it out.
                bundle.write("data/" + path, bytes);
            });
        bundle.write("data/layout/interface/tyjm.ccbi",
                     ccbwriter::compileLayoutText(msgbox_layouts::kCommonMsgbox));
        bundle.write("data/config/HeroClient.xml",
                     "<rows><row id='11' pic_name='hero_knight'/>"
                     "<row id='14' pic_name='hero_archer'/></rows>");
        bundle.write("data/config/AchievementData.xml",
                     "<rows><row id='3' title='Raider'/></rows>");
        bundle.write("data/config/table/Achievement.xml", "<rows><row id='3'/></rows>");
    }

    // The base comes first because the objects here are built on the state it sets up. Files must
    // be complete before the two load() calls, so a row added to the tables later in a test would
    // not be seen by them.
    void SetUp() override {
        CombatViewTest::SetUp();
        heroData.emplace();
        heroData->load();
        achievementData.emplace();
        achievementData->load();
        achievements.emplace();
        tutorial.emplace();
    }

    // The base tears down first and the data goes last, in the reverse of SetUp, so whatever the
    // base still destroys finds these objects alive.
    void TearDown() override {
        CombatViewTest::TearDown();
        tutorial.reset();
        achievements.reset();
        achievementData.reset();
        heroData.reset();
    }

    // The battle entered and its HUD after its first frame.
    BattleZeroLayer* enterHud(const OpponentData& data) {
        // A null view is passed on instead of being stepped, so callers must check the result
        // before using it. The HUD belongs to its view: a test that enters a second battle, or
        // ends one, has to fetch the HUD again.
        CombatView* view = enter(data);
        if (!view) return nullptr;
        frames->step();
        return view->hud();
    }

    // The middle of a button on the window.
    static CCPoint middleOf(CoverButton* button) {
        // The point is taken in the button's own space and converted through its parents, so a tap
        // lands right wherever the layout and the hero row have placed the button.
        const CCSize size = button->getContentSize();
        return button->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    }

    // Optionals, so that construction waits for SetUp, after the base fixture's own, and teardown
    // can destroy them in a chosen order.
    std::optional<HeroData> heroData;
    std::optional<AchievementData> achievementData;
    std::optional<AchievementManager> achievements;
    std::optional<InstructionSystem> tutorial;
};

// The figures are static functions of plain values, so no fixture, scene or sandbox is needed
// here.
TEST(BattleZeroLayerFigures, TheEstimatesKeepTheirSignsAndBounds) {
    struct Case {
        uint32_t player;
        int32_t opponent;
        int32_t kind;
        int32_t win;
        int32_t loss;
    };
    // Equal prestige gives 20 and -20; a gap of 10000 ends at 36 and -4 or at 4 and -36, depending
    // on who is ahead. Of the kind 5 rows, a player at 1200 gets 0 and 0 while one at 1199 still
    // gets 20 and -20. The last player value does not fit a signed 32-bit integer: read as signed
    // it would be -294967296, a far weaker player, and the row would expect the opposite bound.
    const Case cases[] = {
        {1000, 800, 0, 9, -30},      {0, 0, 0, 20, -20},   {0, 10000, 0, 36, -4},
        {10000, 0, 0, 4, -36},       {1200, 800, 5, 0, 0}, {1199, 1199, 5, 20, -20},
        {4000000000u, 0, 0, 4, -36},
    };
    for (const Case& c : cases) {
        const BattleZeroLayer::Estimate e = BattleZeroLayer::estimate(c.player, c.opponent, c.kind);
        EXPECT_EQ(e.win, c.win) << c.player << " " << c.opponent << " " << c.kind;
        EXPECT_EQ(e.loss, c.loss) << c.player << " " << c.opponent << " " << c.kind;
    }
}

TEST(BattleZeroLayerFigures, TheCountdownShowsSecondsThenMinutes) {
    // Fractions are cut off, not rounded: 59.9 stays at 59 s, and 179.5 counts as 179, which is 2
    // x 60 + 59. Exactly 60 already switches to the minute form.
    EXPECT_EQ(BattleZeroLayer::countdownText(59.9f), "59 s");
    EXPECT_EQ(BattleZeroLayer::countdownText(60.0f), "1 m 0 s");
    EXPECT_EQ(BattleZeroLayer::countdownText(179.5f), "2 m 59 s");
    EXPECT_EQ(BattleZeroLayer::nextOpponentPrice(0), 40);
    EXPECT_EQ(BattleZeroLayer::nextOpponentPrice(5), 120);
}

// The hero buttons run 9 points apart, padded with empty ones to 7; the HUD takes the touches
// of its band, the map the others: a tap on the band deploys nothing, one on the map lands the
// hero the button chose, whose portrait then shows.
TEST_F(BattleHudTest, TheHeroButtonChoosesAndOnlyTheMapDeploys) {
    armPlayer(1, {11});
    heroes->findHero(11)->skill = 7;
    BattleZeroLayer* hud = enterHud(village());
    ASSERT_NE(hud, nullptr);
    CombatView* view = hud->view();
    // One hero is armed, so place 0 holds it and place 6 is padding; the army buttons count just
    // the real entry.
    ASSERT_EQ(hud->heroRow().size(), 7u);
    ASSERT_EQ(hud->armyButtons().size(), 1u);
    EXPECT_FLOAT_EQ(hud->heroRow()[1]->getPositionX() - hud->heroRow()[0]->getPositionX(), 19.0f);
    auto* first = static_cast<HeroBtn*>(hud->heroRow()[0]);
    auto* empty = static_cast<HeroBtn*>(hud->heroRow()[6]);
    EXPECT_TRUE(first->energyFrame()->isVisible()) << "heroes pay energy in a player battle";
    EXPECT_FALSE(first->emptyLook()->isVisible());
    EXPECT_TRUE(empty->emptyLook()->isVisible());
    EXPECT_FALSE(empty->icon()->isVisible());
    EXPECT_TRUE(shows(first->icon(), "hero_knight1.png"));
    EXPECT_EQ(battleZeroLayerLabelText(hud->opponentName()), "Sigrid");
    EXPECT_EQ(battleZeroLayerLabelText(hud->countdown()), "30 s")
        << "shown before the clock's first step";

    // The hero has to be chosen before the tap on the band. With nothing chosen a tap that leaked
    // through to the map would deploy nothing either, and the checks below would pass for the
    // wrong reason.
    touches->tap(0, middleOf(first));
    EXPECT_EQ(view->selectedEntry, 0);
    touches->tap(0, kInsideHud);
    frames->step();
    EXPECT_EQ(view->phase(), CombatView::kPreparing);
    EXPECT_TRUE(server.requestsNamed("NET_SIC_hero_combat").empty());

    // The same choice, now tapped on the map, both lands the hero and moves the battle from
    // preparing to fighting.
    tapCell(view, {30, 10}, 77);
    EXPECT_EQ(view->phase(), CombatView::kFighting);
    frames->step();
    // Portraits fill from place 0, so place 1 keeps its frame hidden. The portrait uses the
    // picture name with suffix 0, the button above the one with suffix 1.
    auto* portrait = hud->portrait(0);
    EXPECT_EQ(portrait->heroType(), 11);
    EXPECT_TRUE(portrait->portrait()->isVisible());
    EXPECT_TRUE(shows(portrait->portrait(), "hero_knight0.png"));
    EXPECT_FALSE(hud->portrait(1)->frame()->isVisible());
    EXPECT_TRUE(first->getControl()->isGrayScale()) << "the limit of one hero is reached";
}

// Heroes short of energy show the mark and open the energy popup unchosen; at lobby 0 no hero
// is allowed and the notice says so; the pips follow the energy.
TEST_F(BattleHudTest, HeroButtonsShowEnergyAndTheLimit) {
    armPlayer(0, {11, 14});
    // Set before the battle is entered, so the button finds the hero already tired when the HUD is
    // built.
    heroes->findHero(14)->energy = 0;
    BattleZeroLayer* hud = enterHud(village());
    ASSERT_NE(hud, nullptr);
    CombatView* view = hud->view();
    ASSERT_EQ(hud->armyButtons().size(), 2u);
    auto* rested = static_cast<HeroBtn*>(hud->armyButtons()[0]);
    auto* tired = static_cast<HeroBtn*>(hud->armyButtons()[1]);
    EXPECT_EQ(rested->heroType(), 11);
    EXPECT_FALSE(rested->energyBarShown());
    EXPECT_TRUE(tired->energyBarShown());
    EXPECT_TRUE(rested->getControl()->isGrayScale());

    // Drops the events posted while the battle was entered, so that the list below holds what the
    // two taps caused.
    events.clear();
    touches->tap(0, middleOf(tired));
    EXPECT_EQ(view->selectedEntry, -1) << "the energy popup opens instead";
    touches->tap(0, middleOf(rested));
    // The limit does not block the choice: the rested hero becomes the selected entry although its
    // button is grey, and the player learns of the limit from the notice.
    EXPECT_EQ(view->selectedEntry, 0);
    EXPECT_EQ(events.named("Notice"), (std::vector<std::string>{"Notice hero_max_in_battle3 0",
                                                                "Notice hero_max_in_battle3 0"}));

    struct Pips {
        int32_t energy;
        int shown;
        ccColor3B colour;
    };
    // A pip shows while its index is below the energy, so energy 2 lights pips 0 and 1. The colour
    // belongs to the whole row and stops changing at 3.
    const Pips cases[] = {{0, 0, {0, 0, 0}},
                          {1, 1, {255, 0, 0}},
                          {2, 2, {255, 230, 27}},
                          {3, 3, {77, 213, 13}},
                          {4, 4, {77, 213, 13}}};
    for (const Pips& c : cases) {
        rested->setEnergy(c.energy);
        for (int i = 0; i < HeroBtn::kPipCount; ++i) {
            EXPECT_EQ(rested->pip(i)->isVisible(), i < c.shown) << c.energy << " " << i;
            // Hidden pips have no expected colour, so the zeros in the row for energy 0 are never
            // compared.
            if (i >= c.shown) continue;
            const ccColor3B colour = dynamic_cast<CCSprite*>(rested->pip(i))->getColor();
            EXPECT_EQ(colour.r, c.colour.r) << c.energy;
            EXPECT_EQ(colour.g, c.colour.g) << c.energy;
            EXPECT_EQ(colour.b, c.colour.b) << c.energy;
        }
    }
}

// A hero without energy chosen on the HUD opens the energy purchase over the attack screen; the
// purchase revives the heroes with diamonds, and the hero's army entry has its full energy again.
TEST_F(BattleHudTest, ATiredHeroOpensTheEnergyPurchaseWhichRefillsItsEntry) {
    sandbox.bundle().write("data/" + std::string(hero_revive_energy::kLayout),
                           ccbwriter::compileLayoutText(hero_choice_layouts::kEnergy));
    // Lobby level 4 allows the hero to be deployed, so energy is what stands between the tap and
    // the choice, unlike in the test at level 0.
    armPlayer(4, {11, 14});
    heroes->findHero(14)->energy = 0;
    state->record().setI32At(PlayerRecord::kDiamonds, 500);
    BattleZeroLayer* hud = enterHud(village());
    ASSERT_NE(hud, nullptr);
    CombatView* view = hud->view();
    ASSERT_EQ(hud->armyButtons().size(), 2u);
    touches->tap(0, middleOf(hud->armyButtons()[1]));
    // The popup is looked up under the battle view, which shows that it opened over the attack
    // screen and not in a scene of its own.
    auto* energy = dynamic_cast<hero_revive_energy*>(findPopup("hero_revive_energy", view));
    ASSERT_NE(energy, nullptr);
    EXPECT_TRUE(energy->isVisible());
    EXPECT_EQ(energy->heroId(), 14);
    EXPECT_EQ(energy->purchasesLeft(), 1) << "band 1, no month card, no revive yet";
    auto* charge =
        dynamic_cast<CCControl*>(energy->getChildByTag(PopLayer::kPanelTag)->getChildByTag(21));
    ASSERT_NE(charge, nullptr);
    // Fires the control's action directly, so this step does not depend on where the panel lies on
    // the window.
    charge->sendActionsForControlEvents(CCControlEventTouchUpInside);
    EXPECT_EQ(sent("NET_SIC_hero_relive_all", 1).size(), 1u);
    // The army entry was made when the battle was entered, with energy 0. The purchase has to
    // reach that entry as well as the hero list, or the second tap below would open the popup
    // again.
    EXPECT_EQ(view->army()[1].hero().energy, tagHero::kFullEnergy);
    // The revive cost 50 of the 500 diamonds.
    EXPECT_EQ(state->record().i32At(PlayerRecord::kDiamonds), 450);
    EXPECT_EQ(findPopup("hero_revive_energy", view), nullptr);
    frames->step();
    touches->tap(1, middleOf(hud->armyButtons()[1]));
    EXPECT_EQ(view->selectedEntry, 1) << "chosen at full energy";

    // The revive popup of kind 2 opens over the attack screen too.
    sandbox.bundle().write("data/" + std::string(HeroReviveLayer::kLayout),
                           ccbwriter::compileLayoutText(hero_choice_layouts::kRevive));
    // The call names no parent, so finding the popup under the view proves that it picked the
    // running attack screen itself.
    openHeroRevivePopup(14, 2);
    auto* revive = dynamic_cast<HeroReviveLayer*>(findPopup("HeroReviveLayer", view));
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->heroId(), 14);
}

// One dispatch button per unlocked type in places 1, 2, ...; a tap chooses its type; a hero's
// aura above 299 marks the type it strengthens once the hero stands on the field.
TEST_F(BattleHudTest, DispatchButtonsTakeTheirPlacesAndShowTheAuras) {
    armPlayer(1, {11});
    heroes->findHero(11)->skill = 7;
    // The gold, the camp and the slot set here give two dispatch buttons, for types 0 and 1.
    giveGoldAndCamps(1000, 1);
    slots->set(2, 5);
    BattleZeroLayer* hud = enterHud(village());
    ASSERT_NE(hud, nullptr);
    CombatView* view = hud->view();
    ASSERT_EQ(hud->dispatchButtons().size(), 2u);
    for (int t = 0; t < 2; ++t) {
        DispatchBtn* button = hud->dispatchButtons()[t];
        // Places are tagged from 1 and types count from 0, so type 0 sits under tag 1 and type 1
        // under tag 2.
        EXPECT_EQ(button->getParent()->getTag(), t + 1);
        // The expected count is asked of the view, so the label is tied to what the view would let
        // the player dispatch and not to a fixed number.
        EXPECT_EQ(battleZeroLayerLabelText(dynamic_cast<CCNode*>(button->countLabel())),
                  "x" + std::to_string(view->dispatchableCount(t, false)));
        EXPECT_EQ(battleZeroLayerLabelText(dynamic_cast<CCNode*>(button->costLabel())), "10");
        EXPECT_TRUE(button->costBackground()->isVisible());
    }
    touches->tap(0, middleOf(hud->dispatchButtons()[1]));
    EXPECT_EQ(view->selectedDispatch, 1);
    // A dispatch type and an army entry exclude each other, with -1 meaning none chosen; the tap
    // that picks type 1 leaves no hero selected.
    EXPECT_EQ(view->selectedEntry, -1);
    // No hero is on the field yet, so the aura marks nothing even though the armed hero carries
    // it.
    EXPECT_FALSE(hud->dispatchButtons()[0]->attackMark()->isVisible());

    // Both are set by hand to keep them exclusive, as a tap on the hero button would; otherwise
    // type 1 would still be chosen when the map is tapped.
    view->selectedEntry = 0;
    view->selectedDispatch = -1;
    tapCell(view, {30, 10}, 77);
    frames->step();
    // Aura 7 has target 300, above the 299 limit, and raises the attack of type 0 alone: that
    // button gets the attack mark but no hit point mark, and type 1 gets none.
    EXPECT_TRUE(hud->dispatchButtons()[0]->attackMark()->isVisible());
    EXPECT_FALSE(hud->dispatchButtons()[0]->hpMark()->isVisible());
    EXPECT_FALSE(hud->dispatchButtons()[1]->attackMark()->isVisible());
}

// The count label skips a value equal to the last one written; every first count, 99 as well
// as 0, must still reach the label the layout leaves empty.
TEST_F(BattleHudTest, ADispatchButtonsFirstCountAlwaysReachesItsLabel) {
    for (int32_t first : {0, 99}) {
        // A fresh button is loaded for each value, since the last written count is remembered per
        // button and a reused one would no longer be at its first count.
        auto* button = dynamic_cast<DispatchBtn*>(readWithLoaders(
            {{"DispatchBtn", DispatchBtnLoader::loader()}}, DispatchBtn::kLayout, nullptr, 0));
        ASSERT_NE(button, nullptr);
        button->setCount(first);
        EXPECT_EQ(battleZeroLayerLabelText(dynamic_cast<CCNode*>(button->countLabel())),
                  "x" + std::to_string(first));
    }
}

// An instance's soldiers fill the places in order; no dispatch; its title stands left-aligned and
// no next opponent is offered; the condition shows until the fight.
TEST_F(BattleHudTest, AnInstanceShowsItsTroopsTitleAndCondition) {
    InstanceRow row;
    row.id = 7;
    row.title = "Bridge";
    // The last number of an entry is its count: {0, 2, 3} becomes the label "X 3" on the first
    // button.
    row.army = {{0, 2, 3}, {1, 1, 2}};
    instanceData->addRow(row);
    sandbox.bundle().write("data/config/string/_index.xml", "<files><file name=\"hud\"/></files>");
    // The key ends in the instance id, so row 7 finds its condition under inst_cond7.
    sandbox.bundle().write("data/config/string/hud.xml",
                           "<strings><string name=\"inst_cond7\" value=\"No towers\"/></strings>");
    // The table is shared by the whole process, so it is emptied and read again once the files
    // above exist, before the HUD asks for the text.
    StringTable::shared().clear();
    StringTable::shared().load();
    armPlayer(1, {});
    // The same camp and slot that give two dispatch buttons in a player battle, so their absence
    // below is due to the instance.
    giveGoldAndCamps(1000, 1);
    slots->set(2, 5);
    OpponentData data = village();
    data.isInstance = true;
    data.instanceId = 7;
    BattleZeroLayer* hud = enterHud(data);
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->dispatchButtons().empty());
    ASSERT_EQ(hud->armyButtons().size(), 2u);
    auto* soldier = dynamic_cast<SoldierBtn*>(hud->armyButtons()[0]);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->getParent()->getTag(), 1);
    EXPECT_STREQ(soldier->countLabel()->getString(), "X 3");
    EXPECT_EQ(hud->armyButtons()[1]->getParent()->getTag(), 2);
    EXPECT_EQ(battleZeroLayerLabelText(hud->instanceName()), "Bridge");
    EXPECT_FLOAT_EQ(hud->instanceName()->getAnchorPoint().x, 0.0f);
    EXPECT_FALSE(hud->winAchievement()->isVisible());
    EXPECT_FALSE(hud->nextButton()->isVisible());
    EXPECT_EQ(battleZeroLayerLabelText(hud->condition()), "No towers");
    EXPECT_TRUE(hud->condition()->isVisible());
    EXPECT_EQ(battleZeroLayerLabelText(hud->countdown()), "")
        << "no countdown while an instance prepares";
    hud->view()->startFight();
    frames->step();
    EXPECT_FALSE(hud->condition()->isVisible());
    // Leaves no strings behind for later tests, some of which expect the fallback text of a
    // missing key.
    StringTable::shared().clear();
}

// Ending while preparing gives up: the 8-byte message, back to the village through the
// clouds, no result.
TEST_F(BattleHudTest, EndingWhilePreparingGivesUp) {
    armPlayer(1, {});
    BattleZeroLayer* hud = enterHud(village());
    ASSERT_NE(hud, nullptr);
    CombatView* view = hud->view();
    // The handler is called directly while the battle is still preparing; the same call during a
    // fight takes the surrender path instead.
    hud->onEnd(nullptr, CCControlEventTouchUpInside);
    frames->step();
    const std::vector<Bytes> giveUp = sent("NET_SIC_give_up_combat", 1);
    ASSERT_EQ(giveUp.size(), 1u);
    EXPECT_EQ(giveUp[0].size(), 8u);
    // The integer at offset 4 equals the message's own length.
    EXPECT_EQ(i32(giveUp[0], 4), 8);
    EXPECT_EQ(view->resultLayer(), nullptr);
    EXPECT_NE(dynamic_cast<CloudScene*>(director->getRunningScene()), nullptr);
}

// In the fight before a star the end asks first; an answer with the box's tag ends the battle
// only while the HUD's own box is open. With a star the end comes at once.
TEST_F(BattleHudTest, SurrenderAsksBeforeTheFirstStar) {
    armPlayer(1, {11});  // a hero still to deploy keeps the fight going
    BattleZeroLayer* hud = enterHud(village());
    ASSERT_NE(hud, nullptr);
    CombatView* view = hud->view();
    view->startFight();
    frames->step();
    // The tag is a hash of the key exactly as spelled here. Changing one letter gives another tag,
    // and the box would no longer be found by it.
    const int32_t tag = static_cast<int32_t>(hashName("battle_surrender_confirem"));
    // This box carries the surrender tag but was not opened by the HUD, so its OK sends the very
    // answer the HUD listens for. Comparing the tag alone would end the battle.
    CommonMsgbox* stranger = CommonMsgbox::show(view->getParent(), tag, "notice", "other");
    ASSERT_NE(stranger, nullptr);
    stranger->onClickedOK(nullptr, CCControlEventTouchUpInside);
    frames->step();
    EXPECT_EQ(view->phase(), CombatView::kFighting) << "another box's answer ends nothing";

    hud->onEnd(nullptr, CCControlEventTouchUpInside);
    auto* asked = dynamic_cast<CommonMsgbox*>(view->getChildByTag(tag));
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked, hud->surrenderBox());
    asked->onClickedCancel(nullptr, CCControlEventTouchUpInside);
    frames->step();
    EXPECT_EQ(view->phase(), CombatView::kFighting);
    // Cancelling also makes the HUD forget its box, so a later answer with the same tag is a
    // stranger's again and the next press opens a new box.
    EXPECT_EQ(hud->surrenderBox(), nullptr);

    hud->onEnd(nullptr, CCControlEventTouchUpInside);
    asked = dynamic_cast<CommonMsgbox*>(view->getChildByTag(tag));
    ASSERT_NE(asked, nullptr);
    asked->onClickedOK(nullptr, CCControlEventTouchUpInside);
    frames->step();
    EXPECT_EQ(view->phase(), CombatView::kEnded);
    // The HUD is gone once the battle has ended, so the old pointer must not be used; a second
    // battle supplies a new one.
    EXPECT_EQ(view->hud(), nullptr);
    EXPECT_EQ(sent("NET_SIC_return_local_map", 1).size(), 1u);

    hud = enterHud(village());
    ASSERT_NE(hud, nullptr);
    view = hud->view();
    view->startFight();
    // The star is written into the score directly, to reach this state without destroying
    // anything. The frame after it lets the end button change its text, which shows the fallback
    // because the table holds no such key.
    view->score().stars = 1;
    frames->step();
    EXPECT_EQ(battleZeroLayerLabelText(hud->endButtonText()),
              "battle_quit not found in string table");
    hud->onEnd(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(view->phase(), CombatView::kEnded);
}

// The next opponent costs gold by the lobby level: red while short, and then nothing is spent;
// a generated opponent's price is 20 diamonds asked in the panel first.
TEST_F(BattleHudTest, TheNextOpponentIsPaidOrRefused) {
    // Level 5 makes the next opponent cost 120, so the 100 gold given next falls 20 short.
    armPlayer(5, {});
    giveGoldAndCamps(100, 0);
    BattleZeroLayer* hud = enterHud(village());
    ASSERT_NE(hud, nullptr);
    CombatView* view = hud->view();
    EXPECT_EQ(battleZeroLayerLabelText(hud->nextCost()), "120");
    const ccColor3B red = dynamic_cast<CCRGBAProtocol*>(hud->nextCost())->getColor();
    // Green is the channel that tells the two colours apart: 0 in red, 255 in white.
    EXPECT_EQ(red.g, 0);
    EXPECT_TRUE(shows(hud->nextCostIcon(), "layout/layoutpic/c_jinbi3.png"));
    EXPECT_TRUE(hud->nextButton()->isVisible());
    events.clear();
    hud->onNext(nullptr, CCControlEventTouchUpInside);
    EXPECT_EQ(events.named("Notice"), std::vector<std::string>{"Notice gold_not_enough 0"});
    // The price is checked before anything is taken, so the refusal leaves the gold whole and the
    // battle still preparing.
    EXPECT_EQ(ResourceMgr::instance()->gold(), 100);
    EXPECT_EQ(view->phase(), CombatView::kPreparing);
    // Gold that comes while the opponent stays turns the price white from the next frame.
    giveGoldAndCamps(150, 0);
    // The helper sets the amount and does not add to it: 100 followed by 150 makes 150, not 250.
    // That covers the price of 120.
    ASSERT_EQ(ResourceMgr::instance()->gold(), 150);
    frames->step();
    EXPECT_EQ(dynamic_cast<CCRGBAProtocol*>(hud->nextCost())->getColor().g, 255);

    OpponentData generated = village();
    // A generated opponent takes its name from the instance data by this id, not from the
    // village's own "Sigrid".
    generated.randPlayerId = 201;
    instanceData->addRandPlayerName(201, "Wanderer");
    hud = enterHud(generated);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(battleZeroLayerLabelText(hud->opponentName()), "Wanderer");
    EXPECT_EQ(battleZeroLayerLabelText(hud->nextCost()), "20");
    EXPECT_TRUE(shows(hud->nextCostIcon(), "layout/layoutpic/c_zuan3.png"));
    // Here the press merely opens the panel; cancelling it closes the panel and leaves the player
    // with the same opponent.
    hud->onNext(nullptr, CCControlEventTouchUpInside);
    ASSERT_NE(hud->confirmPanel(), nullptr);
    EXPECT_TRUE(hud->confirmPanel()->isVisible());
    EXPECT_EQ(battleZeroLayerLabelText(hud->confirmCost()), "20");
    touches->tap(0, battle_hud_layouts::kConfirmCancel);
    EXPECT_FALSE(hud->confirmPanel()->isVisible());
    EXPECT_EQ(hud->view()->phase(), CombatView::kPreparing);
}

// A portrait set again keeps its tomb; a hero without a hero row shows none.
TEST_F(BattleHudTest, PortraitsKeepTheirTombAndSkipHeroesWithoutARow) {
    armPlayer(1, {});
    BattleZeroLayer* hud = enterHud(village());
    ASSERT_NE(hud, nullptr);
    auto* portrait = hud->portrait(1);
    portrait->setHero(11, 2);
    EXPECT_EQ(portrait->quality(), 2);
    // Death swaps the picture for the tomb and is kept apart from the hero, so setting the same
    // hero again must not bring the living face back. Clearing it restores the hero's own picture.
    portrait->setDead(true);
    EXPECT_TRUE(shows(portrait->portrait(), HeroShortcut::kTomb));
    portrait->setHero(11, 2);
    EXPECT_TRUE(shows(portrait->portrait(), HeroShortcut::kTomb));
    portrait->setDead(false);
    EXPECT_TRUE(shows(portrait->portrait(), "hero_knight0.png"));

    portrait->setHero(20, 1);
    EXPECT_FALSE(portrait->portrait()->isVisible());
    // Showing the parts brings up the frame but must leave the portrait hidden, as there is no
    // picture for hero 20.
    portrait->setPartsVisible(true);
    EXPECT_FALSE(portrait->portrait()->isVisible());
    EXPECT_TRUE(portrait->frame()->isVisible());
}

// The notice of an achievement above level 3 shows as the top level: three stars, red ribbon.
TEST_F(BattleHudTest, TheAchievementNoticeShowsLevelsAboveThreeAsTheTop) {
    armPlayer(1, {});
    BattleZeroLayer* hud = enterHud(village());
    ASSERT_NE(hud, nullptr);
    struct Case {
        int32_t step;
        int stars;
        bool red;
    };
    // Steps count from 0, so the stars are step + 1, held at 3: step 1 gives 2 stars, step 7 would
    // give 8 and shows 3. The red ribbon starts at step 2, with the third star.
    for (const Case c : {Case{0, 1, false}, Case{1, 2, false}, Case{2, 3, true}, Case{3, 3, true},
                         Case{7, 3, true}}) {
        AchievementRecord record;
        record.id = 3;
        record.step = c.step;
        // The event carries just the id, so the record with the new step must be stored before it
        // is posted. The HUD handles it within post(), which is why the checks follow without a
        // frame.
        achievements->setRecord(record);
        GameEventBus::instance()->post(AchievementDoneEvent(3));
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(hud->achievementStar(i - 1)->isVisible(), i <= c.stars) << c.step << " " << i;
        EXPECT_EQ(hud->redRibbon()->isVisible(), c.red) << c.step;
        EXPECT_EQ(hud->greyRibbon()->isVisible(), !c.red) << c.step;
        EXPECT_EQ(battleZeroLayerLabelText(hud->achievementTitle()), "Raider");
    }
}

// The wanted-soul hint pulses with its effect in a plain player battle only.
TEST_F(BattleHudTest, TheWantedSoulHintShowsOnlyInPlayerBattles) {
    armPlayer(1, {});
    PlayerState::instance()->soulDropKind = 1;
    sandbox.bundle().write("data/layout/interface/eff_icon_bluesoul.ccbi",
                           ccbwriter::compileLayoutText("node CCNode { }\n"));
    BattleZeroLayer* hud = enterHud(village());
    ASSERT_NE(hud, nullptr);
    CCNode* soul = hud->soulNode();
    EXPECT_TRUE(soul->isVisible());
    // One tag number marks both the effect child and the pulsing action. Children and actions are
    // looked up separately, so both have to be checked, here and after removal.
    EXPECT_NE(soul->getChildByTag(BattleZeroLayer::kSoulEffectTag), nullptr);
    EXPECT_TRUE(shows(hud->soulIcon(), "layout/layoutpic/lhqy_lan1.png"));
    EXPECT_NE(soul->getActionByTag(BattleZeroLayer::kSoulEffectTag), nullptr);
    // The kind is read again on each frame, so clearing it during the battle removes the effect
    // and stops the pulse at the next step.
    PlayerState::instance()->soulDropKind = 0;
    frames->step();
    EXPECT_EQ(soul->getChildByTag(BattleZeroLayer::kSoulEffectTag), nullptr);
    EXPECT_EQ(soul->getActionByTag(BattleZeroLayer::kSoulEffectTag), nullptr);

    // A kind is wanted again, so the hidden hint below is due to the contest and not to a missing
    // wish.
    PlayerState::instance()->soulDropKind = 2;
    OpponentData contest = village();
    contest.isContest = true;
    hud = enterHud(contest);
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->soulNode()->isVisible());
    PlayerState::instance()->soulDropKind = 0;
}

}  // namespace
