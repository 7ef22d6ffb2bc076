#pragma once
#include <cstdint>

// What something the player buys costs: the resource paid (0 gold, 1 wood, 2 meat, 3 diamonds,
// 4 a hero's souls; -1 when the tables price nothing) and the amount. This is the one place that
// prices buildings, their upgrades, soldiers, research steps and heroes: the screens show what
// it answers, the player state pays it, and the loopback game server takes it, so the three can
// never disagree on a price.
struct Cost {
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kSouls = 4;

    int32_t resource = kNone;
    int32_t amount = 0;
    int32_t item = 0;  // the soul item of a price in souls

    bool operator==(const Cost& other) const {
        return resource == other.resource && amount == other.amount && item == other.item;
    }
    bool operator!=(const Cost& other) const { return !(*this == other); }

    // Raising a building of the kind from the level to the next: the upgrade currency and
    // "consume" of the next level's row of the building table (level 0, a building being
    // built, pays the first row). Nothing for a kind or level the table lacks.
    static Cost ofUpgrade(int32_t kind, int32_t level);
    // Placing a new building of the kind bought with the goods: a workshop by the number of
    // workshops bought (free when the goods is the beginners' workshop) in the first level's
    // currency, an ornament at its goods' price, any other building at its first level's
    // upgrade cost. Nothing for a kind the building table lacks, or an ornament of unknown
    // goods.
    static Cost ofConstruction(int32_t goods, int32_t kind, uint32_t workshopsBought);
    // The same for the player, by the workshops the player record says were bought.
    static Cost ofPurchase(int32_t goods, int32_t kind);
    // The price of the next extra workshop, by the number already bought.
    static int32_t workshopPrice(uint32_t workshopsBought);
    // Dispatching one soldier of the type researched to the level: gold, its level's "cost".
    static Cost ofSoldier(int32_t type, int32_t level);
    // Researching the type from the level to the next: gold, the next research level's "cost";
    // nothing past the type's last research level.
    static Cost ofResearch(int32_t type, int32_t level);
    // A goods of the beginners' chain: its row's price ("cost" in "cost_type"), which its card
    // shows and its purchase takes, at the client and at the server alike; nothing for the item
    // that stands in for a hero already held (heroHeld) and for the beginners' workshop, which
    // its construction prices (ofConstruction: free). Nothing for a goods outside the chain.
    static Cost ofChainGoods(int32_t goods, bool heroHeld);
    // A goods of the store sold at its row's price ("cost" in "cost_type"), which its card
    // shows and the server takes: the daily meat. Nothing for a goods the store table lacks.
    static Cost ofGoods(int32_t goods);
    // Buying the hero of the type with the goods: the beginners' hero goods at its chain price,
    // other beginners' goods for nothing, a hero of the hero shop priced in souls for its
    // souls, any other for its price in meat. Nothing for a hero the hero shop does not sell.
    static Cost ofHero(int32_t goods, int32_t heroType);
};
