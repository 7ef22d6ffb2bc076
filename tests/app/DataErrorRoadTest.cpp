// The sample village through the data-error notice: the server refuses a request, the village
// says that it is out of step, and the notice's OK resynchronises it. Round after round, within
// one launch, the village that comes back is the server's account; and a new login that reads
// the account leaves no notice over the village it enters.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/HeroManager.h"
#include "game/data/PlayerState.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/NetWriter.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/ModuleNoticeLayer.h"
#include "game/village/SelectHeroLayer.h"
#include "tests/app/AccountCounters.h"
#include "tests/app/SampleRoad.h"

namespace data_error_road {

using namespace sample_road;

// Rounds of refusal and resynchronisation in the one launch. How many of a resynchronisation's
// answers come within the frame that opens its screen hangs on the loopback server's thread,
// so each round gives another timing its chance.
constexpr int kRounds = 12;
constexpr int kSettle = 30;
// NET_SIC_buy_hero: the header, the goods (+8) and the hero type (+12).
constexpr uint32_t kBuyHeroBytes = 14;

// What the village holds of the account, as the client keeps it and the HUD shows it.
struct Village {
    std::vector<uint32_t> buildings;
    std::vector<int32_t> heroes;
    std::vector<int32_t> chests;  // the count of each kind
    Counters counters;
    std::vector<int32_t> capacities;  // gold, wood, meat
    std::string builders;             // "free/all"

    bool operator==(const Village& o) const {
        return buildings == o.buildings && heroes == o.heroes && chests == o.chests &&
               counters == o.counters && capacities == o.capacities && builders == o.builders;
    }
};

std::ostream& operator<<(std::ostream& out, const Village& v) {
    const auto [gold, wood, meat, diamonds] = v.counters;
    out << v.buildings.size() << " buildings, " << v.heroes.size() << " heroes, chests";
    for (int32_t c : v.chests) out << ' ' << c;
    out << "; gold " << gold << '/' << v.capacities[0] << ", wood " << wood << '/'
        << v.capacities[1] << ", meat " << meat << '/' << v.capacities[2] << ", diamonds "
        << diamonds << ", builders " << v.builders;
    return out;
}

class DataErrorRoad : public SampleRoad {
protected:
    Village shownVillage() const {
        Village v;
        for (const auto& [id, building] : PlayerState::instance()->buildings())
            v.buildings.push_back(id);
        for (const auto& [type, hero] : HeroManager::instance()->heroes()) v.heroes.push_back(type);
        v.chests.assign(3, 0);
        for (const auto& [id, kind] : TreasureManager::instance()->chests()) ++v.chests.at(kind);
        v.counters = hudCounters();
        ZeroLayer* shown = hud();
        v.capacities = {shownNumber(shown->maxGoldLabel()), shownNumber(shown->maxWoodLabel()),
                        shownNumber(shown->maxMeatLabel())};
        const char* builders = shown->buildersLabel()->getString();
        v.builders = builders ? builders : "";
        return v;
    }
    // The server's account where the client keeps the same, the rest as the first village
    // showed it.
    Village serverVillage(const Village& first) const {
        Village v = first;
        v.buildings.clear();
        for (const auto& [id, building] : world.buildings()) v.buildings.push_back(id);
        v.heroes.clear();
        for (const LoopbackPlayerFile::Hero& hero : world.player().heroes)
            v.heroes.push_back(hero.type);
        std::sort(v.heroes.begin(), v.heroes.end());
        v.chests = {world.chests(0), world.chests(1), world.chests(2)};
        v.counters = serverCounters(world);
        return v;
    }

    ModuleNoticeLayer* noticeShown() const {
        return findInTree<ModuleNoticeLayer>(director->getRunningScene());
    }
    CommonMsgboxEx* lostConnectionShown() const {
        return lostConnectionBox(director->getRunningScene());
    }
    void tap(CCNode* owner, const char* selector) {
        TouchInjector(glView).tap(
            1, controlFinder::centreOf(controlFinder::controlCalling(owner, owner, selector)));
        frames->step();
    }
    // A hero the player holds, bought again: the server refuses it with a data error.
    void buyAHeroHeld() {
        NetWriter request("NET_SIC_buy_hero", kBuyHeroBytes);
        request.i32At(8, 0);
        request.i16At(12, world.player().heroes.front().type);
        ASSERT_TRUE(PlayerState::instance()->send(request));
    }
    void refuseARequest() {
        ASSERT_NO_FATAL_FAILURE(buyAHeroHeld());
        ASSERT_TRUE(frames->stepUntil([this] { return noticeShown() != nullptr; }));
        frames->step(kSettle);
    }
    // The village entered afresh (a scene other than the one left), its HUD rolled to the
    // account it was given.
    void settleInANewVillage(CCScene* left) {
        ASSERT_TRUE(frames->stepUntil(
            [this, left] { return showing<GameScene>() && director->getRunningScene() != left; }));
        ASSERT_TRUE(frames->stepUntil([] { return hud() != nullptr; }));
        frames->stepUntil([this] { return hudCounters() == serverCounters(world); });
        frames->step(kSettle);
    }
    void expectTheServersVillage(const Village& first, const std::string& when) {
        EXPECT_EQ(shownVillage(), serverVillage(first)) << when;
        EXPECT_EQ(findInTree<SelectHeroLayer>(director->getRunningScene()), nullptr)
            << when << ": no first-hero choice over a village with heroes";
        EXPECT_EQ(noticeShown(), nullptr) << when;
    }
};

TEST_F(DataErrorRoad, EachResynchronisationAfterARefusalBringsBackTheServersVillage) {
    ASSERT_NO_FATAL_FAILURE(playToTheVillage(false));
    ASSERT_TRUE(frames->stepUntil([this] { return hudCounters() == serverCounters(world); }));
    frames->step(kSettle);
    const Village first = shownVillage();
    ASSERT_FALSE(first.buildings.empty());
    ASSERT_FALSE(first.heroes.empty());
    ASSERT_NO_FATAL_FAILURE(expectTheServersVillage(first, "after the login"));

    for (int round = 1; round <= kRounds; ++round) {
        ASSERT_NO_FATAL_FAILURE(refuseARequest());
        if (round == 1) expectLegible("the data-error notice");
        CCScene* told = director->getRunningScene();
        tap(noticeShown(), "onModule");
        ASSERT_NO_FATAL_FAILURE(settleInANewVillage(told));
        expectTheServersVillage(first, "round " + std::to_string(round));
    }

    // The notice left unanswered, the connection drops; the new login reads the account, which
    // is the resynchronisation the notice asked for.
    ASSERT_NO_FATAL_FAILURE(refuseARequest());
    ASSERT_TRUE(PlayerState::instance()->dataErrorShown);
    CCScene* told = director->getRunningScene();
    world.server().dropClient();
    ASSERT_TRUE(frames->stepUntil([this] { return lostConnectionShown() != nullptr; }));
    tap(lostConnectionShown(), "onClickedOK");
    ASSERT_NO_FATAL_FAILURE(settleInANewVillage(told));
    EXPECT_FALSE(PlayerState::instance()->dataErrorShown);
    expectTheServersVillage(first, "after a new login");
}

}  // namespace data_error_road
