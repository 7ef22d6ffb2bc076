#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/data/BattleRecordDownload.h"
#include "game/data/BattleRecordSummary.h"
#include "game/data/BuffData.h"
#include "game/data/HeroData.h"
#include "game/data/ItemData.h"
#include "tests/game/battle/CombatViewFixture.h"

class BattleResultLayer;

// The attack screen with its result popup, the record list, its rows and boxes over the
// battle HUD's test layouts. Items 5001 (blue, type 1) and 5002 (purple soul, type 2) have rows;
// hero 11 has its picture row. The run's record list is released at the end.
class RecordScreensTest : public CombatViewTest {
protected:
    RecordScreensTest();
    void SetUp() override;
    void TearDown() override;

    // A result popup read and set up under the view, filled from what the view holds now.
    BattleResultLayer* openResult(CombatView* view);
    // The server's answer of a list (NET_SIS_combat_process or NET_SIS_get_attack_process)
    // with one summary per battle time, dispatched at once; the attack list is asked for first,
    // as only an asked one is taken (the request must go out).
    static void answerList(const char* name, const std::vector<BattleRecordSummary>& summaries);
    static BattleRecordSummary summaryAt(const tagDWORDTime& time);

    std::optional<ItemData> itemData;
    std::optional<HeroData> heroData;
    std::optional<BuffData> buffData;
    std::optional<BattleRecordDownload> records;
};
