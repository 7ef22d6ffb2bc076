// The eleven social replies with any body. The first byte chooses the reply; the rest is its
// body behind a header that names it and its size. Each goes through the dispatcher to the
// social store, with no panel and no village: the counts, lengths, names and texts inside must
// never be trusted, and however many inputs come the store keeps no more notices than its bound.
#include <cstdint>
#include <cstring>

#include "game/data/SocialStore.h"
#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetWriter.h"

namespace {

const char* const kReplies[] = {
    "NET_SIS_world_msg",         "NET_SIS_send_chat_msg",      "NET_SIS_get_chat_msg",
    "NET_SIS_get_friend",        "NET_SIS_get_no_read_msg",    "NET_SIS_get_message_data",
    "NET_SIS_get_friend_sign",   "NET_SIS_add_friend_message", "NET_SIS_change_sign",
    "NET_SIS_get_friend_circle", "NET_SIS_get_last_chat_msg",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SocialStore::instance();
    if (size < 1) return 0;
    const char* name = kReplies[data[0] % (sizeof kReplies / sizeof kReplies[0])];
    NetWriter message(name, static_cast<uint32_t>(8 + size - 1));
    if (size > 1) message.bytesAt(8, data + 1, size - 1);
    NetDispatcher::instance()->dispatch(message.bytes().data(), message.size(), 0);
    if (SocialStore::instance()->serverMessages().size() > SocialStore::kMaxServerMessages)
        __builtin_trap();
    return 0;
}
