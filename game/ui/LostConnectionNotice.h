#pragma once
#include <cstdint>

class CCNode;
class CommonMsgboxEx;

// The notice that the game-server connection is gone: the OK box tagged
// TouchesMonitor::kIdleBoxTag with the texts "notice" and "notice_text" (languageText: in the
// game's language even when their string file is damaged), opened under a view.
// Its OK posts MsgboxExResultEvent with that tag while the box is still open; the view whose own
// notice it is then leads back to the login. The idle notice (the text "notice_idle", the same
// tag) opens under the village's view and leads back to the login as well.
//
// Without its box (its layout cannot be read) a notice is still told and still leads on: the
// port layer's native box shows the same title and text, and once its OK is pressed (the box
// returns then; headless at once) a new login starts.
//
// Neither is told on a scene that a synchronisation already requested is replacing: the session
// was closed on the way to that login, which is the way on.

// Opens the lost-connection notice under the view; null when the native box told it instead or
// nothing was told.
CommonMsgboxEx* openLostConnectionNotice(CCNode* view);
// Opens the idle notice under the view; null when the native box told it instead or nothing was
// told.
CommonMsgboxEx* openIdleNotice(CCNode* view);
// Whether a box answer with the tag is the OK of a notice with that tag open under the view; a
// 999 answer of a box under another view is not.
bool isLostConnectionAnswer(CCNode* view, int32_t tag);
