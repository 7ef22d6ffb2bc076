#pragma once
#include <string>
#include <vector>

#include "game/foundation/GameEvent.h"
#include "tests/game/ui/UITest.h"
#include "tools/loopback/LoopbackGameWorld.h"

class CursorTextBox;

// The account menu, its forms, the recovery and the name dialog on the 96 x 64 test window,
// over the village's UI root, the game session connected to the loopback game world over real
// TCP. Every button is a 10 x 10 control centred on its point; every box frame 40 x 10.
//   menu: bind (10, 10), rename (30, 10), switch (50, 10), close (70, 10)
//   text-input popup: scroll view 96 x 50 at (0, 4); close (90, 58)
//   bind form (96 x 50, in the scroll view): account frame at (5, 38), password (5, 26),
//     confirmation (5, 14), mobile (5, 2); commit (70, 10) of the form, (70, 14) on screen
//   name dialog: the name box's frame at (10, 40) of the pad; OK (50, 10), close (70, 10)
//   recovery screen: scroll view 96 x 50 at (0, 4), its container the 96 x 80 form: account
//     frame at (5, 60), mobile (5, 40); send (30, 10), close (70, 10) of the form
// The player state, the form loaders and the session are left as they were found.
class AccountScreenTest : public UITest {
protected:
    inline static const CCPoint kBindButton{10, 10};
    inline static const CCPoint kRenameButton{30, 10};
    inline static const CCPoint kInputClose{90, 58};
    inline static const CCPoint kNameOk{50, 10};
    inline static const CCPoint kFormCommit{70, 14};
    static constexpr const char* kRecoveryFormLayout = "layout/interface/recovery_form.ccbi";

    void SetUp() override;
    void TearDown() override;

    // Types the text into the box through the IME dispatcher, as the keyboard does.
    static void type(CursorTextBox* box, const std::string& text);
    // Runs frames until the world has read count requests of the name (false when it does not
    // come within a bound).
    bool waitForRequests(const char* name, size_t count);
    // A lobby of the level in the player state (0: none).
    static void setLobbyLevel(int16_t level);
    void tap(const CCPoint& point);
    // Whether the last notice names the key.
    bool lastNoticeIs(const char* key) const;

    LoopbackGameWorld world;
    std::vector<std::string> notices;  // the centre notices' texts, in order

private:
    void onNotice(const GameEvent& event);
};
