// The loopback game server's account charges and grants by its table rules, over a real socket:
// a hero's star step takes its meat and item, the shortage box's purchase its diamonds, an
// achievement's claim, the seven-day award and the beginners' chain grant what the game gives,
// a shield takes its price; what the player cannot pay changes nothing and is a data error.
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/ResourceMgr.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"

namespace {

constexpr uint32_t kLobby = 1, kGoldStorage = 4, kWoodStorage = 6;
constexpr int16_t kRanger = 11;
constexpr int32_t kBook = 101;
constexpr int32_t kShield = 50001;

LoopbackPlayerFile accountPlayer() {
    LoopbackPlayerFile player;
    player.diamonds = 150;
    player.buildings = {
        {kLobby, 1, 5, 900, 800}, {kGoldStorage, 3, 2, 724, 300}, {kWoodStorage, 6, 2, 728, 200}};
    LoopbackPlayerFile::Hero ranger;
    ranger.type = kRanger;
    ranger.quality = 2;
    ranger.star = 3;
    player.heroes = {ranger};
    player.items = {{kBook, 1}};
    player.achievements = {{1, 0, 7}, {3, 0, 4}};
    player.awardDay = 1;
    player.awardClaimable = 1;
    player.shields[kShield] = {86400, 86400};
    return player;
}

// The tables of the case: the ranger's third star costs 400 meat and a book; achievement 1's
// first step needs 5 and gives 500 meat and 5 diamonds, achievement 3's needs 10; the award's
// first day gives two books, its second the award hero; the shield costs 100 diamonds; the
// shortage box's purchase is priced by the game's exchange rule.
LoopbackTableRules tables() {
    LoopbackTableRules rules;
    rules.exchangePrice = [](int32_t type, int32_t amount) { return exchangePrice(type, amount); };
    rules.starStep = [](int32_t type, int32_t star) -> std::optional<LoopbackStarStep> {
        if (type != kRanger || star != 3) return std::nullopt;
        return LoopbackStarStep{400, kBook, 1};
    };
    rules.achievementStep = [](uint32_t id,
                               int32_t step) -> std::optional<LoopbackAchievementStep> {
        if (step != 1) return std::nullopt;
        if (id == 1) return LoopbackAchievementStep{5, {{{3, 0, 500}, {1, 0, 5}}}};
        if (id == 3) return LoopbackAchievementStep{10, {{{2, 0, 300}, {0, 0, 1}}}};
        return std::nullopt;
    };
    rules.awardDay = [](int32_t day) -> std::optional<LoopbackGrant> {
        if (day == 1) return LoopbackGrant{2, kBook, 2};
        if (day == 2) return LoopbackGrant{1, 0, 1};
        return std::nullopt;
    };
    rules.goodsPrice = [](int32_t goods) -> std::optional<LoopbackGrant> {
        if (goods == kShield) return LoopbackGrant{3, 0, 100};
        return std::nullopt;
    };
    // The chain: 10006 gives 200 meat, 10007 the ranger (held: a book instead), 10008 the mage
    // at quality 2 and 3 stars, 10009 three books.
    rules.chainGoods = [](int32_t goods) -> std::optional<LoopbackChainGoods> {
        switch (goods) {
            case 10006: return LoopbackChainGoods{3, {200, -1, -1, -1, -1, 1, 1, 0, 0}, 0};
            case 10007: return LoopbackChainGoods{4, {kRanger, -1, -1, -1, 1, 1, 0, 0, 0}, kBook};
            case 10008: return LoopbackChainGoods{4, {10, -1, -1, -1, 2, 3, 7, 0, 1}, kBook};
            case 10009: return LoopbackChainGoods{5, {kBook, -1, -1, -1, 3, 1, 1, 0, 0}, 0};
            default: return std::nullopt;
        }
    };
    return rules;
}

Bytes word(const char* name, uint32_t value, uint32_t size = 12) {
    NetWriter w(name, size);
    w.u32At(8, value);
    return w.bytes();
}

Bytes starStep(int16_t type) {
    NetWriter w("NET_SIC_hero_upstar", 10);
    w.i16At(8, type);
    return w.bytes();
}

Bytes buyResource(uint32_t type, std::vector<std::pair<uint32_t, uint32_t>> pairs) {
    NetWriter w("NET_SIC_buy_resource", 12 + 8 * static_cast<uint32_t>(pairs.size()));
    w.u32At(8, type);
    for (size_t i = 0; i < pairs.size(); ++i) {
        w.u32At(12 + 8 * i, pairs[i].first);
        w.u32At(16 + 8 * i, pairs[i].second);
    }
    return w.bytes();
}

uint32_t idOf(const Bytes& message) {
    uint32_t id = 0;
    NetReader(message.data(), message.size()).u32At(0, id);
    return id;
}

int32_t wordOf(const Bytes& message, size_t at = 8) {
    int32_t value = 0;
    EXPECT_TRUE(NetReader(message.data(), message.size()).i32At(at, value)) << at;
    return value;
}

class LoopbackAccountCharges : public LoopbackClientTest {
protected:
    LoopbackAccountCharges() : LoopbackClientTest(accountPlayer()) {
        world.setTableRules(tables());
    }

    // The messages the server answered the requests so far with, up to the time sync that
    // follows them (a frame holds a request's answers back to back, each sized at +4).
    std::vector<Bytes> answersUntilTime() {
        send({NetWriter("NET_SIC_synchronize_time", 8).bytes()});
        std::vector<Bytes> answers;
        for (Bytes frame = nextAnswer(); !frame.empty(); frame = nextAnswer()) {
            const NetReader r(frame.data(), frame.size());
            uint32_t size = 0;
            for (size_t at = 0; r.u32At(at + 4, size) && size >= 8 && r.holds(at, size);
                 at += size) {
                const Bytes message(frame.begin() + static_cast<long>(at),
                                    frame.begin() + static_cast<long>(at + size));
                if (idOf(message) == messageId("NET_SIS_synchronize_time")) return answers;
                answers.push_back(message);
            }
        }
        return answers;
    }
    std::vector<uint32_t> answerIds() {
        std::vector<uint32_t> ids;
        for (const Bytes& answer : answersUntilTime()) ids.push_back(idOf(answer));
        return ids;
    }
    uint32_t held(uint32_t building) {
        const auto b = world.buildings().at(building);
        return b.meat + b.gold + b.wood;
    }
    int16_t rangerStars() { return world.player().heroes.front().star; }
};

TEST_F(LoopbackAccountCharges, AStarStepTakesItsMeatAndItemOrIsADataError) {
    send({starStep(kRanger)});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>()) << "the game has paid and raised already";
    EXPECT_EQ(rangerStars(), 4);
    EXPECT_EQ(held(kLobby), 400u);
    EXPECT_EQ(world.player().itemCount(kBook), 0);

    // The fourth star has no step in the tables; the next one after it would lack the book.
    send({starStep(kRanger)});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>{messageId("NET_SIS_data_error")});
    EXPECT_EQ(rangerStars(), 4);
    EXPECT_EQ(held(kLobby), 400u);
}

// A step the lobby's meat or the bag cannot pay, or one past the quality's cap, changes nothing.
TEST_F(LoopbackAccountCharges, AStarStepThePlayerCannotPayChangesNothing) {
    struct Case {
        const char* what;
        uint32_t meat;
        int32_t books;
        int16_t quality, star;
    };
    for (const Case& c : {Case{"meat short", 399, 1, 2, 3}, Case{"no book", 800, 0, 2, 3},
                          Case{"at the cap of quality 1", 800, 1, 1, 4}}) {
        LoopbackPlayerFile player = accountPlayer();
        player.buildings[0].held = c.meat;
        player.items.clear();
        if (c.books > 0) player.items.push_back({kBook, c.books});
        player.heroes.front().quality = c.quality;
        player.heroes.front().star = c.star;
        LoopbackGameWorld other(player);
        LoopbackTableRules rules = tables();
        rules.starStep = [](int32_t, int32_t) { return LoopbackStarStep{400, kBook, 1}; };
        other.setTableRules(rules);
        TcpClient peer;
        ASSERT_TRUE(peer.openSocket(0) && peer.connect("127.0.0.1", other.port()));
        ASSERT_TRUE(waitUntil([&] { return peer.isConnected(); }));
        const Bytes request = starStep(kRanger);
        ASSERT_TRUE(peer.send(request.data(), static_cast<uint32_t>(request.size())));
        ASSERT_TRUE(waitUntil([&] { return peer.framesReceived() == 1; })) << c.what;
        uint32_t length = 0;
        const uint8_t* answer = peer.popReceived(length);
        ASSERT_NE(answer, nullptr) << c.what;
        EXPECT_EQ(idOf(Bytes(answer, answer + length)), messageId("NET_SIS_data_error")) << c.what;
        peer.freeReceived(answer);
        EXPECT_EQ(other.player().heroes.front().star, c.star) << c.what;
        EXPECT_EQ(other.buildings().at(kLobby).meat, c.meat) << c.what;
        EXPECT_EQ(other.player().itemCount(kBook), c.books) << c.what;
        peer.close();
    }
}

// The purchase is priced by the game's exchange rule on what it put into the storages.
TEST_F(LoopbackAccountCharges, AShortagePurchaseTakesTheDiamondsOfWhatItStored) {
    send({buyResource(0, {{kGoldStorage, 500}})});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>());
    EXPECT_EQ(held(kGoldStorage), 800u);
    EXPECT_EQ(world.player().diamonds, 150 - 6);

    send({buyResource(2, {{kLobby, 1000}})});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>());
    EXPECT_EQ(held(kLobby), 1800u);
    EXPECT_EQ(world.player().diamonds, 144 - 70);

    struct Case {
        const char* what;
        Bytes request;
    };
    for (const Case& c :
         {Case{"gold into the wood storage", buyResource(0, {{kWoodStorage, 10}})},
          Case{"an unknown resource", buyResource(3, {{kGoldStorage, 10}})},
          Case{"no storage", buyResource(1, {})},
          Case{"more than the diamonds pay", buyResource(1, {{kWoodStorage, 100000}})}}) {
        send({c.request});
        EXPECT_EQ(answerIds(), std::vector<uint32_t>{messageId("NET_SIS_data_error")}) << c.what;
        EXPECT_EQ(world.player().diamonds, 74) << c.what;
        EXPECT_EQ(held(kWoodStorage), 200u) << c.what;
    }
}

TEST_F(LoopbackAccountCharges, AClaimedAchievementStepGrantsItsRewardsOnlyWhenReached) {
    send({word("NET_SIC_Get_Achievement_Award", 1)});
    const std::vector<Bytes> answers = answersUntilTime();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(idOf(answers[0]), messageId("NET_SIS_Change_Achievement"));
    EXPECT_EQ(idOf(answers[1]), messageId("NET_SIS_syn_build_resource"));
    EXPECT_EQ(idOf(answers[2]), messageId("NET_SIS_syn_diamond"));
    EXPECT_EQ(wordOf(answers[2]), 155);
    EXPECT_EQ(held(kLobby), 1300u);
    EXPECT_EQ(world.player().achievements[0].step, 1);

    // Achievement 3 stands at 4 of 10: its claim is answered as it stands, nothing granted.
    send({word("NET_SIC_Get_Achievement_Award", 3)});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>{messageId("NET_SIS_Change_Achievement")});
    EXPECT_EQ(world.player().achievements[1].step, 0);
    EXPECT_EQ(held(kWoodStorage), 200u);
    EXPECT_EQ(world.player().experience, 0);
}

TEST_F(LoopbackAccountCharges, TheSevenDayAwardGivesTheDayClaimed) {
    send({word("NET_SIC_get_7Days_award", 1)});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>{messageId("NET_SIS_syn_award_info")});
    EXPECT_EQ(world.player().itemCount(kBook), 3);
    // Not claimable again today: nothing more.
    send({word("NET_SIC_get_7Days_award", 2)});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>{messageId("NET_SIS_syn_award_info")});
    EXPECT_EQ(world.player().itemCount(kBook), 3);
    EXPECT_EQ(world.player().heroes.size(), 1u);
}

TEST_F(LoopbackAccountCharges, AShieldTakesItsPriceAndOneThePlayerCannotPayIsRefused) {
    send({word("NET_SIC_buy_protect", kShield)});
    const std::vector<Bytes> answers = answersUntilTime();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(idOf(answers[0]), messageId("NET_SIS_syn_diamond"));
    EXPECT_EQ(wordOf(answers[0]), 50);
    send({word("NET_SIC_buy_protect", kShield)});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>{messageId("NET_SIS_data_error")});
    EXPECT_EQ(world.player().diamonds, 50);
}

// Each goods of the chain gives what the store gives on the game's side, and the diamond it takes
// for meat or a new hero.
TEST_F(LoopbackAccountCharges, TheBeginnersChainGivesWhatTheStoreGives) {
    send({word("NET_SIC_shop_change", 10006)});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>{messageId("NET_SIS_syn_build_resource")});
    EXPECT_EQ(held(kLobby), 1000u);
    EXPECT_EQ(world.player().diamonds, 149);

    send({word("NET_SIC_shop_change", 10007), word("NET_SIC_shop_change", 10009)});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>());
    EXPECT_EQ(world.player().itemCount(kBook), 1 + 1 + 3);
    EXPECT_EQ(world.player().diamonds, 149);

    send({word("NET_SIC_shop_change", 10008)});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>());
    const LoopbackPlayerFile player = world.player();
    ASSERT_EQ(player.heroes.size(), 2u);
    const LoopbackPlayerFile::Hero& mage = player.heroes.back();
    EXPECT_EQ(std::make_tuple(mage.type, mage.quality, mage.star, mage.skill, mage.elite),
              std::make_tuple(int16_t{10}, int16_t{2}, int16_t{3}, 7, 1));
    EXPECT_EQ(world.player().diamonds, 148);
    EXPECT_EQ(world.shopId(), 10008);
}

}  // namespace
