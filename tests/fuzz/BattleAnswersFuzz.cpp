// The answers around a battle as a sequence of server messages and of the player's requests
// between them: the opponent load (its first answer of each kind and its five parts), the
// record lists, the rankings, the lotteries, the bag and the chests. Each message goes through
// the dispatcher to the handlers the game registers; the game session is connected to a server
// that takes every request and answers none, so that requests go out and their answers are
// awaited. A loaded opponent is written as a battle record and must read back the same. Every
// input starts from a new login's client state. The counts, lengths, ids and kinds inside must
// never be trusted, nor the order in which the answers come.
//
// An input is a list of steps, each an operation byte: a message (then its body's length, u16
// little-endian, cut to the bytes left, and the body) or one of the requests below.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/platform/CCPlatformDirectories.h"
#include "game/data/BattleRecord.h"
#include "game/data/BattleRecordDownload.h"
#include "game/data/HeroManager.h"
#include "game/data/InstanceManager.h"
#include "game/data/ItemManager.h"
#include "game/data/LotteryStore.h"
#include "game/data/OpponentDataRequest.h"
#include "game/data/PlayerState.h"
#include "game/data/RankStore.h"
#include "game/data/RewardData.h"
#include "game/data/TreasureData.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/ClientStateRegistry.h"
#include "game/foundation/IFS.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "tests/support/WaitUntil.h"

namespace {

const char* const kMessages[] = {
    "NET_SIS_get_enemy_data",
    "NET_SIS_combat_inst",
    "NET_SIS_combat_meat_hill",
    "NET_SIS_combat_yinglingdian",
    "NET_SIS_begin_contest",
    "NET_SIS_revenge",
    "NET_SIS_get_enemy_player_data",
    "NET_SIS_get_enemy_player_hero_data",
    "NET_SIS_get_enemy_player_building_data",
    "NET_SIS_enemy_plant_info",
    "NET_SIS_enemy_animal_info",
    "NET_SIS_combat_process",
    "NET_SIS_get_attack_process",
    "NET_SIS_get_rank",
    "NET_SIS_get_contest_rank",
    "NET_SIS_lottery_result",
    "NET_SIS_refresh_lottery_id",
    "NET_SIS_send_item_info",
    "NET_SIS_take_out_result",
    "NET_SIS_resource_take_out",
    "NET_SIS_syn_treasure_update_time",
    "NET_SIS_update_treasure",
    "NET_SIS_open_treasure",
};
constexpr size_t kMessageCount = std::size(kMessages);

// The requests, numbered after the messages.
enum Request : size_t {
    kStartLoad = kMessageCount,  // then a byte: which of the seven starts
    kCancelLoad,
    kFrame,     // 1/60 s
    kLongWait,  // past the opponent load's time-out
    kAskDefenceList,
    kAskAttackList,
    kAskContestRank,
    kRefreshLottery,
    kDrawLottery,
    kOpenChest,  // the first chest on the map; a paid one as if the player paid
    kOperations
};

// A server that takes every request and answers none, for the life of the process.
class SilentServer {
public:
    SilentServer() {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(m_listen, 1) != 0 ||
            getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            __builtin_trap();
        m_port = ntohs(address.sin_port);
        std::thread([listening = m_listen] {
            for (;;) {
                const int client = accept(listening, nullptr, nullptr);
                if (client < 0) continue;
                char buffer[4096];
                while (read(client, buffer, sizeof buffer) > 0) {
                }
                close(client);
            }
        }).detach();
    }
    int port() const { return m_port; }

private:
    int m_listen = -1;
    int m_port = 0;
};

// The chest, reward and hero reward tables, held in memory: a chest gives an item or a hero
// (held already or not), a lottery reward an item, a hero or a hero reward that has no row.
class TableFiles : public IFS {
public:
    int64_t read(void* buffer, const char* path) override {
        static const std::map<std::string, std::string> files = {
            {"config/table/Treasure.xml",
             "<a><row id=\"1\" type=\"2\" type_ex=\"5001\"/>"
             "<row id=\"2\" type=\"1\" type_ex=\"101\" param1=\"1\" param2=\"1\"/>"
             "<row id=\"3\" type=\"7\"/></a>"},
            {"config/RewardData.xml",
             "<a><row id=\"1\" type=\"4\" param=\"5001\" num=\"2\"/>"
             "<row id=\"2\" type=\"5\" param=\"5002\"/>"
             "<row id=\"3\" type=\"6\" param=\"1\"/>"
             "<row id=\"4\" type=\"6\" param=\"9\"/></a>"},
            {"config/HeroReward.xml", "<a><row id=\"1\" hero_type=\"102\" star=\"2\"/></a>"},
        };
        const auto found = files.find(path);
        if (found == files.end()) return -1;
        if (buffer) std::memcpy(buffer, found->second.data(), found->second.size());
        return static_cast<int64_t>(found->second.size());
    }
};

struct Stage {
    SilentServer server;
    TableFiles files;
    OpponentDataRequest load;
    // The opponent the last load completed with.
    std::optional<OpponentData> loaded;

    Stage() {
        const auto dir = std::filesystem::temp_directory_path() / "battle_answers_fuzz";
        std::filesystem::create_directories(dir);
        setenv(CCPlatformDirectories::kWritableVariable, dir.c_str(), 1);
        setDefaultFileSystem(&files);
        TreasureData::instance()->load();
        RewardData::instance()->load();
        PlayerState::instance();
        ItemManager::instance();
        HeroManager::instance();
        InstanceManager::instance();
        BattleRecordDownload::instance();
        RankStore::instance();
        LotteryStore::instance();
        TreasureManager* chests = TreasureManager::instance();
        chests->setChestOffer([chests](int32_t chestId, int32_t) { chests->open(chestId); });
        SimpleNetSession* session = SimpleNetSession::instance();
        session->connect("127.0.0.1", server.port());
        if (!waitUntil([session] { return session->client().isConnected(); })) __builtin_trap();
        frame(0);
    }

    static void frame(float dt) { CCDirector::sharedDirector()->getScheduler()->update(dt); }

    void start(uint8_t which) {
        if (load.isBusy()) return;
        auto done = [this](const std::optional<OpponentData>& opponent) { loaded = opponent; };
        switch (which % 7) {
            case 0: return load.searchPlayer(done, {}, 0);
            case 1: return load.combatInstance(done, 40);
            case 2: return load.awaitInstance(done);
            case 3: return load.combatMeatHill(done);
            case 4: return load.combatYinglingdian(done, 1, 0, std::nullopt);
            case 5: return load.beginContest(done, 7, 1);
            default: return load.revenge(done, 3, tagDWORDTime::fromValue(1000));
        }
    }

    // Takes the step at the offset; answers where the next one begins.
    size_t step(const uint8_t* data, size_t size, size_t at) {
        const size_t operation = data[at++] % kOperations;
        if (operation < kMessageCount) {
            size_t length = 0;
            if (at < size) length = data[at++];
            if (at < size) length |= size_t{data[at++]} << 8;
            length = std::min(length, size - at);
            NetWriter message(kMessages[operation], static_cast<uint32_t>(8 + length));
            if (length > 0) message.bytesAt(8, data + at, length);
            NetDispatcher::instance()->dispatch(message.bytes().data(), message.size(), 0);
            return at + length;
        }
        switch (operation) {
            case kStartLoad: start(at < size ? data[at++] : 0); break;
            case kCancelLoad: load.cancel(); break;
            case kFrame: frame(1.0f / 60); break;
            case kLongWait: frame(OpponentDataRequest::kTimeoutSeconds + 1); break;
            case kAskDefenceList:
                BattleRecordDownload::instance()->request(BattleRecordDownload::kDefenceRecords);
                break;
            case kAskAttackList:
                BattleRecordDownload::instance()->request(BattleRecordDownload::kAttackRecords);
                break;
            case kAskContestRank: RankStore::instance()->requestContestRank(); break;
            case kRefreshLottery: LotteryStore::instance()->sendRefresh(false); break;
            case kDrawLottery: LotteryStore::instance()->sendDraw(); break;
            case kOpenChest: openFirstChest(); break;
        }
        return at;
    }

    void openFirstChest() {
        TreasureManager* chests = TreasureManager::instance();
        if (!chests->chests().empty()) chests->requestOpen(chests->chests().begin()->first);
    }
};

std::string written(const BattleRecord& record) {
    std::ostringstream out;
    if (!saveBattleRecord(out, record)) __builtin_trap();
    return out.str();
}

// The loaded opponent as a record's opponent, written, read back and written again.
void checkRecordOf(const OpponentData& opponent) {
    BattleRecord record;
    record.opponent = opponent;
    const std::string text = written(record);
    std::istringstream in(text);
    BattleRecord read;
    if (!loadBattleRecord(in, read) || written(read) != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Stage* stage = new Stage();
    ClientStateRegistry::instance()->resetAll();
    stage->load.cancel();
    stage->loaded.reset();
    size_t at = 0;
    while (at < size) {
        at = stage->step(data, size, at);
        if (stage->loaded) {
            checkRecordOf(*stage->loaded);
            stage->loaded.reset();
        }
    }
    stage->load.cancel();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
