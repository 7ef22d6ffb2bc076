#pragma once

// The player's notice that a layout or a picture of the game's data is damaged: the box that
// damaged tables are told with (reportDamagedData), once for each file however often it is
// read again, while the game goes on without it.
class DamagedFileNotice {
public:
    // Hands the readers the notice (the program, at its start); uninstall takes it back.
    static void install();
    static void uninstall();
};
