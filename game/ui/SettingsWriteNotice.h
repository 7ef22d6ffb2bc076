#pragma once
#include <cstdint>

#include "engine/core/CCObject.h"

struct GameEvent;

// The player's notice that the settings cannot be saved on this device (a full disk, a
// read-only directory): the OK box with the texts "warning" and "settings_not_saved", opened
// over the running scene a frame or two after the settings store reports a failed write. The
// store reports the first failure only, and again only after a write succeeded in between, so
// the player hears of a full disk once however often the game saves meanwhile; the settings
// stay in memory and the next save that succeeds writes them. The box outlives the scene it
// was opened on: it waits out a scene transition, and a box whose scene is replaced before its
// OK is pressed (a new login's clouds) opens again on the scene that follows.
class SettingsWriteNotice : public CCObject {
public:
    // The box's tag, in its MsgboxExResultEvent: nothing follows its OK.
    static constexpr int32_t kBoxTag = 1519;

    // Hands the store the notice (the program, once its string tables are loaded; a failure
    // before then is told at once). uninstall takes it back.
    static void install();
    static void uninstall();

    ~SettingsWriteNotice() override;

private:
    SettingsWriteNotice();
    // The timer's call, every frame until the box's OK is pressed: opens the box on the running
    // scene unless a transition runs or the box stands there already. The notice holds no node
    // (a node holds the scheduler that holds the notice); it finds its box by its tag.
    void watch(float);
    void onMsgboxExResult(const GameEvent& event);
    // Stops the timer, which lets the notice go.
    void finish();

    bool m_closed = false;  // the box's OK was pressed
};
