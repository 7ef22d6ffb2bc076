/*
 * Holds the store as a function-local static, built on first use, and clears it before each load
 * so that no old keys linger.
 */
#include "game/data/ClientConfig.h"

namespace {
constexpr char kClientConfigPath[] = "config/client.xml";
constexpr char kClientConfigKey[] = "name";
}  // namespace

Config& clientConfig() {
    static Config store;
    return store;
}

void loadClientConfig() {
    Config& store = clientConfig();
    store.clear();
    store.loadXml(kClientConfigPath, kClientConfigKey);
}
