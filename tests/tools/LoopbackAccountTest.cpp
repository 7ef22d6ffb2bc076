// The loopback game server's account requests over a real socket: the player's shown name and
// the game account a bind gives are two names, the record serves both, and a password change
// is taken only for the account bound.
#include <string>

#include <gtest/gtest.h>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"

namespace {

LoopbackPlayerFile player() {
    LoopbackPlayerFile file;
    file.name = "Before";
    return file;
}

class LoopbackAccountTest : public LoopbackClientTest {
protected:
    LoopbackAccountTest() : LoopbackClientTest(player()) {}

    // The answer of the name, skipping others; empty when none came.
    Bytes answerNamed(const char* name) {
        for (Bytes answer = nextAnswer(); !answer.empty(); answer = nextAnswer()) {
            uint32_t id = 0;
            NetReader(answer.data(), answer.size()).u32At(0, id);
            if (id == messageId(name)) return answer;
        }
        return {};
    }
    static uint32_t u32(const Bytes& message, size_t at) {
        uint32_t value = 0;
        NetReader(message.data(), message.size()).u32At(at, value);
        return value;
    }
    static std::string text(const Bytes& message, size_t at) {
        std::string value;
        NetReader(message.data(), message.size()).textAt(at, 32, value);
        return value;
    }
    static Bytes bind(const std::string& account) {
        NetWriter w("NET_SIC_bind_account", 144);
        w.fieldAt(48, 32, account);
        return w.bytes();
    }
    static Bytes rename(const std::string& name) {
        NetWriter w("NET_SIC_change_name_only_one", 40);
        w.textAt(8, 32, name);
        return w.bytes();
    }
    static Bytes changePassword(const std::string& account) {
        NetWriter w("NET_SIC_change_password", 112);
        w.fieldAt(8, 32, account);
        return w.bytes();
    }
};

TEST_F(LoopbackAccountTest, TheBoundAccountAndTheShownNameAreServedApart) {
    send({changePassword("anyone")});
    EXPECT_EQ(u32(answerNamed("NET_SIS_change_password"), 8), 1u) << "no account bound yet";

    send({bind("acct01")});
    const Bytes bound = answerNamed("NET_SIS_bind_account");
    EXPECT_EQ(text(bound, 8), "acct01");
    EXPECT_EQ(u32(bound, 40), 1u);
    send({rename("Shown")});
    EXPECT_EQ(u32(answerNamed("NET_SIS_change_name_only_one"), 8), 0u);

    NetWriter ask("NET_SIC_get_player_data", 12);
    ask.u32At(8, 1);
    send({ask.bytes()});
    const Bytes data = answerNamed("NET_SIS_get_player_data");
    EXPECT_EQ(text(data, 8 + 4), "Shown");
    EXPECT_EQ(text(data, 8 + 36), "acct01");

    send({changePassword("Shown")});
    EXPECT_EQ(u32(answerNamed("NET_SIS_change_password"), 8), 0u) << "not the account";
    send({changePassword("acct01")});
    EXPECT_EQ(u32(answerNamed("NET_SIS_change_password"), 8), 1u);
}

// The player record says whether a game account is bound: not before one is, and once an
// account is bound or signed in with through the switch, that account.
TEST_F(LoopbackAccountTest, TheRecordSaysWhichAccountIsBound) {
    const auto record = [this] {
        NetWriter ask("NET_SIC_get_player_data", 12);
        ask.u32At(8, 1);
        send({ask.bytes()});
        return answerNamed("NET_SIS_get_player_data");
    };
    const Bytes unbound = record();
    EXPECT_EQ(u32(unbound, 8 + 88), 0u);
    EXPECT_EQ(text(unbound, 8 + 36), "");

    NetWriter change("NET_SIC_change_account", 76);
    change.fieldAt(8, 32, "acct02");
    send({change.bytes()});
    EXPECT_EQ(u32(answerNamed("NET_SIS_change_account"), 8), 1u);
    const Bytes switched = record();
    EXPECT_EQ(u32(switched, 8 + 88), 1u);
    EXPECT_EQ(text(switched, 8 + 36), "acct02");

    send({bind("acct03")});
    EXPECT_EQ(u32(answerNamed("NET_SIS_bind_account"), 40), 1u);
    EXPECT_EQ(text(record(), 8 + 36), "acct03");
}

}  // namespace
