#include "game/data/LanguageSetting.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCUserDefault.h"
#include "game/data/ClientConfig.h"
#include "game/data/Config.h"
#include "game/data/InstructionSystem.h"
#include "game/data/LanguageDirectory.h"

namespace {
constexpr int32_t kFirstLanguage = 1;
constexpr int32_t kLastLanguage = 4;
constexpr char kRowKey[] = "name";

void reload(Config& store, const char* path) {
    store.clear();
    store.loadXml(path, kRowKey);
}
}  // namespace

Config& fileMappingConfig() {
    static Config store;
    return store;
}

Config& layoutTextConfig() {
    static Config store;
    return store;
}

int32_t LanguageSetting::languageId() {
    const int32_t saved = CCUserDefault::sharedUserDefault()->getIntegerForKey(kLanguageIdKey, 0);
    return saved < kFirstLanguage || saved > kLastLanguage ? kFirstLanguage : saved;
}

int32_t LanguageSetting::load() {
    const int32_t id = languageId();
    setLanguageDirectory(std::string(languageDirectoryOf(static_cast<uint32_t>(id))));
    CCLog("language %d: %s", id, languageDirectory()->c_str());
    reload(fileMappingConfig(), kFileMappingPath);
    loadClientConfig();
    reload(layoutTextConfig(), kLayoutTextPath);
    InstructionSystem::instance()->clear();
    InstructionSystem::instance()->load();
    return id;
}
