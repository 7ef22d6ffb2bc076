// The messages of the heroes and the bag, with any body. The first byte chooses the message; the
// rest is its body behind a header that names the message and its size. The hero list is handed
// to the hero manager as the login flow does; the others go through the dispatcher. A beyond-god
// request waits before every input, so the server's answer is applied when it comes. The counts
// and hero types inside must never be trusted.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/CCPlatformDirectories.h"
#include "game/data/HeroManager.h"
#include "game/data/ItemManager.h"
#include "game/data/PlayerState.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"

namespace {

const char* const kMessages[] = {
    "NET_SIS_send_hero_info",   "NET_SIS_hero_leap",         "NET_SIS_hero_recover_energy",
    "NET_SIS_hero_reset_skill", "NET_SIS_hero_up_yellow",    "NET_SIS_send_item_info",
    "NET_SIS_take_out_result",  "NET_SIS_resource_take_out", "NET_SIS_rmb_buy_shop",
    "NET_SIS_update_xisui_num",
};

void setUp() {
    static const bool done = [] {
        const auto dir = std::filesystem::temp_directory_path() / "hero_item_fuzz";
        std::filesystem::create_directories(dir);
        setenv(CCPlatformDirectories::kWritableVariable, dir.c_str(), 1);
        PlayerState::instance();
        ItemManager::instance();
        HeroManager::instance();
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
    HeroManager* heroes = HeroManager::instance();
    if (which == 0) {
        NetMsgHeader header;
        header.id = 0;
        header.size = message.size();
        heroes->setHeroes(NetMsg(message.bytes().data(), header));
    } else {
        if (!heroes->heroes().empty()) heroes->doBeyondGod(heroes->heroes().begin()->first);
        NetDispatcher::instance()->dispatch(message.bytes().data(), message.size(), 0);
    }
    heroes->update(1.0f / 60);
    return 0;
}
