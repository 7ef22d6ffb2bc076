#pragma once
#include <string>

#include "game/foundation/IFS.h"

// What comes of a damaged file, as its box says it: the key of the text, one of languageText's
// built-in texts, so that the box speaks in the game's language whichever string file is
// damaged.
struct DamagedDataConsequence {
    const char* key;
};

inline constexpr DamagedDataConsequence kDamagedScreens{"damaged_data_screens"};
inline constexpr DamagedDataConsequence kDamagedFigures{"damaged_data_figures"};
inline constexpr DamagedDataConsequence kDamagedTexts{"damaged_data_texts"};
inline constexpr DamagedDataConsequence kDamagedServerList{"damaged_data_server_list"};
// The two below end the game: without the screen there is nothing to go on to.
inline constexpr DamagedDataConsequence kDamagedServerChoice{"damaged_data_server_choice"};
inline constexpr DamagedDataConsequence kDamagedLoginScreen{"damaged_data_login_screen"};
inline constexpr DamagedDataConsequence kDamagedAccountLogin{"damaged_data_account_login"};

// Tells the player that a file of the game's data is missing or damaged: a log line naming the
// file and what comes of it, and, while the file utilities' failure boxes are on, a native box
// in the game's language (languageText): the title "notice", the text "damaged_data" with the
// file in its placeholder, then the consequence. One box per file (the file utilities'
// firstToldDamaged): a file read again and again, or found damaged both by its reader and by
// the screen that needed it, is told once; the later reports are logged only.
void reportDamagedData(const std::string& path, const DamagedDataConsequence& consequence);

// Tells the player, in the game's language (languageText), that the file utilities could not
// read a file (missing, or a damaged enciphered file): a native box titled "notification" whose
// text is "file_read_failed" with the path in its placeholder. The file utilities' teller: they
// call it at the first failure of a path while their boxes are on.
void reportUnreadFile(const std::string& path);

// A data file that did not load, told as damaged when it is there (read through the file
// system given, else the default one): a missing file has had its box from the file utilities
// already.
void reportUnloadedData(const std::string& path, const DamagedDataConsequence& consequence,
                        IFS* fileSystem = nullptr);
