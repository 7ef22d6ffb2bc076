#pragma once
#include <string>

#include "engine/core/CCDamagedFile.h"

// The player's notice that a layout or a picture of the game's data is damaged: the box that
// damaged tables are told with (reportDamagedData), once for each file however often it is
// read again, while the game goes on without it; and the file utilities' box of a file they
// cannot read, in the game's language (reportUnreadFile).
class DamagedFileNotice {
public:
    // Hands the readers the notice (the program, at its start); uninstall takes it back.
    static void install();
    static void uninstall();

    // While it lives, a reader's report of the one file is only logged: its caller cannot go on
    // without the file and tells it itself, saying what follows (the game ends), so the one box
    // of the file does not promise a game that goes on. Other files are told as before.
    class LeftToCaller {
    public:
        explicit LeftToCaller(std::string file);
        ~LeftToCaller();
        LeftToCaller(const LeftToCaller&) = delete;
        LeftToCaller& operator=(const LeftToCaller&) = delete;

    private:
        CCDamagedFileListener m_replaced;  // put back at the end
    };
};
