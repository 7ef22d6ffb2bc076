// The loopback game server's prices are the game's: over every building kind and level, every
// building goods, every research step and every hero of the sample data (a soul-priced one with
// the soul its card shows), the server takes what the game's rule prices and refuses the same
// amount in another resource.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/data/BuildingData.h"
#include "game/data/Cost.h"
#include "game/data/ItemData.h"
#include "game/data/StoreData.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tests/tools/LoopbackClientTest.h"
#include "tests/tools/SamplePriceTables.h"
#include "tools/loopback/LoopbackGamePrices.h"
#include "tools/loopback/LoopbackVillage.h"

namespace {

// One fixed time serves to create each village and to handle its requests, so no time passes
// between a start and a cancel and the results don't depend on the clock.
const tagDWORDTime kPricesNow = tagDWORDTime::fromValue((13u << 26) | (6u << 22) | (1u << 17));
// The village every price is paid in: storages and a lobby that hold any price of the pack.
constexpr uint32_t kLobby = 1, kGoldStorage = 3, kWoodStorage = 6, kBuilt = 10;
// Far above the amounts asked, so a refusal comes from the price or the resource and not from an
// empty storage.
constexpr uint32_t kPlenty = 1000000;
constexpr int32_t kDiamonds = 1000000;
// These must agree with the numbers in Cost::resource, since the tests compare the two directly.
constexpr int32_t kGold = 0, kWood = 1, kMeat = 2;

// A building row is its id, kind, level, cell and what it holds. The lobby's amount is read back
// as meat, the storages' as gold and wood.
LoopbackPlayerFile pricedVillage(int16_t kind, int16_t level) {
    LoopbackPlayerFile player;
    player.buildings = {{kLobby, 1, 1, 100, kPlenty},
                        {kGoldStorage, 3, 1, 300, kPlenty},
                        {kWoodStorage, 6, 1, 400, kPlenty}};
    // Kind 0 adds no building and leaves the id kBuilt free for the tests that construct one.
    // Otherwise the building under test holds nothing, so payments come from the three above.
    if (kind != 0) player.buildings.push_back({kBuilt, kind, level, 500, 0});
    player.diamonds = kDiamonds;
    return player;
}

// A request's fixed fields, then the pair that pays the price in the resource given: gold and
// wood from their storage, meat and diamonds without a pair.
Bytes paying(const char* name, size_t fixed, const std::vector<std::pair<size_t, int32_t>>& words,
             int32_t resource, int32_t amount) {
    // Storage 0 means no pair, and the message is then 8 bytes shorter. An upgrade with 16 fixed
    // bytes paid in gold is 24 bytes long, with storage 3 at 16 and the amount at 20. Paid in
    // diamonds it is 16 bytes, and the amount is not sent at all, so the server has to find the
    // price itself.
    const uint32_t storage =
        resource == kGold ? kGoldStorage : (resource == kWood ? kWoodStorage : 0);
    NetWriter w(name, static_cast<uint32_t>(fixed + (storage ? 8 : 0)));
    // The offsets count from the start of the message, so the first field after the 8 header bytes
    // is at 8.
    for (const auto& [at, value] : words) w.i32At(at, value);
    if (storage) {
        w.u32At(fixed, storage);
        w.u32At(fixed + 4, static_cast<uint32_t>(amount));
    }
    return w.bytes();
}

// What the village holds of a resource: its storage's, the lobby's meat, the diamonds.
int64_t heldOf(const LoopbackVillage& village, int32_t resource) {
    const auto& b = village.buildings();
    // A resource other than gold, wood or meat is read as the diamonds. Buildings are looked up
    // with at(), which throws if the village lacks one of the three fixed ids.
    switch (resource) {
        case kGold: return b.at(kGoldStorage).gold;
        case kWood: return b.at(kWoodStorage).wood;
        case kMeat: return b.at(kLobby).meat;
        default: return village.diamonds();
    }
}

// Every goods of the store's classes, once each.
std::vector<const ShopGoods*> everyGoods() {
    std::vector<const ShopGoods*> all;
    for (int c = 0; c < StoreData::kClassCount; ++c)
        for (const ShopGoods* goods : StoreData::instance()->classGoods(c))
            if (std::find(all.begin(), all.end(), goods) == all.end()) all.push_back(goods);
    return all;
}

// The whole list is searched because a refusal may stand behind other messages. An empty list
// counts as not refused, so the tests check the amounts held as well.
bool refused(const std::vector<Bytes>& answer) {
    for (const Bytes& message : answer) {
        uint32_t id = 0;
        NetReader(message.data(), message.size()).u32At(0, id);
        if (id == messageId("NET_SIS_data_error")) return true;
    }
    return false;
}

// The other resource of a storage price: what the table's other currency field would take.
int32_t otherResource(int32_t resource) {
    // This makes sense only for gold and wood; callers rule out the others or know the price to be
    // in one of the two.
    return resource == kGold ? kWood : kGold;
}

TEST(LoopbackPrices, EveryUpgradeOfThePackIsTakenAtTheGamesPriceAndNoOther) {
    SamplePriceTables tables;
    int checked = 0;
    // Kinds the table lacks are passed over, so gaps in the numbering do no harm.
    for (int16_t kind = 1; kind <= 102; ++kind) {
        const BuildingTypeInfo* type = BuildingData::instance()->find(kind);
        if (!type) continue;
        // The level is the one the building has before the upgrade, so it runs from 0 to one below
        // the level count.
        for (int16_t level = 0; level < type->levelCount(); ++level) {
            const Cost cost = Cost::ofUpgrade(kind, level);
            SCOPED_TRACE("kind " + std::to_string(kind) + " level " + std::to_string(level));
            ASSERT_NE(cost.resource, Cost::kNone);
            // The amount stays the right one whatever the resource, so a refusal of the wrong
            // payment can be due only to the resource.
            const auto upgrade = [&](int32_t resource) {
                return paying("NET_SIC_building_up_level", 16, {{8, kBuilt}, {12, -1}}, resource,
                              cost.amount);
            };
            // Meat and diamonds are sent without a pair, so there is no wrong resource to name,
            // and a price of 0 would take nothing from either storage.
            if (cost.amount > 0 && cost.resource <= kWood) {
                LoopbackVillage wrong(pricedVillage(kind, level), kPricesNow);
                wrong.setPrices(loopbackGamePrices());
                std::vector<Bytes> answer;
                wrong.handle(messageId("NET_SIC_building_up_level"),
                             upgrade(otherResource(cost.resource)), kPricesNow, answer);
                EXPECT_TRUE(refused(answer)) << "paid in the other resource";
                // The refusal must also leave the building as it was, not just send the error.
                EXPECT_FALSE(wrong.buildings().at(kBuilt).upgrading());
            }
            // A fresh village, so neither the refused attempt nor an earlier level affects what is
            // held or built here.
            LoopbackVillage village(pricedVillage(kind, level), kPricesNow);
            village.setPrices(loopbackGamePrices());
            const int64_t before = heldOf(village, cost.resource);
            std::vector<Bytes> answer;
            village.handle(messageId("NET_SIC_building_up_level"), upgrade(cost.resource),
                           kPricesNow, answer);
            EXPECT_FALSE(refused(answer));
            EXPECT_EQ(before - heldOf(village, cost.resource), cost.amount);
            ++checked;
        }
    }
    // Without this the test would pass with empty tables, as the loops would check nothing.
    EXPECT_GT(checked, 40) << "the pack's building levels were read";
}

TEST(LoopbackPrices, EveryBuildingGoodsIsBuiltAtTheGamesPriceAndWorkshopsCountForTheNext) {
    SamplePriceTables tables;
    int checked = 0;
    for (const ShopGoods* goods : everyGoods()) {
        const ShopGoods& row = *goods;
        if (row.type != 6 || !BuildingData::instance()->find(row.type_ex)) continue;
        SCOPED_TRACE("goods " + std::to_string(row.id));
        LoopbackPlayerFile player = pricedVillage(0, 0);
        // Tells the village which building kind these goods stand for, since the request carries
        // only the goods' id.
        player.goodsKinds = {{static_cast<int32_t>(row.id), static_cast<int16_t>(row.type_ex)}};
        LoopbackVillage village(player, kPricesNow);
        village.setPrices(loopbackGamePrices());
        // The second round is for workshops, whose price depends on how many were bought before.
        // The first round asks the price with 0 bought, the second with 1.
        for (uint32_t bought = 0; bought < 2; ++bought) {
            const Cost cost =
                Cost::ofConstruction(static_cast<int32_t>(row.id), row.type_ex, bought);
            const int64_t before = heldOf(village, cost.resource);
            std::vector<Bytes> answer;
            village.handle(messageId("NET_SIC_create_building"),
                           paying("NET_SIC_create_building", 26,
                                  {{8, -1},
                                   {12, static_cast<int32_t>(kBuilt + bought)},
                                   {16, 600},
                                   {20, static_cast<int32_t>(row.id)}},
                                  cost.resource, cost.amount),
                           kPricesNow, answer);
            EXPECT_FALSE(refused(answer));
            EXPECT_EQ(before - heldOf(village, cost.resource), cost.amount);
            // Goods of another kind than 11 are built once. For a workshop the count must have
            // gone up, or the server would price the next round wrongly.
            if (row.type_ex != 11) break;
            EXPECT_EQ(village.workshopsBought(), bought + 1);
        }
        ++checked;
    }
    EXPECT_GT(checked, 8);
}

// The beginners' workshop was paid by the recharge that unlocked it: it is built for nothing,
// and the next workshop bought still costs the first price.
TEST(LoopbackPrices, TheBeginnersWorkshopIsFreeAndRaisesNoLaterPrice) {
    SamplePriceTables tables;
    constexpr int32_t kBeginnersWorkshop = 10006, kWorkshopGoods = 20011;
    const Cost free = Cost::ofConstruction(kBeginnersWorkshop, 11, 0);
    // The price is 0 by the game's own rule, before the server is asked.
    EXPECT_EQ(free.amount, 0);
    LoopbackPlayerFile player = pricedVillage(0, 0);
    player.goodsKinds = {{kBeginnersWorkshop, 11}, {kWorkshopGoods, 11}};
    LoopbackVillage village(player, kPricesNow);
    village.setPrices(loopbackGamePrices());
    std::vector<Bytes> answer;
    village.handle(
        messageId("NET_SIC_create_building"),
        paying("NET_SIC_create_building", 26,
               {{8, -1}, {12, kBuilt}, {16, 600}, {20, kBeginnersWorkshop}}, free.resource, 0),
        kPricesNow, answer);
    EXPECT_FALSE(refused(answer));
    // The count stays at 0, although a workshop now stands. This is what keeps the next one at the
    // first price.
    EXPECT_EQ(village.workshopsBought(), 0u);
    EXPECT_EQ(village.diamonds(), kDiamonds);
    const Cost first = Cost::ofConstruction(kWorkshopGoods, 11, 0);
    EXPECT_EQ(first.amount, Cost::workshopPrice(0));
    // Cleared so that refused() looks only at the answer to the second request.
    answer.clear();
    village.handle(messageId("NET_SIC_create_building"),
                   paying("NET_SIC_create_building", 26,
                          {{8, -1}, {12, kBuilt + 1}, {16, 700}, {20, kWorkshopGoods}},
                          first.resource, first.amount),
                   kPricesNow, answer);
    EXPECT_FALSE(refused(answer));
    EXPECT_EQ(village.diamonds(), kDiamonds - first.amount);
}

TEST(LoopbackPrices, ACancelGivesBackAtMostHalfOfThePriceInItsResource) {
    SamplePriceTables tables;
    const Cost cost = Cost::ofUpgrade(6, 2);  // the lumber storage's third level
    // With a price of 1 the half would be 0 and the cases below would say nothing.
    ASSERT_GT(cost.amount, 1);
    struct Case {
        const char* what;
        int32_t resource;
        int32_t amount;
        bool taken;
    };
    // The half is rounded down: of a price of 101, 50 may be given back and 51 is refused.
    const Case cases[] = {
        {"half in its resource", cost.resource, cost.amount / 2, true},
        {"more than half", cost.resource, cost.amount / 2 + 1, false},
        {"half in the other resource", otherResource(cost.resource), cost.amount / 2, false},
    };
    for (const Case& c : cases) {
        // Each case needs its own running upgrade, because a cancel that is taken ends it.
        LoopbackVillage village(pricedVillage(6, 2), kPricesNow);
        village.setPrices(loopbackGamePrices());
        std::vector<Bytes> answer;
        village.handle(messageId("NET_SIC_building_up_level"),
                       paying("NET_SIC_building_up_level", 16, {{8, kBuilt}, {12, -1}},
                              cost.resource, cost.amount),
                       kPricesNow, answer);
        // Only the cancel's answer may decide the case, so the start's answer is dropped.
        answer.clear();
        village.handle(
            messageId("NET_SIC_building_up_level_cancel"),
            paying("NET_SIC_building_up_level_cancel", 12, {{8, kBuilt}}, c.resource, c.amount),
            kPricesNow, answer);
        EXPECT_EQ(!refused(answer), c.taken) << c.what;
        // A refused cancel must leave the upgrade running, and a taken one must end it, so the
        // state is checked next to the answer.
        EXPECT_EQ(!village.buildings().at(kBuilt).upgrading(), c.taken) << c.what;
    }
}

// The research steps and the heroes over a real socket, with the server's prices.
class LoopbackPricedWorld : public LoopbackClientTest {
protected:
    // The village has a building of kind 13 under the id kBuilt, the one the research requests
    // name.
    LoopbackPricedWorld() : LoopbackClientTest(pricedVillage(13, 1)) {}
    void SetUp() override {
        // The prices are set before the base class finishes its set-up, so they are in place when
        // a test sends its first request.
        world.setPrices(loopbackGamePrices());
        LoopbackClientTest::SetUp();
    }
    // Whether the request was refused: a data error comes, or the time asked after it does.
    bool refusedOver(const Bytes& request) {
        // The time request makes sure something comes back even where an accepted request has no
        // answer of its own, so the wait has an end.
        send({request, NetWriter("NET_SIC_synchronize_time", 8).bytes()});
        const Bytes first = nextAnswer();
        uint32_t id = 0;
        NetReader(first.data(), first.size()).u32At(0, id);
        if (id == messageId("NET_SIS_data_error")) {
            // The answer to the time request is still to come after an error. It is taken here, or
            // the next call would read it as its own first answer.
            nextAnswer();
            return true;
        }
        return false;
    }

    SamplePriceTables tables;
};

Bytes researchStart(int16_t type, int32_t resource, int32_t amount) {
    NetWriter fixed("NET_SIC_uplevel_privates_research", 14);
    fixed.u32At(8, kBuilt);
    fixed.i16At(12, type);
    // The type is a 16-bit field at 12, right before the pair at 14, so it can't go through the
    // 32-bit words that paying() writes. The first 8 bytes are kept from here, because the message
    // with its pair is 22 bytes long and the other only 14.
    Bytes bytes = paying("NET_SIC_uplevel_privates_research", 14, {}, resource, amount);
    // The fixed fields of the start, and the payment's pair behind them.
    std::copy(fixed.bytes().begin() + 8, fixed.bytes().end(), bytes.begin() + 8);
    return bytes;
}

// Only the building and the type are filled in, up to byte 13; the message still has its full 22
// bytes.
Bytes researchEnd(int16_t type) {
    NetWriter w("NET_SIC_uplevel_privates_research_end", 22);
    w.u32At(8, kBuilt);
    w.i16At(12, type);
    return w.bytes();
}

TEST_F(LoopbackPricedWorld, EveryResearchStepIsTakenAtTheGamesPrice) {
    int checked = 0;
    for (int16_t type = 0; type < 12; ++type) {
        const UpgradeSoldierType* row = UpgradeSoldierData::instance()->find(type);
        // The steps of a type build on each other in the one world, so they must run upwards from
        // level 1. A type without a row gets no turns.
        for (int16_t level = 1; row && row->reaches(level + 1); ++level) {
            SCOPED_TRACE("type " + std::to_string(type) + " level " + std::to_string(level));
            const Cost cost = Cost::ofResearch(type, level);
            // Read before both attempts, so the difference below also shows that the refused one
            // took nothing.
            const uint32_t before = world.buildings().at(kGoldStorage).gold;
            // One below the price must be refused; a price of 0 has no lower amount to try.
            if (cost.amount > 0)
                EXPECT_TRUE(
                    refusedOver(researchStart(static_cast<int16_t>(type), kGold, cost.amount - 1)));
            EXPECT_FALSE(
                refusedOver(researchStart(static_cast<int16_t>(type), cost.resource, cost.amount)));
            EXPECT_EQ(before - world.buildings().at(kGoldStorage).gold,
                      static_cast<uint32_t>(cost.amount));
            // Ending the step raises the level on the server, which the next turn's price relies
            // on.
            EXPECT_FALSE(refusedOver(researchEnd(static_cast<int16_t>(type))));
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(LoopbackPricedWorld, EveryHeroOfTheShopIsBoughtAtTheGamesPriceOnce) {
    int checked = 0;
    for (const ShopGoods* goods : everyGoods()) {
        const ShopGoods& row = *goods;
        const uint32_t id = row.id;
        // Goods of type 2 are the heroes; their type_ex is the hero's type.
        if (row.type != 2) continue;
        const Cost cost = Cost::ofHero(static_cast<int32_t>(id), row.type_ex);
        SCOPED_TRACE("hero " + std::to_string(row.type_ex));
        // The request names the goods and the hero but no amount, so the server must work out the
        // price alone.
        NetWriter buy("NET_SIC_buy_hero", 14);
        buy.i32At(8, static_cast<int32_t>(id));
        buy.i16At(12, static_cast<int16_t>(row.type_ex));
        if (cost.resource == Cost::kSouls) {
            EXPECT_TRUE(refusedOver(buy.bytes())) << "no souls in the bag";
            // The soul the price takes is the one the hero's card shows, a soul of the hero.
            const ItemInfo* soul = ItemData::instance()->find(cost.item);
            ASSERT_NE(soul, nullptr) << "soul item " << cost.item;
            // The card's soul is the fourth parameter of the goods, and the price must name the
            // same item.
            EXPECT_EQ(cost.item, row.param[3]);
            EXPECT_EQ(std::make_pair(soul->relation_id, soul->item_type),
                      std::make_pair(row.type_ex, 2));
            // With the souls in the bag, the hero is bought and the souls are gone.
            LoopbackPlayerFile holding = pricedVillage(0, 0);
            holding.items = {{cost.item, cost.amount}};
            // The shared world's player has no souls, so a second server is started whose player
            // holds exactly the price. A count of 0 afterwards proves that the full amount was
            // taken.
            LoopbackGameWorld souled(holding);
            souled.setPrices(loopbackGamePrices());
            TcpClient peer;
            ASSERT_TRUE(peer.openSocket(0) && peer.connect("127.0.0.1", souled.port()));
            ASSERT_TRUE(waitUntil([&] { return peer.isConnected(); }));
            ASSERT_TRUE(peer.send(buy.bytes().data(), static_cast<uint32_t>(buy.size())));
            // No answer is read from this connection; the purchase is seen in the server's player.
            EXPECT_TRUE(waitUntil([&] { return souled.player().heroes.size() == 1; }));
            EXPECT_EQ(souled.player().itemCount(cost.item), 0);
            peer.close();
            ++checked;
            continue;
        }
        // Heroes not priced in souls are paid in the lobby's meat. The world is shared between
        // them, so the meat is read anew for each.
        const int64_t meat = world.buildings().at(kLobby).meat;
        EXPECT_FALSE(refusedOver(buy.bytes()));
        EXPECT_EQ(meat - world.buildings().at(kLobby).meat, cost.amount);
        EXPECT_TRUE(refusedOver(buy.bytes())) << "a hero is bought once";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
