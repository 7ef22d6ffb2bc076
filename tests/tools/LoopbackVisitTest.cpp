// The loopback game server's answers to a visit: every player asked about but its own gets both
// answers the game waits for, his profile and then his village, and each player who can be the
// player's friend is shown as himself, in a village of his own.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/VisitData.h"
#include "game/foundation/NetMsg.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"

namespace {

constexpr uint32_t kOwnPlayer = 1001;

LoopbackPlayerFile ownPlayer() {
    LoopbackPlayerFile player;
    player.playerId = kOwnPlayer;
    player.name = "Halvard";
    return player;
}

Bytes visitRequest(const char* name, uint32_t playerId) {
    NetWriter w(name, 12);
    w.u32At(8, playerId);
    return w.bytes();
}

// A village as its buildings stand: each one's kind, level and cell.
using Layout = std::vector<std::tuple<int16_t, int16_t, uint32_t>>;

class LoopbackVisit : public LoopbackClientTest {
protected:
    LoopbackVisit() : LoopbackClientTest(ownPlayer()) {}

    // Both requests of a visit of the player, as the game sends them.
    void askToVisit(uint32_t playerId) {
        send({visitRequest("NET_SIC_visit_player_info", playerId),
              visitRequest("NET_SIC_visit_other_player", playerId)});
    }
};

// The profile's fields a visit shows, as the reply carries them.
struct Profile {
    uint32_t playerId = 0;
    std::string name;
    uint16_t portrait = 0;
    int16_t level = 0;
    int32_t heroes = 0;
    int16_t lobby = 0;
};

Profile readProfile(const Bytes& reply) {
    const NetReader r(reply.data(), reply.size());
    uint32_t id = 0;
    Profile p;
    EXPECT_TRUE(r.u32At(0, id) && r.u32At(8, p.playerId) && r.textAt(12, 32, p.name) &&
                r.u16At(44, p.portrait) && r.i16At(50, p.level) && r.i32At(56, p.heroes) &&
                r.i16At(78, p.lobby));
    EXPECT_EQ(id, hashName("NET_SIS_visit_player_info"));
    return p;
}

VisitData readVillage(const Bytes& reply) {
    NetMsgHeader header;
    NetReader(reply.data(), reply.size()).u32At(0, header.id);
    header.size = static_cast<uint32_t>(reply.size());
    EXPECT_EQ(header.id, hashName("NET_SIS_visit_other_player"));
    VisitData village;
    EXPECT_TRUE(village.parse(NetMsg(reply.data(), header)));
    return village;
}

// The sample friends, Ivar once his request is accepted, a stranger (an opponent of a battle)
// and a rival of the contest's ranking: the friends as themselves, the others as the neighbour.
TEST_F(LoopbackVisit, EveryOtherPlayerGetsHisProfileThenHisVillage) {
    struct Case {
        uint32_t id;
        const char* name;
        int16_t level, portrait;
    };
    const Case cases[] = {
        {501, "Bjorn", 7, 11},   {502, "Freya", 5, 12},    {601, "Ivar", 2, 11},
        {2002, "Sigrid", 9, 12}, {50001, "Sigrid", 9, 12},
    };
    std::vector<Layout> friendsVillages;
    Layout neighbours;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        askToVisit(c.id);
        const Profile profile = readProfile(nextAnswer());
        const VisitData village = readVillage(nextAnswer());
        EXPECT_EQ(profile.playerId, c.id);
        EXPECT_EQ(std::make_tuple(profile.name, profile.level, profile.portrait),
                  std::make_tuple(std::string(c.name), c.level, uint16_t(c.portrait)));
        EXPECT_EQ(village.name, c.name);
        EXPECT_EQ(village.level, uint32_t(c.level));
        EXPECT_EQ(profile.heroes, static_cast<int32_t>(village.heroes.size()));
        Layout layout;
        int16_t lobby = 0;
        for (const s_building_info& b : village.buildings) {
            layout.emplace_back(b.kind, b.level, b.cell);
            if (b.kind == 1) lobby = b.level;
        }
        EXPECT_EQ(profile.lobby, lobby);
        if (c.id < 1000) {
            EXPECT_EQ(std::count(friendsVillages.begin(), friendsVillages.end(), layout), 0)
                << "a village of his own";
            friendsVillages.push_back(layout);
        } else if (neighbours.empty()) {
            neighbours = layout;
        } else {
            EXPECT_EQ(layout, neighbours);
        }
    }
    EXPECT_EQ(std::count(friendsVillages.begin(), friendsVillages.end(), neighbours), 0);
}

// The player's own profile is his, and his own village is never visited: the next answer is
// that of the visit asked after it.
TEST_F(LoopbackVisit, TheOwnPlayerGetsHisProfileAndNoVisit) {
    askToVisit(kOwnPlayer);
    askToVisit(501);
    const Profile own = readProfile(nextAnswer());
    EXPECT_EQ(std::make_tuple(own.playerId, own.name), std::make_tuple(kOwnPlayer, "Halvard"));
    EXPECT_EQ(readProfile(nextAnswer()).playerId, 501u);
}

}  // namespace
