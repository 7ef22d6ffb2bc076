#pragma once
#include <functional>
#include <string>

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"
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

// The style of the account forms' boxes: the string table's placeholder of the key, white
// text, the width in units, masked or not, the filter.
FieldBoxStyle accountBoxStyle(const char* placeholderKey, int units, bool masked,
                              bool (*filter)(const std::string&));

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
