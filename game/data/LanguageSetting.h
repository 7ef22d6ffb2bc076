#pragma once
#include <cstdint>
#include <functional>

#include "game/foundation/f_singleton.h"

class CCScene;

// The player's language: the user default "languageid" (1 Simplified Chinese, 2 English,
// 3 Vietnamese, 4 Traditional Chinese), the language in force, and the stores that follow it:
// the language directory, the file-name aliases of the file utilities, the client
// configuration and the replacement texts of layout labels.
class LanguageSetting : public f_singleton<LanguageSetting, static_instance_policy> {
public:
    static constexpr const char* kLanguageIdKey = "languageid";
    static constexpr const char* kFileMappingPath = "config/file_mapping.xml";
    static constexpr const char* kLayoutTextPath = "config/ccb_i18n.xml";
    static constexpr int32_t kFirstLanguage = 1;
    static constexpr int32_t kLastLanguage = 4;
    // Width / height from which a screen counts as wide, and as very wide.
    static constexpr float kWideAspect = 1.45f;
    static constexpr float kVeryWideAspect = 1.7f;

    // What the switch needs of the screens above this library; the program installs them.
    struct Screens {
        std::function<void(CCScene*)> switchScene;  // replaces the running scene, cleaning up
        std::function<void()> releaseCachedLayers;  // drops layers kept across HUDs
    };
    void setScreens(Screens screens) { m_screens = std::move(screens); }

    // Start-up: the saved language (an id outside 1..4 counts as 1, the saved value untouched)
    // comes into force; then the aliases, the client configuration, the label texts and the
    // tutorial's scripts are read for it. The tables and string tables are the caller's.
    // Answers the language id in force.
    static int32_t load();

    // The saved language id, 1 when the saved value is outside 1..4.
    static int32_t languageId();
    // The language in force: 0 before load, then 1..4.
    int32_t current() const { return m_id; }

    // The player's choice: the id (1..4; another traps) comes into force and is saved, and the
    // game passes into the transition scene that reloads it.
    void set(int32_t id);
    // The reload, in order: the language directory, every table, the string tables, the cached
    // layers, the aliases, the client configuration, the label texts, the tutorial (stopped),
    // then the synchronisation that re-enters the village.
    void apply();

    // "config/file_mapping.xml" into the file utilities' aliases: rows without "value" pass
    // over, "super_wide" rows apply only on very wide screens, "wide" rows only on wide ones. A
    // file that cannot be read empties the aliases; a readable one without rows keeps them.
    static void loadFileMapping();
    // "config/ccb_i18n.xml" ("index", "string") into the layout reader's label texts; language
    // 1 and a missing file leave no replacement. The file, or the language's copy of it, there
    // but unreadable is told as damaged data.
    static void loadLabelTexts(int32_t id);

private:
    static int32_t bounded(int32_t id);
    void loadFor(int32_t id);

    int32_t m_id = 0;
    Screens m_screens;
};
