/*
 * Builds the messages that stand for an opponent in battle. loopbackBattleStart() answers the
 * request that opens a fight, with a layout for each request id, and loopbackOpponentPart() builds
 * one numbered part of the opponent's data. The player part takes its values mostly from the
 * LoopbackOpponent given, while heroes, buildings, plants and animals come from the shared
 * neighbour records, written with the same kLoopbackOpponentId. Both functions give empty bytes
 * for an id or part they do not know.
 */
#include "tools/loopback/LoopbackOpponent.h"

#include <cstddef>

#include "game/foundation/NetReader.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/hashName.h"
#include "tools/loopback/LoopbackVisit.h"

namespace {

// The player part's last field is the 4-byte one at 55, which ends it at 59.
constexpr uint32_t kPlayerPartBytes = 59;
constexpr size_t kLoopSlotBytes = 10;
// Three 10-byte slots fit between 8 and this count: 8 + 3 * 10 = 38.
constexpr size_t kHeroCountOffset = 38;
constexpr size_t kOpponentHeroBytes = 42, kBuildingBytes = 50, kOpponentPlantBytes = 24,
                 kOpponentAnimalBytes = 28;
// The guarding hero carries one experience book into battle.
constexpr int16_t kLoopHeroType = 12;
constexpr int32_t kLoopItem = 101;

// A part of count records of a kind behind a count at countAt.
Bytes recordsPart(const char* name, NeighbourRecords kind, size_t recordBytes, size_t countAt) {
    // The one count sets both the message size and the count field, so the two cannot differ.
    // recordBytes only sizes the message, so it must be the width writeNeighbourRecords() uses for
    // the kind. With a count at 8, three buildings would need 8 + 4 + 3 * 50 = 162 bytes.
    const size_t count = neighbourCount(kind);
    NetWriter part(name, static_cast<uint32_t>(countAt + 4 + count * recordBytes));
    part.u32At(countAt, static_cast<uint32_t>(count));
    writeNeighbourRecords(kind, part, countAt + 4, kLoopbackOpponentId);
    return part.bytes();
}

}  // namespace

Bytes loopbackBattleStart(uint32_t id, const Bytes& request, const LoopbackOpponent& opponent) {
    const NetReader r(request.data(), request.size());
    uint32_t first = 0;
    // The request's first word, which the combat_inst, yinglingdian and begin_contest answers send
    // back at 8; the other answers do not use it.
    r.u32At(8, first);
    if (id == messageId("NET_SIC_get_enemy_data")) {
        NetWriter answer("NET_SIS_get_enemy_data", 16);
        // The result's place differs by message: at 8 here and in the revenge answer, at 12 for
        // combat_inst and begin_contest, at 16 for the meat hill and yinglingdian.
        answer.u32At(8, opponent.result);
        answer.i32At(12, opponent.randPlayerId);
        return answer.bytes();
    }
    if (id == messageId("NET_SIC_combat_inst")) {
        NetWriter answer("NET_SIS_combat_inst", 16);
        answer.u32At(8, first);
        answer.u32At(12, opponent.result);
        return answer.bytes();
    }
    if (id == messageId("NET_SIC_combat_meat_hill")) {
        NetWriter answer("NET_SIS_combat_meat_hill", 20);
        answer.u32At(8, 1);  // the hunt's instance
        answer.i32At(12, opponent.meatLeft);
        answer.u32At(16, opponent.result);
        return answer.bytes();
    }
    if (id == messageId("NET_SIC_combat_yinglingdian")) {
        NetWriter answer("NET_SIS_combat_yinglingdian", 20);
        answer.u32At(8, first);
        // Offset by 300 so that each first word gives an instance of its own: 2 becomes 302.
        answer.u32At(12, 300 + first);  // the side's instance
        answer.u32At(16, opponent.result);
        return answer.bytes();
    }
    if (id == messageId("NET_SIC_begin_contest")) {
        NetWriter answer("NET_SIS_begin_contest", 16);
        answer.u32At(8, first);
        answer.u32At(12, opponent.result);
        return answer.bytes();
    }
    if (id == messageId("NET_SIC_revenge")) {
        NetWriter answer("NET_SIS_revenge", 12);
        answer.u32At(8, opponent.result);
        return answer.bytes();
    }
    // No battle start: the empty answer lets a caller tell this from a built message.
    return {};
}

Bytes loopbackOpponentPart(uint32_t part, const LoopbackOpponent& opponent) {
    switch (part) {
        case 1: {
            NetWriter player("NET_SIS_get_enemy_player_data", kPlayerPartBytes);
            player.textAt(12, 32, opponent.name);
            player.i16At(44, kNeighbourLevel);
            // The prestige is optional; without one the message carries 0.
            player.i32At(46, opponent.prestige.value_or(0));
            player.u8At(50, opponent.playerKind);
            player.u32At(51, opponent.infoTime);
            player.i32At(55, opponent.mapGoodsId);
            return player.bytes();
        }
        case 4: {
            const size_t count = neighbourCount(NeighbourRecords::Heroes);
            NetWriter heroes(
                "NET_SIS_get_enemy_player_hero_data",
                static_cast<uint32_t>(kHeroCountOffset + 4 + count * kOpponentHeroBytes));
            // The second of the three slots, bytes 18 to 27: the hero type at 18, the item at 20
            // and how many of it at 24. The other two slots are not written here.
            const size_t slot = 8 + kLoopSlotBytes;
            heroes.i16At(slot, kLoopHeroType);
            heroes.i32At(slot + 2, kLoopItem);
            heroes.i32At(slot + 6, 1);
            heroes.u32At(kHeroCountOffset, static_cast<uint32_t>(count));
            // The records start right behind the 4-byte count, at 42, and the size above was
            // computed from the same count.
            writeNeighbourRecords(NeighbourRecords::Heroes, heroes, kHeroCountOffset + 4,
                                  kLoopbackOpponentId);
            return heroes.bytes();
        }
        // The part numbers are not consecutive: 1, 2, 4, 5 and 8 are served, and a number between
        // them such as 3 falls to the default.
        case 2:
            return recordsPart("NET_SIS_get_enemy_player_building_data",
                               NeighbourRecords::Buildings, kBuildingBytes, 8);
        case 8:
            return recordsPart("NET_SIS_enemy_plant_info", NeighbourRecords::Plants,
                               kOpponentPlantBytes, 8);
        case 5:
            return recordsPart("NET_SIS_enemy_animal_info", NeighbourRecords::Animals,
                               kOpponentAnimalBytes, 8);
        default: return {};
    }
}
