// The guide's runtime over a connected village: scripts read from the village's resource
// directory, frames stepped by the frame stepper, touches fed through the view, the guide byte
// sent to the loopback server.
#include "game/data/InstructionSystem.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCSet.h"
#include "engine/core/CCUserDefault.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/hashName.h"
#include "tests/game/data/GuideScripts.h"
#include "tests/game/data/VillageTest.h"
#include "tests/support/SmallStack.h"
#include "tests/support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Counts the touches that reach the targeted receivers, by phase.
class TouchCounter : public CCObject, public CCTouchDelegate {
public:
    // Returning true claims the touch, and the dispatcher sends moves only to a delegate that
    // claimed the began. With false, moved would stay 0 whatever the filter let through.
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        ++began;
        return true;
    }
    void ccTouchMoved(CCTouch*, CCEvent*) override { ++moved; }
    int began = 0;
    int moved = 0;
};

// Joins a connected village with a guide whose scripts each test writes itself. The guide is empty
// until makeGuide runs, so the helpers that read it, and startScript, must come after that call.
class Guide : public VillageTest {
protected:
    void SetUp() override {
        VillageTest::SetUp();
        // The last argument keeps the counter from swallowing touches, so it only watches what
        // gets past the guide's filter.
        director->getTouchDispatcher()->addTargetedDelegate(&counter, 0, false);
    }
    void TearDown() override {
        // The guide goes while the village and the director still exist. The counter is a member
        // of the fixture, so the dispatcher must let go of it before the fixture is destroyed. The
        // channel id belongs to a process-wide object and would otherwise carry over into the next
        // test.
        guide.reset();
        director->getTouchDispatcher()->removeDelegate(&counter);
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        VillageTest::TearDown();
    }

    // Writes the scripts into the village's resource directory and makes the guide that reads
    // them, with the screens the test sets.
    void makeGuide(const std::string& scripts) {
        const std::string path = sandbox.bundle().file("data/config/instructions.xml");
        fs::create_directories(fs::path(path).parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the guide below reads it.
        std::ofstream(path) << "<guide>" << scripts << "</guide>";
        // A second call in the same test destroys the earlier guide, which is why the overlays
        // pointer is fetched again right after.
        guide.emplace();
        overlays = &guide_scripts::recordOverlays(*guide);
        InstructionSystem::Screens screens;
        // The callbacks read the fixture's members when they are called, not when they are set. A
        // test can therefore change uiRoot, popupShown or lobbyLevel in the middle of a run and
        // the guide sees it at its next question.
        screens.hasUIRoot = [this] { return uiRoot; };
        screens.noVisiblePopLayer = [this] { return uiRoot && !popupShown; };
        screens.hasLobbyInLevelRange = [this](int32_t minLevel, int32_t maxLevel) {
            // Both ends of the range count as inside it.
            return lobbyLevel >= minLevel && lobbyLevel <= maxLevel;
        };
        screens.openGoodLuckPrize = [this] { ++luckyDrawsOpened; };
        guide->setScreens(screens);
    }

    std::string current() const {
        // The last chain is the top one, which is the one being run. An empty string stands both
        // for no chain and for a chain rewound before its first script, so tests that must tell
        // them apart also look at chainNames.
        return guide->chains().empty() ? "" : guide->chains().back().currentScript;
    }
    // -99 marks that there is no chain; -1 would not do, since a waiting or rewound chain has that
    // step.
    int32_t stepOf() const { return guide->chains().empty() ? -99 : guide->chains().back().step; }
    Lines chainNames() const {
        // Lists the chains from bottom to top by the script each began with. That name stays when
        // the chain moves on: after "main" hands over to "second", the list still says "main".
        Lines names;
        for (const auto& chain : guide->chains()) names.push_back(chain.firstScript);
        return names;
    }

    uint8_t flags() const { return state->guideFlags(); }
    // Writes the player's record directly and sends nothing, so guideBytesReceived lists just the
    // bytes the guide itself sent.
    void setFlags(uint8_t value) { state->record().setGuideFlags(value); }
    // The guide bytes the server has received, in order, once there are count of them.
    std::vector<int> guideBytesReceived(size_t count) {
        std::vector<int> bytes;
        // The condition runs again and again until enough requests are in, so the list is rebuilt
        // from empty on each pass. If they never come, the shorter list is returned and the
        // caller's comparison fails.
        waitUntil([&] {
            bytes.clear();
            for (const Bytes& request : server.requestsNamed("NET_SIC_update_guide")) {
                EXPECT_EQ(request.size(), 9u);
                // The flags are the ninth byte of the request. A request too short to hold it
                // gives -1, which matches no byte value.
                bytes.push_back(request.size() > 8 ? request[8] : -1);
            }
            return bytes.size() >= count;
        });
        return bytes;
    }
    // A message with a result at offset 8.
    void receive(const char* name, uint32_t size, uint32_t result) {
        NetWriter message(name, size);
        // The result takes four bytes at offset 8, so it needs a message of at least 12. With 8 or
        // 11 the message goes out without one, which is how the tests make short messages.
        if (size >= 12) message.u32At(8, result);
        deliver({message.bytes()});
    }

    std::optional<InstructionSystem> guide;
    guide_scripts::RecordingOverlays* overlays = nullptr;  // the guide's
    TouchCounter counter;
    bool uiRoot = true;
    bool popupShown = false;
    int32_t lobbyLevel = 1;
    int luckyDrawsOpened = 0;
};

// An action that stays current for good: a pass whose rule never holds (and holds touches).
constexpr char kStay[] = R"(<call function="pass" jump="training@1"/>)";

// Without a second argument the script stops at an action that never passes. An empty string gives
// a script without actions, which is passed as soon as it starts.
std::string script(const std::string& attributes, const std::string& actions = kStay) {
    return "<script " + attributes + ">" + actions + "</script>";
}

// ---- Running scripts ---------------------------------------------------------------------------

TEST_F(Guide, AnEndedGuideStartsNothing) {
    makeGuide(script(R"(name="main")"));
    setFlags(InstructionSystem::kGuideEnded);
    guide->startScript("main", 1);
    EXPECT_EQ(guide->state(), InstructionSystem::kIdle);
    EXPECT_TRUE(guide->chains().empty());
    EXPECT_TRUE(overlays->calls.empty());
    EXPECT_FALSE(guide->enabled());
}

TEST_F(Guide, AFailingExceptionEndsTheGuideForGoodAndTellsTheServer) {
    // The exception wants the bit 64, and 0x04 does not have it, so the rule fails at the start.
    // The guide then adds 0x80 to the flags: 0x04 becomes 0x84, and that byte is what the server
    // gets.
    makeGuide(script(R"(name="main" exception="instro_id@64")"));
    setFlags(0x04);
    guide->startScript("main", 1);
    EXPECT_EQ(guide->state(), InstructionSystem::kAllDone);
    EXPECT_EQ(flags(), 0x84);
    EXPECT_EQ(guideBytesReceived(1), std::vector<int>{0x84});
    EXPECT_FALSE(guide->enabled());
    // An ended guide takes itself out of the dispatcher, so later touches no longer pass through
    // it.
    EXPECT_EQ(director->getTouchDispatcher()->getTargetedTouchFilter(), nullptr);
    guide->startScript("main", 1);
    EXPECT_TRUE(guide->chains().empty()) << "nothing starts any more";
}

TEST_F(Guide, AFailingPrerequisiteWaitsFreelyUntilItHoldsWithNoPopupShown) {
    makeGuide(script(R"(name="main" prerequisite="instro_id@4")",
                     std::string(R"(<aside text="hi"/>)") + kStay));
    guide->startScript("main", 1);
    EXPECT_EQ(guide->state(), InstructionSystem::kWaiting);
    // A waiting chain has entered no action yet, so its step is still before the first one.
    EXPECT_EQ(stepOf(), -1);
    EXPECT_EQ(overlays->calls, Lines{"createOverlays"}) << "the dark layer stays";
    EXPECT_EQ(director->getTouchDispatcher()->getTargetedTouchFilter(), &*guide);
    // Both taps fall into the same frame and both arrive, so the limit of one touch event a frame
    // does not apply while the guide waits.
    touches->tap(1, CCPoint(10, 10));
    touches->tap(2, CCPoint(20, 10));
    EXPECT_EQ(counter.began, 2) << "touches pass while the guide waits";

    setFlags(0x04);
    // The prerequisite holds now, but an open popup keeps the guide waiting; both conditions must
    // be met in the same frame.
    popupShown = true;
    frames->step();
    EXPECT_EQ(guide->state(), InstructionSystem::kWaiting);
    popupShown = false;
    frames->step();
    EXPECT_EQ(guide->state(), InstructionSystem::kRunning);
    // One frame takes the step from -1 to 1: the aside at 0 has no rule and passes at once, and
    // the pass at 1 holds.
    EXPECT_EQ(stepOf(), 1) << "the aside was entered and passed in that frame";
    EXPECT_EQ(overlays->calls, (Lines{"createOverlays", "darkLayer 1", "aside hi|"}));
}

TEST_F(Guide, AHoldingContinueRuleSkipsToTheNextScriptOrEndsTheChain) {
    makeGuide(script(R"(name="main" continue="instro_id@4" next_script="second")") +
              script(R"(name="second")") + script(R"(name="lone" continue="instro_id@4")"));
    setFlags(0x04);
    guide->startScript("main", 1);
    EXPECT_EQ(current(), "second");
    // The chain keeps the name of the script it began with, although "second" is now the one
    // running.
    EXPECT_EQ(chainNames(), Lines{"main"});
    EXPECT_EQ(stepOf(), 0);

    // Clears the chains and the state left by the first half, so that "lone" starts from nothing.
    // It has no next script, so skipping it ends its chain and with it the whole run.
    guide->resetRunState();
    guide->startScript("lone", 1);
    EXPECT_TRUE(guide->chains().empty());
    EXPECT_EQ(guide->state(), InstructionSystem::kAllDone);
    EXPECT_FALSE(guide->enabled());
}

TEST_F(Guide, ActionsWithoutRulesPassInTheStepThatEntersThemAndAMaskStays) {
    makeGuide(script(R"(name="main")", R"(<aside text="a"/><spokesman visible="1"/>)"
                                       R"(<ui_mask target="upgrade" jump="training@1"/>)"
                                       R"(<aside text="b"/>)"));
    guide->startScript("main", 1);
    // The aside is step 0 and the spokesman step 1; neither has a rule, so the start itself runs
    // on to the mask at step 2.
    EXPECT_EQ(stepOf(), 2);
    EXPECT_NE(dynamic_cast<UIMask*>(guide->currentAction()), nullptr);
    frames->step(3);
    EXPECT_EQ(stepOf(), 2);
    EXPECT_EQ(overlays->calls, (Lines{"createOverlays", "darkLayer 1", "aside a|", "darkLayer 1"}))
        << "the second aside is never entered; the mask dims";
}

TEST_F(Guide, ATimeRuleHoldsItsSecondsAfterItsActionIsEntered) {
    makeGuide(script(R"(name="main")",
                     R"(<call function="pass" jump="time@2.5"/>)" + std::string(kStay)));
    guide->startScript("main", 1);
    // The stepper's frames are a sixtieth of a second, so 2.5 seconds take 150 of them: after 149
    // the rule still fails, and the next frame passes it.
    frames->step(149);
    EXPECT_EQ(stepOf(), 0);
    frames->step();
    EXPECT_EQ(stepOf(), 1);
}

TEST_F(Guide, NoScriptFileEndsEveryStartAtOnce) {
    makeGuide("");
    fs::remove(sandbox.bundle().file("data/config/instructions.xml"));
    // The guide has already read the empty file that makeGuide wrote, so it is cleared and told to
    // load again now that the file is gone.
    guide->clear();
    guide->load();
    EXPECT_TRUE(guide->scripts().empty());
    guide->startScript("main", 1);
    EXPECT_EQ(guide->state(), InstructionSystem::kAllDone);
    EXPECT_TRUE(guide->chains().empty());
}

// ---- Hostile script files ----------------------------------------------------------------------

TEST_F(Guide, NextScriptsThatLeadBackAreRefusedAndEveryStartEndsAtOnce) {
    struct Case {
        const char* what;
        std::string scripts;
    };
    // The cycles have one, two and three scripts. In the last, "main" is only the way in: a leads
    // to b, b to c and c back to a.
    const Case cases[] = {
        {"a skipped script next to itself",
         script(R"(name="main" continue="instro_id@4" next_script="main")")},
        {"two scripts without actions next to each other",
         script(R"(name="main" next_script="b")", "") +
             script(R"(name="b" next_script="main")", "")},
        {"a cycle behind a head",
         script(R"(name="main" next_script="a")", "") + script(R"(name="a" next_script="b")", "") +
             script(R"(name="b" next_script="c")", "") + script(R"(name="c" next_script="a")", "")},
    };
    // Makes the continue rule of the first case hold, so that "main" would be skipped to itself
    // for ever if the file were accepted.
    setFlags(0x04);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "other" is not part of a cycle but leads into one. It is gone as well, because one cycle
        // makes the guide drop the whole file.
        makeGuide(script(R"(name="other" next_script="main")") + c.scripts);
        EXPECT_TRUE(guide->scripts().empty());
        guide->startScript("main", 1);
        EXPECT_EQ(guide->state(), InstructionSystem::kAllDone);
        EXPECT_TRUE(guide->chains().empty());
        EXPECT_FALSE(guide->enabled());
    }
    // Here "main" and "a" both lead to "b", and "b" leads nowhere. Reaching a script twice must
    // not be taken for going round.
    makeGuide(script(R"(name="main" next_script="b")", "") + script(R"(name="a" next_script="b")") +
              script(R"(name="b")"));
    EXPECT_EQ(guide->scripts().size(), 3u) << "two chains joining are no cycle";
}

// Scripts passed at once hand over to their next ones without deepening the stack: a long
// chain runs to its end on a stack a few hundred levels of calls would fill.
TEST_F(Guide, ALongChainOfScriptsPassedAtOnceRunsInAFlatStack) {
    const int count = 10000;
    std::string scripts;
    for (int i = 0; i < count; ++i)
        scripts += "<script name=\"s" + std::to_string(i) + "\"" +
                   (i + 1 < count ? " next_script=\"s" + std::to_string(i + 1) + "\"" : "") + "/>";
    makeGuide(scripts);
    ASSERT_EQ(guide->scripts().size(), static_cast<size_t>(count));
    // The stack has 262144 bytes, about 26 for each of the 10000 scripts, so even one small call
    // frame per script would overflow it. The file is read beforehand on the ordinary stack; only
    // the start runs on the small one.
    ASSERT_TRUE(runOnSmallStack(256 << 10, [this] { guide->startScript("s0", 1); }));
    EXPECT_EQ(guide->state(), InstructionSystem::kAllDone);
    EXPECT_TRUE(guide->chains().empty());
}

// ---- The touch filter ------------------------------------------------------------------------

TEST_F(Guide, OneTouchEventAFrameAndNoMovesUntilAScriptLetsThemThrough) {
    // A unit mask without a target lets every touch through to the filter.
    makeGuide(script(R"(name="main")", R"(<unit_mask target="-1" jump="training@1"/>)") +
              script(R"(name="moves")", R"(<call function="filter_move_event" param="0"/>)"
                                        R"(<unit_mask target="-1" jump="training@1"/>)"));
    guide->startScript("main", 1);
    // Begins a new frame, so that the first touch below has the frame's one event to itself.
    frames->step();
    touches->down(1, CCPoint(10, 10));
    touches->down(2, CCPoint(30, 10));
    EXPECT_EQ(counter.began, 1) << "the second began of the frame is held";
    touches->moveTo(1, CCPoint(12, 12));
    EXPECT_EQ(counter.moved, 0);
    // A new frame would allow another event, yet the move is still held: moves are blocked as
    // such, not by the count.
    frames->step();
    touches->moveTo(1, CCPoint(14, 14));
    EXPECT_EQ(counter.moved, 0);
    // Ends the touches still down, so that the second half starts without any.
    touches->cancelAll();

    guide->resetRunState();
    guide->startScript("moves", 1);
    frames->step();
    touches->down(3, CCPoint(10, 10));
    touches->moveTo(3, CCPoint(12, 12));
    touches->down(4, CCPoint(30, 10));
    EXPECT_EQ(counter.moved, 1);
    // One began from the first half and both of this one, although touches 3 and 4 came in the
    // same frame.
    EXPECT_EQ(counter.began, 3) << "a second began passes once moves do";
}

TEST_F(Guide, AnAsideWithStopEatsTheNextTapAndTheNextUpdateMovesOn) {
    makeGuide(script(R"(name="main")", R"(<aside text="wait" stop="1"/>)" + std::string(kStay)));
    guide->startScript("main", 1);
    EXPECT_EQ(stepOf(), 0);
    EXPECT_TRUE(guide->touchFlags().waitingForTap);
    // Time alone does not pass the aside; it needs the tap.
    frames->step();
    EXPECT_EQ(stepOf(), 0);
    // The tap is kept from the receivers and only clears the waiting flag. The step moves on in
    // the following update, not inside the touch call.
    touches->tap(1, CCPoint(10, 10));
    EXPECT_EQ(counter.began, 0);
    EXPECT_FALSE(guide->touchFlags().waitingForTap);
    frames->step();
    EXPECT_EQ(stepOf(), 1);
}

TEST_F(Guide, APassHoldsEveryTouchBegan) {
    makeGuide(script(R"(name="main")"));
    guide->startScript("main", 1);
    for (int i = 0; i < 3; ++i) {
        // Each tap gets a frame of its own, so it is the pass that holds it and not the limit of
        // one event a frame.
        frames->step();
        touches->tap(1, CCPoint(10.0f + i, 10));
    }
    EXPECT_EQ(counter.began, 0);
}

// ---- Chains ------------------------------------------------------------------------------------

TEST_F(Guide, HintsStartOnlyWhileTheGuideWaitsOrIsDone) {
    // "hint" has no actions and ends as soon as it starts, while "main" waits for a flag and "run"
    // stays at its first step: one script for each state the hint has to meet.
    makeGuide(script(R"(name="main" prerequisite="instro_id@4")") + script(R"(name="hint")", "") +
              script(R"(name="run")"));
    startGuideHint("hint");
    EXPECT_TRUE(guide->chains().empty()) << "idle";
    guide->startScript("run", 1);
    startGuideHint("hint");
    EXPECT_EQ(chainNames(), Lines{"run"}) << "running a step";

    guide->resetRunState();
    guide->startScript("main", 1);
    ASSERT_EQ(guide->state(), InstructionSystem::kWaiting);
    // The guide is waiting, which would allow a hint, but without a UI root the hint is still
    // refused.
    uiRoot = false;
    startGuideHint("hint");
    EXPECT_EQ(chainNames(), Lines{"main"}) << "no village";
    uiRoot = true;
    startGuideHint("hint");
    // The hint ran on a chain of its own and ended; "main" started again from its first script.
    EXPECT_EQ(chainNames(), Lines{"main"});
    EXPECT_EQ(current(), "main");
    EXPECT_EQ(guide->state(), InstructionSystem::kWaiting);
}

TEST_F(Guide, GetHeroPointsAtTheGivenUnit) {
    makeGuide(script(R"(name="get-hero")", R"(<center_scene id="-1"/><unit_mask target="-1"/>)"));
    // The third argument is the unit's id. It is written into the loaded script's own actions in
    // place of the -1 they were read with, so the scripts show it afterwards.
    guide->startScript("get-hero", 1, 4711);
    const InstructionScript& hero = guide->scripts().at("get-hero");
    EXPECT_EQ(dynamic_cast<CenterSceneAction&>(*hero.actions[0]).id, 4711);
    EXPECT_EQ(dynamic_cast<UnitMask&>(*hero.actions[1]).targetId, 4711);
}

TEST_F(Guide, ResetsResumeTheChainBelowOrRewindTheTopOne) {
    makeGuide(script(R"(name="a")") + script(R"(name="b")") +
              script(R"(name="c" next_script="d")") + script(R"(name="d")"));
    guide->startScript("a", 1);
    guide->startScript("b", 1);
    // With true the top chain is dropped and the one below starts again from its first script.
    // When none is left below, as in the second call, the guide is all done.
    guide->reset(true);
    EXPECT_EQ(chainNames(), Lines{"a"});
    EXPECT_EQ(guide->state(), InstructionSystem::kRunning) << "a started again";
    EXPECT_EQ(stepOf(), 0);
    guide->reset(true);
    EXPECT_TRUE(guide->chains().empty());
    EXPECT_EQ(guide->state(), InstructionSystem::kAllDone);
    guide->reset(false);
    EXPECT_EQ(guide->state(), InstructionSystem::kAllDone) << "nothing once all is done";

    guide->startScript("c", 1);
    ASSERT_EQ(current(), "c");
    frames->step();
    // A start with 0 adds no chain of its own: afterwards "c" is still the only one on the list.
    guide->startScript("d", 0);
    guide->reset(false);
    EXPECT_EQ(guide->state(), InstructionSystem::kIdle);
    EXPECT_EQ(chainNames(), Lines{"c"});
    // With false the top chain is kept but rewound before its first script, so it has a name, no
    // current script and the step -1, and the touch flags are back at their defaults.
    EXPECT_EQ(current(), "");
    EXPECT_EQ(stepOf(), -1);
    EXPECT_FALSE(guide->enabled());
    EXPECT_FALSE(guide->touchFlags().waitingForTap);
    EXPECT_TRUE(guide->touchFlags().blockMoveTouches);
}

TEST_F(Guide, WithoutAChainARestartAStepOrAnAppendZeroStartDoNothing) {
    makeGuide(script(R"(name="a")"));
    // A start with 0 works on the chain on top, and there is none, so the state stays idle and
    // does not become all done.
    guide->startScript("a", 0);
    guide->reset(true);
    frames->step();
    EXPECT_TRUE(guide->chains().empty());
    EXPECT_EQ(guide->state(), InstructionSystem::kIdle);
    EXPECT_FALSE(guide->enabled());
}

TEST_F(Guide, AWaitingScriptGoneWithAReloadEndsItsChain) {
    makeGuide(script(R"(name="a")") + script(R"(name="b" prerequisite="instro_id@4")"));
    guide->startScript("a", 1);
    guide->startScript("b", 1);
    ASSERT_EQ(guide->state(), InstructionSystem::kWaiting);
    // Clearing the scripts leaves the chains standing; the guide finds out in the next frame, when
    // it looks for the script it waits on.
    guide->clear();
    frames->step();
    // "b"'s chain ended; "a" is gone as well, so its chain ends at its start.
    EXPECT_TRUE(guide->chains().empty());
    EXPECT_EQ(guide->state(), InstructionSystem::kAllDone);
}

TEST_F(Guide, ADataErrorStopsTheStepAndKeepsTheChains) {
    makeGuide(script(R"(name="a")"));
    guide->startScript("a", 1);
    // The guide stops but the chain stays on the list, unlike at an account switch, which empties
    // it.
    receive("NET_SIS_data_error", 8, 0);
    EXPECT_EQ(guide->state(), InstructionSystem::kIdle);
    EXPECT_EQ(chainNames(), Lines{"a"});
    EXPECT_FALSE(guide->enabled());
    EXPECT_EQ(guide->scripts().size(), 1u);
}

TEST_F(Guide, AnAccountSwitchStopsAndEmptiesTheGuideButKeepsItsScripts) {
    makeGuide(script(R"(name="a")"));
    guide->startScript("a", 1);
    // The name of the account to switch to must be stored before the answer arrives.
    CCUserDefault::sharedUserDefault()->setStringForKey("SwitchAccountName", "other");
    receive("NET_SIS_change_account", 12, 1);
    EXPECT_EQ(guide->state(), InstructionSystem::kIdle);
    EXPECT_TRUE(guide->chains().empty());
    EXPECT_FALSE(guide->enabled());
    EXPECT_EQ(guide->scripts().size(), 1u);
}

// ---- Progress ----------------------------------------------------------------------------------

TEST_F(Guide, AnIntroFlagReachesTheServerAndAScriptTestingItIsSkipped) {
    makeGuide(script(R"(name="main" continue="instro_id@4" next_script="next")",
                     R"(<call function="add_intro_flag" param="4"/>)" + std::string(kStay)) +
              script(R"(name="next")"));
    setFlags(0x01);
    // At the first start the flags are 0x01, so the continue rule for 4 fails and the script runs.
    // Its first action adds the bit, 0x01 with 0x04 giving 0x05, and the second start then finds
    // the rule holding.
    guide->startScript("main", 1);
    EXPECT_EQ(flags(), 0x05);
    EXPECT_EQ(guideBytesReceived(1), std::vector<int>{0x05});
    guide->reset(false);
    guide->startScript("main", 1);
    EXPECT_EQ(current(), "next");
}

TEST_F(Guide, AByteThatCannotBeSentGoesOutAfterTheNextLoginWithTheServersBits) {
    makeGuide(script(R"(name="main")",
                     R"(<call function="add_intro_flag" param="8"/>)" + std::string(kStay)));
    // The session is closed before the script sets its bit, so the new byte has no way out and
    // stays pending.
    SimpleNetSession::instance()->close();
    frames->step();
    guide->startScript("main", 1);
    EXPECT_EQ(flags(), 0x08) << "kept all the same";

    connect();
    PlayerRecord record;
    record.setGuideFlags(0x10);
    // The server's record says 0x10 while 0x08 was never sent, so the two are joined to 0x18 and
    // that goes out. With nothing pending, the second login simply takes over the server's 0x10.
    deliver({playerData(record, 1, 1)});
    EXPECT_EQ(flags(), 0x18);
    EXPECT_EQ(guideBytesReceived(1), std::vector<int>{0x18});
    deliver({playerData(record, 1, 1)});
    EXPECT_EQ(flags(), 0x10) << "once sent, the server's byte is the player's";
}

TEST_F(Guide, ANameChangeLeadsToTheLuckyDrawOrToTheNameGuideBit) {
    makeGuide("");
    AccountPlatform::instance()->setChannelId(3);
    receive("NET_SIS_change_name", 12, 0);
    EXPECT_EQ(luckyDrawsOpened, 1);
    receive("NET_SIS_change_name", 12, 5);
    receive("NET_SIS_change_name", 11, 0);  // too short: dropped
    EXPECT_EQ(luckyDrawsOpened, 1);

    // On channel 0 there is no lucky draw, so the same successful answer sets the name guide bit
    // and sends it instead.
    AccountPlatform::instance()->setChannelId(0);
    receive("NET_SIS_change_name", 12, 0);
    EXPECT_EQ(flags(), InstructionSystem::kNameGuideDone);
    EXPECT_EQ(guideBytesReceived(1), std::vector<int>{0x01});

    AccountPlatform::instance()->setChannelId(3);
    receive("NET_SIS_change_name", 12, 0);
    EXPECT_EQ(luckyDrawsOpened, 1) << "the bit is set";
    GameEventBus::instance()->post(GuideProgressEvent());
    // Exactly two bytes: one from setting the bit and one from the event. The name change in
    // between, with the bit already set, sent nothing.
    EXPECT_EQ(guideBytesReceived(2), (std::vector<int>{0x01, 0x01})) << "sent again all the same";
}

TEST_F(Guide, TheLuckyDrawRuleHoldsOnlyOnChannelsWithTheDraw) {
    makeGuide("");
    auto rule = GoodLuckRule();
    for (int32_t channel : {0, 19}) {
        AccountPlatform::instance()->setChannelId(channel);
        EXPECT_FALSE(rule.value()) << channel;
    }
    AccountPlatform::instance()->setChannelId(3);
    EXPECT_TRUE(rule.value());
    // The channel still has the draw; the rule also needs it to be pending.
    guide->setGoodLuckPending(false);
    EXPECT_FALSE(rule.value());
}

TEST_F(Guide, TheSecondFlagStartsThePlayerVersusPlayerGuideOnce) {
    makeGuide(script(R"(name="lets-PVP")"));
    // Level 4 is outside the range the guide asks for and level 2 inside it, so only the second
    // check starts the script.
    lobbyLevel = 4;
    guide->checkSecondFlag();
    EXPECT_TRUE(guide->chains().empty());
    lobbyLevel = 2;
    guide->checkSecondFlag();
    EXPECT_EQ(chainNames(), Lines{"lets-PVP"});
    EXPECT_EQ(flags(), InstructionSystem::kPvpGuideStarted);
    EXPECT_EQ(guideBytesReceived(1), std::vector<int>{0x02});
    // Empties the chains but not the player's flags, so the bit 0x02 alone keeps the next check
    // from starting the script again.
    guide->resetRunState();
    guide->checkSecondFlag();
    EXPECT_TRUE(guide->chains().empty());
}

}  // namespace
