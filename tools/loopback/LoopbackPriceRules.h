#pragma once
#include <cstdint>
#include <functional>

// A price as the loopback game server takes it: the resource (0 gold, 1 wood, 2 meat,
// 3 diamonds, 4 the souls of a hero, which are the item given; -1 when nothing is priced) and
// the amount.
struct LoopbackPrice {
    int32_t resource = -1;
    int32_t amount = 0;
    int32_t item = 0;
};

// What the loopback game server charges, given to it by its owner: without prices it takes
// whatever change pairs a request names (as far as the storages hold them). With them a
// request must pay exactly its price, in its resource, or it changes nothing and is answered
// with NET_SIS_data_error:
//   construction: a new building of the kind bought with the goods, by the workshops bought;
//   upgrade: a building of the kind raised from the level to the next;
//   research: a soldier type researched from the level to the next;
//   hero: the hero type bought with the goods.
struct LoopbackPriceRules {
    std::function<LoopbackPrice(int32_t goods, int16_t kind, uint32_t workshopsBought)>
        construction;
    std::function<LoopbackPrice(int16_t kind, int16_t level)> upgrade;
    std::function<LoopbackPrice(int16_t type, int16_t level)> research;
    std::function<LoopbackPrice(int32_t goods, int16_t heroType)> hero;
};
