/*
 * Shows a replay scene on top of the combat fixture and takes it away again. The constructor adds
 * the control strip's layout and the loot effects to the bundle, play swaps in a scene made from
 * the data, and leaveReplay swaps in an empty one. The replay pointer links the two: it is set and
 * retained while a replay is held, and null otherwise.
 */
#include "tests/game/battle/ReplayFixture.h"

#include <memory>

#include "engine/CCDirector.h"
#include "engine/CCScene.h"
#include "game/battle/ReplayScene.h"
#include "game/battle/ReplayView.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

// mRate is a child of mPlayStage, so hiding the stage hides the speed too. There are no callbacks
// here; the tests call the handlers directly.
const char kControls[] = R"(
node RecordPlayerLayer {
  size contentSize 100 100 1
  node CCNode root mStar1 { size contentSize 5 5 0 }
  node CCNode root mStar2 { size contentSize 5 5 0 }
  node CCNode root mStar3 { size contentSize 5 5 0 }
  node CCLabelTTF root mPro { fontName fontName "DejaVu Sans" scaledFloat fontSize 18 0 text string "0%" }
  node CCNode root mPlayStage {
    node CCLabelTTF root mRate { fontName fontName "DejaVu Sans" scaledFloat fontSize 18 0 text string "X 1" }
  }
  node CCNode root mEndStage { size contentSize 5 5 0 }
  node CCNode root mlbtn { size contentSize 5 5 0 }
}
)";
const char kReplayFixtureEffect[] = "node CCNode { size contentSize 5 5 0 }\n";
// Each name is a path below data/, so an effect added here also needs its file in the
// constructor's loop.
const char kEffectList[] = R"(<effects>
  <effect name="eff/eff_coin.ccbi"/>
  <effect name="eff/eff_wood.ccbi"/>
  <effect name="eff/eff_meat.ccbi"/>
</effects>
)";

}  // namespace

ReplayTest::ReplayTest() {
    const TempDir& bundle = sandbox.bundle();
    bundle.write("data/layout/interface/lx.ccbi", ccbwriter::compileLayoutText(kControls));
    bundle.write("data/config/effect_list.xml", kEffectList);
    for (const char* effect : {"eff_coin", "eff_wood", "eff_meat"})
        bundle.write(std::string("data/eff/") + effect + ".ccbi",
                     ccbwriter::compileLayoutText(kReplayFixtureEffect));
}

// The replay goes first because leaving it still uses the base fixture's director and frames.
void ReplayTest::TearDown() {
    leaveReplay();
    CombatViewTest::TearDown();
}

ReplayView* ReplayTest::play(const ReplayData& data) {
    // Lets a test call play repeatedly, as the loops over cases do, without leaving in between.
    leaveReplay();
    // Entered as the record list enters it: through the scene maker of the data.
    replay = dynamic_cast<ReplayScene*>(makeReplayScene(std::make_shared<const ReplayData>(data)));
    if (!replay) return nullptr;
    // Keeps the pointer valid even after a test makes the director switch to another scene;
    // leaveReplay gives this hold back.
    replay->retain();
    if (director->getRunningScene())
        director->replaceScene(replay);
    else
        director->runWithScene(replay);
    // A frame of no time makes the director enter the scene while the replay stays at tick 0.
    frames->stepBy(0);
    return replay->getView();
}

void ReplayTest::leaveReplay() {
    if (!replay) return;
    director->replaceScene(CCScene::create());
    // The director changes scenes on the next frame, so this step completes the exit before the
    // hold is released.
    frames->stepBy(0);
    replay->release();
    replay = nullptr;
}

ReplayData ReplayTest::replayOf(const OpponentData& village, int32_t endTick) {
    ReplayData data;
    data.buildings = village.buildings;
    // Cell 15, 15 must be free in the village, since a building on a taken place is left out of
    // the replay.
    s_building_info storage = placed(111, 3, 1, cellAt(15, 15));
    storage.gold = 100;
    data.buildings.push_back(storage);
    data.plants = village.plants;
    data.animals = village.animals;
    data.summary.name = village.name;
    data.summary.endTick = endTick;
    return data;
}

// The point is in map units, not cells. For example, defender 1 with buffId 4 puts the buff on
// team 2, defender 0 on team 1, and buffId -1 gives none.
RecordedHeroDeploy ReplayTest::hero(int32_t tick, int32_t x, int32_t y, int32_t defender,
                                    int32_t buffId) {
    RecordedHeroDeploy entry;
    entry.type = 11;
    entry.x = x;
    entry.y = y;
    entry.tick = tick;
    entry.defender = defender;
    entry.quality = 1;
    entry.level = 1;
    entry.buffId = buffId;
    return entry;
}
