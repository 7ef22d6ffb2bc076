#pragma once
#include <functional>
#include <string>

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"
#include "game/foundation/AccountInput.h"
#include "game/ui/liftAboveKeyboard.h"

class CCLabelTTF;
class CCNode;
class CursorTextBox;
class ImeMutex;

// The pieces the login screens' forms share.

// How one input box is made.
struct FieldBoxStyle {
    const char* placeholder = "";
    bool masked = false;
    ccColor3B colour = {0, 0, 0};
    int maxUnits = 0;
    std::function<bool(const std::string&)> filter;
};

// What an account box takes: its width in units and the filter of its characters.
struct AccountBoxRule {
    int units;
    bool (*filter)(const std::string&);
};
// What the own platform's login takes, account names and passwords; its bind takes the same.
inline constexpr AccountBoxRule kOwnPlatformName{kAccountNameUnits, isAccountChar};
inline constexpr AccountBoxRule kOwnPlatformPassword{kAccountPasswordUnits, isAlnumText};
// The names and passwords of the game's account forms (the quick-play bind, the switch, the
// password change) on the channel in force: on the own channel, where their account is the own
// platform's, what that platform's login takes; on any other, 20 letters or digits.
AccountBoxRule accountFormName();
AccountBoxRule accountFormPassword();

// The style of the account forms' boxes: the string table's placeholder of the key, white
// text, masked or not, the rule's width in units and filter.
FieldBoxStyle accountBoxStyle(const char* placeholderKey, const AccountBoxRule& rule, bool masked);

// Puts an input box into a field node of a layout: a clipping, non-bouncing scroll view of the
// field's size at its lower-left corner, the box ("STHeiti", 22, the field's size, empty text)
// centred in the view's container, the field as its touch area, the form's mutex. Returns the
// box, held by the field's tree.
CursorTextBox* createFieldTextBox(CCNode* field, const FieldBoxStyle& style, ImeMutex* mutex);
// The same box added straight to the field, centred, without a scroll view of its own.
CursorTextBox* createFramedTextBox(CCNode* field, const FieldBoxStyle& style, ImeMutex* mutex);

// Shows the text on the label for 5 s at full opacity, then fades it out over 1.5 s, after
// stopping what the label was running.
void showFadingNotice(CCLabelTTF* label, const std::string& text);
constexpr float kNoticeHoldSeconds = 5.0f;
constexpr float kNoticeFadeSeconds = 1.5f;
