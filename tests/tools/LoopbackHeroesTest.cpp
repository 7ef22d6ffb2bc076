// The loopback game server keeps the heroes' battle slots, posts and relives that the client
// sends, over a real socket; the hero list it serves afterwards shows them.
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"
#include "tools/loopback/LoopbackHeroes.h"
#include "tools/loopback/LoopbackLists.h"

namespace {

// Heroes 11 (free), 12 (defending post 9) and 13 (dispatched).
LoopbackPlayerFile heroes() {
    LoopbackPlayerFile player;
    player.heroes = {{11, 1, 1, 0, -1}, {12, 1, 1, 1, 9}, {13, 1, 1, 2, -1}};
    return player;
}

Bytes heroRequest(const char* name, int16_t hero) {
    NetWriter w(name, 10);
    w.i16At(8, hero);
    return w.bytes();
}

Bytes dispatch(int16_t hero) {
    NetWriter w("NET_SIC_hero_dispatch", 12);
    w.i16At(8, hero);
    return w.bytes();
}

Bytes postRequest(const char* name, int32_t post, int16_t hero) {
    NetWriter w(name, 14);
    w.i32At(8, post);
    w.i16At(12, hero);
    return w.bytes();
}

class LoopbackHeroPlaces : public LoopbackClientTest {
protected:
    LoopbackHeroPlaces() : LoopbackClientTest(heroes()) {}

    // Sends the requests, then asks for the hero list, which comes once they are handled.
    void sendThenAsk(const std::vector<Bytes>& requests) {
        send(requests);
        NetWriter ask("NET_SIC_get_player_data", 12);
        ask.u32At(8, 3);
        send({ask.bytes()});
        ASSERT_FALSE(nextAnswer().empty());
    }
    // Each hero's place as "type assignment post".
    std::vector<std::vector<int32_t>> places() const {
        std::vector<std::vector<int32_t>> out;
        for (const LoopbackPlayerFile::Hero& h : world.player().heroes)
            out.push_back({h.type, h.assignment, h.post});
        return out;
    }
};

TEST_F(LoopbackHeroPlaces, DispatchDefenceAndTheirCancelsMoveOnlyHeroesInThePlaceTheyLeave) {
    sendThenAsk({heroRequest("NET_SIC_hero_cancel_dispatch", 11),   // not dispatched
                 dispatch(12),                                      // defending
                 postRequest("NET_SIC_hero_cancel_defend", 8, 12),  // another post
                 heroRequest("NET_SIC_hero_cancel_dispatch", 99)});
    EXPECT_EQ(places(), (std::vector<std::vector<int32_t>>{{11, 0, -1}, {12, 1, 9}, {13, 2, -1}}));

    sendThenAsk({heroRequest("NET_SIC_hero_cancel_dispatch", 13), dispatch(11),
                 postRequest("NET_SIC_hero_cancel_defend", 9, 12),
                 postRequest("NET_SIC_hero_defend", 15, 13),
                 postRequest("NET_SIC_hero_defend", 16, 11)});
    EXPECT_EQ(places(), (std::vector<std::vector<int32_t>>{{11, 2, -1}, {12, 0, -1}, {13, 1, 15}}));
}

TEST_F(LoopbackHeroPlaces, RelivesAreCountedAndAShortRequestChangesNothing) {
    NetWriter relive("NET_SIC_hero_relive_all", 17);
    NetWriter shortDispatch("NET_SIC_hero_dispatch", 9);
    sendThenAsk({relive.bytes(), relive.bytes(), shortDispatch.bytes()});
    EXPECT_EQ(world.relives(), 2);
    EXPECT_EQ(places()[0], (std::vector<int32_t>{11, 0, -1}));
}

// A tired hero and one reviving are served so, the revive begun at the server's time; a relive
// makes every hero fit at the server, which the next hero list shows.
TEST(LoopbackHeroList, ServesEnergyAndRevivesUntilAReliveEndsThem) {
    constexpr uint32_t kNow = 0x12345678;
    LoopbackPlayerFile player = heroes();
    player.serverTime = kNow;
    player.heroes[0].energy = 0;
    player.heroes[2].reviveSeconds = 3600;
    struct Served {
        int16_t energy;
        uint32_t reviveStart;
        int32_t reviveSeconds;
        bool operator==(const Served& o) const {
            return energy == o.energy && reviveStart == o.reviveStart &&
                   reviveSeconds == o.reviveSeconds;
        }
    };
    const auto served = [](const Bytes& list) {
        constexpr size_t kRecords = 16, kBytes = 42;
        std::vector<Served> out;
        const NetReader r(list.data(), list.size());
        for (size_t at = kRecords; at + kBytes <= list.size(); at += kBytes) {
            Served hero{};
            EXPECT_TRUE(r.i16At(at + 36, hero.energy) && r.u32At(at + 16, hero.reviveStart) &&
                        r.i32At(at + 20, hero.reviveSeconds));
            out.push_back(hero);
        }
        return out;
    };
    EXPECT_EQ(served(heroList(player, tagDWORDTime::fromValue(kNow))),
              (std::vector<Served>{{0, 0, 0}, {4, 0, 0}, {4, kNow, 3600}}));

    LoopbackHeroes places;
    NetWriter relive("NET_SIC_hero_relive_all", 17);
    const Bytes request = relive.bytes();
    EXPECT_TRUE(places.take(messageId("NET_SIC_hero_relive_all"),
                            NetReader(request.data(), request.size()), player));
    EXPECT_EQ(served(heroList(player, tagDWORDTime::fromValue(kNow))),
              (std::vector<Served>{{4, 0, 0}, {4, 0, 0}, {4, 0, 0}}));
}

}  // namespace
