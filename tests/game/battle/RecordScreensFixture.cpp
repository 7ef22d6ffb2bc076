/*
 * Prepares a bundle, tables and shared objects for tests of the result popup and the record list.
 * The constructor only writes files, SetUp loads the tables from them, and TearDown drops the
 * tables and clears what is shared between tests. The helpers then open a result popup under a
 * battle view, or build a server answer from summaries and pass it to the dispatcher without a
 * connection.
 */
#include "tests/game/battle/RecordScreensFixture.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "game/battle/BattleResultLayer.h"
#include "game/battle/CombatView.h"
#include "game/battle/sharedBattleHub.h"
#include "game/data/StringTable.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/ui/CoverButton.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/battle/BattleHudLayouts.h"
#include "tests/game/battle/RecordLayouts.h"
#include "tests/game/ui/MsgboxLayouts.h"
#include "tools/ccb_writer/LayoutText.h"

namespace {

const char kStrings[] = R"(<strings>
  <string name="battle_win" value="won"/>
  <string name="battle_lose" value="lost"/>
  <string name="save_btn2" value="saved"/>
  <string name="notice" value="Notice"/>
  <string name="notice_lost_def" value="ends the protection"/>
  <string name="revenge_error_online2" value="under attack 100%s%d"/>
</strings>
)";

}  // namespace

RecordScreensTest::RecordScreensTest() {
    const TempDir& bundle = sandbox.bundle();
    // Both layout writers give paths without the bundle's data/ folder, so it is added here.
    const auto write = [&bundle](const std::string& path, const std::string& bytes) {
        bundle.write("data/" + path, bytes);
    };
    battle_hud_layouts::writeBattleHudLayouts(write);
    record_layouts::writeRecordLayouts(write);
    bundle.write("data/layout/interface/tyjm.ccbi",
                 ccbwriter::compileLayoutText(msgbox_layouts::kCommonMsgbox));
    // Each item id appears in both tables; a new item needs a row in ItemInfo.xml and one in
    // ItemData.xml.
    bundle.write("data/config/table/ItemInfo.xml", "<rows><row id='5001'/><row id='5002'/></rows>");
    bundle.write("data/config/ItemData.xml",
                 "<rows><row id='5001' icon='gem.png' color='2' item_type='1'/>"
                 "<row id='5002' icon='soul.png' color='3' item_type='2'/></rows>");
    bundle.write("data/config/HeroClient.xml",
                 "<rows><row id='11' pic_name='hero_knight'/></rows>");
    // The index names "records" without folder or extension, and the strings go to records.xml
    // beside it, so the two names must stay in step.
    bundle.write("data/config/string/_index.xml", "<files><file name=\"records\"/></files>");
    bundle.write("data/config/string/records.xml", kStrings);
}

// The optionals put off building the tables until the base fixture is set up. The string table is
// shared by the whole process, so it is cleared before loading to keep out strings from an earlier
// test.
void RecordScreensTest::SetUp() {
    CombatViewTest::SetUp();
    itemData.emplace();
    itemData->load();
    heroData.emplace();
    heroData->load();
    buffData.emplace();
    buffData->load();
    records.emplace();
    StringTable::shared().clear();
    StringTable::shared().load();
}

// The tables go last, in the reverse order of SetUp, so they still exist while the base fixture
// and the shared hub are taken down.
void RecordScreensTest::TearDown() {
    CombatViewTest::TearDown();
    releaseSharedBattleHub();
    StringTable::shared().clear();
    records.reset();
    buffData.reset();
    heroData.reset();
    itemData.reset();
}

// Gives null when the layout can't be read or its root is another class. The loader names must
// match the class names in the layout text, and the popup joins the view before setup runs.
BattleResultLayer* RecordScreensTest::openResult(CombatView* view) {
    auto* result = dynamic_cast<BattleResultLayer*>(
        readWithLoaders({{"BattleResultLayer", BattleResultLayerLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()}},
                        CombatView::kResultLayout, nullptr, 0));
    if (!result) return nullptr;
    view->addChild(result);
    result->setup(view);
    return result;
}

void RecordScreensTest::answerList(const char* name,
                                   const std::vector<BattleRecordSummary>& summaries) {
    // Compared as a std::string because comparing two char pointers would compare addresses, not
    // the text.
    if (std::string(name) == "NET_SIS_get_attack_process") {
        BattleRecordDownload::instance()->markAttackRefresh();
        BattleRecordDownload::instance()->request(BattleRecordDownload::kAttackRecords);
    }
    // The count stands at byte 8 and the summaries follow from byte 12 without gaps. With two
    // summaries they start at 12 and 12 + kBytes, and the size is 12 + 2 * kBytes; an empty list
    // gives 12 bytes and a count of 0.
    NetWriter answer(name,
                     static_cast<uint32_t>(12 + BattleRecordSummary::kBytes * summaries.size()));
    answer.i32At(8, static_cast<int32_t>(summaries.size()));
    for (size_t i = 0; i < summaries.size(); ++i)
        summaries[i].write(answer, 12 + i * BattleRecordSummary::kBytes);
    NetDispatcher::instance()->dispatch(answer.bytes().data(), answer.size(), 0);
}

// Only the time differs between summaries made here, so tests tell them apart by it; the other
// fields keep their defaults.
BattleRecordSummary RecordScreensTest::summaryAt(const tagDWORDTime& time) {
    BattleRecordSummary summary;
    summary.time = time;
    summary.name = "Odo";
    return summary;
}
