#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CCUserDefault.h"
#include "game/data/AchievementManager.h"
#include "game/data/AchievementRecord.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/HeroManager.h"
#include "game/data/RankStore.h"
#include "game/data/StoreRequests.h"
#include "game/foundation/AnswerWatch.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "tests/game/data/HeroVillage.h"
#include "tests/support/WaitUntil.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int32_t kFirstChainGoods = 10006;  // the first goods of the beginners' chain

// The client state over a game server that takes every request and answers none: hero 101 is
// held with the items and the meat and gold that pay for its steps, a free chest lies on the
// map, and the ranking and battle-record stores are this test's own.
class SilentServer : public HeroVillage {
protected:
    void SetUp() override {
        HeroVillage::SetUp();
        ranks.emplace();
        records.emplace();
        achievements.emplace();
        heroes->addHeroWith(101, 1, 4, false);
        HeroManager::HeroScreens screens;
        screens.upgradeKind = [](const tagHero&) { return HeroManager::kBeyondGod; };
        heroes->setScreens(screens);
        chest = treasures->addChest(0);
    }
    void TearDown() override {
        achievements.reset();
        records.reset();
        ranks.reset();
        HeroVillage::TearDown();
    }

    // Hero 101 ready for a beyond-god step (quality 1, elite, the item and the meat) or for a
    // yellow point (quality 3, the item; the gold is there).
    void readyForLeap() {
        tagHero& hero = *heroes->findHero(101);
        hero.quality = 1;
        hero.starLevel = 4;
        hero.elite = 1;
        items->addItem(5101, 1);
        state->findBuilding(1)->meat = 5000;
        resources->recomputeMeat();
    }
    void readyForYellowPoint() {
        tagHero& hero = *heroes->findHero(101);
        hero.quality = 3;
        hero.starLevel = 7;
        items->addItem(5301, 1);
    }

    size_t sentNamed(const char* name) const { return server.requestsNamed(name).size(); }
    // Waits until count requests of the name arrived.
    bool arrived(const char* name, size_t count) const {
        return waitUntil([&] { return sentNamed(name) >= count; });
    }
    // Proves that no request went out before a building move sent now, which arrives after
    // anything sent before it.
    void expectNoneOf(const char* name, size_t count) {
        const size_t moves = sentNamed("NET_SIC_building_change_pos");
        state->moveBuilding(40, static_cast<uint32_t>(7000 + moves));  // a cell it is not on
        ASSERT_TRUE(arrived("NET_SIC_building_change_pos", moves + 1));
        EXPECT_EQ(sentNamed(name), count);
    }
    bool connected() const { return SimpleNetSession::instance()->client().isConnected(); }

    std::optional<RankStore> ranks;
    std::optional<BattleRecordDownload> records;
    std::optional<AchievementManager> achievements;
    int32_t chest = 0;
};

// Each request the client waits on: the wait ends AnswerWatch::kTimeoutSeconds after it went
// out, with the request's own failure notice where it has one and otherwise with the game
// session closed, which the running screen shows as the lost connection (the HUD's background
// fetches, which nobody waits on, end quietly); then the next request goes out, and its wait
// ends the same way.
TEST_F(SilentServer, EveryWaitOnTheServerEndsAtTheTimeOutAndTheNextRequestGoesOut) {
    struct Case {
        const char* what;
        const char* request;
        std::function<void()> send;
        std::function<bool()> pending;  // empty: no query of its own
        bool refusesWhilePending;       // a second send before the answer sends nothing
        bool lost;                      // the end closes the session
        const char* notice;             // the end's notice; null: none
        bool resyncs = false;           // after the notice the server's account is fetched
    };
    const Case cases[] = {
        {"contest rank", "NET_SIC_get_contest_rank", [this] { ranks->requestContestRank(); },
         [this] { return ranks->requestState() == RankStore::kPending; }, true, true, nullptr},
        {"hero leap", "NET_SIC_hero_leap",
         [this] {
             readyForLeap();
             heroes->tryBeyondGod(101);
         },
         [this] { return heroes->leapPending(); }, true, true, nullptr},
        {"beginners' chain goods", "NET_SIC_shop_change",
         [] { StoreRequests::shopChange(kFirstChainGoods); },
         [] { return PlayerState::instance()->awaiting("NET_SIS_syn_diamond"); }, false, true,
         nullptr},
        {"lottery refresh", "NET_SIC_refresh_lottery_id", [this] { lottery->sendRefresh(false); },
         [this] { return lottery->refreshPending(); }, false, true, nullptr},
        {"achievement claim", "NET_SIC_Get_Achievement_Award",
         [this] {
             AchievementRecord open;
             open.id = 1;
             open.unlocked = 1;
             achievements->setRecord(open);
             achievements->claim(open.id);
         },
         [] { return PlayerState::instance()->awaiting(AchievementManager::kChangeAnswer); }, false,
         true, nullptr},
        {"defence list", "NET_SIC_combat_process",
         [this] { records->request(BattleRecordDownload::kDefenceRecords); },
         [this] { return records->defenceState() == BattleRecordDownload::kAsked; }, true, false,
         nullptr},
        {"attack list", "NET_SIC_get_attack_process",
         [this] { records->request(BattleRecordDownload::kAttackRecords); },
         [this] { return records->attackPending() != 0; }, true, false, nullptr},
        {"chest opening", "NET_SIC_open_treasure", [this] { treasures->open(chest); }, nullptr,
         true, true, nullptr},
        {"yellow point", "NET_SIC_hero_up_yellow",
         [this] {
             readyForYellowPoint();
             heroes->addYellowPoint(101, 0, 1);
         },
         [this] { return heroes->yellowPointPending(); }, true, false,
         "Notice hero_add_point_failed 0", true},
        {"skill reset", "NET_SIC_hero_reset_skill", [this] { heroes->resetSkill(101, 1); }, nullptr,
         false, false, "Notice reset_skill_error 0", true},
        {"account bind", "NET_SIC_bind_account",
         [this] {
             CCUserDefault::sharedUserDefault()->setStringForKey("BindAccountName", "someone");
             state->sendBindRequest(NetWriter("NET_SIC_bind_account", 8));
         },
         [this] { return state->bindPending(); }, false, false, "Notice bind_failed 0", true},
        {"password change", "NET_SIC_change_password",
         [this] {
             state->sendPasswordChange(NetWriter("NET_SIC_change_password", 8),
                                       "0123456789abcdef0123456789abcdef");
         },
         [this] { return state->passwordChangePending(); }, false, false,
         "Notice change_password_failed 0", true},
    };
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    for (const Case& c : cases) {
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(std::string(c.what) + ", request " + std::to_string(round));
            const size_t before = sentNamed(c.request);
            c.send();
            ASSERT_TRUE(arrived(c.request, before + 1));
            if (c.refusesWhilePending) {
                c.send();
                expectNoneOf(c.request, before + 1);
            }
            if (c.pending) EXPECT_TRUE(c.pending());
            events.clear();
            state->clearResyncPending();

            frames->stepBy(AnswerWatch::kTimeoutSeconds - 1);
            ASSERT_TRUE(connected());
            if (c.pending) EXPECT_TRUE(c.pending()) << "the wait stands until its time is up";
            frames->stepBy(1);
            if (c.pending) EXPECT_FALSE(c.pending());
            EXPECT_EQ(events.named("Notice"), c.notice ? Lines{c.notice} : Lines{});
            if (c.notice) EXPECT_EQ(state->resyncPending(), c.resyncs);
            EXPECT_EQ(connected(), !c.lost);
            if (c.lost) connect();
        }
    }
    EXPECT_EQ(defaults->getStringForKey("BindAccountName"), "")
        << "the bind left unanswered drops the account it would have saved";
}

}  // namespace
