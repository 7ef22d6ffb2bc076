#pragma once
#include "game/foundation/tagDWORDTime.h"
#include "tools/loopback/LoopbackPlayerFile.h"
#include "tools/loopback/ServerFrame.h"

// The initial data messages that tell the game what lives in the loopback player's village, as
// a game server writes them: every record at its offset, the fields the file does not give at
// the values of a village at rest (no hunt, gathering or upgrade running).

// NET_SIS_send_hero_info: the heroes, 42 bytes each, with the energy the file gives them and
// their revives begun now.
Bytes heroList(const LoopbackPlayerFile& player, const tagDWORDTime& now);
// NET_SIS_send_animal_info: the animals, 28 bytes each, none hunted.
Bytes animalList(const LoopbackPlayerFile& player);
// NET_SIS_send_plant_info: the ground items, 24 bytes each, all standing.
Bytes plantList(const LoopbackPlayerFile& player);
// NET_SIS_send_item_info: the bag, 12 bytes an item (its owner, id and count).
Bytes itemList(const LoopbackPlayerFile& player);
// NET_SIS_send_privates_research_info: each soldier type at its level, and the research of the
// type (-1: none) running since start.
Bytes researchInfo(const LoopbackPlayerFile& player, int16_t researching = -1,
                   const tagDWORDTime& start = tagDWORDTime());
