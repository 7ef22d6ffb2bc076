// The campaign battles' refill clock on the loopback game server: its start is the server's
// account's, served the same by every login's player record, and a battle comes back only half
// an hour after it.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/TcpClient.h"
#include "game/foundation/hashName.h"
#include "game/foundation/tagDWORDTime.h"
#include "tests/support/WaitUntil.h"
#include "tools/loopback/LoopbackGameWorld.h"

namespace {

// Where the player record (behind the header) keeps the refill clock's start and the battles
// used.
constexpr size_t kRefillTimeAt = 8 + 175;
constexpr size_t kBattlesUsedAt = 8 + 179;

// A time of the server's day; the server's clock stands at noon.
uint32_t at(int hour, int minute, int second) {
    return tagDWORDTime(2013, 6, 1, hour, minute, second).value();
}
const uint32_t kNow = at(12, 0, 0);

// A login's player record: the refill clock's start and the battles used it serves.
struct Served {
    uint32_t refillTime = 0;
    int32_t battlesUsed = 0;
    bool operator==(const Served& other) const {
        return refillTime == other.refillTime && battlesUsed == other.battlesUsed;
    }
};

class Session {
public:
    explicit Session(const LoopbackPlayerFile& player) : m_world(player) {
        EXPECT_TRUE(m_client.openSocket(0) && m_client.connect("127.0.0.1", m_world.port()));
        EXPECT_TRUE(waitUntil([this] { return m_client.isConnected(); }));
    }
    ~Session() { m_client.close(); }

    void send(const Bytes& request) {
        ASSERT_TRUE(m_client.send(request.data(), static_cast<uint32_t>(request.size())));
    }
    Served login() {
        NetWriter ask("NET_SIC_get_player_data", 12);
        ask.u32At(8, 1);
        send(ask.bytes());
        Served served;
        for (;;) {
            const uint8_t* block = nullptr;
            uint32_t length = 0;
            if (!waitUntil([&] { return (block = m_client.popReceived(length)) != nullptr; })) {
                ADD_FAILURE() << "no player record";
                return served;
            }
            const NetReader r(block, length);
            uint32_t id = 0;
            const bool record = r.u32At(0, id) && id == messageId("NET_SIS_get_player_data") &&
                                r.u32At(kRefillTimeAt, served.refillTime) &&
                                r.i32At(kBattlesUsedAt, served.battlesUsed);
            m_client.freeReceived(block);
            if (record) return served;
        }
    }

private:
    LoopbackGameWorld m_world;
    TcpClient m_client;
};

LoopbackPlayerFile campaignPlayer(int32_t battlesUsed, uint32_t refillTime) {
    LoopbackPlayerFile player;
    player.serverTime = kNow;
    player.battlesUsed = battlesUsed;
    player.refillTime = refillTime;
    return player;
}

}  // namespace

// Two battles used: every login serves the clock's start the server keeps, the file's or, when
// it gives none, the server's own start; never one of the login's.
TEST(LoopbackCampaign, EveryLoginServesTheRefillClockTheServerKeeps) {
    const uint32_t started = at(11, 50, 0);
    for (const uint32_t given : {started, 0u}) {
        Session session(campaignPlayer(2, given));
        const Served first = session.login();
        EXPECT_EQ(first, (Served{given != 0 ? given : kNow, 2})) << given;
        for (int login = 2; login <= 4; ++login)
            EXPECT_EQ(session.login(), first) << given << ", login " << login;
    }
}

// A refill asked of the server gives a battle back once half an hour has passed since the
// clock's start, and starts the clock again; one asked sooner gives nothing.
TEST(LoopbackCampaign, ARefillIsGivenHalfAnHourAfterTheClocksStart) {
    struct Case {
        uint32_t started;
        Served after;
    };
    const Case cases[] = {
        {at(11, 30, 1), {at(11, 30, 1), 2}},  // 1799 s
        {at(11, 30, 0), {kNow, 1}},
        {at(10, 0, 0), {kNow, 1}},  // one battle a refill, however long it waited
    };
    for (const Case& c : cases) {
        Session session(campaignPlayer(2, c.started));
        session.send(NetWriter("NET_SIC_update_inst_combat_num", 8).bytes());
        EXPECT_EQ(session.login(), c.after) << c.started;
    }
}
