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
        if (taken && AccountPlatform::instance()->channelId() != kAllLanguagesChannel) return;
        taken = true;
        LanguageInfo language{row.integer("id"), row.text("language_name"), row.text("pic_name")};
        m_languages.emplace(language.id, std::move(language));
    });
}

const LanguageInfo* LanguageData::find(int32_t id) const {
    const auto found = m_languages.find(id);
    return found == m_languages.end() ? nullptr : &found->second;
}
