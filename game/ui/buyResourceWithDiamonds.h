#pragma once
#include <cstdint>

class ResourceMgr;

// Buys the missing gold, wood or meat (type 0, 1 or 2) for diamonds at exchangePrice: the amount
// goes into the storage buildings, the server hears of each storage's part in
// NET_SIC_buy_resource (it is told no price) and the diamonds are spent. False, with nothing
// stored, sent or spent, for another type, when the diamonds are short (the resource check
// shows its notice) or when the storages take nothing.
bool buyResourceWithDiamonds(ResourceMgr* resources, int32_t type, int32_t need);
