#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "game/foundation/f_data_base.h"
#include "game/foundation/f_singleton.h"

// A language the player may choose, with its name and picture.
struct LanguageInfo {
    int32_t id = 0;  // the language setting's id
    std::string language_name;
    std::string pic_name;
};

// The languages of the language screen, by ascending id. A build for channel 19 offers every
// language of the file; every other build only the first row's, yet a language saved by another
// build stays in force there, and is still named by the file. Records stay valid until the next
// clear.
class LanguageData : public f_data_base, public f_singleton<LanguageData, static_instance_policy> {
public:
    // The channel whose builds offer every language.
    static constexpr int32_t kAllLanguagesChannel = 19;

    void clear() override {
        m_languages.clear();
        m_named.clear();
    }
    // Empties the table first, then reads it.
    void load() override;

    // The languages this build offers.
    const std::map<int32_t, LanguageInfo>& languages() const { return m_languages; }
    const LanguageInfo* find(int32_t id) const;
    // Any language of the file, offered by this build or not: the name of the language in
    // force.
    const LanguageInfo* named(int32_t id) const;

private:
    std::map<int32_t, LanguageInfo> m_languages;
    std::map<int32_t, LanguageInfo> m_named;
};
