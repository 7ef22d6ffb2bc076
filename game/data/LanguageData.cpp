/*
 * Reads the language file into two maps, one with every row, for naming a language, and one with
 * the rows this build offers; lookups in either answer null for an unknown id.
 */
#include "game/data/LanguageData.h"

#include "game/data/TableRow.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/DataTableRegistry.h"

namespace {
const DataTableRegistration<LanguageData> s_languageDataRegistration("LanguageData");
constexpr char kLanguageDataPath[] = "config/LanguageListClient.xml";
}  // namespace

void LanguageData::load() {
    clear();
    bool taken = false;
    readTableRows(kLanguageDataPath, "id", [this, &taken](const TableRow& row) {
        LanguageInfo language{row.integer("id"), row.text("language_name"), row.text("pic_name")};
        m_named.emplace(language.id, language);
        // The first row passes whatever the channel; later ones stop here unless the channel is
        // 19. Above, emplace keeps the first row of a repeated id.
        if (taken && AccountPlatform::instance()->channelId() != kAllLanguagesChannel) return;
        taken = true;
        m_languages.emplace(language.id, std::move(language));
    });
}

const LanguageInfo* LanguageData::find(int32_t id) const {
    const auto found = m_languages.find(id);
    return found == m_languages.end() ? nullptr : &found->second;
}

const LanguageInfo* LanguageData::named(int32_t id) const {
    const auto found = m_named.find(id);
    return found == m_named.end() ? nullptr : &found->second;
}
