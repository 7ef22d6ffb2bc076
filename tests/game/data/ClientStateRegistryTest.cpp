/*
 * Checks the list through which the client state of a session is reset in one call. Managers enter
 * the list when they are constructed and leave it when they are destroyed, so the tests never
 * register one by hand. The first test follows the size of the list through the life of a full set
 * of managers; the second fills managers with state, resets the list and looks for anything left
 * over.
 */
#include "game/foundation/ClientStateRegistry.h"

#include <optional>

#include <gtest/gtest.h>

#include "game/data/AchievementManager.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/BuildingUpgradeManager.h"
#include "game/data/DefenceTimeManager.h"
#include "game/data/GroundItemManager.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceManager.h"
#include "game/data/LotteryStore.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SoldierSlotState.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/GameEvents.h"
#include "tests/support/EngineTest.h"

namespace {

// The managers of the session's client state, made for the test; each joins the list as it is
// made and leaves it as it goes.
struct SessionManagers {
    PlayerState state;
    SoldierUpManager research;
    BuildingUpgradeManager upgrades;
    DefenceTimeManager defence;
    AchievementManager achievements;
    GroundItemManager plants;
    HeroManager heroes;
    InstanceManager instances;
    ResourceMgr resources;
    PendingWorkQueue queue;
    TreasureManager treasures;
    BattleRecordDownload records;
    RankStore ranks;
    LotteryStore lotteries;
    SoldierSlotState slots;

    // The same managers as ClientStateHolder pointers, for looking them up in the list. They point
    // into this very object, so it must be built where it stays: a copy would still point to the
    // members of the first. A further manager needs an entry here and a larger array size.
    const ClientStateHolder* const all[15] = {
        &state,     &research, &upgrades,  &defence, &achievements, &plants,    &heroes, &instances,
        &resources, &queue,    &treasures, &records, &ranks,        &lotteries, &slots};
};

class ClientStateList : public EngineTest {};

TEST_F(ClientStateList, EveryManagerOfTheSessionJoinsWhereItIsMadeAndLeavesWhereItGoes) {
    ClientStateRegistry* list = ClientStateRegistry::instance();
    // Other holders may already be in the list, so the sizes are compared with this one and not
    // with 0.
    const size_t before = list->size();
    // The optional lets the test end the managers' lives while it still runs. emplace builds them
    // in place, which keeps the addresses in their array right.
    std::optional<SessionManagers> managers;
    managers.emplace();
    EXPECT_EQ(list->size(), before + std::size(managers->all));
    for (const ClientStateHolder* holder : managers->all) EXPECT_TRUE(list->holds(holder));
    managers.reset();
    EXPECT_EQ(list->size(), before);
}

// One reset of the list brings the state of the last session back to its start, whatever each
// manager held.
TEST_F(ClientStateList, OneResetOfTheListEmptiesEveryManager) {
    SessionManagers m;
    // The values set here differ from the start values, so a manager that ignored the reset would
    // show up in the checks below.
    m.state.requestResync("a request of the last session could not be sent");
    m.defence.set(tagDWORDTime(2013, 5, 10, 12, 0, 0), 3600);
    m.defence.lostPending = 1;
    m.achievements.setRecord(AchievementRecord{7});
    m.instances.setRecordValue(3);
    m.instances.setContestOpen(true);
    m.queue.push(CollectPlant(7));
    m.queue.setHudFlag(0, true);
    m.ranks.requestContestRank();
    m.lotteries.load({7, 7, 7}, {1, 2, 3});
    m.slots.set(3, 40);
    m.treasures.addChest(1);

    ClientStateRegistry::instance()->resetAll();

    EXPECT_FALSE(m.state.resyncPending());
    EXPECT_FALSE(m.defence.active());
    EXPECT_EQ(m.defence.lostPending, 0);
    EXPECT_EQ(m.achievements.find(7), nullptr);
    EXPECT_EQ(m.instances.recordValue(), 0);
    EXPECT_FALSE(m.instances.contestOpen());
    EXPECT_FALSE(m.queue.holdsAction());
    EXPECT_FALSE(m.queue.hudFlag(0));
    // Nothing was asked of the record download above, so this checks that a reset leaves it in its
    // start state.
    EXPECT_EQ(m.records.defenceState(), BattleRecordDownload::kNeverAsked);
    EXPECT_EQ(m.ranks.contestRankRequests(), 0);
    EXPECT_EQ(m.lotteries.idsOf(0)[0], 0u);
    EXPECT_EQ(m.lotteries.refreshCount(2), 0);
    EXPECT_FALSE(m.slots.valid());
    EXPECT_TRUE(m.treasures.chests().empty());
    EXPECT_EQ(m.treasures.lastId(), 0) << "the next chest counts from 1 again";
}

}  // namespace
