// The loopback login and game servers: the login server listens on 127.0.0.1 and the given
// port (an ephemeral one when none is given), the game server on the next port and the
// server lists over HTTP on the one after (or ephemeral ones); the player comes from the player
// file when one is given, and the platform user whose proofs are accepted is the third argument
// ("loopback-player" by default), on the channel's platform and on the own platform (whose user
// id is the name's hash, as the client's guest with that device name signs in), and the own
// platform's sign-in form takes the player file's account too. The list server
// also takes the purchase flow's order requests and credits the paid packs in the game. Prints
// the addresses, then serves until it is interrupted or terminated. The unit, building and
// campaign tables with which it settles attacks, the hero, achievement, award and store tables
// by which it charges and grants, and the tables by which it prices what the player buys, are
// the sample data's.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/CCPlatformDirectories.h"
#include "game/data/AchievementData.h"
#include "game/data/BuildingData.h"
#include "game/data/CombatUnitData.h"
#include "game/data/EnterPrizeData.h"
#include "game/data/HeroData.h"
#include "game/data/InstanceData.h"
#include "game/data/ItemData.h"
#include "game/data/SoldierData.h"
#include "game/data/StoreData.h"
#include "game/data/UpgradeSoldierData.h"
#include "game/foundation/hashName.h"
#include "tools/loopback/LoopbackAttackRun.h"
#include "tools/loopback/LoopbackGamePrices.h"
#include "tools/loopback/LoopbackGameTables.h"
#include "tools/loopback/LoopbackGameWorld.h"
#include "tools/loopback/LoopbackListServer.h"
#include "tools/loopback/LoopbackLoginServer.h"

namespace {

constexpr long kMaxPort = 65535;

bool parsePort(const char* text, long& port) {
    char* end = nullptr;
    port = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && port >= 0 && port <= kMaxPort;
}

}  // namespace

int main(int argc, char** argv) {
    long port = 0;
    if (argc > 4 || (argc >= 2 && (!parsePort(argv[1], port) || port >= kMaxPort - 1))) {
        std::fprintf(stderr, "usage: %s [port [player-file [platform-user-id]]]\n", argv[0]);
        return 2;
    }
    LoopbackPlayerFile player;
    if (argc >= 3 && !player.load(argv[2])) {
        std::fprintf(stderr, "loopback_game_server: cannot read %s\n", argv[2]);
        return 1;
    }
    const std::string user = argc >= 4 ? argv[3] : "loopback-player";
    // The tables are read from the sample data as the game reads them from its bundle.
    setenv(CCPlatformDirectories::kBundleVariable, LOOPBACK_DATA_DIR, 1);
    CombatUnitData::instance()->load();
    BuildingData::instance()->load();
    HeroData::instance()->load();
    AchievementData::instance()->load();
    EnterPrizeData::instance()->load();
    StoreData::instance()->load();
    SoldierData::instance()->load();
    ItemData::instance()->load();
    UpgradeSoldierData::instance()->load();
    InstanceData::instance()->load();
    // The signals that end the program are taken by sigwait below, on this thread only.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    LoopbackLoginServer login(static_cast<uint16_t>(port));
    LoopbackGameWorld world(player, static_cast<uint16_t>(port == 0 ? 0 : port + 1));
    LoopbackListServer lists(login.port(), static_cast<uint16_t>(port == 0 ? 0 : port + 2));
    if (!login.ok() || !world.ok() || !lists.ok()) {
        std::fprintf(stderr, "loopback_game_server: %s%s%s\n", login.server().error().c_str(),
                     world.server().error().c_str(), lists.error().c_str());
        return 1;
    }
    login.expectToken(user);
    login.acceptToken(std::to_string(static_cast<int32_t>(hashName(user.c_str()))));
    if (!player.accountName.empty())
        login.acceptToken(
            std::to_string(static_cast<int32_t>(hashName(player.accountName.c_str()))));
    world.setAttackRules(loopbackGameAttackRules());
    world.setTableRules(loopbackGameTableRules());
    world.setPrices(loopbackGamePrices());
    login.setGameServer(world.port(), player.playerId);
    lists.orders().onOrder(
        [&world](int32_t account, int32_t goods) { return world.creditOrder(account, goods); });
    std::printf("login server on 127.0.0.1:%u, game server on 127.0.0.1:%u\n", login.port(),
                world.port());
    std::printf(
        "server lists on http://127.0.0.1:%u/vuzodi/ (client option update_server "
        "127.0.0.1:%u)\n",
        lists.port(), lists.port());
    std::printf("orders on http://127.0.0.1:%u%s\n", lists.port(),
                LoopbackListServer::kOrderTarget);
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}
