/*
 * Checks how the guide's scripts are read from text. Single rule texts go straight to
 * parseInstructionRule, with the jump text as a second argument. Whole files go through
 * loadFixture, which feeds a fixture's text to the test's guide and hands back the scripts it
 * parsed. Rules and actions come back behind base pointers, so the tests cast to the concrete kind
 * first and compare its fields afterwards. splitString needs no guide and is tested on its own.
 */
#include "game/data/InstructionScriptReader.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "game/data/InstructionSystem.h"
#include "game/foundation/splitString.h"
#include "tests/game/data/TextFileSystem.h"

namespace {

using Pieces = std::vector<std::string>;

// The guide that owns the scripts (and the clock of their time rules), fresh for each test.
class GuideScriptFile : public ::testing::Test {
protected:
    void SetUp() override { guide.emplace(); }
    void TearDown() override { guide.reset(); }

    // The reference leads into the guide, so it holds only until the guide is cleared, loaded
    // again or reset in TearDown. The file system lives just for this call. A fixture that cannot
    // be opened gives an empty text here, and the test then fails at its first check of the
    // scripts.
    const InstructionScripts& loadFixture(const char* name) {
        std::ifstream in(std::string(GUIDE_FIXTURE_DIR "/") + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        TextFileSystem files(text.str());
        guide->clear();
        guide->load(&files);
        return guide->scripts();
    }

    std::optional<InstructionSystem> guide;
};

// Makes one string of both coordinates so that a single comparison shows the whole point; the
// stream drops trailing zeros, so (0.5, 1) gives "0.5,1".
std::string text(const CCPoint& p) {
    std::ostringstream out;
    out << p.x << "," << p.y;
    return out.str();
}

template <class T>
const T* as(const std::unique_ptr<i_continue_rule>& rule) {
    // The cast gives null for a missing rule as well as for a rule of another kind, so one
    // ASSERT_NE before reading fields rules out both.
    return dynamic_cast<const T*>(rule.get());
}

TEST_F(GuideScriptFile, RuleTextsGiveTheirKindWithTheArgumentsPresent) {
    auto ui = parseInstructionRule("!ui@upgrade", nullptr);
    ASSERT_NE(as<UIContinueRule>(ui), nullptr);
    EXPECT_EQ(as<UIContinueRule>(ui)->uiName, "upgrade");
    EXPECT_TRUE(as<UIContinueRule>(ui)->expectVisible);
    EXPECT_TRUE(ui->negate);
    // A null jump text means a jump of 1.
    EXPECT_EQ(ui->jump, 1);

    auto hidden = parseInstructionRule("ui@upgrade@0", nullptr);
    EXPECT_FALSE(as<UIContinueRule>(hidden)->expectVisible);
    EXPECT_FALSE(hidden->negate);

    auto side = parseInstructionRule("unit_exist@-1@1", nullptr);
    EXPECT_EQ(as<UnitExistRule>(side)->typeId, -1);
    EXPECT_EQ(as<UnitExistRule>(side)->side, 1);
    // With the side left out the rule takes 2, not the 1 given just above.
    EXPECT_EQ(as<UnitExistRule>(parseInstructionRule("unit_exist@5", nullptr))->side, 2);

    // "hero" reads its number only when its mode is present.
    auto hero = parseInstructionRule("hero@4@star@3", nullptr);
    EXPECT_EQ(as<hero_rule>(hero)->mode, "star");
    EXPECT_EQ(as<hero_rule>(hero)->number, 3);

    auto time = parseInstructionRule("time@2.5", nullptr);
    EXPECT_FLOAT_EQ(as<TimeRule>(time)->seconds, 2.5f);

    // Integers read as the tables read them: leading digits, past the range saturated.
    auto flags = parseInstructionRule("instro_id@12abc", nullptr);
    EXPECT_EQ(as<instro_id_rule>(flags)->mask, 12);
    auto huge = parseInstructionRule("instro_id@99999999999", nullptr);
    EXPECT_EQ(as<instro_id_rule>(huge)->mask, INT32_MAX);

    // "time" and "ui" lack the argument they need, "!" negates nothing, "nope" is no known kind,
    // and "UI" shows that the kind is matched with its case.
    for (const char* none : {"time", "ui", "!", "", "nope@1", "UI@upgrade"})
        EXPECT_EQ(parseInstructionRule(none, nullptr), nullptr) << none;
    EXPECT_EQ(parseInstructionRule(nullptr, "3"), nullptr);
}

TEST_F(GuideScriptFile, JumpTextsAreAtLeastOne) {
    struct Case {
        const char* text;
        int32_t jump;
    };
    // "abc" has no leading digits and counts as 0, which is raised to 1 just as "0" and "-3" are;
    // 99999999999 is first cut to the largest 32-bit value and stays there.
    const Case cases[] = {{"0", 1}, {"-3", 1}, {"abc", 1}, {"3", 3}, {"99999999999", INT32_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(parseInstructionRule("training@1", c.text)->jump, c.jump) << c.text;
}

TEST(SplitString, KeepsEmptyPiecesButNoTrailingOne) {
    struct Case {
        const char* text;
        Pieces pieces;
    };
    // Only the piece after a final separator is dropped: "a@" gives one piece, while "@" still
    // gives the empty piece before the separator. An empty text gives no pieces at all.
    const Case cases[] = {
        {"a@@b", {"a", "", "b"}}, {"a@", {"a"}}, {"@a", {"", "a"}}, {"", {}}, {"@", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitString(c.text, '@'), c.pieces) << c.text;
}

TEST_F(GuideScriptFile, ActionsTakeTheirAttributesJumpsAndTheSharedArrowPoint) {
    const InstructionScripts& scripts = loadFixture("actions.xml");
    ASSERT_EQ(scripts.count("masks"), 1u);
    const InstructionScript& masks = scripts.at("masks");
    EXPECT_EQ(masks.nextScript, "after");
    // The nameless mask, the unknown element and the centring without a target are dropped.
    ASSERT_EQ(masks.actions.size(), 9u);

    auto* first = dynamic_cast<UIMask*>(masks.actions[0].get());
    auto* second = dynamic_cast<UIMask*>(masks.actions[1].get());
    auto* unit = dynamic_cast<UnitMask*>(masks.actions[2].get());
    auto* training = dynamic_cast<TrainingMask*>(masks.actions[3].get());
    ASSERT_TRUE(first && second && unit && training);
    EXPECT_EQ(first->target, "a");
    EXPECT_FLOAT_EQ(first->arrowAngle, 90);
    EXPECT_TRUE(first->darkLayer);
    // A mask without arrow_x or arrow_y keeps what the masks before it set.
    EXPECT_EQ(text(second->arrowPoint), "0.5,1");
    EXPECT_FALSE(second->darkLayer);
    EXPECT_EQ(second->arrowType, 1);
    // The point is shared across kinds of masks too: after the UI masks left 0.5,1 the unit mask
    // has y at 0.25, and the training mask after it shows the same point.
    EXPECT_EQ(text(unit->arrowPoint), "0.5,0.25");
    EXPECT_EQ(unit->targetId, 7);
    EXPECT_EQ(training->uiName, "jzdl-2");
    EXPECT_EQ(training->maxSoldier, 1);
    EXPECT_EQ(text(training->arrowPoint), "0.5,0.25");

    // Jumps: "jump_off" 0 and -3 and letters give 1; "jump2" without "jump1" is not read.
    ASSERT_EQ(first->rules.size(), 1u);
    EXPECT_EQ(first->rules[0]->jump, 1);
    ASSERT_EQ(second->rules.size(), 2u);
    EXPECT_EQ(second->rules[0]->jump, 1);
    EXPECT_EQ(second->rules[1]->jump, 1);
    ASSERT_EQ(unit->rules.size(), 1u);
    EXPECT_EQ(unit->rules[0]->jump, 3);
    EXPECT_TRUE(training->rules.empty());

    auto* named = dynamic_cast<CenterSceneAction*>(masks.actions[4].get());
    auto* byId = dynamic_cast<CenterSceneAction*>(masks.actions[5].get());
    ASSERT_TRUE(named && byId);
    EXPECT_EQ(named->uiName, "upgrade");
    // A centring that names a UI element leaves the id at -1; the next one is found by id and id
    // type instead.
    EXPECT_EQ(named->id, -1);
    EXPECT_FLOAT_EQ(named->time, 0.5f);
    EXPECT_EQ(byId->id, 12);
    EXPECT_EQ(byId->idType, "unit_id");

    auto* anim = dynamic_cast<AnimAction*>(masks.actions[6].get());
    ASSERT_NE(anim, nullptr);
    ASSERT_EQ(anim->points.size(), 2u);
    EXPECT_EQ(text(anim->points[0]), "1,2");
    EXPECT_EQ(text(anim->points[1]), "3,4");
    EXPECT_TRUE(anim->play);

    // A jump text that gives no rule stops the reading.
    auto* call = dynamic_cast<CallFunctionAction*>(masks.actions[7].get());
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->function, "pass");
    EXPECT_TRUE(call->rules.empty());
    auto* aside = dynamic_cast<AsideAction*>(masks.actions[8].get());
    ASSERT_NE(aside, nullptr);
    EXPECT_TRUE(aside->stop);
    EXPECT_EQ(aside->text, "hello");
}

TEST_F(GuideScriptFile, ScriptsKeepTheFirstOfANameAndSkipTheNameless) {
    const InstructionScripts& scripts = loadFixture("actions.xml");
    EXPECT_EQ(scripts.size(), 3u);
    // The same nine actions as in the test above, so a second script of the name neither replaces
    // the first nor adds to it.
    EXPECT_EQ(scripts.at("masks").actions.size(), 9u);

    const InstructionScript& after = scripts.at("after");
    ASSERT_NE(as<instro_id_rule>(after.prerequisiteRule), nullptr);
    EXPECT_TRUE(after.prerequisiteRule->negate);
    EXPECT_EQ(after.continueRule, nullptr) << "\"time\" alone is no rule";
    ASSERT_NE(as<GoodLuckRule>(after.exceptionRule), nullptr);
    EXPECT_FALSE(as<GoodLuckRule>(after.exceptionRule)->expected);

    const InstructionScript& big = scripts.at("big");
    const auto* lobby = as<building_exist_rule>(big.continueRule);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->maxLevel, 3);
    EXPECT_TRUE(lobby->ignoreUpgrade);
    EXPECT_EQ(lobby->side, 1);
}

TEST_F(GuideScriptFile, AFileThatCannotBeReadAddsNothing) {
    // An empty file, an unclosed element, a guide without scripts and plain words all end the same
    // way: no scripts and no exception. The loop's variable hides the helper text() here.
    for (const char* text : {"", "<guide>", "<guide/>", "not xml at all"}) {
        TextFileSystem files(text);
        guide->clear();
        guide->load(&files);
        EXPECT_TRUE(guide->scripts().empty()) << text;
    }
}

}  // namespace
