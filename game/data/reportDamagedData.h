#pragma once
#include <string>

// What comes of a damaged file, as its box says it: the string-table key of the text, and the
// English the box shows while the string table lacks it.
struct DamagedDataConsequence {
    const char* key;
    const char* english;
};

inline constexpr DamagedDataConsequence kDamagedScreens{
    "damaged_data_screens", "Reinstall the game: until then some of its screens are incomplete."};
inline constexpr DamagedDataConsequence kDamagedFigures{
    "damaged_data_figures", "Reinstall the game: until then some of its figures are missing."};
inline constexpr DamagedDataConsequence kDamagedServerList{"damaged_data_server_list",
                                                           "The list of servers cannot be shown."};
inline constexpr DamagedDataConsequence kDamagedServerChoice{"damaged_data_server_choice",
                                                             "The server choice cannot be shown."};
inline constexpr DamagedDataConsequence kDamagedLoginScreen{"damaged_data_login_screen",
                                                            "The login screen cannot be shown."};
inline constexpr DamagedDataConsequence kDamagedAccountLogin{"damaged_data_account_login",
                                                             "The account login cannot be shown."};

// Tells the player that a file of the game's data is missing or damaged: a log line naming the
// file and what comes of it, and, while the file utilities' failure boxes are on, a native box
// in the game's language (nativeBoxText): the title "notice", the text "damaged_data" with the
// file in its placeholder, then the consequence. One box per file (the file utilities'
// firstToldDamaged): a file read again and again, or found damaged both by its reader and by
// the screen that needed it, is told once; the later reports are logged only.
void reportDamagedData(const std::string& path, const DamagedDataConsequence& consequence);
