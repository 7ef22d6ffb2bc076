// The messages that fill the player's village and account, with any body. The first byte
// chooses the message; the rest is its body behind a header that names the message and its
// size. Each goes through the dispatcher to the player state, the resource manager, the ground
// items, the soldier research and the treasure chests, the initial data as the login flow hands
// them over; the counts inside must never be trusted.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/platform/CCPlatformDirectories.h"
#include "game/data/GroundItemManager.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/SoldierUpManager.h"
#include "game/data/TreasureManager.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"

namespace {

const char* const kMessages[] = {
    "NET_SIS_get_player_data",
    "NET_SIS_get_player_building_data",
    "NET_SIS_send_animal_info",
    "NET_SIS_combat_settle_accounts_end",
    "NET_SIS_data_error",
    "NET_SIS_syn_player_level_exp",
    "NET_SIS_recharge",
    "NET_SIS_bind_account",
    "NET_SIS_change_account",
    "NET_SIS_find_password_mail",
    "NET_SIS_find_password_phone",
    "NET_SIS_syn_award_info",
    "NET_SIS_syn_diamond",
    "NET_SIS_send_price_info",
    "NET_SIS_change_name_only_one",
    "NET_SIS_syn_build_resource",
    "NET_SIS_send_plant_info",
    "NET_SIS_send_privates_research_info",
    "NET_SIS_syn_treasure_update_time",
    "NET_SIS_update_treasure",
    "NET_SIS_open_treasure",
};
constexpr size_t kInitialData = 3;  // the first three are handed over by the login flow
constexpr size_t kPlantList = 16;   // and so is the plant list, to the ground items
constexpr size_t kResearch = 17;    // and the research message, to the soldier research

void handOver(size_t which, const NetMsg& msg) {
    PlayerState* state = PlayerState::instance();
    if (which == 0) state->applyPlayerData(msg);
    if (which == 1) state->applyBuildingList(msg);
    if (which == 2) state->applyAnimalList(msg);
    if (which == kPlantList) GroundItemManager::instance()->load(msg);
    if (which == kResearch) SoldierUpManager::instance()->load(msg);
}

void setUp() {
    static const bool done = [] {
        const auto dir = std::filesystem::temp_directory_path() / "player_state_fuzz";
        std::filesystem::create_directories(dir);
        setenv(CCPlatformDirectories::kWritableVariable, dir.c_str(), 1);
        PlayerState::instance();
        ResourceMgr::instance();
        GroundItemManager::instance();
        SoldierUpManager::instance();
        TreasureManager::instance();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUp();
    if (size < 1) return 0;
    const size_t which = data[0] % std::size(kMessages);
    NetWriter message(kMessages[which], static_cast<uint32_t>(8 + size - 1));
    if (size > 1) message.bytesAt(8, data + 1, size - 1);
    if (which < kInitialData || which == kPlantList || which == kResearch) {
        NetMsgHeader header;
        header.id = 0;
        header.size = message.size();
        handOver(which, NetMsg(message.bytes().data(), header));
    } else {
        NetDispatcher::instance()->dispatch(message.bytes().data(), message.size(), 0);
    }
    ResourceMgr::instance()->update(1.0f / 60);
    GroundItemManager::instance()->tick(1.0f);
    SoldierUpManager::instance()->tick(1.0f);
    TreasureManager::instance()->refreshCheck();
    return 0;
}
