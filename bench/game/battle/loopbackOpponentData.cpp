#include "bench/game/battle/loopbackOpponentData.h"

#include <cstddef>

#include "bench/game/battle/BattleBenchStage.h"
#include "game/data/OpponentDataRequest.h"
#include "tools/loopback/LoopbackOpponent.h"

namespace {

// Where the record count of an opponent's part stands, the records following it: behind the
// loop items in the hero part, behind the header in the others.
constexpr size_t kHeroCountAt = 38;
constexpr size_t kRecordCountAt = 8;

}  // namespace

OpponentData loopbackOpponentData() {
    const LoopbackOpponent server;
    OpponentData data;
    data.name = server.name;
    readRecords(loopbackOpponentPart(OpponentDataRequest::kPartHeroes, server), kHeroCountAt,
                data.heroes);
    readRecords(loopbackOpponentPart(OpponentDataRequest::kPartBuildings, server), kRecordCountAt,
                data.buildings);
    readRecords(loopbackOpponentPart(OpponentDataRequest::kPartPlants, server), kRecordCountAt,
                data.plants);
    readRecords(loopbackOpponentPart(OpponentDataRequest::kPartAnimals, server), kRecordCountAt,
                data.animals);
    return data;
}
