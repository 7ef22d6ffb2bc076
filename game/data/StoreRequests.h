#pragma once
#include <cstdint>

#include "game/data/ResourceMgr.h"

// The store's requests that take the player's account with them, written here so that no card
// writes a message: the daily meat, a goods of the beginners' chain, the day and month card
// claims, the peace shield, the soul-drop chance and the resources bought with diamonds. Each
// goes out through PlayerState::ask and waits for the server's diamond count (kAnswer), which
// every one of them changes or confirms; an answer that never comes is told as the lost
// connection, and the account becomes the server's again. Each answers false, with nothing
// sent, when the request could not go; the callers change the client's copy only once it went.
// Main thread only.
class StoreRequests {
public:
    // The answer every store request waits for.
    static constexpr char kAnswer[] = "NET_SIS_syn_diamond";
    // Request sizes: the header alone, or the header and one 32-bit value.
    static constexpr uint32_t kHeaderBytes = 8;
    static constexpr uint32_t kValueBytes = 12;

    // NET_SIC_buy_meat of the goods.
    static bool buyMeat(int32_t goods);
    // NET_SIC_shop_change of the goods.
    static bool shopChange(int32_t goods);
    // NET_SIC_get_day_card and NET_SIC_get_month_card.
    static bool claimDayCard();
    static bool claimMonthCard();
    // NET_SIC_buy_protect of the shield goods.
    static bool buyShield(int32_t goods);
    // NET_SIC_buy_drop_pro of the kind (1 blue, 2 purple).
    static bool buyDropChance(int32_t kind);
    // NET_SIC_buy_resource: the type bought and the storages that took it.
    static bool buyResource(int32_t type, const ResourceChanges& storages);

private:
    static bool askValue(const char* name, int32_t value, const char* what);
};
