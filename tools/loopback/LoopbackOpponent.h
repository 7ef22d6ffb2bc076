#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "tools/loopback/ServerFrame.h"

// The player id of the opponent's records.
constexpr uint32_t kLoopbackOpponentId = 7001;

// How the loopback game server answers the start of a battle and the opponent's parts: every
// kind of battle loads the neighbour's village (LoopbackVisit) under the name given.
struct LoopbackOpponent {
    // The first answer's result: 0 lets the battle start.
    uint32_t result = 0;
    // The generated-player id of a search's answer (200 to 299: a generated opponent).
    int32_t randPlayerId = 0;
    // The meat a meat hill hunt has left, where the server knows no hunt of the game's tables
    // (LoopbackGameWorld starts the lobby's hunt itself when it does).
    int32_t meatLeft = 500;
    std::string name = "Sigrid";
    // Unset: the player's own, as a search matches a player of like standing; the battle
    // parts then carry the player's prestige at the time they are served.
    std::optional<int32_t> prestige;
    uint8_t playerKind = 1;
    uint32_t infoTime = 0;  // 0: the server's time
    int32_t mapGoodsId = 0;
    // A test hook: parts answered with these messages, whatever they hold, instead of theirs.
    std::map<uint32_t, Bytes> rawParts;
};

// The first answer to a battle's start (NET_SIC_get_enemy_data, NET_SIC_combat_inst,
// NET_SIC_combat_meat_hill, NET_SIC_combat_yinglingdian, NET_SIC_begin_contest,
// NET_SIC_revenge); empty for any other request.
Bytes loopbackBattleStart(uint32_t id, const Bytes& request, const LoopbackOpponent& opponent);
// The answer to NET_SIC_get_enemy_player_data's part: 1 player, 4 heroes (the guarding hero's
// loop item in the middle slot), 2 buildings, 8 plants, 5 animals; empty for another part.
Bytes loopbackOpponentPart(uint32_t part, const LoopbackOpponent& opponent);
