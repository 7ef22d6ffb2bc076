#pragma once
#include <cstdint>

class CCNode;
class CommonMsgboxEx;

// The notice that the game-server connection is gone: the OK box tagged
// TouchesMonitor::kIdleBoxTag with the texts "notice" and "notice_text", opened under a view.
// Its OK posts MsgboxExResultEvent with that tag while the box is still open; the view whose own
// notice it is then leads back to the login. The idle notice (another text, the same tag) opens
// under the village's view and leads back to the login as well.

// Opens the notice under the view; null (logged) when it cannot be read.
CommonMsgboxEx* openLostConnectionNotice(CCNode* view);
// Whether a box answer with the tag is the OK of a notice with that tag open under the view; a
// 999 answer of a box under another view is not.
bool isLostConnectionAnswer(CCNode* view, int32_t tag);
