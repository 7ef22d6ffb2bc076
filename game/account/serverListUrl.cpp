#include "game/account/serverListUrl.h"

#include "game/data/ClientConfig.h"
#include "game/foundation/AccountPlatform.h"

namespace {

// The channel's part of the list name: the own channel has none, channel 4 its own list, every
// other platform channel shares one.
const char* channelInfix(int32_t channel) {
    if (channel == 0) return "";
    if (channel == 4) return "ky_";
    return "91_";
}

}  // namespace

std::string serverListUrl() {
    const Config& config = clientConfig();
    std::string url = "http://";
    url += config.getString("update_server", nullptr, kDefaultUpdateServer);
    url += "/vuzodi/login_list_";
    url += channelInfix(AccountPlatform::instance()->channelId());
    url += config.getString("client_version", nullptr, "0.0.0.1");
    url += ".xml";
    return url;
}
