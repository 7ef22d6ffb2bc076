#pragma once
#include <cstdint>

#include "engine/core/CCObject.h"

// The player's notice that the settings cannot be saved on this device (a full disk, a
// read-only directory): the OK box with the texts "warning" and "settings_not_saved", opened
// over the running scene a frame or two after the settings store reports a failed write. The
// store reports the first failure only, and again only after a write succeeded in between, so
// the player hears of a full disk once however often the game saves meanwhile; the settings
// stay in memory and the next save that succeeds writes them.
class SettingsWriteNotice : public CCObject {
public:
    // The box's tag, in its MsgboxExResultEvent: nothing follows its OK.
    static constexpr int32_t kBoxTag = 1519;

    // Hands the store the notice (the program, once its string tables are loaded; a failure
    // before then is told at once). uninstall takes it back.
    static void install();
    static void uninstall();

private:
    SettingsWriteNotice() = default;
    // The timer's call: opens the box, then the timer lets the notice go.
    void show(float);
};
