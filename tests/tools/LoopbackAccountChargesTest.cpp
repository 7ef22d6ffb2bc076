// The loopback game server's account charges and grants by its table rules, over a real socket:
// a hero's star step, promotion, beyond-god step and yellow point take what the game's rules price
// and a new login is served the account after them, the shortage box's purchase takes its
// diamonds, an achievement's claim, the seven-day award and the beginners' chain grant what the
// game gives, a shield takes its price; what the player cannot pay changes nothing and is a data
// error.
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/PlayerRecord.h"
#include "game/data/ResourceMgr.h"
#include "game/data/tagHero.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "game/foundation/tagDWORDTime.h"
#include "tests/tools/LoopbackClientTest.h"
#include "tests/tools/SamplePriceTables.h"
#include "tools/loopback/LoopbackGameTables.h"

namespace {

constexpr uint32_t kLobby = 1, kGoldStorage = 4, kWoodStorage = 6;
constexpr int16_t kRanger = 11;
constexpr int32_t kBook = 101;
constexpr int32_t kShield = 50001;
constexpr int32_t kDailyMeat = 12016;
constexpr int32_t kGoldMineGoods = 20002, kPack = 11001, kPromotion = 12009;
constexpr int16_t kGuardian = 12, kSwordsman = 1;
constexpr int32_t kBadge = 201, kGem = 301;
// The meat hill hunt of every lobby level, the whole meat of its hill, and the paid opening's
// price.
constexpr int16_t kHunt = 8;
constexpr int32_t kHillMeat = 3000;
constexpr int32_t kHuntOpening = 100;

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
    player.goodsKinds[kGoldMineGoods] = 2;
    player.packs[kPack] = {60, 6};
    player.promotions = {kPromotion};
    player.huntRefreshPrice = 40;
    // The hunt's hill, hunted down to 1000 meat.
    player.stages = {{kHunt, 1, 0, 0, 1000}};
    return player;
}

// The tables of the case: the ranger's third star costs 400 meat and a book; achievement 1's
// first step needs 5 and gives 500 meat and 5 diamonds, achievement 3's needs 10; the award's
// first day gives two books, its second the award hero; the shield costs 100 diamonds; the
// shortage box's purchase is priced by the game's exchange rule; the hunt's opening costs
// kHuntOpening.
LoopbackTableRules tables() {
    LoopbackTableRules rules;
    rules.exchangePrice = [](int32_t type, int32_t amount) { return exchangePrice(type, amount); };
    rules.starStep = [](int32_t type, int32_t star) -> std::optional<LoopbackHeroStep> {
        if (type != kRanger || star != 3) return std::nullopt;
        return LoopbackHeroStep{400, kBook, 1};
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
    // The chain: 10006 gives 200 meat for a diamond, 10007 the ranger for a diamond (held: a book
    // instead, free), 10008 the mage at quality 2 and 3 stars for a diamond, 10009 three books
    // free.
    rules.chainGoods = [](int32_t goods) -> std::optional<LoopbackChainGoods> {
        const LoopbackGrant diamond{3, 0, 1}, free{3, 0, 0};
        switch (goods) {
            case 10006:
                return LoopbackChainGoods{
                    3, {200, -1, -1, -1, -1, 1, 1, 0, 0}, 0, diamond, diamond};
            case 10007:
                return LoopbackChainGoods{
                    4, {kRanger, -1, -1, -1, 1, 1, 0, 0, 0}, kBook, diamond, free};
            case 10008:
                return LoopbackChainGoods{4, {10, -1, -1, -1, 2, 3, 7, 0, 1}, kBook, diamond, free};
            case 10009:
                return LoopbackChainGoods{5, {kBook, -1, -1, -1, 3, 1, 1, 0, 0}, 0, free, free};
            default: return std::nullopt;
        }
    };
    // The daily meat gives 200 meat for 20 diamonds.
    rules.dailyMeat = [](int32_t goods) -> std::optional<LoopbackDailyMeat> {
        if (goods != kDailyMeat) return std::nullopt;
        return LoopbackDailyMeat{200, {3, 0, 20}};
    };
    rules.huntOpeningPrice = [] { return kHuntOpening; };
    // Chapter 1's award: 200 gold, 100 wood, 5 diamonds and two books.
    rules.groupAward = [](int32_t group) {
        if (group != 1) return std::vector<LoopbackGrant>();
        return std::vector<LoopbackGrant>{{0, 0, 200}, {1, 0, 100}, {3, 0, 5}, {4, kBook, 2}};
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

Bytes promotion(int16_t type) {
    NetWriter w("NET_SIC_hero_up_elite", 10);
    w.i16At(8, type);
    return w.bytes();
}

Bytes beyondGod(int32_t type) {
    NetWriter w("NET_SIC_hero_leap", 12);
    w.i32At(8, type);
    return w.bytes();
}

// A yellow point in the game's form: the normal option paid from the storages of the pairs, or
// the diamond option; one zero pair when no storage was drawn on.
Bytes yellowPoint(int32_t type, bool diamonds, uint8_t attribute,
                  const std::vector<std::pair<uint32_t, uint32_t>>& pairs = {}) {
    NetWriter w("NET_SIC_hero_up_yellow",
                14 + 8 * static_cast<uint32_t>(std::max<size_t>(1, pairs.size())));
    w.i32At(8, type);
    w.u8At(12, diamonds ? 1 : 0);
    w.u8At(13, attribute);
    for (size_t i = 0; i < pairs.size(); ++i) {
        w.u32At(14 + 8 * i, pairs[i].first);
        w.u32At(18 + 8 * i, pairs[i].second);
    }
    return w.bytes();
}

// The messages a client's requests were answered with, up to the time sync sent after them (a
// frame holds a request's answers back to back, each sized at +4).
std::vector<Bytes> answersTo(TcpClient& client, std::vector<Bytes> requests) {
    requests.push_back(NetWriter("NET_SIC_synchronize_time", 8).bytes());
    for (const Bytes& request : requests)
        EXPECT_TRUE(client.send(request.data(), static_cast<uint32_t>(request.size())));
    std::vector<Bytes> answers;
    for (;;) {
        const uint8_t* block = nullptr;
        uint32_t length = 0;
        if (!waitUntil([&] { return (block = client.popReceived(length)) != nullptr; }))
            return answers;
        const Bytes frame(block, block + length);
        client.freeReceived(block);
        const NetReader r(frame.data(), frame.size());
        uint32_t size = 0;
        for (size_t at = 0; r.u32At(at + 4, size) && size >= 8 && r.holds(at, size); at += size) {
            const Bytes message(frame.begin() + static_cast<long>(at),
                                frame.begin() + static_cast<long>(at + size));
            if (idOf(message) == messageId("NET_SIS_synchronize_time")) return answers;
            answers.push_back(message);
        }
    }
}

std::vector<uint32_t> idsOf(const std::vector<Bytes>& answers) {
    std::vector<uint32_t> ids;
    for (const Bytes& answer : answers) ids.push_back(idOf(answer));
    return ids;
}

// A client of a world of the case's own, connected while it lives.
struct Peer {
    explicit Peer(const LoopbackGameWorld& world) {
        connected = client.openSocket(0) && client.connect("127.0.0.1", world.port()) &&
                    waitUntil([this] { return client.isConnected(); });
    }
    ~Peer() { client.close(); }
    TcpClient client;
    bool connected = false;
};

// What the account holds that a hero's upgrade may change: each hero's quality, stars, elite
// mark and yellow points, the bag, the storages' and the lobby's amounts, the diamonds.
using HeroFigures = std::tuple<int16_t, int16_t, int32_t, int16_t, int16_t>;
struct AccountFigures {
    std::map<int16_t, HeroFigures> heroes;
    std::map<int32_t, int32_t> bag;
    std::map<uint32_t, uint32_t> held;
    int32_t diamonds = 0;
    bool operator==(const AccountFigures& o) const {
        return std::tie(heroes, bag, held, diamonds) ==
               std::tie(o.heroes, o.bag, o.held, o.diamonds);
    }
};

AccountFigures figuresOf(const LoopbackGameWorld& world) {
    AccountFigures figures;
    const LoopbackPlayerFile player = world.player();
    for (const LoopbackPlayerFile::Hero& h : player.heroes)
        figures.heroes[h.type] = {h.quality, h.star, h.elite, h.yellowDamage, h.yellowHitPoints};
    for (const LoopbackPlayerFile::Item& item : player.items) figures.bag[item.id] = item.count;
    for (const auto& [id, b] : world.buildings()) figures.held[id] = b.gold + b.wood + b.meat;
    figures.diamonds = player.diamonds;
    return figures;
}

// The account as a new login is served it: the player record's diamonds, the buildings' amounts,
// the heroes and the bag of the initial data.
AccountFigures servedFigures(TcpClient& client) {
    AccountFigures figures;
    for (const Bytes& message : answersTo(
             client, {word("NET_SIC_get_player_data", 1), word("NET_SIC_get_player_data", 2),
                      word("NET_SIC_get_player_data", 3), word("NET_SIC_get_player_data", 9)})) {
        const NetReader r(message.data(), message.size());
        const uint32_t id = idOf(message);
        uint32_t count = 0;
        if (id == messageId("NET_SIS_get_player_data")) {
            r.i32At(8 + 80, figures.diamonds);
        } else if (id == messageId("NET_SIS_get_player_building_data") && r.u32At(8, count)) {
            for (size_t at = 12; count-- > 0 && r.holds(at, 50); at += 50) {
                uint32_t building = 0, wood = 0, gold = 0, meat = 0;
                r.u32At(at, building);
                r.u32At(at + 24, wood);
                r.u32At(at + 28, gold);
                r.u32At(at + 32, meat);
                figures.held[building] = wood + gold + meat;
            }
        } else if (id == messageId("NET_SIS_send_hero_info") && r.u32At(12, count)) {
            for (size_t at = 16; count-- > 0 && r.holds(at, tagHero::kBytes);
                 at += tagHero::kBytes) {
                tagHero h;
                if (!h.read(r, at)) break;
                figures.heroes[h.type] = {h.quality, h.starLevel, h.elite, h.yellowDamage,
                                          h.yellowHitPoints};
            }
        } else if (id == messageId("NET_SIS_send_item_info") && r.u32At(8, count)) {
            for (size_t at = 12; count-- > 0 && r.holds(at, 12); at += 12) {
                int32_t item = 0, held = 0;
                r.i32At(at + 4, item);
                r.i32At(at + 8, held);
                figures.bag[item] = held;
            }
        }
    }
    return figures;
}

class LoopbackAccountCharges : public LoopbackClientTest {
protected:
    LoopbackAccountCharges() : LoopbackClientTest(accountPlayer()) {
        world.setTableRules(tables());
    }

    // The messages the server answered the requests so far with.
    std::vector<Bytes> answersUntilTime() { return answersTo(client, {}); }
    std::vector<uint32_t> answerIds() { return idsOf(answersUntilTime()); }
    uint32_t held(uint32_t building) {
        const auto b = world.buildings().at(building);
        return b.meat + b.gold + b.wood;
    }
    int16_t rangerStars() { return world.player().heroes.front().star; }
    // The progress of an achievement in the list a new login is served after its initial data.
    uint32_t servedProgress(uint32_t achievement) {
        constexpr uint32_t kLastPart = 9;
        constexpr size_t kRows = 16, kRowBytes = 20;
        send({word("NET_SIC_get_player_data", kLastPart)});
        const Bytes frame = nextAnswer();
        const NetReader r(frame.data(), frame.size());
        uint32_t size = 0;
        for (size_t at = 0; r.u32At(at + 4, size) && size >= 8 && r.holds(at, size); at += size) {
            uint32_t id = 0, rows = 0;
            r.u32At(at, id);
            if (id != messageId("NET_SIS_Send_Achievement_Data") || !r.u32At(at + 8, rows))
                continue;
            for (uint32_t row = 0; row < rows; ++row) {
                uint32_t listed = 0, progress = 0;
                const size_t rowAt = at + kRows + kRowBytes * row;
                if (r.u32At(rowAt, listed) && listed == achievement &&
                    r.u32At(rowAt + 10, progress))
                    return progress;
            }
        }
        return 0;
    }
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
        rules.starStep = [](int32_t, int32_t) { return LoopbackHeroStep{400, kBook, 1}; };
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
    EXPECT_EQ(answerIds(), std::vector<uint32_t>{messageId("NET_SIS_syn_diamond")});
    EXPECT_EQ(held(kGoldStorage), 800u);
    EXPECT_EQ(world.player().diamonds, 150 - 6);

    send({buyResource(2, {{kLobby, 1000}})});
    EXPECT_EQ(answerIds(), std::vector<uint32_t>{messageId("NET_SIS_syn_diamond")});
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

// A chapter's award gives what its row names, once: the resources told (what finds no room in
// the storages is lost), the items in the bag, the next chapter in turn; a claim out of turn
// gives nothing and tells the chapter in turn, and so does a new login.
TEST_F(LoopbackAccountCharges, AChaptersAwardGivesItsRowOnceAndANewLoginIsToldTheNextInTurn) {
    const uint32_t nextInTurn = messageId("NET_SIS_set_inst_group_award_id");
    const uint32_t gold = held(kGoldStorage), wood = held(kWoodStorage);
    // The gold storage has room for 150 more.
    constexpr int16_t kGoldStorageKind = 3;
    LoopbackAttackRules rules;
    rules.capacity = [gold](int16_t kind, int16_t) {
        return kind == kGoldStorageKind ? static_cast<int32_t>(gold) + 150 : 100000;
    };
    world.setAttackRules(rules);
    send({word("NET_SIC_get_instance_group_award", 1)});
    std::vector<Bytes> answers = answersUntilTime();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(idOf(answers.back()), nextInTurn);
    EXPECT_EQ(wordOf(answers.back()), 2);
    EXPECT_EQ(std::make_tuple(held(kGoldStorage), held(kWoodStorage), world.player().diamonds,
                              world.player().itemCount(kBook)),
              std::make_tuple(gold + 150, wood + 100, 155, 3));
    const std::vector<uint32_t> told = idsOf(answers);
    EXPECT_EQ(std::count(told.begin(), told.end(), messageId("NET_SIS_syn_build_resource")), 2);
    EXPECT_EQ(std::count(told.begin(), told.end(), messageId("NET_SIS_syn_diamond")), 1);

    send({word("NET_SIC_get_instance_group_award", 1)});
    answers = answersUntilTime();
    ASSERT_EQ(idsOf(answers), std::vector<uint32_t>{nextInTurn});
    EXPECT_EQ(wordOf(answers[0]), 2);
    EXPECT_EQ(held(kWoodStorage), wood + 100) << "a claim out of turn gives nothing";

    send({word("NET_SIC_get_player_data", 1)});
    answers = answersUntilTime();
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(idOf(answers.back()), nextInTurn);
    EXPECT_EQ(wordOf(answers.back()), 2);
}

TEST_F(LoopbackAccountCharges, AShieldTakesItsPriceAndOneThePlayerCannotPayIsRefused) {
    send({word("NET_SIC_buy_protect", kShield)});
    const std::vector<Bytes> answers = answersUntilTime();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(idOf(answers[0]), messageId("NET_SIS_syn_diamond"));
    EXPECT_EQ(wordOf(answers[0]), 50);
    EXPECT_EQ(idOf(answers[1]), messageId("NET_SIS_Change_Achievement"));
    send({word("NET_SIC_buy_protect", kShield)});
    EXPECT_EQ(answerIds(), (std::vector<uint32_t>{messageId("NET_SIS_data_error"),
                                                  messageId("NET_SIS_syn_diamond")}));
    EXPECT_EQ(world.player().diamonds, 50);
}

// The hunt's paid opening takes the table's price and its paid refresh the player's own, each
// told with the diamond count the HUD shows; a new login is served both times and the refresh
// price in the player record, and the refresh fills the hunt's hill again. One the player cannot
// pay changes nothing and is a data error, after which the count is told again.
TEST_F(LoopbackAccountCharges, TheHuntsOpeningAndRefreshArePaidKeptAndServed) {
    LoopbackAttackRules rules;
    rules.hunt = [](int32_t) { return int32_t{kHunt}; };
    rules.stage = [](int32_t id) -> std::optional<LoopbackStageRow> {
        if (id != kHunt) return std::nullopt;
        LoopbackStageRow row;
        row.meat = kHillMeat;
        row.hunt = true;
        return row;
    };
    world.setAttackRules(rules);
    const uint32_t paid = messageId("NET_SIS_syn_diamond");
    const uint32_t refused = messageId("NET_SIS_data_error");
    struct Case {
        const char* what;
        const char* request;
        std::vector<uint32_t> answered;
        int32_t diamonds;
        bool opened, refreshed;
    };
    const Case cases[] = {
        {"the opening", "NET_SIC_open_meat_hill", {paid}, 150 - kHuntOpening, true, false},
        {"the refresh", "NET_SIC_refresh_meat_hill", {paid}, 150 - kHuntOpening - 40, true, true},
        {"an opening short of diamonds", "NET_SIC_open_meat_hill", {refused, paid}, 10, true, true},
        {"a refresh short of diamonds",
         "NET_SIC_refresh_meat_hill",
         {refused, paid},
         10,
         true,
         true},
    };
    uint32_t openedAt = 0, refreshedAt = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        send({NetWriter(c.request, 8).bytes()});
        const std::vector<Bytes> answers = answersUntilTime();
        EXPECT_EQ(idsOf(answers), c.answered);
        if (!answers.empty()) EXPECT_EQ(wordOf(answers.back()), c.diamonds) << "the count told";
        const LoopbackPlayerFile player = world.player();
        EXPECT_EQ(player.diamonds, c.diamonds);
        EXPECT_EQ(player.meatHillOpenTime != 0, c.opened);
        EXPECT_EQ(player.meatHillRefreshTime != 0, c.refreshed);
        if (openedAt != 0) EXPECT_EQ(player.meatHillOpenTime, openedAt) << "a refusal keeps it";
        if (refreshedAt != 0) EXPECT_EQ(player.meatHillRefreshTime, refreshedAt);
        openedAt = player.meatHillOpenTime;
        refreshedAt = player.meatHillRefreshTime;
    }
    ASSERT_EQ(world.player().stages.size(), 1u);
    EXPECT_EQ(world.player().stages[0].meat, kHillMeat) << "the refresh left the hill as it was";

    send({word("NET_SIC_get_player_data", 1)});
    const std::vector<Bytes> served = answersUntilTime();
    ASSERT_FALSE(served.empty());
    ASSERT_EQ(idOf(served[0]), messageId("NET_SIS_get_player_data"));
    EXPECT_EQ(std::make_tuple(
                  wordOf(served[0], 8 + PlayerRecord::kDiamonds),
                  static_cast<uint32_t>(wordOf(served[0], 8 + PlayerRecord::kMeatHillOpenTime)),
                  static_cast<uint32_t>(wordOf(served[0], 8 + PlayerRecord::kMeatHillRefreshTime)),
                  wordOf(served[0], 8 + PlayerRecord::kRoshanRefreshPrice)),
              std::make_tuple(10, openedAt, refreshedAt, 40));
}

// The game lets the hunt be refreshed again once a week has begun, on Monday at 00:00:00: a login
// is served a refresh of the week it is in, and none of an earlier week.
TEST(LoopbackHuntRefresh, ALoginIsServedTheRefreshOfItsWeekOnly) {
    const tagDWORDTime tuesday(2013, 6, 4, 10, 0, 0);
    struct Case {
        const char* what;
        tagDWORDTime refreshed;
        bool served;
    };
    const Case cases[] = {
        {"this morning", {2013, 6, 4, 9, 0, 0}, true},
        {"as the week began", {2013, 6, 3, 0, 0, 0}, true},
        {"a second before the week began", {2013, 6, 2, 23, 59, 59}, false},
        {"a week before", {2013, 5, 28, 10, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackPlayerFile player;
        player.serverTime = tuesday.value();
        player.meatHillRefreshTime = c.refreshed.value();
        LoopbackGameWorld world(player);
        Peer peer(world);
        ASSERT_TRUE(peer.connected);
        const std::vector<Bytes> served =
            answersTo(peer.client, {word("NET_SIC_get_player_data", 1)});
        ASSERT_FALSE(served.empty());
        EXPECT_EQ(static_cast<uint32_t>(wordOf(served[0], 8 + PlayerRecord::kMeatHillRefreshTime)),
                  c.served ? c.refreshed.value() : 0u);
    }
}

// Each goods of the chain gives what the store gives on the game's side, takes the price the
// table rules give it, and is answered with the diamond count the game waits for; each counts a
// goods bought.
TEST_F(LoopbackAccountCharges, TheBeginnersChainGivesWhatTheStoreGives) {
    const uint32_t count = messageId("NET_SIS_syn_diamond");
    const uint32_t achieved = messageId("NET_SIS_Change_Achievement");
    send({word("NET_SIC_shop_change", 10006)});
    EXPECT_EQ(answerIds(),
              (std::vector<uint32_t>{messageId("NET_SIS_syn_build_resource"), count, achieved}));
    EXPECT_EQ(held(kLobby), 1000u);
    EXPECT_EQ(world.player().diamonds, 149);

    send({word("NET_SIC_shop_change", 10007), word("NET_SIC_shop_change", 10009)});
    EXPECT_EQ(answerIds(), (std::vector<uint32_t>{count, achieved, count, achieved}));
    EXPECT_EQ(world.player().itemCount(kBook), 1 + 1 + 3);
    EXPECT_EQ(world.player().diamonds, 149);

    send({word("NET_SIC_shop_change", 10008)});
    EXPECT_EQ(answerIds(), (std::vector<uint32_t>{count, achieved}));
    const LoopbackPlayerFile player = world.player();
    ASSERT_EQ(player.heroes.size(), 2u);
    const LoopbackPlayerFile::Hero& mage = player.heroes.back();
    EXPECT_EQ(std::make_tuple(mage.type, mage.quality, mage.star, mage.skill, mage.elite),
              std::make_tuple(int16_t{10}, int16_t{2}, int16_t{3}, 7, 1));
    EXPECT_EQ(world.player().diamonds, 148);
    EXPECT_EQ(world.shopId(), 10008);
}

// The daily meat takes the 20 diamonds its row prices it at and gives its meat, once a day; one
// the player cannot pay is a data error. Every answer ends with the diamond count.
TEST_F(LoopbackAccountCharges, TheDailyMeatTakesItsPriceAndGivesItsMeatOnceADay) {
    const uint32_t count = messageId("NET_SIS_syn_diamond");
    LoopbackPlayerFile poor = accountPlayer();
    poor.diamonds = 19;
    LoopbackGameWorld other(poor);
    other.setTableRules(tables());
    Peer peer(other);
    ASSERT_TRUE(peer.connected);
    EXPECT_EQ(idsOf(answersTo(peer.client, {word("NET_SIC_buy_meat", kDailyMeat)})),
              (std::vector<uint32_t>{messageId("NET_SIS_data_error"), count}));
    EXPECT_EQ(other.player().diamonds, 19);
    EXPECT_EQ(other.buildings().at(kLobby).meat, 800u);

    send({word("NET_SIC_buy_meat", kDailyMeat)});
    std::vector<Bytes> answers = answersUntilTime();
    EXPECT_EQ(idsOf(answers), (std::vector<uint32_t>{messageId("NET_SIS_syn_build_resource"), count,
                                                     messageId("NET_SIS_Change_Achievement")}));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(wordOf(answers[1]), 130);
    EXPECT_EQ(held(kLobby), 1000u);

    // Bought today: the count as it stands, nothing taken or given.
    send({word("NET_SIC_buy_meat", kDailyMeat)});
    answers = answersUntilTime();
    ASSERT_EQ(idsOf(answers), std::vector<uint32_t>{count});
    EXPECT_EQ(wordOf(answers[0]), 130);
    EXPECT_EQ(held(kLobby), 1000u);
}

// Every goods of the store bought counts one for the goods achievement, told to the game with
// its change; a purchase refused counts nothing; a new login is served the count.
TEST_F(LoopbackAccountCharges, EveryGoodsBoughtCountsForTheGoodsAchievement) {
    NetWriter goldMine("NET_SIC_create_building", 26);
    goldMine.i32At(8, -1);
    goldMine.u32At(12, 50);
    goldMine.u32At(16, 100);
    goldMine.i32At(20, kGoldMineGoods);
    NetWriter hero("NET_SIC_buy_hero", 14);
    hero.i32At(8, 40007);
    hero.i16At(12, 7);
    struct Case {
        const char* what;
        std::vector<Bytes> requests;
        int32_t paidOrder;  // goods of an order paid on the order desk, 0 none
        uint32_t progress;
    };
    const Case cases[] = {
        {"a gold mine placed from its goods", {goldMine.bytes()}, 0, 5},
        {"a hero bought with its goods", {hero.bytes()}, 0, 6},
        {"the same hero again is refused", {hero.bytes()}, 0, 6},
        {"a goods of the chain", {word("NET_SIC_shop_change", 10006)}, 0, 7},
        {"the daily meat", {word("NET_SIC_buy_meat", kDailyMeat)}, 0, 8},
        {"the daily meat again is refused", {word("NET_SIC_buy_meat", kDailyMeat)}, 0, 8},
        {"a shield", {word("NET_SIC_buy_protect", kShield)}, 0, 9},
        {"a diamond pack paid", {}, kPack, 10},
        {"a promotion paid", {}, kPromotion, 11},
    };
    const uint32_t account = world.player().playerId;
    ASSERT_TRUE(world.server().waitForClient(5000));
    for (const Case& c : cases) {
        if (c.paidOrder != 0)
            ASSERT_TRUE(world.creditOrder(static_cast<int32_t>(account), c.paidOrder));
        const std::vector<Bytes> answers = answersTo(client, c.requests);
        EXPECT_EQ(world.player().achievements[1].progress, c.progress) << c.what;
        const auto told = std::find_if(answers.begin(), answers.end(), [](const Bytes& answer) {
            return idOf(answer) == messageId("NET_SIS_Change_Achievement");
        });
        if (told == answers.end()) continue;
        EXPECT_EQ(wordOf(*told), 3) << c.what;
        EXPECT_EQ(wordOf(*told, 14), static_cast<int32_t>(c.progress)) << c.what;
    }
    EXPECT_EQ(servedProgress(3), 11u);
}

// A village to upgrade heroes in: the ranger at its promotion (quality 2, 4 stars), the guardian
// at its beyond-god step (quality 1, 4 stars), the swordsman taking yellow points; a badge, a book
// and two gems in the bag.
LoopbackPlayerFile upgradeVillage(uint32_t meat, uint32_t gold, int32_t diamonds) {
    LoopbackPlayerFile player;
    player.diamonds = diamonds;
    player.buildings = {{kLobby, 1, 5, 900, meat}, {kGoldStorage, 3, 2, 724, gold}};
    player.heroes = {{kRanger, 2, 4}, {kGuardian, 1, 4}, {kSwordsman, 3, 7}};
    player.items = {{kBadge, 1}, {kBook, 1}, {kGem, 2}};
    return player;
}

// Over the sample data: what the game's hero screens show and its requests pay — the
// promotion's and the beyond-god step's meat and item of the hero's quality, the yellow level's
// option price and the yellow item — is what the server takes, and a new login is served the
// account after them.
TEST(LoopbackHeroUpgradeCharges, EachUpgradeTakesTheGamesPriceAndANewLoginIsServedIt) {
    SamplePriceTables tables;
    const HeroData* data = HeroData::instance();
    const std::optional<HeroItemCount> badge = data->eliteUpItem(kRanger, 2);
    const std::optional<HeroItemCount> book = HeroManager::heroLevelCost(kGuardian, 1);
    const HeroYellowLevel* damage = data->findLevelCost(1, true);
    const HeroYellowLevel* hitPoints = data->findLevelCost(1, false);
    const HeroItemCount gem = HeroManager::yellowPointItemAt(kSwordsman, 0);
    ASSERT_TRUE(badge && book && damage && hitPoints);
    ASSERT_EQ(std::make_tuple(badge->item_id, book->item_id, gem.item_id),
              std::make_tuple(kBadge, kBook, kGem));
    // The sample prices the normal option in gold and the diamond one in diamonds.
    ASSERT_EQ(std::make_tuple(damage->cost_type1, hitPoints->cost_type2), std::make_tuple(0, 3));
    const int32_t promotionMeat = data->eliteUpCost(kRanger, 2);
    const int32_t beyondMeat = HeroManager::heroLevelValue(kGuardian, 1);
    ASSERT_GT(promotionMeat, 0);
    ASSERT_GT(beyondMeat, 0);

    LoopbackGameWorld world(upgradeVillage(50000, 5000, 100));
    ASSERT_TRUE(world.ok());
    world.setTableRules(loopbackGameTableRules());
    Peer peer(world);
    ASSERT_TRUE(peer.connected);
    AccountFigures expected = figuresOf(world);
    const std::vector<Bytes> answers = answersTo(
        peer.client,
        {promotion(kRanger), beyondGod(kGuardian),
         yellowPoint(kSwordsman, false, 0, {{kGoldStorage, static_cast<uint32_t>(damage->cost1)}}),
         yellowPoint(kSwordsman, true, 1)});
    EXPECT_EQ(idsOf(answers),
              (std::vector<uint32_t>{
                  messageId("NET_SIS_hero_leap"), messageId("NET_SIS_hero_up_yellow"),
                  messageId("NET_SIS_syn_diamond"), messageId("NET_SIS_hero_up_yellow")}));
    if (answers.size() == 4) {
        EXPECT_EQ(wordOf(answers[1], 28), 1) << "the damage point took";
        EXPECT_EQ(wordOf(answers[2]), 100 - hitPoints->cost2) << "the diamonds told";
        EXPECT_EQ(wordOf(answers[3], 16), 1) << "the hit-point point took";
    }

    expected.heroes[kRanger] = {2, 4, 1, 0, 0};
    expected.heroes[kGuardian] = {2, 4, 0, 0, 0};
    expected.heroes[kSwordsman] = {3, 7, 0, 1, 1};
    expected.held[kLobby] -= static_cast<uint32_t>(promotionMeat + beyondMeat);
    expected.held[kGoldStorage] -= static_cast<uint32_t>(damage->cost1);
    expected.diamonds -= hitPoints->cost2;
    expected.bag.erase(kBadge);
    expected.bag.erase(kBook);
    expected.bag[kGem] -= 2 * gem.num;
    if (expected.bag[kGem] == 0) expected.bag.erase(kGem);
    EXPECT_EQ(figuresOf(world), expected);
    EXPECT_EQ(servedFigures(peer.client), expected);
}

// A promotion, a beyond-god step or a yellow point the account cannot pay takes nothing and
// changes nothing; the game, which paid already, is out of step: a data error (a yellow point
// is first answered as failed, which ends the game's wait for it).
TEST(LoopbackHeroUpgradeCharges, AnUpgradeThePlayerCannotPayChangesNothing) {
    LoopbackTableRules rules;
    rules.promotion = [](int32_t, int32_t) { return LoopbackHeroStep{100, kBadge, 1}; };
    rules.beyondGodStep = [](int32_t, int32_t) { return LoopbackHeroStep{100, kBook, 1}; };
    rules.yellowPoint = [](int32_t, int32_t, int32_t, bool diamonds) {
        return diamonds ? LoopbackYellowPoint{3, 10, kGem, 1}
                        : LoopbackYellowPoint{0, 500, kGem, 1};
    };
    const std::vector<uint32_t> refused = {messageId("NET_SIS_data_error")};
    const std::vector<uint32_t> failed = {messageId("NET_SIS_hero_up_yellow"),
                                          messageId("NET_SIS_data_error")};
    struct Case {
        const char* what;
        uint32_t meat, gold;
        int32_t diamonds;
        std::vector<int32_t> lacking;
        bool elite;
        Bytes request;
        std::vector<uint32_t> answered;
    };
    const std::vector<std::pair<uint32_t, uint32_t>> price = {{kGoldStorage, 500}};
    for (const Case& c : {
             Case{"promotion, meat short", 99, 500, 10, {}, false, promotion(kRanger), refused},
             Case{
                 "promotion, no badge", 100, 500, 10, {kBadge}, false, promotion(kRanger), refused},
             Case{
                 "promotion of an elite hero", 100, 500, 10, {}, true, promotion(kRanger), refused},
             Case{"beyond god, meat short", 99, 500, 10, {}, false, beyondGod(kGuardian), refused},
             Case{"beyond god, no book",
                  100,
                  500,
                  10,
                  {kBook},
                  false,
                  beyondGod(kGuardian),
                  refused},
             Case{"yellow point, storage short",
                  100,
                  499,
                  10,
                  {},
                  false,
                  yellowPoint(kSwordsman, false, 0, price),
                  failed},
             Case{"yellow point, pairs short of the price",
                  100,
                  500,
                  10,
                  {},
                  false,
                  yellowPoint(kSwordsman, false, 0, {{kGoldStorage, 499}}),
                  failed},
             Case{"yellow point, no gem",
                  100,
                  500,
                  10,
                  {kGem},
                  false,
                  yellowPoint(kSwordsman, false, 0, price),
                  failed},
             Case{"yellow point, diamonds short",
                  100,
                  500,
                  9,
                  {},
                  false,
                  yellowPoint(kSwordsman, true, 1),
                  failed},
         }) {
        LoopbackPlayerFile player = upgradeVillage(c.meat, c.gold, c.diamonds);
        for (int32_t item : c.lacking) player.changeItem(item, -player.itemCount(item));
        player.heroes.front().elite = c.elite ? 1 : 0;
        LoopbackGameWorld world(player);
        ASSERT_TRUE(world.ok()) << c.what;
        world.setTableRules(rules);
        Peer peer(world);
        ASSERT_TRUE(peer.connected) << c.what;
        const AccountFigures before = figuresOf(world);
        const std::vector<Bytes> answers = answersTo(peer.client, {c.request});
        EXPECT_EQ(idsOf(answers), c.answered) << c.what;
        if (c.answered == failed && !answers.empty())
            EXPECT_EQ(wordOf(answers.front(), 28), 0) << c.what;
        EXPECT_EQ(figuresOf(world), before) << c.what;
    }
}

}  // namespace
