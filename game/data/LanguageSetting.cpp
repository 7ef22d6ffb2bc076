/*
 * Puts one language in force and brings the stores that depend on it into line. Start-up goes
 * through load, which takes the saved id. A change goes through set, which saves the choice and
 * asks for the transition scene, and then apply, which does the reloading. Both load and apply
 * begin with loadFor, because the files read afterwards look for their overrides in the directory
 * it sets.
 */
#include "game/data/LanguageSetting.h"

#include <map>
#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBReader.h"
#include "game/data/ChangeLangScene.h"
#include "game/data/ClientConfig.h"
#include "game/data/Config.h"
#include "game/data/InstanceManager.h"
#include "game/data/InstructionSystem.h"
#include "game/data/ItemManager.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/StringTable.h"
#include "game/data/reportDamagedData.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/DataTableSet.h"
#include "game/foundation/IFS.h"

namespace {

constexpr int32_t kResyncMode = 2;

// Answers 0 without a view or with a height of 0; such a screen counts as neither wide nor very
// wide, so the rows marked for those are left out.
float screenAspect() {
    CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView();
    if (!view) return 0.0f;
    const CCSize& size = view->getFrameSize();
    return size.height > 0.0f ? size.width / size.height : 0.0f;
}

}  // namespace

int32_t LanguageSetting::bounded(int32_t id) {
    return id < kFirstLanguage || id > kLastLanguage ? kFirstLanguage : id;
}

int32_t LanguageSetting::languageId() {
    // A key never saved reads as 0, which bounded turns into 1.
    return bounded(CCUserDefault::sharedUserDefault()->getIntegerForKey(kLanguageIdKey, 0));
}

// Records the id and its directory but reads nothing again: the caller has to reload the stores
// afterwards.
void LanguageSetting::loadFor(int32_t id) {
    m_id = id;
    setLanguageDirectory(std::string(languageDirectoryOf(static_cast<uint32_t>(id))));
    CCLog("language %d: %s", id, languageDirectory()->c_str());
}

int32_t LanguageSetting::load() {
    LanguageSetting* setting = instance();
    setting->loadFor(languageId());
    loadFileMapping();
    loadClientConfig();
    loadLabelTexts(setting->m_id);
    InstructionSystem::instance()->clear();
    InstructionSystem::instance()->load();
    return setting->m_id;
}

void LanguageSetting::set(int32_t id) {
    if (id < kFirstLanguage || id > kLastLanguage) CC_TRAP("a language id outside 1..4");
    // From here until apply runs, current() already answers the new id while the directory and the
    // loaded stores are still those of the former language.
    m_id = id;
    // Written through at once: the settings reach the disk only when flushed, and the next
    // start must find the choice however this run ends.
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setIntegerForKey(kLanguageIdKey, id);
    defaults->flush();
    if (m_screens.switchScene)
        m_screens.switchScene(ChangeLangScene::create());
    else
        CCLog("LanguageSetting: no scene switch installed");
}

void LanguageSetting::apply() {
    // m_id is 0 when neither load nor set has run, and then the saved id is taken; after set it is
    // the player's choice. This has to precede the reloads below, which read through the new
    // directory.
    loadFor(m_id == 0 ? languageId() : m_id);
    DataTableSet::instance()->reloadAll();
    // The bag and the campaign keep rows of the tables the reload replaced.
    ItemManager::instance()->refreshRows();
    InstanceManager::instance()->refreshRows();
    StringTable& strings = StringTable::shared();
    strings.clear();
    if (!strings.load()) CCLog("LanguageSetting: no string tables");
    if (m_screens.releaseCachedLayers) m_screens.releaseCachedLayers();
    loadFileMapping();
    loadClientConfig();
    loadLabelTexts(m_id);
    InstructionSystem* guide = InstructionSystem::instance();
    guide->clear();
    guide->load();
    guide->setEnabled(false);
    guide->resetRunState();
    showSynchronization(kResyncMode, 0);
}

void LanguageSetting::loadFileMapping() {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    Config mapping;
    std::vector<std::string> keys;
    if (!mapping.loadXml(kFileMappingPath, "name", &keys)) {
        if (defaultFileSystem()->size(kFileMappingPath) > 0) return;  // read, but no rows
        files->setFilenameAliasDictionary(CCDictionary::create());
        return;
    }
    // 1136 x 640 gives 1.775, wide and very wide; 960 x 640 gives 1.5, wide alone; 1024 x 768
    // gives about 1.33, neither.
    const float aspect = screenAspect();
    const bool wide = aspect >= kWideAspect;
    const bool veryWide = aspect >= kVeryWideAspect;
    // Gathered in a fresh dictionary, so a row skipped now is absent even if an earlier load had
    // taken it.
    CCDictionary* aliases = CCDictionary::create();
    for (const std::string& key : keys) {
        const char* value = mapping.getString(key.c_str());
        if (!value) continue;
        if (!veryWide && mapping.getInt("super_wide", key.c_str(), 0) != 0) continue;
        if (!wide && mapping.getInt("wide", key.c_str(), 0) != 0) continue;
        aliases->setObject(CCString::create(value), key);
    }
    files->setFilenameAliasDictionary(aliases);
}

void LanguageSetting::loadLabelTexts(int32_t id) {
    // Language 1 leaves this map empty, yet it is still handed over at the end, so that the
    // replacements of a former language do not stay.
    std::map<std::string, std::string> texts;
    Config labels;
    std::vector<std::string> keys;
    if (id != kFirstLanguage) {
        if (labels.loadXml(kLayoutTextPath, "index", &keys)) {
            for (const std::string& key : keys) {
                const char* text = labels.getString("string", key.c_str(), "");
                // A row with an empty text makes no entry, so no label is replaced by a blank.
                if (*text) texts.emplace(key, text);
            }
        } else {
            reportUnloadedData(kLayoutTextPath, kDamagedTexts);
        }
        // The labels' own words of the language, damaged, leave the base file's standing.
        if (!labels.damagedOverride().empty())
            reportDamagedData(labels.damagedOverride(), kDamagedTexts);
    }
    CCBReader::setNodeTextMap(texts);
}
