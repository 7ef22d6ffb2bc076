#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/foundation/DurationUnits.h"
#include "game/foundation/IFS.h"

// The localized texts of the game by text key ("gold_not_enough"), stored under hashName of
// the key. Filled from the string files that "config/string/_index.xml" names
// ("config/string/<name>.xml", rows keyed "name", the text in "value"), the language
// directory's copies of the index and the files winning. A key in two rows of all the files
// together, or two keys with one hash, is a defect of the shipped data and stops the program
// while loading. Texts returned stay valid until the table is cleared.
class StringTable {
public:
    // The one table of the game, empty until start-up loads it.
    static StringTable& shared();

    // Adds the texts of every string file of the index (the index's own rows in order, then
    // names only the language's index adds); a file that cannot be read is passed over and,
    // when it is there, told as damaged data (a missing one is told by the file utilities), and
    // so is a language's own copy of a file or of the index that is there but cannot be read
    // (the base file's texts then stand in for it).
    // False, leaving the table as it was, when the index cannot be read (told the same way). It
    // adds to what the table holds: a caller that reloads calls clear first, or every key already
    // held is a duplicate.
    bool load(IFS* fileSystem = nullptr);
    void clear();

    // The text of the key; on a miss "<key> not found in string table", valid until the next
    // miss.
    const char* get(const char* key);
    // The text of the key, or null (the placeholder is left alone).
    const char* find(const char* key) const;
    // The unit words of the duration texts: "time_unit_day", "time_unit_hour",
    // "time_unit_minute" and "time_unit_second", read once the files are loaded, so that a
    // duration shown every frame looks nothing up; each the letter d, h, m or s where the table
    // has none (cleared, not loaded yet, or the file unreadable).
    const DurationUnits& durationUnits() const { return m_durationUnits; }
    // Whether the last load read every string file of the language's own that is there; false
    // while one of them was damaged, so that some texts are the base files', in another
    // language than the game's. True when cleared.
    bool languageFilesRead() const { return m_languageFilesRead; }

private:
    // Adds the texts of the string file at the path; false when it cannot be read. The path of
    // its language's copy goes to `damaged` when that copy is there but could not be read.
    bool loadFile(const std::string& path, IFS* fileSystem, std::vector<std::string>& damaged);
    void readDurationUnits();

    std::map<uint32_t, std::string> m_texts;
    std::string m_missing;  // the placeholder of the last missing key
    DurationUnits m_durationUnits;
    bool m_languageFilesRead = true;
};
