// The guide's rules that read the client state: heroes, instances and achievements, and the
// "ui" rule's judgement of the node the locator gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/CCNode.h"
#include "game/data/AchievementManager.h"
#include "game/data/InstanceData.h"
#include "game/data/InstructionScriptReader.h"
#include "game/data/InstructionSystem.h"
#include "game/data/i_continue_rule.h"
#include "tests/game/data/VillageTest.h"
#include "tools/loopback/LoopbackInstances.h"

namespace {

namespace fs = std::filesystem;

// The village with the campaign table of tests/fixtures/config (stage 2 needs stage 1, stage 3
// needs 2 or 1), two heroes and two achievement records.
class GuideRules : public VillageTest {
protected:
    // The base fixture goes first because the sandbox must exist before files are copied into it,
    // and the copies must be in place before the table loads.
    void SetUp() override {
        VillageTest::SetUp();
        for (const char* file : {"InstanceGroupData.xml", "instanceData.xml", "meat_hill.xml",
                                 "open_meat_hill.xml", "open_yinglingdian.xml", "RandPlayer.xml"})
            fs::copy_file(fs::path(CONFIG_FIXTURE_DIR) / "config/table" / file,
                          sandbox.bundle().file("data/config/table") + "/" + file,
                          fs::copy_options::overwrite_existing);
        table.emplace();
        table->load();
        deliver({buildingList({building(1, 1, 5)})});
        guide.emplace();
        achievements.emplace();
        // Hero 101 has level 3 and 6 stars, hero 102 level 1 and 2 stars. Assignment 2 is what the
        // "carry" rule looks for and assignment 1 what "defence" looks for.
        heroes->addHeroWith(101, 3, 6, false);
        heroes->addHeroWith(102, 1, 2, false);
        heroes->findHero(101)->assignment = 2;
        heroes->findHero(102)->assignment = 1;
        AchievementRecord record;
        record.id = 7;
        record.step = 2;
        achievements->setRecord(record);
    }
    // Takes the objects down in the reverse order of their creation, and before the base fixture
    // they were built on.
    void TearDown() override {
        achievements.reset();
        guide.reset();
        table.reset();
        VillageTest::TearDown();
    }

    // Parses and evaluates in one step. Text that does not parse fails the test and counts as
    // false, so a null rule is not dereferenced.
    static bool holds(const char* text) {
        std::unique_ptr<i_continue_rule> rule = parseInstructionRule(text, nullptr);
        EXPECT_NE(rule, nullptr) << text;
        return rule && rule->value();
    }

    std::optional<InstanceData> table;
    std::optional<InstructionSystem> guide;
    std::optional<AchievementManager> achievements;
};

struct Case {
    const char* rule;
    bool holds;
};

// Level and star are minimums: level 3 meets 3 but not 4. Hero 999 fails even "star@0" because no
// such hero is owned, while "hasAny" ignores the id. A leading "!" turns the answer round.
TEST_F(GuideRules, HeroRulesReadTheOwnedHeroAndAreFalseForAnotherButHasAny) {
    const Case cases[] = {
        {"hero@101@exist", true},    {"hero@101@star@6", true},   {"hero@101@star@7", false},
        {"hero@101@level@3", true},  {"hero@101@level@4", false}, {"hero@101@carry", true},
        {"hero@101@defence", false}, {"hero@102@defence", true},  {"hero@102@carry", false},
        {"hero@101@other", true},    {"hero@-1@hasAny", true},    {"hero@999@exist", false},
        {"hero@999@star@0", false},  {"hero@999@level@0", false}, {"hero@999@other", false},
        {"hero@999@hasAny", true},   {"!hero@999@exist", true},
    };
    for (const Case& c : cases) EXPECT_EQ(holds(c.rule), c.holds) << c.rule;

    // With the roster emptied, even "hasAny" has nothing to find.
    heroes->reset();
    EXPECT_FALSE(holds("hero@-1@hasAny")) << "no hero owned";
}

TEST_F(GuideRules, InstanceRulesFollowTheirModes) {
    // Instance 1 arrives with 2 stars and instance 2 with none. Stage 2 is enabled because stage
    // 1, which it needs, has been passed.
    deliver({instanceDataMessage({{1, 2, 0, 0, 0}, {2, 0, 0, 0, 0}})});
    ASSERT_NE(instances->progressOf(1), nullptr);
    // Stars are a minimum too, so 2 meets 2 but not 3. Instance 42 has no progress and fails even
    // "star@0", yet a mode the rule does not know gives true whatever the instance.
    const Case cases[] = {
        {"instance_state@1@opened", true},    {"instance_state@1@passed", true},
        {"instance_state@2@passed", false},   {"instance_state@1@enabled", true},
        {"instance_state@2@enabled", true},   {"instance_state@1@star@2", true},
        {"instance_state@1@star@3", false},   {"instance_state@2@star@0", true},
        {"instance_state@42@opened", false},  {"instance_state@42@passed", false},
        {"instance_state@42@enabled", false}, {"instance_state@42@star@0", false},
        {"instance_state@1@has_life", true},  {"instance_state@42@something", true},
    };
    for (const Case& c : cases) EXPECT_EQ(holds(c.rule), c.holds) << c.rule;

    // Using up all the battles makes "has_life" false, although instance 1 is still listed with
    // its stars.
    state->record().setI32At(PlayerRecord::kInstanceBattlesUsed, InstanceManager::kFullBattles);
    deliver({instanceDataMessage({{1, 2, 0, 0, 0}})});
    EXPECT_FALSE(holds("instance_state@1@has_life")) << "no battle left";
}

// The recorded step is 2, so asking for 1 or 2 holds and 3 does not. Leaving the step out holds
// for a known id, and an absent record fails even step 0.
TEST_F(GuideRules, AchievementRulesCompareTheStepAndAnUnknownIdIsFalse) {
    const Case cases[] = {
        {"achievement@7@1", true},  {"achievement@7@2", true},  {"achievement@7@3", false},
        {"achievement@7", true},    {"achievement@8@0", false}, {"achievement@-1@0", false},
        {"!achievement@8@0", true},
    };
    for (const Case& c : cases) EXPECT_EQ(holds(c.rule), c.holds) << c.rule;
}

// A node that runs and is shown counts as shown only while every ancestor is visible; an absent
// node counts as hidden.
TEST_F(GuideRules, AUiRuleComparesTheLocatedNodeShownWithItsExpectation) {
    CCNode* root = CCNode::create();
    // The test keeps its own reference to the root, since create() hands out an autoreleased node;
    // the children are held by their parents.
    root->retain();
    CCNode* menu = CCNode::create();
    CCNode* button = CCNode::create();
    root->addChild(menu);
    menu->addChild(button);
    // The lookup captures this pointer by reference, so assigning it later changes the answer
    // without registering the name again.
    CCNode* located = nullptr;
    guide->guideNames().add({{"upgrade", [&] { return located; }}});

    EXPECT_TRUE(holds("ui@upgrade@0")) << "no node";
    // Without a number the rule expects the node to be shown, just as "@1" does.
    EXPECT_FALSE(holds("ui@upgrade"));
    located = button;
    EXPECT_TRUE(holds("ui@upgrade@0")) << "not in the running scene";
    // Entering the root also enters its children, which sets the button running without a real
    // scene.
    root->onEnter();
    EXPECT_TRUE(holds("ui@upgrade@1"));
    EXPECT_FALSE(holds("ui@upgrade@0"));
    // Only the menu is hidden; the button's own visible flag stays set, so the rule has to look up
    // the parents.
    menu->setVisible(false);
    EXPECT_TRUE(holds("ui@upgrade@0")) << "an ancestor hidden";
    EXPECT_FALSE(holds("ui@upgrade"));
    EXPECT_TRUE(holds("ui@other@0")) << "another name resolves to nothing";
    // Leaving balances the earlier onEnter and comes before the last reference is given up.
    root->onExit();
    root->release();
}

// Uses a bare guide with no names or screen hooks set. The rules must still parse, and each
// answers false instead of failing on the absent hook.
TEST(GuideRulesWithoutScreens, ScreenRulesAreFalseWithoutTheirHooks) {
    InstructionSystem guide;
    for (const char* text :
         {"ui@upgrade", "unit_exist@-1@1", "unit_select@1@building_type", "building_exist@1@1@3"})
        EXPECT_FALSE(parseInstructionRule(text, nullptr)->value()) << text;
    EXPECT_EQ(guide.uiNode("upgrade"), nullptr);
}

}  // namespace
