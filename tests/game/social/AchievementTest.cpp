/*
 * Prepares an achievement table, a small village, a guide and a live manager for the tests, then
 * records what the manager announces. SetUp writes the config files before loading them and
 * subscribes last; TearDown undoes this in reverse. Tests feed server messages in through sendList
 * and sendChange. The three handlers append a line per event to one shared list, which takeEvents
 * hands over and empties.
 */
#include "tests/game/social/AchievementTest.h"

#include "engine/CCDirector.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/NetWriter.h"
#include "tests/game/data/GuideScripts.h"
#include "tests/game/social/AchievementLayouts.h"

namespace al = achievement_layouts;

namespace {

// Each achievement gets the same targets, 10, 20 and 30, so expected results depend only on step
// and progress; rewards is spliced in as ready-made attributes.
std::string row(int id, const std::string& rewards = "") {
    return "<row id='" + std::to_string(id) + "' param1_2='10' param2_2='20' param3_2='30' " +
           rewards + "/>";
}

}  // namespace

void AchievementTest::SetUp() {
    RewardScreenTest::SetUp();
    resources.write("config/table/Achievement.xml",
                    "<rows>" + row(1, "reward_type1_1='3' reward1_1='500' reward_type1_2='1'") +
                        row(2,
                            "reward_type1_1='0' reward1_1='500' reward_type1_2='5' "
                            "reward1_2='7'") +
                        row(3) + row(4) + row(5) + row(6) + "</rows>");
    // The limit types cover each way of opening: 0 has no condition, 1 compares the lobby's level,
    // 2 wants a building of the given kind, and 3 wants another achievement finished.
    resources.write(
        "config/AchievementData.xml",
        "<rows><row id='1' title='One' open_limit_type='0' step1_desc='first'/>"
        "<row id='2' title='Two' open_limit_type='1' open_limit_param='3' hint_btn='1'/>"
        "<row id='3' title='Three' open_limit_type='2' open_limit_param='2'/>"
        "<row id='4' title='Four' open_limit_type='3' open_limit_param='1'/>"
        "<row id='5' title='Five' open_limit_type='1' open_limit_param='9'/>"
        "<row id='6' title='Six' open_limit_type='0' hide_when_reach_max='1' "
        "step3_desc='all done'/></rows>");
    writeLayout("layout/interface/cj.ccbi", al::kList);
    writeLayout("layout/interface/cj_01.ccbi", al::kRow);
    writeImage("layout/layoutpic/c_sjt_cj.png", 4, 4, kWhite);
    writeImage("layout/layoutpic/c_dengji.png", 4, 4, kWhite);
    table.emplace();
    table->load();
    // Level 3 just meets achievement 2's limit and falls short of achievement 5's 9, so a test can
    // open 5 later by raising the lobby.
    s_building_info lobby = s_building_info::make(1, 0, 1, 100, 0);
    lobby.level = 3;
    s_building_info mine = s_building_info::make(2, 0, 2, 200, 0);
    mine.level = 1;
    state->buildings()[1] = lobby;
    state->buildings()[2] = mine;
    guide.emplace();
    guide_scripts::load(*guide,
                        guide_scripts::waiting("main") + guide_scripts::passing("battle-hint"));
    guide->startScript("main", 1);
    manager.emplace();
    GameEventBus* bus = GameEventBus::instance();
    bus->subscribe(AchievementStateEvent::kId, this, &AchievementTest::onState);
    bus->subscribe(AchievementDoneEvent::kId, this, &AchievementTest::onDone);
    bus->subscribe(AchievementCountEvent::kId, this, &AchievementTest::onCount);
}

void AchievementTest::TearDown() {
    GameEventBus* bus = GameEventBus::instance();
    bus->unsubscribe(AchievementCountEvent::kId, this, &AchievementTest::onCount);
    bus->unsubscribe(AchievementDoneEvent::kId, this, &AchievementTest::onDone);
    bus->unsubscribe(AchievementStateEvent::kId, this, &AchievementTest::onState);
    // The scene change takes effect as frames run, so the old scene goes while the manager, guide
    // and table still exist.
    director->replaceScene(CCScene::create());
    frames->step(2);
    manager.reset();
    guide.reset();
    table.reset();
    RewardScreenTest::TearDown();
}

// Rows follow the head back to back. With a 16-byte head and 20-byte rows, the second row starts
// at 36, with its step at 44 and progress at 46.
Bytes AchievementTest::listMessage(const std::vector<Row>& rows) {
    NetWriter message("NET_SIS_Send_Achievement_Data",
                      AchievementManager::kListBytes +
                          AchievementManager::kListRowBytes * static_cast<uint32_t>(rows.size()));
    message.u32At(8, static_cast<uint32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t at = AchievementManager::kListBytes + i * AchievementManager::kListRowBytes;
        message.u32At(at, rows[i].id);
        message.i16At(at + 8, rows[i].step);
        message.u32At(at + 10, rows[i].progress);
    }
    return message.bytes();
}

// Here the step directly follows the id, at 12, whereas a list row leaves four bytes between them.
Bytes AchievementTest::changeMessage(const Row& row) {
    NetWriter message("NET_SIS_Change_Achievement", AchievementManager::kChangeBytes);
    message.u32At(8, row.id);
    message.i16At(12, row.step);
    message.u32At(14, row.progress);
    return message.bytes();
}

void AchievementTest::sendList(const std::vector<Row>& rows) {
    deliver(listMessage(rows), "NET_SIS_Send_Achievement_Data");
}

void AchievementTest::sendChange(const Row& row) {
    deliver(changeMessage(row), "NET_SIS_Change_Achievement");
}

// Swapping leaves the member empty, so a test can call this once to discard setup noise and then
// see only later events.
std::vector<std::string> AchievementTest::takeEvents() {
    std::vector<std::string> taken;
    taken.swap(events);
    return taken;
}

// The cast relies on the subscription under AchievementStateEvent::kId. The flag is 1 when a
// record opens, as in "state 1 4", and 0 when an open one changes, as in "state 0 2".
void AchievementTest::onState(const GameEvent& event) {
    const auto& state = static_cast<const AchievementStateEvent&>(event);
    events.push_back("state " + std::to_string(state.flag) + " " +
                     std::to_string(state.achievementId));
}

void AchievementTest::onDone(const GameEvent& event) {
    events.push_back("done " +
                     std::to_string(static_cast<const AchievementDoneEvent&>(event).achievementId));
}

// The number is how many records are claimable now, not how many changed.
void AchievementTest::onCount(const GameEvent& event) {
    events.push_back("count " +
                     std::to_string(static_cast<const AchievementCountEvent&>(event).count));
}
